#!/usr/bin/env python3
"""Starts armwrestle-run on tampered saves and checks that each start survives and loses
nothing it could keep.

A real save (three won rounds of Easy, then a few keys of every awkward kind) is damaged in one
of many ways per run: bytes flipped, cut, inserted or removed, lines doubled or swapped, a
byte-order mark, CRLF line ends, invalid UTF-8, huge lines, oversized files. The driver then
starts on it, plays a round and quits. A run fails when the driver crashes or exits non-zero,
prints to standard error, or when the file it refused is not kept aside byte for byte; the next
start must then read what that run saved without an error.

usage: tampered_saves.py [--runs N] [--bin PATH] [--seed S]
"""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLAY = b"until InLobby\npress lobbyBtnStart\nuntil Playing\ntaps 15 3\ndump\n"


def make_save(binary, folder):
    script = open(os.path.join(ROOT, "tests/driver/scripts/three_wins_unlock_normal.txt"), "rb")
    extra = b"set Odd\\Key 5\nset Long" + b"k" * 900 + b" 7\n"
    run = subprocess.run([binary, "--data", folder], input=script.read() + extra,
                         capture_output=True, timeout=120)
    assert run.returncode == 0, run.stderr
    with open(os.path.join(folder, "prefs.txt"), "rb") as saved:
        return saved.read()


def tamper(good, rng):
    data = bytearray(good)
    kind = rng.randrange(12)
    if kind == 0:
        for _ in range(rng.randint(1, 8)):
            data[rng.randrange(len(data))] ^= 1 << rng.randrange(8)
    elif kind == 1:
        data = data[:rng.randrange(len(data))]
    elif kind == 2:
        at = rng.randrange(len(data) + 1)
        data[at:at] = bytes(rng.randrange(256) for _ in range(rng.randint(1, 64)))
    elif kind == 3:
        at = rng.randrange(len(data))
        del data[at:at + rng.randint(1, 32)]
    elif kind == 4:
        lines = data.split(b"\n")
        lines.insert(rng.randrange(len(lines)), rng.choice(lines))
        data = bytearray(b"\n".join(lines))
    elif kind == 5:
        lines = data.split(b"\n")
        rng.shuffle(lines)
        data = bytearray(b"\n".join(lines))
    elif kind == 6:
        data = bytearray(b"\xef\xbb\xbf") + data
    elif kind == 7:
        data = data.replace(b"\n", b"\r\n")
    elif kind == 8:
        at = rng.randrange(len(data))
        data[at:at] = rng.choice([b"\xc0\xaf", b"\xed\xa0\x80", b"\xff", b"\xf4\x90\x80\x80"])
    elif kind == 9:
        data += b"Huge" + b"x" * rng.randint(1000, 200000) + b"=1\n"
    elif kind == 10:
        data += b"k=1\n" * ((1 << 20) // 4 + rng.randint(-2, 2))
    else:
        data = bytearray(rng.randrange(256) for _ in range(rng.randint(0, 4096)))
    return bytes(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--bin", default=os.path.join(ROOT, "build/release/armwrestle-run"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    with tempfile.TemporaryDirectory(prefix="armwrestle-good-") as folder:
        good = make_save(args.bin, folder)
    outcomes = {"read whole": 0, "read, lines skipped": 0, "kept aside": 0}
    failures = []
    for run_number in range(args.runs):
        bad = tamper(good, rng)
        with tempfile.TemporaryDirectory(prefix="armwrestle-tampered-") as data:
            with open(os.path.join(data, "prefs.txt"), "wb") as out:
                out.write(bad)
            run = subprocess.run([args.bin, "--data", data], input=PLAY, capture_output=True,
                                 timeout=120)
            text = run.stdout.decode("utf-8", "replace")
            aside = os.path.join(data, "prefs.txt.corrupt-1")
            problem = None
            if run.returncode != 0 or run.stderr:
                problem = f"exit {run.returncode}: {run.stderr[:300]!r}"
            elif "LOG ERROR Could not read prefs.txt" in text:
                outcomes["kept aside"] += 1
                if not os.path.exists(aside) or open(aside, "rb").read() != bad:
                    problem = "the refused file was not kept aside whole"
            elif "LOG WARNING prefs.txt line" in text:
                outcomes["read, lines skipped"] += 1
            else:
                outcomes["read whole"] += 1
            again = subprocess.run([args.bin, "--data", data], input=b"dump\n",
                                   capture_output=True, timeout=60)
            if problem is None and (again.returncode != 0 or b"LOG ERROR" in again.stdout or
                                    b"LOG WARNING prefs.txt" in again.stdout):
                problem = "the next start could not read what this one saved"
            if problem is None:
                dump = [l for l in again.stdout.decode().splitlines() if l.startswith("DUMP ")]
                if not dump or "HighScore" not in json.loads(dump[0][5:])["store"]:
                    problem = "the next start found no store"
            if problem:
                failures.append((run_number, problem))
    summary = ", ".join(f"{count} {name}" for name, count in outcomes.items())
    print(f"{args.runs} tampered saves: {summary}; {len(failures)} failures")
    for run_number, problem in failures[:10]:
        print(f"  run {run_number}: {problem}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
