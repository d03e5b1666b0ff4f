"""Interface pieces: buttons, icons, gauges, banners, boards, bubbles, curtains."""

import math

import hands

from svg import (AMBER, CREAM, CREAM_DARK, GOLD, GOLD_DARK, INK, RED, RED_DARK, TEAL, TEAL_DARK, WALL,
                 WALL_DARK, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, Doc, circle, darker, ellipse, g,
                 lighter, line, path, poly, rect, star_points)

BRASS, BRASS_DARK = GOLD, GOLD_DARK
# Dimmed pieces (an arrow at the end of the list, the start button of a locked mode): the brass
# goes dull and grey, the wood dark, and no highlight is left, so they read as out of use.
DULL, DULL_DARK = "#7d7264", "#5c5348"
DULL_WOOD, DULL_WOOD_DARK = "#5e4434", "#4a3428"


def rivet(x, y, r=9):
    return [circle(x, y, r, BRASS, sw=5), circle(x - r * 0.3, y - r * 0.3, r * 0.35, WHITE, stroke=None, opacity=0.7)]


def wood_panel(doc, x, y, w, h, rx, grain=True, light=WOOD_LIGHT, dark=WOOD):
    out = [rect(x, y, w, h, doc.tone(light, dark, 58, horizontal=False), rx=rx)]
    if grain:
        for i in range(1, 4):
            yy = y + h * i / 4
            out.append(path(f"M{x + rx * 0.8},{yy} q{w * 0.25},-10 {w * 0.5},0 t{w * 0.5 - rx * 1.6},0", stroke=darker(dark, 0.25), sw=4, opacity=0.6))
    return out


# --- buttons ---------------------------------------------------------------

def button_big(dim=False):
    d = Doc(640, 200)
    brass, brass_dark = (DULL, DULL_DARK) if dim else (BRASS, BRASS_DARK)
    light, dark = (DULL_WOOD, DULL_WOOD_DARK) if dim else (lighter(WOOD_LIGHT, 0.08), WOOD)
    d.add(rect(8, 14, 624, 178, brass_dark, rx=44))  # drop edge
    d.add(rect(8, 6, 624, 172, d.tone(brass, brass_dark, 70, horizontal=False), rx=44))
    d.add(wood_panel(d, 30, 24, 580, 136, 30, grain=False, light=light, dark=dark))
    if not dim:
        d.add(rect(50, 34, 540, 22, WHITE, stroke=None, rx=11, opacity=0.18))
    for x, y in ((46, 92), (594, 92)):
        d.add(circle(x, y, 10, brass, sw=5) if dim else rivet(x, y, 10))
    return d


def button_round():
    d = Doc(170, 170)
    d.add(circle(85, 92, 74, BRASS_DARK))
    d.add(circle(85, 84, 74, d.tone(BRASS, BRASS_DARK, 66, horizontal=False)))
    d.add(circle(85, 84, 58, d.tone(WOOD_LIGHT, WOOD, 55, horizontal=False)))
    d.add(path("M45,62 A48,48 0 0 1 100,38", stroke=WHITE, sw=8, opacity=0.3))
    return d


# --- icons (cream glyphs with ink outline, 110 x 110) ------------------------

GLYPH = CREAM


def speaker(d):
    return [path("M14,42 L34,42 L58,20 L58,90 L34,68 L14,68 Z", d.tone(GLYPH, CREAM_DARK, 60))]


def icon_sound_on():
    d = Doc(110, 110)
    d.add(speaker(d))
    d.add(path("M70,40 Q80,55 70,70", stroke=GLYPH, sw=8))
    d.add(path("M80,28 Q100,55 80,82", stroke=GLYPH, sw=8))
    return d


def cross(cx, cy, r):
    return [path(f"M{cx - r},{cy - r} L{cx + r},{cy + r} M{cx + r},{cy - r} L{cx - r},{cy + r}", stroke=INK, sw=20),
            path(f"M{cx - r},{cy - r} L{cx + r},{cy + r} M{cx + r},{cy - r} L{cx - r},{cy + r}", stroke=RED, sw=10)]


def slash():
    return [line(18, 92, 92, 18, INK, 20), line(18, 92, 92, 18, RED, 10)]


