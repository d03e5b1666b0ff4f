#!/usr/bin/env python3
"""Checks that the committed generated assets are exactly what the generators write today.

    tools/lint/assets.py

Builds tools/synth in the release build folder, runs it and tools/artgen/artgen.py into a
temporary folder, and compares byte for byte: each stale, missing or extra file is one line.
Files in assets/ that no generator writes (assets/art/README.md, translations) are not compared.
Exit status 1 if anything differs."""
import fnmatch
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = os.path.join(ROOT, "build", "release")

# Committed folder -> the names in it that its generator writes, and who that is.
GENERATED = {
    "assets/audio": (["*.wav", "README.md"], "tools/synth"),
    "assets/art": (["*.svg"], "tools/artgen/artgen.py"),
}
# The synth's header of clip lengths, compared once it is committed.
CLIPS_HEADER = "src/Scene/AudioClips.h"


def run(command, what):
    result = subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True)
    if result.returncode != 0:
        sys.stdout.write(result.stdout)
        print(f"assets: {what} failed (exit status {result.returncode})")
        sys.exit(1)


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def compare_file(committed, fresh, generator):
    """A problem line, or None when the committed file is what the generator wrote."""
    have = os.path.join(ROOT, committed)
    if not os.path.isfile(have):
        return f"{committed}: missing ({generator} writes it)"
    with open(have, "rb") as f:
        old = f.read()
    with open(fresh, "rb") as f:
        new = f.read()
    if old == new:
        return None
    return (f"{committed}: stale (differs from what {generator} writes, first at byte "
            f"{first_difference(old, new)}; sizes {len(old)} and {len(new)})")


# A picture drawn by hand says so near its start; no generator owns it.
HAND_WRITTEN_MARK = b"<!-- hand-written -->"


def hand_written(path):
    with open(path, "rb") as f:
        return HAND_WRITTEN_MARK in f.read(400)


def compare_folder(folder, fresh, patterns, generator):
    def generated(name):
        return any(fnmatch.fnmatchcase(name, p) for p in patterns)

    if not os.path.isdir(fresh):
        return [f"{folder}: {generator} wrote no {os.path.basename(fresh)}/ folder"], 0
    written = sorted(n for n in os.listdir(fresh) if generated(n))
    committed_dir = os.path.join(ROOT, folder)
    committed = sorted(n for n in os.listdir(committed_dir)
                       if generated(n) and os.path.isfile(os.path.join(committed_dir, n)))
    problems = []
    for name in written:
        problem = compare_file(f"{folder}/{name}", os.path.join(fresh, name), generator)
        if problem:
            problems.append(problem)
    for name in sorted(set(committed) - set(written)):
        if not hand_written(os.path.join(committed_dir, name)):
            problems.append(f"{folder}/{name}: extra ({generator} no longer writes it)")
    return problems, len(written)


def main():
    if not os.path.isfile(os.path.join(BUILD, "CMakeCache.txt")):
        run(["cmake", "--preset", "release"], "configuring the release build")
    run(["cmake", "--build", "--preset", "release", "--target", "synth"], "building synth")
    synth = os.path.join(BUILD, "tools", "synth")

    with tempfile.TemporaryDirectory(prefix="armwrestle-lint-") as tmp:
        audio, art = os.path.join(tmp, "audio"), os.path.join(tmp, "art")
        header = os.path.join(tmp, "AudioClips.h")
        with_header = os.path.isfile(os.path.join(ROOT, CLIPS_HEADER))
        run([synth] + (["--header", header] if with_header else []) + [audio], "tools/synth")
        run([sys.executable, "tools/artgen/artgen.py", "--out", art], "tools/artgen/artgen.py")

        problems, count = [], 0
        for folder, fresh in (("assets/audio", audio), ("assets/art", art)):
            patterns, generator = GENERATED[folder]
            found, written = compare_folder(folder, fresh, patterns, generator)
            problems += found
            count += written
        if with_header:
            if not os.path.isfile(header):
                problems.append(f"{CLIPS_HEADER}: tools/synth --header wrote no header")
            else:
                problem = compare_file(CLIPS_HEADER, header, "tools/synth --header")
                if problem:
                    problems.append(problem)
                count += 1

    for problem in problems:
        print("assets: " + problem)
    if problems:
        print("assets: regenerate with the commands in tools/synth/README.md and "
              "assets/art/README.md, and commit the result")
        return 1
    print(f"assets: ok ({count} generated files)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
