"""The battle screen: wall, crowd, table, the player's arm and hands, hazards."""

import math
import random

import hands
from svg import (AMBER, CREAM, GLASS, GLASS_DARK, GOLD, GOLD_DARK, INK, RED, RED_DARK, TEAL, WALL,
                 WALL_DARK, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, Doc, circle, darker, ellipse, fmt, g,
                 lighter, line, mix, path, poly, rect, star_points)


def lamp(doc, x, y, s=1.0):
    """A brass oil lamp hanging from a chain, its glow drawn separately."""
    brass, brass_dark = GOLD, GOLD_DARK
    out = [line(x, 0, x, y - 90 * s, "#5c4a36", 10)]
    for i in range(int((y - 90 * s) // 40)):
        out.append(ellipse(x, 20 + i * 40, 8, 16, stroke="#8a6a3a", sw=6))
    out.append(path(f"M{x - 60 * s},{y - 60 * s} L{x + 60 * s},{y - 60 * s} L{x + 30 * s},{y - 95 * s} L{x - 30 * s},{y - 95 * s} Z",
                    doc.tone(brass, brass_dark, 60)))
    out.append(ellipse(x, y, 56 * s, 62 * s, doc.radial([(0, "#fff4c9"), (55, AMBER), (100, "#e08a2a")])))
    out.append(path(f"M{x - 52 * s},{y - 10 * s} L{x + 52 * s},{y - 10 * s}", stroke=brass_dark, sw=6))
    out.append(path(f"M{x - 66 * s},{y + 50 * s} L{x + 66 * s},{y + 50 * s} L{x + 40 * s},{y + 80 * s} L{x - 40 * s},{y + 80 * s} Z",
                    doc.tone(brass, brass_dark, 60)))
    out.append(ellipse(x - 18 * s, y - 28 * s, 10 * s, 16 * s, WHITE, stroke=None, opacity=0.7))
    return out


def glow(doc, x, y, r, strength=0.55):
    return circle(x, y, r, doc.radial([(0, AMBER, strength), (45, AMBER, strength * 0.45), (100, AMBER, 0)]), stroke=None)


def planks(doc, w, y0, y1, n, base, alt, seed):
    rnd = random.Random(seed)
    out = []
    pw = w / n
    for i in range(n):
        c = base if i % 2 == 0 else alt
        out.append(rect(i * pw, y0, pw + 1, y1 - y0, c, stroke=None))
        out.append(line(i * pw, y0, i * pw, y1, WALL_DARK, 6))
        for _ in range(2):
            ky = rnd.uniform(y0 + 60, y1 - 60)
            out.append(ellipse(i * pw + pw * rnd.uniform(0.3, 0.7), ky, 10, 22, stroke=WALL_DARK, sw=4))
    return out


# The wall and the crowd run 180 past each side of the 1080 screen, so that a 3:4 screen
# (1440 wide) still sees tavern there; their middle is the 9:16 picture.
BACK_W = 1440
SIDE = (BACK_W - 1080) / 2


def battle_back():
    d = Doc(BACK_W, 1920)
    d.add(rect(0, 0, BACK_W, 1920, WALL, stroke=None))
    d.add(planks(d, BACK_W, 0, 1920, 12, WALL, mix(WALL, WOOD, 0.18), 7))
    # wainscot and a shelf of mugs along the wall
    d.add(rect(-10, 1180, BACK_W + 20, 760, mix(WALL_DARK, WOOD, 0.2), sw=8))
    d.add(rect(-10, 1180, BACK_W + 20, 40, WOOD, sw=8))
    d.add(rect(-10, 560, BACK_W + 20, 36, d.tone(WOOD_LIGHT, WOOD, 50, horizontal=False), sw=8))
    for i, x in enumerate(range(int(SIDE) + 40 - 240, BACK_W, 120)):
        if i % 3 == 0:
            d.add(path(f"M{x},{560} L{x + 14},{470} L{x + 44},{470} L{x + 58},{560} Z", d.tone(GLASS, GLASS_DARK, 60)))
            d.add(rect(x + 20, 430, 18, 42, "#6b4a2a", sw=6))
        else:
            d.add(rect(x, 480, 60, 80, d.tone(WOOD_LIGHT, WOOD, 60), rx=8))
            d.add(path(f"M{x + 60},{500} q26,0 26,26 q0,22 -26,22", sw=8))
            d.add(rect(x + 4, 490, 52, 8, GOLD_DARK, stroke=None))
    # ceiling beam
    d.add(rect(-10, -10, BACK_W + 20, 130, d.tone(WOOD, WOOD_DARK, 70, horizontal=False), sw=8))
    for x in (120 - 420, 120, 540, 960, 960 + 420):
        d.add(rect(SIDE + x - 40, 100, 80, 60, WOOD_DARK, sw=8))
    # lamps and their warm light
    for x, y in ((170, 330), (910, 330)):
        d.add(glow(d, SIDE + x, y, 520, 0.5))
        d.add(lamp(d, SIDE + x, y))
    d.add(glow(d, SIDE + 540, 900, 700, 0.22))
    return d


# --- crowd -----------------------------------------------------------------
# The crowd's moods are levels of excitement, never anger: "normal" sits and watches, "mad" shouts
# and waves, "wild" is on its feet cheering. Each lively mood has two frames the game alternates.

CROWD_SKINS = ["#c98d63", "#e0a77c", "#8d5a3b", "#d9a27a", "#a8704a", "#edbb92", "#b57d55"]
CROWD_CLOTHES = ["#4f6b5e", "#7a3a32", "#5a4a6a", "#8a6a34", "#3f5566", "#6e4a30", "#5e5e4a"]
CROWD_HAIR = ["#2e2420", "#6b4428", "#1f1a18", "#9a6a34", "#3a2a22", "#c8c0b0", "#4a3020"]
HATS = ["none", "cap", "none", "bowler", "none", "bandana", "none", "cap", "bowler", "none", "bandana"]
# Who holds a mug (index in the crowd), so the mugs come up with the cheering.
MUG_HOLDERS = (1, 4, 7, 9)


def crowd_mug(doc, x, y, s, tilt=0):
    body = [rect(-34, -40, 68, 84, doc.tone(GOLD, GOLD_DARK, 62), rx=8),
            path("M34,-24 q26,0 26,22 q0,22 -26,22", sw=8),
            path("M-40,-40 C-44,-66 -10,-74 0,-58 C12,-76 46,-64 40,-40 Z", WHITE, sw=6)]
    return g(body, f"translate({x} {y}) rotate({tilt}) scale({s})")


def crowd_hand(doc, x, y, s, skin, open_hand):
    if open_hand:  # a waving palm with spread fingers
        items = []
        for ang in (-40, -14, 12, 38):
            items.append(g([rect(-9, -64, 18, 46, skin, sw=6, rx=9)], f"rotate({ang})"))
        items.append(ellipse(0, 0, 30, 32, doc.tone(skin, darker(skin, 0.2), 60)))
        items.append(g([rect(-9, -50, 18, 38, skin, sw=6, rx=9)], "rotate(-86)"))
        return g(items, f"translate({x} {y}) scale({s})")
    return circle(x, y, 38 * s, doc.tone(skin, darker(skin, 0.2), 60))


def crowd_arm(doc, x0, y0, x1, y1, s, clothes, skin, hand, mug, tilt=0):
    out = [path(f"M{x0},{y0} L{x1},{y1}", stroke=INK, sw=60 * s + 10),
           path(f"M{x0},{y0} L{x1},{y1}", stroke=clothes, sw=60 * s)]
    if mug:
        out.append(crowd_mug(doc, x1, y1 - 30 * s, s, tilt))
    else:
        out.append(crowd_hand(doc, x1, y1, s, skin, hand == "open"))
    return out


def crowd_face(doc, cx, hy, s, mood, frame):
    out = []
    ey = hy + 4 * s
    if mood == "normal":
        for ex in (-32, 32):
            out.append(ellipse(cx + ex * s, ey, 10 * s, 13 * s, INK, stroke=None))
            out.append(path(f"M{cx + (ex - 18) * s},{ey - 26 * s} Q{cx + ex * s},{ey - 34 * s} {cx + (ex + 18) * s},{ey - 26 * s}", sw=6))
        out.append(path(f"M{cx - 22 * s},{hy + 48 * s} Q{cx},{hy + 60 * s} {cx + 22 * s},{hy + 48 * s}", sw=6))
    elif mood == "mad":
        # shouting: wide eyes, brows raised high, mouth a big open oval
        for ex in (-32, 32):
            out.append(ellipse(cx + ex * s, ey - 2 * s, 15 * s, 17 * s, WHITE, sw=5))
            out.append(circle(cx + ex * s, ey, 7 * s, INK, stroke=None))
            out.append(path(f"M{cx + (ex - 20) * s},{ey - 34 * s} Q{cx + ex * s},{ey - 52 * s} {cx + (ex + 20) * s},{ey - 34 * s}", sw=7))
        open_ = 30 if frame == 0 else 24
        out.append(ellipse(cx, hy + 58 * s, 24 * s, open_ * s, "#5a1420", sw=6))
        out.append(ellipse(cx, hy + (58 + open_ * 0.55) * s, 13 * s, 7 * s, "#e0606a", stroke=None))
    else:
        # cheering: eyes squeezed happy, a huge grin with teeth
        for ex in (-32, 32):
            out.append(path(f"M{cx + (ex - 15) * s},{ey + 4 * s} Q{cx + ex * s},{ey - 18 * s} {cx + (ex + 15) * s},{ey + 4 * s}", sw=7))
            out.append(path(f"M{cx + (ex - 18) * s},{ey - 36 * s} Q{cx + ex * s},{ey - 50 * s} {cx + (ex + 18) * s},{ey - 36 * s}", sw=6))
        out.append(path(f"M{cx - 44 * s},{hy + 32 * s} Q{cx},{hy + 128 * s} {cx + 44 * s},{hy + 32 * s} Z", "#5a1420", sw=6))
        out.append(path(f"M{cx - 38 * s},{hy + 36 * s} L{cx + 38 * s},{hy + 36 * s} L{cx + 34 * s},{hy + 50 * s} L{cx - 34 * s},{hy + 50 * s} Z", WHITE, stroke=None))
        out.append(ellipse(cx, hy + 84 * s, 18 * s, 9 * s, "#e0606a", stroke=None))
        for ex in (-58, 58):
            out.append(ellipse(cx + ex * s, hy + 40 * s, 14 * s, 9 * s, "#e8705a", stroke=None, opacity=0.5))
    return out


def crowd_hat(doc, cx, hy, s, hat, colour, flying=False):
    dx, dy, turn = (0, 0, 0)
    if flying:  # tossed in the air above its owner
        dx, dy, turn = 30 * s, -190 * s, 18
    t = f"translate({dx} {dy}) rotate({turn} {cx} {hy - 60 * s})"
    if hat == "cap":
        shape = (f"M{cx - 96 * s},{hy - 30 * s} C{cx - 90 * s},{hy - 130 * s} {cx + 90 * s},{hy - 130 * s} {cx + 96 * s},{hy - 30 * s} "
                 f"L{cx + 150 * s},{hy - 24 * s} L{cx + 96 * s},{hy - 10 * s} L{cx - 96 * s},{hy - 18 * s} Z")
        return [g([path(shape, doc.tone(TEAL, darker(TEAL), 60))], t)]
    if hat == "bowler":
        return [g([ellipse(cx, hy - 52 * s, 124 * s, 22 * s, "#2b2220"),
                   path(f"M{cx - 76 * s},{hy - 56 * s} C{cx - 76 * s},{hy - 170 * s} {cx + 76 * s},{hy - 170 * s} {cx + 76 * s},{hy - 56 * s} Z", "#3a2e2a")], t)]
    if hat == "bandana":
        return [path(f"M{cx - 94 * s},{hy - 20 * s} C{cx - 90 * s},{hy - 140 * s} {cx + 90 * s},{hy - 140 * s} {cx + 94 * s},{hy - 20 * s} Z", doc.tone(RED, RED_DARK, 60))]
    return []


def crowd_figure(doc, i, cx, base, s, shade, mood, frame):
    """One onlooker, head and shoulders; the mood sets the pose and the face."""
    clothes = darker(CROWD_CLOTHES[i % len(CROWD_CLOTHES)], shade)
    skin = darker(CROWD_SKINS[(i * 3) % len(CROWD_SKINS)], shade)
    hair = darker(CROWD_HAIR[(i * 5) % len(CROWD_HAIR)], shade)
    hat = HATS[i % len(HATS)]
    mug = i in MUG_HOLDERS
    lift = 0
    if mood == "wild":
        lift = (80 if (i + frame) % 2 == 0 else 56) * s  # up on their feet, bouncing in turn
    base -= lift
    hy = base - 300 * s
    out = []
    side = 1 if i % 2 else -1
    shoulder = (cx + side * 100 * s, base - 150 * s)
    if mood == "normal" and mug:
        # a mug held at the chest, watching over its rim
        out.append(None)  # the mug goes in front of the body, below
    elif mood == "mad":
        wave = (-24 if frame == 0 else 28) * s
        hand = (cx + side * 170 * s + wave, hy - 140 * s)
        out += crowd_arm(doc, *shoulder, *hand, s, clothes, skin, "open", mug, tilt=side * 10)
        if not mug:
            for k in (0, 1):
                r = (70 + k * 26) * s
                a0 = -150 if side < 0 else -30
                x0, y0 = hand[0] + r * math.cos(math.radians(a0 - 25)), hand[1] + r * math.sin(math.radians(a0 - 25))
                x1, y1 = hand[0] + r * math.cos(math.radians(a0 + 25)), hand[1] + r * math.sin(math.radians(a0 + 25))
                out.append(path(f"M{x0},{y0} A{r},{r} 0 0 1 {x1},{y1}", stroke=CREAM, sw=6, opacity=0.7))
    elif mood == "wild":
        pump = (0 if frame == 0 else 40) * s
        for k, sd in enumerate((-1, 1)):
            high = hy - (230 * s - (pump if (k + i) % 2 else 0))
            out += crowd_arm(doc, cx + sd * 100 * s, base - 160 * s, cx + sd * 170 * s, high, s, clothes, skin,
                             "fist", mug and sd == side, tilt=sd * 14)
    out = [o for o in out if o is not None]
    # shoulders, standing figures show a bit of chest
    out.append(path(f"M{cx - 170 * s},{base + 20 + lift} C{cx - 170 * s},{base - 160 * s} {cx - 120 * s},{base - 200 * s} {cx},{base - 200 * s} "
                    f"C{cx + 120 * s},{base - 200 * s} {cx + 170 * s},{base - 160 * s} {cx + 170 * s},{base + 20 + lift} Z", doc.tone(clothes, darker(clothes, 0.3), 62)))
    out.append(path(f"M{cx - 50 * s},{base - 196 * s} L{cx},{base - 130 * s} L{cx + 50 * s},{base - 196 * s}", darker(clothes, 0.35), sw=6))
    # head
    out.append(ellipse(cx, hy, 92 * s, 104 * s, doc.tone(skin, darker(skin, 0.25), 64)))
    if hat in ("none", "cap", "bowler") or mood == "wild":
        out.append(path(f"M{cx - 92 * s},{hy - 10 * s} C{cx - 100 * s},{hy - 130 * s} {cx + 100 * s},{hy - 130 * s} {cx + 92 * s},{hy - 10 * s} "
                        f"C{cx + 60 * s},{hy - 70 * s} {cx - 60 * s},{hy - 70 * s} {cx - 92 * s},{hy - 10 * s} Z", hair))
    out += crowd_hat(doc, cx, hy, s, hat, clothes, flying=(mood == "wild" and hat in ("cap", "bowler") and frame == 1))
    out += crowd_face(doc, cx, hy, s, mood, frame)
    if mood == "normal" and mug:
        out.append(crowd_arm(doc, cx + side * 120 * s, base - 40 * s, cx + side * 40 * s, base - 120 * s, s, clothes, skin, "fist", True)[0])
        out.append(crowd_arm(doc, cx + side * 120 * s, base - 40 * s, cx + side * 40 * s, base - 120 * s, s, clothes, skin, "fist", True)[1])
        out.append(crowd_mug(doc, cx + side * 40 * s, base - 150 * s, s * 0.9))
    return out


def crowd(mood, frame=0):
    d = Doc(BACK_W, 700)
    # (x on the 1080 screen, size, who): the sides' onlookers come last, so the middle keeps
    # its faces whatever the width
    back = [(-130, 0.76, 11), (90, 0.78, 0), (300, 0.74, 1), (520, 0.8, 2), (760, 0.76, 3), (990, 0.78, 4), (1200, 0.77, 12)]
    front = [(-220, 0.93, 13), (-10, 0.95, 5), (200, 0.9, 6), (420, 0.98, 7), (660, 0.92, 8), (880, 1.0, 9),
             (1090, 0.94, 10), (1300, 0.96, 14)]
    for row, base, shade in ((back, 600, 0.3), (front, 720, 0.08)):
        for x, s, who in row:
            d.add(crowd_figure(d, who, SIDE + x, base, s, shade, mood, frame))
    # a dim veil keeps the crowd behind the opponent
    d.add(rect(0, 0, BACK_W, 700, d.linear([(0, WALL_DARK, 0.0), (70, WALL_DARK, 0.15), (100, WALL_DARK, 0.35)]), stroke=None))
    return d


# --- table -----------------------------------------------------------------

# The elbow pads on the table, in the 9:16 screen's units (the table's top edge 1120 below the
# screen's top; the picture itself is 180 wider each side).
FAR_PAD = (330, 200)
NEAR_PAD = (570, 650)

def table():
    d = Doc(BACK_W, 800)
    # plank seams run away from the player, narrowing towards the far edge
    d.add(rect(0, 40, BACK_W, 760, d.linear([(0, WOOD), (100, WOOD_LIGHT)]), stroke=None))
    top = []  # drawn in the 9:16 screen's units, shifted into the wider picture at the end
    rnd = random.Random(3)
    for i in range(-5, 12):
        xb = i * 150 + 20
        xt = 540 + (xb - 540) * 0.72
        top.append(line(xt, 44, xb, 800, WOOD_DARK, 7))
        for _ in range(2):
            t = rnd.uniform(0.2, 0.9)
            x = xt + (xb - xt) * t + 60 * (0.6 + 0.4 * t)
            y = 44 + 756 * t
            top.append(path(f"M{x - 40 * t},{y} q{40 * t},{-12 * t} {80 * t},0", stroke=WOOD_DARK, sw=4))
    # scuffed rings of mugs long gone
    top.append(ellipse(200, 330, 90, 40, stroke=WOOD_DARK, sw=6, opacity=0.6))
    top.append(ellipse(860, 520, 110, 48, stroke=WOOD_DARK, sw=6, opacity=0.5))
    # far edge of the table with its rim
    top.append(rect(-SIDE - 10, 0, BACK_W + 20, 56, d.tone(WOOD_LIGHT, WOOD, 45, horizontal=False), sw=8))
    top.append(line(-SIDE, 18, BACK_W - SIDE, 18, lighter(WOOD_LIGHT, 0.25), 6))
    # leather elbow pads where the elbows rest: the opponent's far and left of the middle, the
    # player's near and right of it (see the arms' rig in src/Scene/Battle.cpp)
    fx, fy = FAR_PAD
    nx, ny = NEAR_PAD
    top.append(ellipse(fx, fy + 8, 138, 44, INK, stroke=None, opacity=0.35))
    top.append(ellipse(fx, fy, 138, 44, d.tone(RED, RED_DARK, 60, horizontal=False)))
    top.append(ellipse(fx, fy, 108, 30, stroke=GOLD, sw=5))
    top.append(ellipse(nx, ny + 12, 230, 86, INK, stroke=None, opacity=0.35))
    top.append(ellipse(nx, ny, 230, 86, d.tone(RED, RED_DARK, 60, horizontal=False)))
    top.append(ellipse(nx, ny, 192, 64, stroke=GOLD, sw=6))
    # warm light pooled in the middle
    top.append(ellipse(540, 300, 520, 260, d.radial([(0, AMBER, 0.28), (100, AMBER, 0)]), stroke=None))
    d.add(g(top, f"translate({fmt(SIDE)} 0)"))
    # the near edge in shade
    d.add(rect(0, 560, BACK_W, 240, d.linear([(0, INK, 0), (100, INK, 0.35)]), stroke=None))
    return d


# --- the player's arm and hands --------------------------------------------

def player_arm():
    d = Doc(260, 660)
    skin = hands.PLAYER_SKIN
    arm = hands.forearm(d, skin, 600, 200, 138, sleeve=hands.PLAYER_SLEEVE, sleeve_len=120, hair=darker(skin, 0.35))
    d.add(g(arm, "translate(130 630)"))
    return d


def player_hand():
    d = Doc(260, 260)
    d.add(hands.fist_back(d, hands.PLAYER_SKIN, 130, 80, 1.0))
    return d


def hands_locked():
    d = Doc(320, 340)
    d.add(hands.fist_front(d, "#d99a6c", *hands.OPP_ROW, hands.GRIP_SCALE))
    d.add(hands.fist_back(d, hands.PLAYER_SKIN, *hands.PLAYER_ROW, 1.0))
    return d


def grip_impact():
    """The flash of one tap where the hands lock: short shards round a bright spark."""
    d = Doc(300, 300)
    c = 150
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        r0, r1, w = 70, 138 if i % 2 else 118, 0.16
        tip = (c + r1 * math.cos(a), c + r1 * math.sin(a))
        left = (c + r0 * math.cos(a - w), c + r0 * math.sin(a - w))
        right = (c + r0 * math.cos(a + w), c + r0 * math.sin(a + w))
        d.add(poly([left, tip, right], GOLD if i % 2 else CREAM, sw=6))
    d.add(poly(star_points(c, c, 62, 30, 4, -45), d.radial([(0, WHITE), (70, "#fff1a8"), (100, GOLD)]), sw=6))
    return d


# --- hazards ---------------------------------------------------------------

def punch(doc, skin, cuff, size):
    """A fist flying at the viewer: knuckles forward, speed lines round it."""
    c = size / 2
    out = []
    for i in range(12):
        a = math.radians(i * 30 + 15)
        r0, r1 = c * 0.74, c * 0.97
        out.append(line(c + r0 * math.cos(a), c + r0 * math.sin(a), c + r1 * math.cos(a), c + r1 * math.sin(a), INK, 20))
        out.append(line(c + r0 * math.cos(a), c + r0 * math.sin(a), c + r1 * math.cos(a), c + r1 * math.sin(a), CREAM, 9))
    s = size / 360
    out.append(circle(c, c, 120 * s, doc.radial([(0, "#fff1c0", 0.9), (100, AMBER, 0)]), stroke=None))
    dark = darker(skin, 0.22)
    # knuckles towards the viewer: a rounded block with four finger bands
    body = [path("M-110,-70 C-110,-120 110,-120 110,-70 L112,60 C112,118 -112,118 -112,60 Z", doc.tone(skin, dark, 66))]
    for i in range(4):
        x = -100 + i * 52
        body.append(rect(x, -98, 48, 104, doc.tone(lighter(skin, 0.1), dark, 70), rx=22))
    body.append(path("M-112,10 C-60,0 20,10 40,40 C50,62 20,78 -20,70 L-112,60", doc.tone(skin, dark, 60, horizontal=False)))
    if cuff:
        body.append(path("M-80,104 L80,104 L70,150 L-70,150 Z", doc.tone(cuff, darker(cuff), 65)))
    body.append(ellipse(-60, -70, 18, 10, WHITE, stroke=None, opacity=0.55))
    out.append(g(body, f"translate({c} {c - 10 * s}) scale({s * 1.05})"))
    return out


def fist():
    d = Doc(360, 360)
    d.add(punch(d, "#d99a6c", RED, 360))
    return d


def player_fist():
    d = Doc(260, 300)
    skin = hands.PLAYER_SKIN
    d.add(g(hands.forearm(d, skin, 150, 120, 110, sleeve=hands.PLAYER_SLEEVE, sleeve_len=40), "translate(130 300) scale(1 1)"))
    d.add(hands.fist_front(d, skin, 130, 110, 1.05))
    # a flash that says "ready"
    for x, y, r in ((30, 40, 16), (230, 30, 12), (240, 120, 10)):
        d.add(poly(star_points(x, y, r * 1.8, r * 0.6, 4), GOLD, sw=5))
    return d


def bottle():
    d = Doc(120, 300)
    body = ("M38,18 L82,18 L82,40 L78,44 L78,96 C78,120 108,132 108,170 L108,270 C108,288 96,292 60,292 "
            "C24,292 12,288 12,270 L12,170 C12,132 42,120 42,96 L42,44 L38,40 Z")
    d.add(path(body, d.tone(GLASS, GLASS_DARK, 64)))
    d.add(rect(34, 8, 52, 22, "#8a5a34", rx=6))
    d.add(rect(18, 176, 84, 72, d.tone(CREAM, "#d9c39a", 64), rx=6))
    d.add(rect(30, 194, 60, 10, RED, stroke=None))
    d.add(rect(30, 214, 44, 8, WOOD, stroke=None))
    d.add(rect(24, 136, 12, 110, WHITE, stroke=None, opacity=0.35, rx=6))
    d.add(rect(50, 46, 8, 46, WHITE, stroke=None, opacity=0.35, rx=4))
    return d


def mug():
    d = Doc(220, 240)
    d.add(path("M160,82 C214,82 214,180 160,180", stroke=INK, sw=36))
    d.add(path("M160,82 C214,82 214,180 160,180", stroke=WOOD_LIGHT, sw=20))
    d.add(path("M26,70 L164,70 L158,220 C158,232 32,232 32,220 Z", d.tone(GOLD, "#d99a2b", 64)))
    # wooden staves and brass hoops
    for x in (60, 95, 130):
        d.add(line(x, 78, x - 1, 218, "#c98a2a", 5))
    for y in (96, 196):
        d.add(rect(24, y - 9, 144, 18, d.tone("#c9a050", "#8c6a2a", 64), rx=6))
    # foam spilling over the rim
    d.add(path("M14,76 C6,46 34,26 56,36 C64,10 108,8 120,30 C140,14 176,26 174,56 C184,66 176,90 160,86 "
               "C160,104 140,108 136,92 C130,108 110,108 108,92 L100,80 C80,92 40,96 14,76 Z", d.tone(WHITE, "#f0e2c8", 70)))
    d.add(circle(64, 54, 8, stroke=INK, sw=4, fill=WHITE))
    d.add(circle(132, 44, 6, stroke=INK, sw=4, fill=WHITE))
    return d


def bullseye():
    d = Doc(200, 200)
    for r, c in ((92, RED), (70, WHITE), (48, RED), (24, WHITE)):
        d.add(circle(100, 100, r, c, sw=7))
    d.add(circle(100, 100, 10, RED, sw=5))
    d.add(path("M40,56 A72,72 0 0 1 80,32", stroke=WHITE, sw=8, opacity=0.6))
    return d


def particle_drop():
    d = Doc(40, 40)
    d.add(path("M20,3 C26,14 34,20 34,27 C34,34 28,38 20,38 C12,38 6,34 6,27 C6,20 14,14 20,3 Z", "#bfe8f0", sw=4))
    d.add(ellipse(15, 26, 3, 5, WHITE, stroke=None))
    return d


def pixel_white():
    d = Doc(16, 16)
    d.add(rect(0, 0, 16, 16, WHITE, stroke=None))
    return d


def pictures():
    return {
        "battle_back": battle_back,
        "crowd_normal": lambda: crowd("normal"),
        "crowd_mad": lambda: crowd("mad"),
        "crowd_mad_2": lambda: crowd("mad", 1),
        "crowd_wild": lambda: crowd("wild"),
        "crowd_wild_2": lambda: crowd("wild", 1),
        "table": table,
        "player_arm": player_arm,
        "player_hand": player_hand,
        "hands_locked": hands_locked,
        "grip_impact": grip_impact,
        "fist": fist,
        "player_fist": player_fist,
        "bottle": bottle,
        "mug": mug,
        "bullseye": bullseye,
        "particle_drop": particle_drop,
        "pixel_white": pixel_white,
    }