def icon_sound_off():
    d = Doc(110, 110)
    d.add(speaker(d))
    d.add(cross(84, 55, 14))
    return d


def note(d):
    return [path("M38,26 L88,14 L88,74", stroke=INK, sw=18), path("M38,26 L88,14 L88,74", stroke=GLYPH, sw=8),
            line(38, 26, 38, 84, INK, 18), line(38, 26, 38, 84, GLYPH, 8),
            ellipse(28, 84, 16, 12, GLYPH, sw=7), ellipse(78, 74, 16, 12, GLYPH, sw=7)]


def icon_music_on():
    d = Doc(110, 110)
    d.add(note(d))
    return d


def icon_music_off():
    d = Doc(110, 110)
    d.add(note(d))
    d.add(slash())
    return d


def icon_language():
    d = Doc(110, 110)
    d.add(circle(55, 55, 44, d.tone(TEAL, TEAL_DARK, 62)))
    d.add(path("M30,30 C44,30 40,46 52,48 C62,50 56,66 44,70 C36,74 30,64 22,62 C16,52 20,38 30,30 Z", "#7cc26a", sw=5))
    d.add(path("M70,22 C80,30 92,40 90,58 C80,60 74,50 66,44 C62,34 64,26 70,22 Z", "#7cc26a", sw=5))
    d.add(ellipse(55, 55, 20, 44, sw=4, opacity=0.5))
    d.add(line(11, 55, 99, 55, INK, 4, opacity=0.5))
    d.add(circle(55, 55, 44, sw=8))
    return d


def icon_letters():
    d = Doc(110, 110)
    d.add(rect(10, 24, 90, 64, d.tone(GLYPH, CREAM_DARK, 64), rx=8))
    d.add(path("M14,30 L55,62 L96,30", sw=7))
    d.add(circle(55, 64, 11, RED, sw=5))
    return d


def trophy(d, cx, top, s=1.0, colour=GOLD):
    dark = darker(colour, 0.25)
    out = [path("M-30,0 C-58,0 -58,40 -22,46 M30,0 C58,0 58,40 22,46", stroke=INK, sw=14),
           path("M-30,0 C-58,0 -58,40 -22,46 M30,0 C58,0 58,40 22,46", stroke=colour, sw=6),
           path("M-34,-4 L34,-4 C34,40 20,56 0,58 C-20,56 -34,40 -34,-4 Z", d.tone(colour, dark, 62)),
           rect(-8, 56, 16, 16, dark, sw=6),
           rect(-26, 70, 52, 16, d.tone(colour, dark, 62), rx=4),
           path("M-18,6 C-18,24 -12,36 -4,42", stroke=WHITE, sw=6, opacity=0.6)]
    return g(out, f"translate({cx} {top}) scale({s})")


def icon_achievements():
    d = Doc(110, 110)
    d.add(trophy(d, 55, 18, 1.0))
    return d


def icon_leaderboard():
    d = Doc(110, 110)
    d.add(rect(40, 30, 30, 66, d.tone(GOLD, GOLD_DARK, 60)))
    d.add(rect(10, 50, 30, 46, d.tone(CREAM, CREAM_DARK, 60)))
    d.add(rect(70, 62, 30, 34, d.tone(WOOD_LIGHT, WOOD, 60)))
    d.add(poly(star_points(55, 16, 12, 5), GOLD, sw=5))
    return d


def icon_rate():
    d = Doc(110, 110)
    d.add(poly(star_points(55, 58, 48, 20), d.tone(GOLD, GOLD_DARK, 60)))
    d.add(path("M55,72 C40,62 38,48 47,46 C52,45 55,50 55,52 C55,50 58,45 63,46 C72,48 70,62 55,72 Z", RED, sw=4))
    return d


def icon_more_games():
    d = Doc(110, 110)
    d.add(g([rect(-26, -26, 52, 52, d.tone(CREAM, CREAM_DARK, 64), rx=10)] +
            [circle(x, y, 5, INK, stroke=None) for x, y in ((-12, -12), (12, 12), (0, 0))], "translate(36 64) rotate(-14)"))
    d.add(g([rect(-26, -26, 52, 52, d.tone(RED, RED_DARK, 64), rx=10)] +
            [circle(x, y, 5, WHITE, stroke=None) for x, y in ((-12, -12), (12, -12), (-12, 12), (12, 12))], "translate(74 44) rotate(16)"))
    return d


