"""The tutorial's board, on which each page's picture card and words sit over the bottom of the duel."""

from svg import GOLD, GOLD_DARK, WOOD, WOOD_DARK, Doc, darker, g, line, path, rect
from ui import rivet


def tutorial_board():
    """A dark plank board, 1040 x 560, brass at the corners: the card goes on its left
    (44, 74)-(558, 474), the words on its right (582, 60)-(996, 500)."""
    w, h = 1040, 560
    d = Doc(w, h)
    d.add(rect(10, 20, w - 20, h - 26, darker(WOOD_DARK, 0.3), rx=36))
    d.add(rect(10, 10, w - 20, h - 26, d.tone(WOOD, WOOD_DARK, 86), rx=36))
    for y in (140, 270, 400):
        d.add(line(34, y, w - 34, y, darker(WOOD_DARK, 0.25), 6))
    for y in (80, 210, 340, 470):
        d.add(path(f"M90,{y} q220,-16 440,0 t380,0", stroke=darker(WOOD_DARK, 0.2), sw=4, opacity=0.5))
    d.add(rect(28, 28, w - 56, h - 62, stroke=GOLD_DARK, sw=6, rx=26, opacity=0.8))
    for x, y, sx, sy in ((10, 10, 1, 1), (w - 10, 10, -1, 1), (10, h - 16, 1, -1), (w - 10, h - 16, -1, -1)):
        d.add(g([path("M0,0 L96,0 L96,22 C52,22 22,52 22,96 L0,96 Z", d.tone(GOLD, GOLD_DARK, 60))] + rivet(30, 30, 8),
                f"translate({x} {y}) scale({sx} {sy})"))
    return d


def pictures():
    return {"tutorial_board": tutorial_board}
