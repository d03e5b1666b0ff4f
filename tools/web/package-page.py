#!/usr/bin/env python3
"""Lays out the page a static host serves: the game's script, code and data and the page's own
files (icons) under names that carry their content's hash, so a host may keep them forever and a
new build never mixes with an old one; index.html, the manifest and the service worker under
fixed names, naming those files. The service worker's list carries each file's SHA-256, which it
checks on every download.

    tools/web/package-page.py BUILT PAGE OUT [--label TEXT]

BUILT holds emscripten's armwrestle.js, .wasm and .data; PAGE is src/Platform/Web/page; OUT is
build/web (older hashed files in it are removed). --label marks the build in index.html (the
browser test makes a second build with it)."""
import hashlib
import json
import os
import re
import sys

# index.html, sw.js and the manifest name a file as @@name@@; it becomes the hashed name.
TOKEN = re.compile(r"@@([A-Za-z0-9_./-]+)@@")
HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")
FIXED = ["index.html", "manifest.webmanifest", "sw.js"]


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def hashed_name(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{sha256(data)[:16]}{ext}"


def fill(text, names, where):
    def one(match):
        name = match.group(1)
        if name not in names:
            sys.exit(f"package-page: {where} names {name}, which the page does not have")
        return names[name]
    return TOKEN.sub(one, text)


def main(args):
    label = ""
    if "--label" in args:
        at = args.index("--label")
        label = args[at + 1]
        args = args[:at] + args[at + 2:]
    if len(args) != 3:
        sys.exit(__doc__)
    built, page, out = args
    payload = {}  # the name in the sources -> its bytes
    for name in ("armwrestle.js", "armwrestle.wasm", "armwrestle.data"):
        with open(os.path.join(built, name), "rb") as f:
            payload[name] = f.read()
    for name in sorted(os.listdir(os.path.join(page, "icons"))):
        with open(os.path.join(page, "icons", name), "rb") as f:
            payload["icons/" + name] = f.read()
    names = {name: hashed_name(name, data) for name, data in payload.items()}

    files = {}  # the served name -> its bytes
    for name, data in payload.items():
        files[names[name]] = data
    with open(os.path.join(page, "manifest.webmanifest"), encoding="utf-8") as f:
        manifest = fill(f.read(), names, "manifest.webmanifest")
    json.loads(manifest)  # a manifest that does not parse is a build error, not a silent one
    files["manifest.webmanifest"] = manifest.encode()
    with open(os.path.join(page, "index.html"), encoding="utf-8") as f:
        index = fill(f.read(), {**names, "label": label}, "index.html")
    files["index.html"] = index.encode()

    # The worker's list: every file but itself, with its hash. Its own bytes change with any of
    # them, which is what makes the browser install a new build.
    # The page itself is listed as the scope's own address, "./", which is what a player opens
    # (and what the browser's cache holds from that visit).
    listed = [{"url": "./" if name == "index.html" else name, "sha256": sha256(data)}
              for name, data in sorted(files.items())]
    version = sha256("".join(entry["sha256"] for entry in listed).encode())[:16]
    with open(os.path.join(page, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@@version@@", version).replace("@@files@@", json.dumps(listed, indent=1))
    files["sw.js"] = worker.encode()

    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        if HASHED.search(name) and name not in files:
            os.remove(os.path.join(out, name))
    icons = os.path.join(out, "icons")
    if os.path.isdir(icons):
        for name in os.listdir(icons):
            if "icons/" + name not in files:
                os.remove(os.path.join(icons, name))
    for stale in ("armwrestle.js", "armwrestle.wasm", "armwrestle.data"):  # unhashed, of old
        if os.path.exists(os.path.join(out, stale)):
            os.remove(os.path.join(out, stale))
    # The hashed files first and the fixed names last, each written whole and renamed: a host
    # serving the folder meanwhile never names a file that is not there yet.
    for name in sorted(files, key=lambda n: (n in FIXED, FIXED.index(n) if n in FIXED else 0, n)):
        target = os.path.join(out, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if os.path.exists(target) and name not in FIXED:
            continue  # the same name is the same content
        with open(target + ".tmp", "wb") as f:
            f.write(files[name])
        os.replace(target + ".tmp", target)
    print(f"package-page: {len(files)} files in {out}, version {version}")


if __name__ == "__main__":
    main(sys.argv[1:])