def circular_arrow(colour, tip):
    arc = "M78,30 A32,32 0 1 0 86,62"
    return [path(arc, stroke=INK, sw=22), path(arc, stroke=colour, sw=11),
            poly([(64, 14), (96, 22), (82, 50)], tip, sw=6)]


def icon_reset():
    d = Doc(110, 110)
    d.add(circular_arrow(GLYPH, GLYPH))
    return d


def icon_retry():
    d = Doc(110, 110)
    d.add(circular_arrow(GLYPH, RED))
    d.add(circle(56, 58, 10, RED, sw=5))
    return d


def icon_pause():
    d = Doc(110, 110)
    for x in (24, 62):
        d.add(rect(x, 18, 24, 74, d.tone(GLYPH, CREAM_DARK, 60), rx=8))
    return d


# --- lobby bits --------------------------------------------------------------

def padlock():
    d = Doc(260, 300)
    d.add(path("M70,140 L70,90 C70,20 190,20 190,90 L190,140", stroke=INK, sw=44))
    d.add(path("M70,140 L70,90 C70,20 190,20 190,90 L190,140", stroke="#b9c0c6", sw=28))
    d.add(path("M80,100 C80,50 110,40 126,40", stroke=WHITE, sw=8, opacity=0.6))
    d.add(rect(26, 128, 208, 160, d.tone(GOLD, GOLD_DARK, 62), rx=30))
    d.add(rect(44, 144, 172, 20, WHITE, stroke=None, opacity=0.25, rx=10))
    d.add(path("M130,182 m-20,0 a20,20 0 1 1 40,0 c0,12 -8,18 -10,22 l6,40 l-32,0 l6,-40 c-2,-4 -10,-10 -10,-22 z", WALL_DARK, sw=5))
    for x, y in ((48, 270), (212, 270), (48, 150), (212, 150)):
        d.add(circle(x, y, 6, GOLD_DARK, sw=4))
    return d


def star(on):
    d = Doc(160, 160)
    pts = star_points(80, 86, 72, 32)
    if on:
        d.add(poly(pts, d.tone(GOLD, GOLD_DARK, 58)))
        d.add(path("M58,60 L74,40", stroke=WHITE, sw=9, opacity=0.7))
    else:
        d.add(poly(pts, d.tone("#5a4032", "#46302a", 58)))
        d.add(poly(star_points(80, 86, 44, 20), stroke="#6e5244", sw=5))
    return d


def arrow(direction, dim=False):
    d = Doc(160, 220)
    pts = [(128, 20), (128, 200), (30, 110)]
    if direction > 0:
        pts = [(160 - x, y) for x, y in pts]
    face, edge = (DULL, DULL_DARK) if dim else (GOLD, GOLD_DARK)
    d.add(poly([(x, y + 8) for x, y in pts], edge))
    d.add(poly(pts, d.tone(face, edge, 62, horizontal=False)))
    if not dim:
        tip = (60, 110) if direction < 0 else (100, 110)
        back = (110, 50) if direction < 0 else (50, 50)
        d.add(line(tip[0], tip[1] - 20, back[0], back[1], WHITE, 8, opacity=0.55))
    return d


# --- bubbles -------------------------------------------------------------------

def bubble(w, h, r, tail_x, tail_w, tail_h):
    d = Doc(w, h)
    m = 8
    body_h = h - tail_h - m
    bx1, bx2 = tail_x - tail_w / 2, tail_x + tail_w / 2
    shape = (f"M{m + r},{m} L{w - m - r},{m} Q{w - m},{m} {w - m},{m + r} L{w - m},{body_h - r} Q{w - m},{body_h} {w - m - r},{body_h} "
             f"L{bx2},{body_h} L{tail_x - tail_w * 0.9},{h - m} L{bx1},{body_h} "
             f"L{m + r},{body_h} Q{m},{body_h} {m},{body_h - r} L{m},{m + r} Q{m},{m} {m + r},{m} Z")
    d.add(path(shape, d.linear([(0, CREAM), (78, CREAM), (78, CREAM_DARK), (100, CREAM_DARK)])))
    d.add(rect(m + r, m + 14, w - 2 * m - 2 * r, 14, WHITE, stroke=None, rx=7, opacity=0.5))
    return d


