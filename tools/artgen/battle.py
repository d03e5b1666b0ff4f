"""The battle screen: wall, crowd, table, the player's arm and hands, hazards."""

import math
import random

import hands
from svg import (AMBER, CREAM, GLASS, GLASS_DARK, GOLD, GOLD_DARK, INK, RED, RED_DARK, TEAL, WALL,
                 WALL_DARK, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, Doc, circle, darker, ellipse, g,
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


def battle_back():
    d = Doc(1080, 1920)
    d.add(rect(0, 0, 1080, 1920, WALL, stroke=None))
    d.add(planks(d, 1080, 0, 1920, 9, WALL, mix(WALL, WOOD, 0.18), 7))
    # wainscot and a shelf of mugs along the wall
    d.add(rect(-10, 1180, 1100, 760, mix(WALL_DARK, WOOD, 0.2), sw=8))
    d.add(rect(-10, 1180, 1100, 40, WOOD, sw=8))
    d.add(rect(-10, 560, 1100, 36, d.tone(WOOD_LIGHT, WOOD, 50, horizontal=False), sw=8))
    for i, x in enumerate(range(40, 1080, 120)):
        if i % 3 == 1:
            d.add(path(f"M{x},{560} L{x + 14},{470} L{x + 44},{470} L{x + 58},{560} Z", d.tone(GLASS, GLASS_DARK, 60)))
            d.add(rect(x + 20, 430, 18, 42, "#6b4a2a", sw=6))
        else:
            d.add(rect(x, 480, 60, 80, d.tone(WOOD_LIGHT, WOOD, 60), rx=8))
            d.add(path(f"M{x + 60},{500} q26,0 26,26 q0,22 -26,22", sw=8))
            d.add(rect(x + 4, 490, 52, 8, GOLD_DARK, stroke=None))
    # ceiling beam
    d.add(rect(-10, -10, 1100, 130, d.tone(WOOD, WOOD_DARK, 70, horizontal=False), sw=8))
    for x in (120, 540, 960):
        d.add(rect(x - 40, 100, 80, 60, WOOD_DARK, sw=8))
    # lamps and their warm light
    for x, y in ((170, 330), (910, 330)):
        d.add(glow(d, x, y, 520, 0.5))
        d.add(lamp(d, x, y))
    d.add(glow(d, 540, 900, 700, 0.22))
    return d


# --- crowd -----------------------------------------------------------------

CROWD_TONES = ["#4a2e20", "#553626", "#5e3d2a", "#4f3424", "#583828", "#4a3022", "#603f2c"]
HATS = ["none", "cap", "none", "bowler", "none", "bandana", "none"]


def crowd_figure(doc, cx, base, s, colour, mood, hat, phase):
    """One onlooker, head and shoulders; the mood sets arms, brows and mouth."""
    dark = darker(colour, 0.3)
    skin = mix(colour, AMBER, 0.35)
    out = []
    hy = base - 300 * s  # head centre
    arms = []
    if mood == "mad":
        side = -1 if phase % 2 else 1
        fx, fy = cx + side * 150 * s, hy - 120 * s - (phase % 3) * 12 * s
        arms.append(path(f"M{cx + side * 100 * s},{base - 150 * s} Q{cx + side * 190 * s},{hy} {fx},{fy}", stroke=INK, sw=70 * s + 8))
        arms.append(path(f"M{cx + side * 100 * s},{base - 150 * s} Q{cx + side * 190 * s},{hy} {fx},{fy}", stroke=colour, sw=70 * s))
        arms.append(circle(fx, fy, 44 * s, doc.tone(skin, darker(skin), 60)))
        arms.append(path(f"M{fx - 30 * s},{fy - 8 * s} L{fx + 30 * s},{fy - 8 * s}", sw=5))
    elif mood == "wild":
        for side in (-1, 1):
            lean = (phase % 3 - 1) * 20 * s
            fx, fy = cx + side * (170 * s) + lean, hy - 210 * s
            arms.append(path(f"M{cx + side * 100 * s},{base - 160 * s} L{fx},{fy}", stroke=INK, sw=64 * s + 8))
            arms.append(path(f"M{cx + side * 100 * s},{base - 160 * s} L{fx},{fy}", stroke=colour, sw=64 * s))
            arms.append(ellipse(fx, fy - 20 * s, 34 * s, 46 * s, doc.tone(skin, darker(skin), 60)))
    out.extend(arms)
    # shoulders
    out.append(path(f"M{cx - 170 * s},{base + 20} C{cx - 170 * s},{base - 160 * s} {cx - 120 * s},{base - 200 * s} {cx},{base - 200 * s} "
                    f"C{cx + 120 * s},{base - 200 * s} {cx + 170 * s},{base - 160 * s} {cx + 170 * s},{base + 20} Z", doc.tone(colour, dark, 62)))
    # head
    out.append(ellipse(cx, hy, 92 * s, 104 * s, doc.tone(skin, darker(skin, 0.25), 64)))
    if hat == "cap":
        out.append(path(f"M{cx - 96 * s},{hy - 30 * s} C{cx - 90 * s},{hy - 130 * s} {cx + 90 * s},{hy - 130 * s} {cx + 96 * s},{hy - 30 * s} "
                        f"L{cx + 150 * s},{hy - 24 * s} L{cx + 96 * s},{hy - 10 * s} L{cx - 96 * s},{hy - 18 * s} Z", doc.tone(TEAL, darker(TEAL), 60)))
    elif hat == "bowler":
        out.append(ellipse(cx, hy - 52 * s, 124 * s, 22 * s, "#2b2220"))
        out.append(path(f"M{cx - 76 * s},{hy - 56 * s} C{cx - 76 * s},{hy - 170 * s} {cx + 76 * s},{hy - 170 * s} {cx + 76 * s},{hy - 56 * s} Z", "#3a2e2a"))
    elif hat == "bandana":
        out.append(path(f"M{cx - 94 * s},{hy - 20 * s} C{cx - 90 * s},{hy - 140 * s} {cx + 90 * s},{hy - 140 * s} {cx + 94 * s},{hy - 20 * s} Z", doc.tone(RED, RED_DARK, 60)))
    else:
        out.append(path(f"M{cx - 92 * s},{hy - 10 * s} C{cx - 100 * s},{hy - 130 * s} {cx + 100 * s},{hy - 130 * s} {cx + 92 * s},{hy - 10 * s} "
                        f"C{cx + 60 * s},{hy - 70 * s} {cx - 60 * s},{hy - 70 * s} {cx - 92 * s},{hy - 10 * s} Z", darker(colour, 0.45)))
    # face
    ey = hy + 4 * s
    if mood == "normal":
        for ex in (-32, 32):
            out.append(ellipse(cx + ex * s, ey, 10 * s, 13 * s, INK, stroke=None))
        out.append(path(f"M{cx - 24 * s},{hy + 50 * s} Q{cx},{hy + 60 * s} {cx + 24 * s},{hy + 50 * s}", sw=6))
    elif mood == "mad":
        for ex in (-32, 32):
            out.append(ellipse(cx + ex * s, ey + 6 * s, 9 * s, 9 * s, INK, stroke=None))
            sgn = 1 if ex < 0 else -1
            out.append(path(f"M{cx + (ex - 20 * sgn) * s},{ey - 26 * s} L{cx + (ex + 16 * sgn) * s},{ey - 8 * s}", sw=9))
        out.append(path(f"M{cx - 30 * s},{hy + 66 * s} Q{cx},{hy + 30 * s} {cx + 30 * s},{hy + 66 * s} Z", "#6e1420", sw=6))
    else:
        for ex in (-32, 32):
            out.append(path(f"M{cx + (ex - 14) * s},{ey + 4 * s} Q{cx + ex * s},{ey - 16 * s} {cx + (ex + 14) * s},{ey + 4 * s}", sw=7))
        out.append(path(f"M{cx - 38 * s},{hy + 34 * s} Q{cx},{hy + 110 * s} {cx + 38 * s},{hy + 34 * s} Z", "#6e1420", sw=6))
        out.append(path(f"M{cx - 20 * s},{hy + 62 * s} Q{cx},{hy + 50 * s} {cx + 20 * s},{hy + 62 * s}", stroke=None, fill=RED))
    return out


def crowd(mood):
    d = Doc(1080, 700)
    back = [(90, 0.78), (300, 0.74), (520, 0.8), (760, 0.76), (990, 0.78)]
    front = [(-10, 0.95), (200, 0.9), (420, 0.98), (660, 0.92), (880, 1.0), (1090, 0.94)]
    i = 0
    for row, base, shade in ((back, 600, 0.25), (front, 720, 0.0)):
        for x, s in row:
            col = darker(CROWD_TONES[i % len(CROWD_TONES)], shade)
            d.add(crowd_figure(d, x, base, s, col, mood, HATS[(i * 3) % len(HATS)], i))
            i += 1
    # a dim veil keeps the crowd behind the opponent
    d.add(rect(0, 0, 1080, 700, d.linear([(0, WALL_DARK, 0.0), (70, WALL_DARK, 0.15), (100, WALL_DARK, 0.35)]), stroke=None))
    return d


# --- table -----------------------------------------------------------------

def table():
    d = Doc(1080, 800)
    # plank seams run away from the player, narrowing towards the far edge
    d.add(rect(0, 40, 1080, 760, d.linear([(0, WOOD), (100, WOOD_LIGHT)]), stroke=None))
    rnd = random.Random(3)
    for i in range(-3, 10):
        xb = i * 150 + 20
        xt = 540 + (xb - 540) * 0.72
        d.add(line(xt, 44, xb, 800, WOOD_DARK, 7))
        for _ in range(2):
            t = rnd.uniform(0.2, 0.9)
            x = xt + (xb - xt) * t + 60 * (0.6 + 0.4 * t)
            y = 44 + 756 * t
            d.add(path(f"M{x - 40 * t},{y} q{40 * t},{-12 * t} {80 * t},0", stroke=WOOD_DARK, sw=4))
    # scuffed rings of mugs long gone
    d.add(ellipse(200, 330, 90, 40, stroke=WOOD_DARK, sw=6, opacity=0.6))
    d.add(ellipse(860, 520, 110, 48, stroke=WOOD_DARK, sw=6, opacity=0.5))
    # far edge of the table with its rim
    d.add(rect(-10, 0, 1100, 56, d.tone(WOOD_LIGHT, WOOD, 45, horizontal=False), sw=8))
    d.add(line(0, 18, 1080, 18, lighter(WOOD_LIGHT, 0.25), 6))
    # leather elbow pads: the opponent's far, the player's near
    d.add(ellipse(540, 150, 150, 44, d.tone(RED, RED_DARK, 60, horizontal=False)))
    d.add(ellipse(540, 150, 120, 30, stroke=GOLD, sw=5))
    d.add(ellipse(540, 690, 230, 86, d.tone(RED, RED_DARK, 60, horizontal=False)))
    d.add(ellipse(540, 690, 192, 64, stroke=GOLD, sw=6))
    # warm light pooled in the middle, the near edge in shade
    d.add(ellipse(540, 300, 520, 260, d.radial([(0, AMBER, 0.28), (100, AMBER, 0)]), stroke=None))
    d.add(rect(0, 560, 1080, 240, d.linear([(0, INK, 0), (100, INK, 0.35)]), stroke=None))
    return d


# --- the player's arm and hands --------------------------------------------

def player_arm():
    d = Doc(260, 760)
    skin = hands.PLAYER_SKIN
    arm = hands.forearm(d, skin, 700, 210, 140, sleeve=hands.PLAYER_SLEEVE, sleeve_len=130, hair=darker(skin, 0.35))
    d.add(g(arm, "translate(130 730)"))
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
        "crowd_wild": lambda: crowd("wild"),
        "table": table,
        "player_arm": player_arm,
        "player_hand": player_hand,
        "hands_locked": hands_locked,
        "fist": fist,
        "player_fist": player_fist,
        "bottle": bottle,
        "mug": mug,
        "bullseye": bullseye,
        "particle_drop": particle_drop,
        "pixel_white": pixel_white,
    }
