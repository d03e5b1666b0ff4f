#!/usr/bin/env python3
"""Writes every picture of the game into assets/art/ (run from anywhere).

    python3 tools/artgen/artgen.py [--out DIR] [NAME_PREFIX ...]

--out DIR writes into DIR instead (the lint compares a fresh copy with assets/art/).

Each module lists its pictures as name -> function returning an svg.Doc."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import battle  # noqa: E402
import hazards  # noqa: E402
import opponents  # noqa: E402
import screens  # noqa: E402
import svg  # noqa: E402
import tutorial  # noqa: E402
import ui  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")


def all_pictures():
    pics = {}
    for module in (battle, ui, screens, opponents, hazards, tutorial):
        for name, make in module.pictures().items():
            assert name not in pics, name
            pics[name] = make
    return pics


def main(args):
    out = OUT
    if args[:1] == ["--out"]:
        if len(args) < 2:
            sys.exit("usage: artgen.py [--out DIR] [NAME_PREFIX ...]")
        out, args = args[1], args[2:]
    prefixes = args
    os.makedirs(out, exist_ok=True)
    count = 0
    for name, make in sorted(all_pictures().items()):
        if prefixes and not any(name.startswith(p) for p in prefixes):
            continue
        svg.reset_ids()  # each file numbers its gradients from 1, whatever else was generated
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(make().text())
        count += 1
    print(f"wrote {count} pictures to {os.path.normpath(out)}")


if __name__ == "__main__":
    main(sys.argv[1:])