# --- HUD -----------------------------------------------------------------------

def gauge_frame():
    d = Doc(900, 90)
    d.add(rect(4, 4, 892, 82, d.tone(BRASS, BRASS_DARK, 55, horizontal=False), rx=41))
    d.add(rect(10, 10, 880, 70, WALL_DARK, stroke=INK, sw=4, rx=35))
    d.add(rect(24, 16, 852, 12, INK, stroke=None, rx=6, opacity=0.5))
    return d


def gauge_fill(colour):
    d = Doc(880, 70)
    d.add(rect(0, 0, 880, 70, d.linear([(0, lighter(colour, 0.2)), (55, colour), (55, darker(colour, 0.18)), (100, darker(colour, 0.3))]), stroke=None, rx=35))
    d.add(rect(24, 10, 832, 12, WHITE, stroke=None, rx=6, opacity=0.45))
    for x in range(70, 880, 90):
        d.add(line(x, 8, x - 24, 62, WHITE, 10, opacity=0.12))
    return d


def ribbon(doc, w, h, colour, trim):
    """A banner ribbon with folded tails; the label area is the central band."""
    dark = darker(colour, 0.25)
    tail_w, band_top, band_bot = w * 0.16, h * 0.2, h * 0.8
    out = []
    for side in (-1, 1):
        x0 = w / 2 + side * (w / 2 - 8)
        xi = w / 2 + side * (w / 2 - tail_w)
        out.append(path(f"M{x0},{band_top + 30} L{xi},{band_top + 30} L{xi},{band_bot + 30} L{x0},{band_bot + 30} L{x0 - side * tail_w * 0.45},{(band_top + band_bot) / 2 + 30} Z", dark))
        out.append(path(f"M{xi},{band_bot} L{xi + side * 40},{band_bot + 30} L{xi + side * 40},{band_bot} Z", darker(colour, 0.45)))
    out.append(rect(w * 0.11 + 8, band_top, w * 0.78 - 16, band_bot - band_top, doc.tone(colour, dark, 74, horizontal=False)))
    out.append(line(w * 0.11 + 26, band_top + 18, w * 0.89 - 26, band_top + 18, trim, 8))
    out.append(line(w * 0.11 + 26, band_bot - 18, w * 0.89 - 26, band_bot - 18, trim, 8))
    return out


def round_banner():
    d = Doc(1000, 260)
    d.add(ribbon(d, 1000, 230, TEAL, GOLD))
    d.add(poly(star_points(500, 36, 30, 13), GOLD, sw=6))
    return d


def round_go():
    """The fight is on: the clasp bursting out of a starburst, no words, so every language reads it."""
    d = Doc(600, 600)
    c = 300
    d.add(poly(star_points(c, c, 290, 210, 14, -90), d.radial([(0, RED), (100, RED_DARK)])))
    d.add(poly(star_points(c, c, 236, 176, 14, -77), d.radial([(0, "#fff1a8"), (60, GOLD), (100, GOLD_DARK)])))
    d.add(circle(c, c, 168, d.radial([(0, WHITE), (70, CREAM), (100, CREAM_DARK)])))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        d.add(line(c + 176 * math.cos(a), c + 176 * math.sin(a), c + 206 * math.cos(a), c + 200 * math.sin(a), WHITE, 10))
    clasp = [hands.fist_front(d, "#d99a6c", 0, -46, 1.0), hands.fist_back(d, hands.PLAYER_SKIN, 0, 10, 0.95)]
    d.add(g(clasp, f"translate({c} {c - 14}) scale(0.98)"))
    return d


def result_banner():
    d = Doc(960, 300)
    d.add(ribbon(d, 960, 260, RED, GOLD))
    for x, r in ((400, 22), (480, 32), (560, 22)):
        d.add(poly(star_points(x, 40, r, r * 0.45), GOLD, sw=6))
    return d


