"""Hands and forearms shared by the player and the opponents, so every grip
in the game is drawn the same way. Each function returns SVG elements in a
local frame; callers place them with transforms."""

from svg import Doc, darker, g, lighter, path, rect

PLAYER_SKIN = "#e6ad7e"
PLAYER_SLEEVE = "#1b998b"


def fist_front(doc: Doc, skin, cx, cy, s=1.0, cuff=None):
    """A gripping fist seen from the front: four curled fingers in a row with
    the thumb across them. Centre of the finger row at (cx, cy)."""
    dark = darker(skin, 0.2)
    out = []
    # the back of the hand / wrist behind the fingers
    out.append(path("M-92,20 C-100,80 -76,120 -62,150 L62,150 C76,120 100,80 92,20 Z", doc.tone(skin, dark, 65)))
    if cuff:
        out.append(rect(-72, 124, 144, 44, doc.tone(cuff, darker(cuff), 65), rx=16))
    # four fingers, each a rounded box; the row bulges in the middle
    for i, (x, top) in enumerate(((-75, -58), (-37, -68), (1, -66), (39, -58))):
        w = 38 if i < 3 else 34
        out.append(rect(x, top, w, 98, doc.tone(lighter(skin, 0.08), dark, 70), rx=18))
        out.append(path(f"M{x + 8},{top + 60} Q{x + w / 2},{top + 68} {x + w - 8},{top + 60}", sw=5))
    # the thumb folded over the fingers
    out.append(path("M-96,30 C-90,0 -40,-4 10,6 C40,12 46,40 20,46 C-20,52 -70,56 -96,54 Z", doc.tone(skin, dark, 60, horizontal=False)))
    out.append(path("M14,12 C30,16 34,34 18,40", sw=5))
    return g(out, f"translate({cx} {cy}) scale({s})")


def fist_back(doc: Doc, skin, cx, cy, s=1.0, cuff=None, thumb_left=True):
    """A gripping hand seen from its back: knuckles on top, the thumb wrapped
    over the top, fingers going away from the viewer. Knuckle row centre at (cx, cy)."""
    dark = darker(skin, 0.2)
    flip = 1 if thumb_left else -1
    out = []
    # fingertips of the curled fingers peeking over the knuckles
    for x in (-66, -26, 14, 52):
        out.append(rect(x, -66, 36, 50, doc.tone(dark, darker(skin, 0.32), 60), rx=16))
    # back of the hand
    out.append(path("M-88,-30 C-70,-50 70,-50 88,-30 C100,30 80,110 64,170 L-64,170 C-80,110 -100,30 -88,-30 Z", doc.tone(skin, dark, 64)))
    if cuff:
        out.append(rect(-72, 150, 144, 56, doc.tone(cuff, darker(cuff), 65), rx=16))
    # knuckle bumps and tendons
    for x in (-48, -10, 28, 62):
        out.append(path(f"M{x - 14},-22 Q{x},-36 {x + 14},-22", sw=5))
    out.append(path("M-30,20 L-26,90 M10,24 L8,96 M44,20 L38,84", stroke=darker(skin, 0.3), sw=5))
    # thumb over the top
    out.append(path("M-100,-10 C-104,-60 -40,-78 0,-72 C24,-68 26,-46 6,-42 C-30,-38 -60,-30 -70,10 Z", doc.tone(lighter(skin, 0.06), dark, 58, horizontal=False)))
    return g(out, f"translate({cx} {cy}) scale({flip * s} {s})")


def hand_open(doc: Doc, skin, cx, cy, s=1.0, cuff=None):
    """An open hand, palm to the viewer, fingers up. Wrist centre at (cx, cy)."""
    dark = darker(skin, 0.2)
    out = []
    fingers = ((-62, -210, -14), (-22, -238, -4), (18, -232, 4), (56, -200, 14))
    for x, top, ang in fingers:
        out.append(g([rect(x - 18, top, 38, 150, doc.tone(skin, dark, 66), rx=19),
                      path(f"M{x - 8},{top + 50} L{x + 10},{top + 50}", sw=4)], f"rotate({ang} {x} -60)"))
    out.append(path("M-86,-90 C-90,-40 -78,-10 -60,0 L60,0 C84,-20 94,-60 86,-96 C60,-110 -60,-112 -86,-90 Z", doc.tone(skin, dark, 66)))
    out.append(path("M-84,-70 C-130,-100 -150,-150 -128,-162 C-108,-172 -84,-130 -56,-106", doc.tone(skin, dark, 70)))
    out.append(path("M-40,-40 Q0,-20 40,-50", stroke=darker(skin, 0.35), sw=5))
    if cuff:
        out.append(rect(-70, -14, 140, 50, doc.tone(cuff, darker(cuff), 65), rx=16))
    return g(out, f"translate({cx} {cy}) scale({s})")


def forearm(doc: Doc, skin, length, w_elbow, w_wrist, sleeve=None, sleeve_len=0, hair=None, extra=()):
    """A forearm standing up: elbow at (0, 0), wrist at (0, -length)."""
    dark = darker(skin, 0.2)
    we, ww, L = w_elbow / 2, w_wrist / 2, length
    d = (f"M{-we},{-0.05 * L} C{-we * 1.08},{-0.4 * L} {-ww * 1.05},{-0.75 * L} {-ww},{-L} "
         f"L{ww},{-L} C{ww * 1.1},{-0.7 * L} {we * 1.1},{-0.45 * L} {we},{-0.05 * L} "
         f"C{we * 0.8},{0.12 * L} {-we * 0.8},{0.12 * L} {-we},{-0.05 * L} Z")
    out = [path(d, doc.tone(skin, dark, 66))]
    # muscle line along the top of the forearm
    out.append(path(f"M{-we * 0.3},{-0.12 * L} C{-we * 0.45},{-0.4 * L} {-ww * 0.2},{-0.7 * L} {-ww * 0.15},{-0.86 * L}", stroke=darker(skin, 0.3), sw=5))
    if hair:
        for i in range(7):
            y = -0.25 * L - i * 0.07 * L
            x = (-1) ** i * we * 0.25
            out.append(path(f"M{x},{y} l{6 * (-1) ** i},-14", stroke=hair, sw=4))
    out.extend(extra)
    if sleeve:
        sl = sleeve_len
        out.append(path(f"M{-we * 1.18},{0.1 * L} L{-we * 1.12},{-sl} Q0,{-sl - 26} {we * 1.12},{-sl} L{we * 1.18},{0.1 * L} "
                        f"C{we * 0.8},{0.2 * L} {-we * 0.8},{0.2 * L} {-we * 1.18},{0.1 * L} Z", doc.tone(sleeve, darker(sleeve), 64)))
        out.append(path(f"M{-we * 1.12},{-sl + 34} Q0,{-sl + 8} {we * 1.12},{-sl + 34}", sw=5))
    return out


# Where the two hands of the clasp sit (see assets/art/README.md): the opponent's
# finger row a little above the grip point, the player's knuckles below it.
OPP_ROW = (160, 104)
PLAYER_ROW = (160, 160)
GRIP_SCALE = 1.05
