#!/usr/bin/env python3
"""Checks that the layers under src/ include each other in one direction only:
App -> Platform -> Driver -> Scene -> Scripts -> Engine.

    tools/lint/includes.py [ROOT]     (ROOT defaults to this repository; its src/ is read)

Reads the #include lines of every source file under ROOT/src and prints one line per include
that goes the wrong way. Exit status 1 if there is any."""
import os
import re
import sys

BELOW_DRIVER = ["Scene", "Scripts", "GPGSIds.h", "Engine"]

# Layer (a folder under src/) -> the other layers it may include, and whether it may include the
# window libraries' headers. The model layers must build and run without SDL, and Platform/Web
# is the SDL backend built for the browser, so it may use Platform/Sdl. App (the programs) may
# include everything, and nothing includes it. GPGSIds.h, the games service's identifiers, sits
# beside Scripts and includes nothing of ours. A new layer is one more line here.
LAYERS = {
    "Engine": ([], False),
    "GPGSIds.h": ([], False),
    "Scripts": (["GPGSIds.h", "Engine"], False),
    "Scene": (["Scripts", "GPGSIds.h", "Engine"], True),
    "Driver": (BELOW_DRIVER, True),
    "Platform/Headless": (["Driver"] + BELOW_DRIVER, True),
    "Platform/Sdl": (["Driver"] + BELOW_DRIVER, True),
    "Platform/Web": (["Platform/Sdl", "Driver"] + BELOW_DRIVER, True),
    "Service": (["Platform/Headless", "Driver"] + BELOW_DRIVER, False),
    "Online": (["Driver"] + BELOW_DRIVER, False),
    "App": (["Service", "Online", "Platform/Headless", "Platform/Sdl", "Platform/Web", "Driver"] + BELOW_DRIVER,
            True),
}

SOURCE_SUFFIXES = (".cpp", ".h", ".c", ".hpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
WINDOW_HEADER = re.compile(r"^(SDL|AL/|fontconfig/)")


def layer_of(path):
    """The layer of a path relative to src/ (longest matching folder), or None."""
    best = None
    for layer in LAYERS:
        inside = path == layer or path.startswith(layer + "/")
        if inside and (best is None or len(layer) > len(best)):
            best = layer
    return best


def included_path(src, source, name):
    """Where a quoted include points, relative to src/: next to the including file if such a file
    exists there, else from src/ (the include root of every layer)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    if os.path.isfile(os.path.join(src, beside)):
        return beside
    return os.path.normpath(name)


def check_file(src, source):
    """Problems of one file (its path relative to src/), as printable lines."""
    layer = layer_of(source)
    shown = "src/" + source
    if layer is None:
        return [f"{shown}: not in any layer (add its folder to LAYERS in tools/lint/includes.py)"]
    allowed, window_ok = LAYERS[layer]
    problems = []
    with open(os.path.join(src, source), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quote, name = m.groups()
            spelled = f"<{name}>" if quote == "<" else f'"{name}"'
            if WINDOW_HEADER.match(name):
                if not window_ok:
                    problems.append(f"{shown}:{number}: {layer} includes a window header {spelled}")
                continue
            if quote == "<":
                continue
            target = layer_of(included_path(src, source, name))
            if target is not None and target != layer and target not in allowed:
                problems.append(f"{shown}:{number}: {layer} includes {target} ({spelled})")
    return problems


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) > 1 else os.path.normpath(os.path.join(here, "..", ".."))
    src = os.path.join(root, "src")
    if not os.path.isdir(src):
        print(f"includes: no src/ folder in {root}")
        return 1
    sources = []
    for folder, _, files in os.walk(src):
        found = [os.path.join(folder, f) for f in files if f.endswith(SOURCE_SUFFIXES)]
        sources += [os.path.relpath(path, src) for path in found]
    problems = []
    for source in sorted(sources):
        problems += check_file(src, source)
    for problem in problems:
        print("includes: " + problem)
    if problems:
        print(f"includes: {len(problems)} include(s) against the layer order "
              "App -> Platform -> Driver -> Scene -> Scripts -> Engine")
        return 1
    print(f"includes: ok ({len(sources)} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