def time_base():
    d = Doc(300, 150)
    d.add(rect(6, 14, 288, 130, BRASS_DARK, rx=40))
    d.add(rect(6, 6, 288, 130, d.tone(BRASS, BRASS_DARK, 68, horizontal=False), rx=40))
    d.add(rect(24, 22, 252, 98, d.tone(WALL, WALL_DARK, 60, horizontal=False), rx=28))
    for x in (28, 272):
        d.add(rivet(x, 71, 7))
    return d


# --- curtains ----------------------------------------------------------------------

CURTAIN_W = 800  # wide enough that, closed, each half runs past a 3:4 screen's edge


def curtain(side):
    d = Doc(CURTAIN_W, 1920)
    folds = 6
    inner = 716  # the fringe begins here on the left curtain
    fw = inner / folds
    items = [rect(-10, -10, inner + 20, 1940, RED_DARK, stroke=None)]  # backing: no light between folds
    # Neighbouring folds share one edge curve, so they meet without a slit.
    edges = [(k * fw, 14 if k % 2 else -14) for k in range(folds + 1)]
    shade = d.linear([(0, RED_DARK), (18, RED), (55, lighter(RED, 0.12)), (70, RED), (100, darker(RED, 0.38))], "0%", "0%", "100%", "0%")
    for k in range(folds):
        (x0, s0), (x1, s1) = edges[k], edges[k + 1]
        items.append(path(f"M{x0},{-10} L{x1},{-10} C{x1 + s1},{700} {x1 - s1},{1300} {x1},{1930} L{x0},{1930} "
                          f"C{x0 - s0},{1300} {x0 + s0},{700} {x0},{-10} Z", shade, sw=6))
    # fringe and tassels on the inner edge
    items.append(rect(inner - 4, -10, 44, 1940, d.tone(GOLD, GOLD_DARK, 55)))
    zig = [f"M{inner + 40},{-10}"]
    for y in range(0, 1940, 40):
        zig.append(f"L{inner + 64},{y + 20} L{inner + 40},{y + 40}")
    items.append(path(" ".join(zig) + f" L{inner + 40},{1930} Z", GOLD, sw=6))
    for y in range(80, 1920, 160):
        items.append(rect(inner + 4, y, 12, 60, GOLD_DARK, stroke=None, rx=6))
    # valance gathered at the top
    w = CURTAIN_W
    scallop = w / 7
    items.append(path(f"M-10,-10 L{w},-10 L{w},120 " + " ".join(f"Q{w - (k + 0.5) * scallop},190 {w - (k + 1) * scallop},120" for k in range(7)) + " Z",
                      d.tone(RED, RED_DARK, 60, horizontal=False)))
    items.append(path("M-10,100 " + " ".join(f"Q{(k + 0.5) * scallop},170 {(k + 1) * scallop},100" for k in range(7)), stroke=GOLD, sw=10))
    # shadow towards the outside so the two halves look round
    items.append(rect(0, 0, 160, 1920, d.linear([(0, INK, 0.35), (100, INK, 0)], "0%", "0%", "100%", "0%"), stroke=None))
    d.add(g(items, f"translate({w} 0) scale(-1 1)") if side == "right" else items)
    return d


# --- windows and panels -------------------------------------------------------------

def board():
    d = Doc(860, 1000)
    d.add(rect(14, 24, 832, 966, WOOD_DARK, rx=40))
    d.add(rect(14, 14, 832, 960, d.tone(WOOD_LIGHT, WOOD, 88), rx=40))
    for y in range(180, 960, 200):
        d.add(line(40, y, 820, y, WOOD_DARK, 6))
    for y in range(80, 960, 200):
        d.add(path(f"M80,{y} q200,-18 400,0 t300,0", stroke=WOOD_DARK, sw=4, opacity=0.55))
    d.add(rect(60, 60, 740, 870, stroke=darker(WOOD, 0.2), sw=6, rx=24, opacity=0.7))
    # brass corner plates
    for x, y, sx, sy in ((14, 14, 1, 1), (846, 14, -1, 1), (14, 974, 1, -1), (846, 974, -1, -1)):
        d.add(g([path("M0,0 L110,0 L110,24 C60,24 24,60 24,110 L0,110 Z", d.tone(GOLD, GOLD_DARK, 60))] + rivet(34, 34, 9),
                f"translate({x} {y}) scale({sx} {sy})"))
    return d


