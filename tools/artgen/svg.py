"""A tiny SVG writer that keeps to what SDL_image's rasterizer draws well:
paths, basic shapes, groups with transforms, linear/radial gradients, opacity.
Every outline is the same ink at the same width so all pictures match."""

INK = "#1e1410"
LINE = 8

# Palette of the tavern (see ART.md) plus a few tones derived from it.
WOOD = "#7a4a2a"
WOOD_LIGHT = "#a8693d"
WOOD_DARK = "#5a3520"
AMBER = "#ffb347"
WALL = "#3b2418"
WALL_DARK = "#2a190f"
CREAM = "#f4e4c1"
CREAM_DARK = "#e2caa0"
RED = "#d7263d"
RED_DARK = "#a11a2c"
TEAL = "#1b998b"
TEAL_DARK = "#137064"
GOLD = "#f5c542"
GOLD_DARK = "#c9962a"
WHITE = "#ffffff"
GLASS = "#3f9a4a"
GLASS_DARK = "#2a6e34"
STEEL = "#9aa3ab"
STEEL_DARK = "#6b737b"


def _hex(c):
    c = c.lstrip("#")
    return [int(c[i : i + 2], 16) for i in (0, 2, 4)]


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    pa, pb = _hex(a), _hex(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(pa, pb))


def darker(c, t=0.22):
    return mix(c, INK, t)


def lighter(c, t=0.25):
    return mix(c, WHITE, t)


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"')
    return " ".join(out)


def _style(fill, stroke, sw, kw):
    base = {"fill": fill}
    if stroke:
        base.update(stroke=stroke, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round")
    base.update(kw)
    return base


def el(tag, geometry, fill="none", stroke=INK, sw=LINE, **kw):
    a = dict(geometry)
    a.update(_style(fill, stroke, sw, kw))
    return f"<{tag} {attrs(a)}/>"


def path(d, fill="none", stroke=INK, sw=LINE, **kw):
    return el("path", {"d": d}, fill, stroke, sw, **kw)


def circle(cx, cy, r, fill="none", stroke=INK, sw=LINE, **kw):
    return el("circle", {"cx": cx, "cy": cy, "r": r}, fill, stroke, sw, **kw)


def ellipse(cx, cy, rx, ry, fill="none", stroke=INK, sw=LINE, **kw):
    return el("ellipse", {"cx": cx, "cy": cy, "rx": rx, "ry": ry}, fill, stroke, sw, **kw)


def rect(x, y, w, h, fill="none", stroke=INK, sw=LINE, rx=0, **kw):
    geo = {"x": x, "y": y, "width": w, "height": h}
    if rx:
        geo.update(rx=rx, ry=rx)
    return el("rect", geo, fill, stroke, sw, **kw)


def poly(points, fill="none", stroke=INK, sw=LINE, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return el("polygon", {"points": pts}, fill, stroke, sw, **kw)


def line(x1, y1, x2, y2, stroke=INK, sw=LINE, **kw):
    return el("line", {"x1": x1, "y1": y1, "x2": x2, "y2": y2}, "none", stroke, sw, **kw)


def g(children, transform=None, opacity=None):
    a = attrs({"transform": transform, "opacity": opacity})
    body = "\n".join(children) if isinstance(children, (list, tuple)) else children
    return f"<g {a}>\n{body}\n</g>" if a else f"<g>\n{body}\n</g>"


def scale_about(cx, cy, s, sy=None):
    sy = s if sy is None else sy
    return f"translate({fmt(float(cx))} {fmt(float(cy))}) scale({fmt(float(s))} {fmt(float(sy))}) translate({fmt(float(-cx))} {fmt(float(-cy))})"


def rotate(a, cx=0, cy=0):
    return f"rotate({fmt(float(a))} {fmt(float(cx))} {fmt(float(cy))})"


def crescent(cx, cy, rx, ry, k=0.55, side=1):
    """The shadow side of an ellipse: its outer arc plus a narrower inner arc.
    side=1 shades the right, -1 the left."""
    top, bot = f"{fmt(float(cx))},{fmt(float(cy - ry))}", f"{fmt(float(cx))},{fmt(float(cy + ry))}"
    s1, s2 = (1, 0) if side > 0 else (0, 1)
    return f"M{top} A{fmt(float(rx))},{fmt(float(ry))} 0 0 {s1} {bot} A{fmt(float(rx * k))},{fmt(float(ry))} 0 0 {s2} {top} Z"


def star_points(cx, cy, r_out, r_in, n=5, start=-90):
    import math

    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


_next_id = 0


def reset_ids():
    global _next_id
    _next_id = 0


class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.items = []

    def add(self, *items):
        for i in items:
            if isinstance(i, (list, tuple)):
                self.items.extend(i)
            else:
                self.items.append(i)

    def _id(self):
        # ids are unique across all pictures so one can be embedded in another
        global _next_id
        _next_id += 1
        return f"g{_next_id}"

    def embed(self, other, transform):
        """Draws another picture inside this one."""
        self.defs.extend(other.defs)
        self.items.append(g(other.items, transform))

    def linear(self, stops, x1="0%", y1="0%", x2="0%", y2="100%", user=False):
        """stops: list of (offset percent, colour[, opacity])."""
        gid = self._id()
        a = {"id": gid, "x1": x1, "y1": y1, "x2": x2, "y2": y2}
        if user:
            a["gradientUnits"] = "userSpaceOnUse"
        self.defs.append(f"<linearGradient {attrs(a)}>{_stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx="50%", cy="50%", r="50%", user=False):
        gid = self._id()
        a = {"id": gid, "cx": cx, "cy": cy, "r": r, "fx": cx, "fy": cy}
        if user:
            a["gradientUnits"] = "userSpaceOnUse"
        self.defs.append(f"<radialGradient {attrs(a)}>{_stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    def tone(self, light, dark, at=62, horizontal=True, reverse=False):
        """Two-tone flat shading as a hard-edged gradient: light, then dark past `at` percent."""
        a, b = (dark, light) if reverse else (light, dark)
        if reverse:
            at = 100 - at
        stops = [(0, a), (at, a), (at, b), (100, b)]
        if horizontal:
            return self.linear(stops, "0%", "0%", "100%", "0%")
        return self.linear(stops)

    def text(self):
        head = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
            f'viewBox="0 0 {self.w} {self.h}">'
        )
        defs = f"<defs>\n{chr(10).join(self.defs)}\n</defs>\n" if self.defs else ""
        return head + "\n" + defs + "\n".join(self.items) + "\n</svg>\n"


def _stops(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else None
        a = {"offset": f"{off}%", "stop-color": col}
        if op is not None:
            a["stop-opacity"] = op
        out.append(f"<stop {attrs(a)}/>")
    return "".join(out)
