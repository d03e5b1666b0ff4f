#!/usr/bin/env python3
"""Adds deb-src entries that mirror the machine's Debian apt sources, so `apt-get source` finds
the libraries the browser build compiles. Reads /etc/apt/sources.list and the .sources and .list
files beside it; writes /etc/apt/sources.list.d/armwrestle-web-src.sources (replacing an earlier
copy). Only Debian's own archives are mirrored, not third-party ones.

    tools/web/add-source-entries.py     (as root; then apt-get update)"""
import glob
import os
import sys

APT = "/etc/apt"
OURS = os.path.join(APT, "sources.list.d", "armwrestle-web-src.sources")


def is_debian(uri):
    return "debian" in uri


def from_one_line_lists():
    """(uri, suite, components, options) of every 'deb' line of the one-line lists."""
    entries = []
    files = [os.path.join(APT, "sources.list")] + sorted(glob.glob(os.path.join(APT, "sources.list.d", "*.list")))
    for name in files:
        if not os.path.isfile(name):
            continue
        with open(name, encoding="utf-8") as f:
            for line in f:
                words = line.split("#", 1)[0].split()
                if not words or words[0] != "deb":
                    continue
                words = words[1:]
                options = ""
                if words and words[0].startswith("["):
                    while words and not words[0].endswith("]"):
                        options += words.pop(0) + " "
                    options += words.pop(0)
                if len(words) >= 2 and is_debian(words[0]):
                    entries.append({"URIs": words[0], "Suites": words[1],
                                    "Components": " ".join(words[2:]), "options": options})
    return entries


def from_deb822_lists():
    """The stanzas of the .sources files that have Types: deb."""
    entries = []
    for name in sorted(glob.glob(os.path.join(APT, "sources.list.d", "*.sources"))):
        if name == OURS:
            continue
        with open(name, encoding="utf-8") as f:
            for block in f.read().split("\n\n"):
                fields = {}
                for line in block.splitlines():
                    if line.startswith("#") or ":" not in line:
                        continue
                    key, value = line.split(":", 1)
                    fields[key.strip()] = value.strip()
                if "deb" in fields.get("Types", "").split() and is_debian(fields.get("URIs", "")):
                    if fields.get("Enabled", "yes") != "no":
                        entries.append(fields)
    return entries


def main():
    stanzas = []
    for entry in from_deb822_lists():
        lines = ["Types: deb-src"]
        for key in ("URIs", "Suites", "Components", "Signed-By"):
            if key in entry:
                lines.append(f"{key}: {entry[key]}")
        stanzas.append("\n".join(lines))
    for entry in from_one_line_lists():
        lines = ["Types: deb-src", f"URIs: {entry['URIs']}", f"Suites: {entry['Suites']}",
                 f"Components: {entry['Components']}"]
        if "signed-by=" in entry["options"]:
            signed = entry["options"].split("signed-by=", 1)[1].split()[0].rstrip("]")
            lines.append(f"Signed-By: {signed}")
        stanzas.append("\n".join(lines))
    if not stanzas:
        print("web: no Debian apt source to mirror as deb-src", file=sys.stderr)
        return 1
    with open(OURS, "w", encoding="utf-8") as f:
        f.write("# Written by tools/web/add-source-entries.py: the sources of the Debian archives above.\n")
        f.write("\n\n".join(stanzas) + "\n")
    print(f"web: wrote {OURS}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
