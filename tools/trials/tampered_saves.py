#!/usr/bin/env python3
"""Starts armwrestle-run on tampered saves and checks that each start survives and loses
nothing it could keep.

A real save (three won rounds of Easy, then a few keys of every awkward kind) is damaged in one
of many ways per run: bytes flipped, cut, inserted or removed, lines doubled or swapped, a
byte-order mark, CRLF line ends, invalid UTF-8, huge lines, oversized files. The driver then
starts on it, plays a round and quits. A run fails when the driver crashes or exits non-zero,
or prints to standard error; or when it loses what the player earned: every line of the real save
that the damage left whole (and gave no second value) must come back in play, unless the damaged
file is still in the folder byte for byte (kept aside, or left where it was); and the next start
must find at least what that run had.

usage: tampered_saves.py [--runs N] [--bin PATH] [--seed S]
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile

from progress import lost, stores

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# What the start loaded, then a round; a save that lost the opened modes greets the player with a
# letter over the lobby, which is put away first (pressing its button only warns when it is shut).
PLAY = (b"dump\nuntil InLobby\nseconds 0.5\npress letterBtnOK\npress lobbyBtnStart\n"
        b"until Playing\ntaps 15 3\ndump\n")
ESCAPES = {b"\\": b"\\", b"=": b"=", b"n": b"\n", b"r": b"\r", b"0": b"\0"}


def unescape(key):
    r"""A key as the store writes it (\\, \=, \n, \r, \0, \xhh), back to the key."""
    out = bytearray()
    at = 0
    while at < len(key):
        if key[at:at + 1] == b"\\" and key[at + 1:at + 2] in ESCAPES:
            out += ESCAPES[key[at + 1:at + 2]]
            at += 2
        elif key[at:at + 2] == b"\\x":
            out.append(int(key[at + 2:at + 4], 16))
            at += 4
        else:
            out += key[at:at + 1]
            at += 1
    return out.decode("utf-8", "replace")


def entries(content):
    """The key=value lines of a save, as (raw key, raw line), and whether each one is whole."""
    if content.startswith(b"\xef\xbb\xbf"):
        content = content[3:]
    pieces = content.split(b"\n")
    found = []
    for number, piece in enumerate(pieces):
        piece = piece[:-1] if piece.endswith(b"\r") else piece
        if b"=" in piece:
            found.append((piece.rsplit(b"=", 1)[0], piece, number < len(pieces) - 1))
    return found


def still_whole(good, bad):
    """What the damage left of the player's save: {key: value} of every line of `good` that is
    whole in `bad` (ended by a line feed), where no other line of `bad` gives its key a value."""
    lines = entries(bad)
    whole = {}
    for key, line, _ in entries(good):
        same_key = [(other, complete) for other_key, other, complete in lines if other_key == key]
        if same_key and all(other == line and complete for other, complete in same_key):
            whole[unescape(key)] = int(line.rsplit(b"=", 1)[1])
    return whole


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
    outcomes = {"earned lines back in play": 0, "earned lines only in the kept file": 0}
    failures = []
    for run_number in range(args.runs):
        bad = tamper(good, rng)
        earned = still_whole(good, bad)
        with tempfile.TemporaryDirectory(prefix="armwrestle-tampered-") as data:
            with open(os.path.join(data, "prefs.txt"), "wb") as out:
                out.write(bad)
            run = subprocess.run([args.bin, "--data", data], input=PLAY, capture_output=True,
                                 timeout=120)
            dumps = stores(run.stdout)
            problem = None
            if run.returncode != 0 or run.stderr or len(dumps) != 2:
                problem = f"exit {run.returncode}: {run.stderr[:300]!r}"
            else:
                back = {key for key, value in earned.items() if dumps[0].get(key) == value}
                kept = any(open(os.path.join(data, name), "rb").read() == bad
                           for name in os.listdir(data)
                           if os.path.isfile(os.path.join(data, name)))
                outcomes["earned lines back in play"] += len(back)
                if len(back) < len(earned):
                    if kept:
                        outcomes["earned lines only in the kept file"] += len(earned) - len(back)
                    else:
                        missing = sorted(k[:40] for k in earned.keys() - back)
                        problem = f"lost, and the damaged file not kept: {', '.join(missing)}"
            again = subprocess.run([args.bin, "--data", data], input=b"dump\n",
                                   capture_output=True, timeout=60)
            if problem is None:
                later = stores(again.stdout)
                if again.returncode != 0 or not later:
                    problem = f"the next start failed: exit {again.returncode}"
                elif lost(dumps[1], later[0]):
                    problem = f"the next start lost: {', '.join(lost(dumps[1], later[0])[:3])}"
            if problem:
                failures.append((run_number, problem))
    summary = ", ".join(f"{count} {name}" for name, count in outcomes.items())
    print(f"{args.runs} tampered saves: {summary}; {len(failures)} failures")
    for run_number, problem in failures[:10]:
        print(f"  run {run_number}: {problem}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
