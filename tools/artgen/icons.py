#!/usr/bin/env python3
"""Draws the browser app's icons from the game's own art: the locked hands of the duel on the
tavern's wall in lamplight, over the edge of the table. Writes them into the page's folder
(src/Platform/Web/page/icons) as SVG and, through the game's rasterizer (svgtool), as PNG.

    python3 tools/artgen/icons.py [--out DIR]

Needs build-art/svgtool (assets/art/README.md), or SVGTOOL naming it."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import battle  # noqa: E402
import svg  # noqa: E402
from svg import AMBER, WALL, WALL_DARK, WOOD, WOOD_DARK, WOOD_LIGHT, Doc, path, rect  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "src", "Platform", "Web", "page", "icons")
TOOL = os.environ.get("SVGTOOL", os.path.join(ROOT, "build-art", "svgtool"))


def icon(size, maskable):
    """The icon at `size` pixels. A maskable one fills its square and keeps the hands inside the
    middle 80 % that every launcher's mask leaves; the plain one is a rounded tile of its own."""
    d = Doc(size, size)
    unit = size / 512
    corner = 0 if maskable else 96 * unit
    glow = d.radial([(0, svg.mix(AMBER, WALL, 0.35)), (55, svg.mix(AMBER, WALL, 0.75)), (100, WALL_DARK)],
                    cx="50%", cy="40%", r="70%")
    d.add(rect(0, 0, size, size, glow, stroke=None, rx=corner))
    # the table's edge under the grip, with a lighter lip
    table_top = size * 0.72
    wood = d.linear([(0, WOOD_LIGHT), (30, WOOD), (100, WOOD_DARK)])
    r = svg.fmt(corner)
    bottom = svg.fmt(size - corner)
    top = svg.fmt(table_top)
    end = svg.fmt(size)
    # the rounded tile's lower corners round the table off too
    d.add(path(f"M0,{top} L{end},{top} L{end},{bottom} A{r},{r} 0 0 1 {bottom},{end} L{r},{end} "
               f"A{r},{r} 0 0 1 0,{bottom} Z", wood, stroke=None))
    d.add(rect(0, table_top, size, 10 * unit, WOOD_DARK, stroke=None))
    # the hands (320 x 340 at scale 1) centred, resting on the table
    scale = (0.62 if maskable else 0.78) * size / 340
    x = (size - 320 * scale) / 2
    y = (size - 340 * scale) / 2 + size * 0.02
    d.embed(battle.hands_locked(), f"translate({svg.fmt(x)} {svg.fmt(y)}) scale({svg.fmt(scale)})")
    return d


# Each file: (name, size, maskable). The Apple touch icon is a full square too: iOS rounds it.
ICONS = [
    ("icon-192", 192, False),
    ("icon-512", 512, False),
    ("icon-maskable-512", 512, True),
    ("apple-touch-icon", 180, True),
]


def main(args):
    out = OUT
    if args[:1] == ["--out"]:
        if len(args) < 2:
            sys.exit("usage: icons.py [--out DIR]")
        out = args[1]
    os.makedirs(out, exist_ok=True)
    if not os.access(TOOL, os.X_OK):
        sys.exit(f"icons.py: no svgtool at {TOOL} (see assets/art/README.md)")
    for name, size, maskable in ICONS:
        svg.reset_ids()
        picture = os.path.join(out, name + ".svg")
        with open(picture, "w", encoding="utf-8") as f:
            f.write(icon(size, maskable).text())
        subprocess.run([TOOL, "png", picture, os.path.join(out, name + ".png")], check=True)
        os.remove(picture)  # the PNG is what the page serves
    print(f"wrote {len(ICONS)} icons to {os.path.normpath(out)}")


if __name__ == "__main__":
    main(sys.argv[1:])
