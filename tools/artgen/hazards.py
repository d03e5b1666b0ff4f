"""The punch exchange's own pieces: the ring that marks a flying fist, the landing and cancel
bursts, the head-hit starburst and the rage gauge."""

import math

from svg import (AMBER, CREAM, GOLD, GOLD_DARK, INK, RED, RED_DARK, TEAL, TEAL_DARK, WALL_DARK, WHITE,
                 Doc, circle, darker, g, lighter, line, path, poly, rect, star_points)

BRASS, BRASS_DARK = GOLD, GOLD_DARK


def jagged(cx, cy, r_out, r_in, n, start, wobble):
    """A comic burst: star points whose tips alternate long and short."""
    pts = []
    for i in range(n * 2):
        a = math.radians(start + i * 180 / n)
        if i % 2 == 0:
            r = r_out * (1 - wobble * ((i // 2) % 2))
        else:
            r = r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def fist_target_ring():
    """A white ring with four arrowheads pointing in: tap here. The animation tints it."""
    d = Doc(400, 400)
    c, r = 200, 150
    d.add(circle(c, c, r, stroke=INK, sw=40))
    d.add(circle(c, c, r, stroke=WHITE, sw=22))
    for i in range(4):
        a = math.radians(i * 90 - 90)
        ux, uy = math.cos(a), math.sin(a)
        px, py = -uy, ux
        tip = (c + ux * (r + 8), c + uy * (r + 8))
        base = r + 46
        left = (c + ux * base + px * 26, c + uy * base + py * 26)
        right = (c + ux * base - px * 26, c + uy * base - py * 26)
        d.add(poly([tip, left, right], WHITE, sw=8))
    return d


def fist_impact():
    """The landing: a red jolt with a white flash at its heart and cracks flying out."""
    d = Doc(400, 400)
    c = 200
    for i in range(8):
        a = math.radians(i * 45 + 22)
        d.add(line(c + 120 * math.cos(a), c + 120 * math.sin(a), c + 190 * math.cos(a), c + 190 * math.sin(a), INK, 18))
        d.add(line(c + 120 * math.cos(a), c + 120 * math.sin(a), c + 190 * math.cos(a), c + 190 * math.sin(a), WHITE, 8))
    d.add(poly(jagged(c, c, 180, 110, 12, -90, 0.22), d.radial([(0, RED), (100, RED_DARK)])))
    d.add(poly(jagged(c, c, 122, 72, 10, -72, 0.2), d.radial([(0, WHITE), (70, CREAM), (100, AMBER)])))
    return d


def fist_cancel_poof():
    """The block: a teal puff that bursts the fist apart, with a cream flash inside."""
    d = Doc(400, 400)
    c = 200
    for i in range(9):
        a = math.radians(i * 40)
        d.add(circle(c + 118 * math.cos(a), c + 118 * math.sin(a), 54, d.tone(lighter(TEAL, 0.15), TEAL_DARK, 62)))
    d.add(circle(c, c, 122, lighter(TEAL, 0.15), stroke=None))
    d.add(poly(star_points(c, c, 110, 52, 8, -90), d.radial([(0, WHITE), (75, CREAM), (100, lighter(TEAL, 0.5))])))
    for x, y, s in ((60, 70, 22), (336, 92, 18), (330, 318, 24), (74, 322, 16)):
        d.add(poly(star_points(x, y, s, s * 0.4, 4), WHITE, sw=5))
    return d


def head_burst():
    """The head hit: a gold comic starburst with a white core and red flecks."""
    d = Doc(420, 420)
    c = 210
    d.add(poly(jagged(c, c, 200, 120, 14, -90, 0.25), d.radial([(0, GOLD), (100, GOLD_DARK)])))
    d.add(poly(jagged(c, c, 130, 70, 10, -76, 0.2), d.radial([(0, WHITE), (70, CREAM), (100, GOLD)])))
    for x, y, s in ((52, 64, 24), (362, 54, 20), (380, 300, 26), (40, 330, 18), (210, 24, 14)):
        d.add(poly(star_points(x, y, s, s * 0.42, 4), RED, sw=5))
    return d


def flame(cx, base, h, fill, sw=6):
    w = h * 0.62
    return path(
        f"M{cx},{base} C{cx - w},{base} {cx - w * 0.9},{base - h * 0.45} {cx - w * 0.35},{base - h * 0.75} "
        f"C{cx - w * 0.3},{base - h * 0.45} {cx - w * 0.05},{base - h * 0.5} {cx},{base - h} "
        f"C{cx + w * 0.3},{base - h * 0.7} {cx + w},{base - h * 0.5} {cx + w * 0.8},{base - h * 0.18} "
        f"C{cx + w * 0.7},{base} {cx + w * 0.2},{base} {cx},{base} Z", fill, sw=sw)


def rage_gauge_frame():
    """A short brass bar with a dark slot (70, 20)-(446, 90) and a red flame badge on the left."""
    d = Doc(460, 110)
    d.add(rect(40, 8, 414, 94, d.tone(BRASS, BRASS_DARK, 55, horizontal=False), rx=47))
    d.add(rect(70, 20, 376, 70, WALL_DARK, stroke=INK, sw=4, rx=35))
    d.add(rect(86, 26, 344, 10, INK, stroke=None, rx=5, opacity=0.5))
    d.add(circle(55, 55, 50, d.tone(RED, RED_DARK, 60)))
    d.add(flame(55, 86, 58, d.tone(GOLD, AMBER, 55, horizontal=False)))
    d.add(flame(55, 86, 26, WHITE, sw=0))
    return d


def rage_gauge_fill():
    """The rage: red rising to orange, with flame tongues; no outline, so the cut edge is clean."""
    d = Doc(376, 70)
    d.add(rect(0, 0, 376, 70, d.linear([(0, RED_DARK), (55, RED), (100, "#ff7a2f")], "0%", "0%", "100%", "0%"), stroke=None, rx=35))
    d.add(rect(20, 8, 336, 12, WHITE, stroke=None, rx=6, opacity=0.4))
    for x in range(40, 376, 64):
        d.add(path(f"M{x},62 C{x - 10},48 {x + 4},40 {x - 2},26 C{x + 14},36 {x + 20},50 {x + 12},62 Z", AMBER, stroke=None, opacity=0.55))
    return d


def rage_gauge_glow():
    """The full gauge's halo behind the raised fist: a soft round glow, no outline."""
    d = Doc(340, 340)
    d.add(circle(170, 170, 170, d.radial([(0, "#fff1a8", 0.95), (40, AMBER, 0.75), (100, darker(RED, 0.1), 0)]), stroke=None))
    return d


def pictures():
    return {
        "fist_target_ring": fist_target_ring,
        "fist_impact": fist_impact,
        "fist_cancel_poof": fist_cancel_poof,
        "head_burst": head_burst,
        "rage_gauge_frame": rage_gauge_frame,
        "rage_gauge_fill": rage_gauge_fill,
        "rage_gauge_glow": rage_gauge_glow,
    }