def score_panel():
    d = Doc(900, 700)
    edge = "M30,20 L870,12 C880,12 888,20 886,30 L880,670 C880,680 872,688 862,686 L40,692 C28,692 20,684 20,672 L14,36 C14,26 20,20 30,20 Z"
    d.add(path(edge, d.tone(CREAM, CREAM_DARK, 93)))
    d.add(rect(50, 46, 800, 608, stroke=GOLD_DARK, sw=5, rx=14))
    for y in (170, 270, 370, 470):
        d.add(line(90, y, 810, y, CREAM_DARK, 5))
    d.add(line(90, 560, 810, 560, GOLD_DARK, 7))
    return d


def burst():
    d = Doc(500, 500)
    d.add(poly(star_points(250, 250, 240, 170, 16, -90), d.radial([(0, RED), (100, RED_DARK)])))
    d.add(poly(star_points(250, 250, 196, 140, 16, -78.75), d.radial([(0, "#fff1a8"), (60, GOLD), (100, GOLD_DARK)])))
    d.add(circle(250, 250, 110, stroke=WHITE, sw=8, opacity=0.35))
    return d


def paper():
    """A letter: cream paper with a gold rule inside, its lower right corner folded over."""
    d = Doc(1000, 1720)
    edge = ("M46,20 L954,14 Q984,14 984,44 L986,1590 L866,1704 L46,1706 Q16,1706 16,1676 "
            "L16,50 Q16,20 46,20 Z")
    d.add(g([path(edge, WALL_DARK, stroke=None)], "translate(6 10)", opacity=0.35))
    d.add(path(edge, d.tone(CREAM, CREAM_DARK, 94)))
    d.add(path("M66,70 H934 V1568 L846,1652 H66 Z", stroke=GOLD_DARK, sw=5, opacity=0.75))
    d.add(path("M84,88 H916 V1560 L838,1634 H84 Z", stroke=GOLD_DARK, sw=2, opacity=0.5))
    # the folded corner shows the paper's back
    d.add(path("M986,1590 L878,1602 L866,1704 Z", darker(CREAM_DARK, 0.08)))
    return d


def pictures():
    return {
        "button_big": button_big,
        "button_big_dim": lambda: button_big(dim=True),
        "button_round": button_round,
        "icon_sound_on": icon_sound_on,
        "icon_sound_off": icon_sound_off,
        "icon_music_on": icon_music_on,
        "icon_music_off": icon_music_off,
        "icon_language": icon_language,
        "icon_letters": icon_letters,
        "icon_achievements": icon_achievements,
        "icon_leaderboard": icon_leaderboard,
        "icon_rate": icon_rate,
        "icon_more_games": icon_more_games,
        "icon_reset": icon_reset,
        "icon_pause": icon_pause,
        "icon_retry": icon_retry,
        "padlock": padlock,
        "star_on": lambda: star(True),
        "star_off": lambda: star(False),
        "arrow_left": lambda: arrow(-1),
        "arrow_right": lambda: arrow(1),
        "arrow_left_dim": lambda: arrow(-1, dim=True),
        "arrow_right_dim": lambda: arrow(1, dim=True),
        "speech_bubble": lambda: bubble(700, 300, 60, 200, 70, 60),
        "chitchat_bubble": lambda: bubble(500, 220, 50, 380, 56, 44),
        "gauge_frame": gauge_frame,
        "gauge_fill_time": lambda: gauge_fill(AMBER),
        "gauge_fill_rage": lambda: gauge_fill(RED),
        "gauge_fill_tap": lambda: gauge_fill(TEAL),
        "round_banner": round_banner,
        "round_go": round_go,
        "result_banner": result_banner,
        "time_base": time_base,
        "curtain_left": lambda: curtain("left"),
        "curtain_right": lambda: curtain("right"),
        "board": board,
        "score_panel": score_panel,
        "burst": burst,
        "paper": paper,
    }
