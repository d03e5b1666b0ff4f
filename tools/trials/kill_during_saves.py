#!/usr/bin/env python3
"""Kills copies of armwrestle-run in the middle of a stream of saves and checks what the next
start finds.

Each run seeds a data folder with known progress (Progress=1000, Marker=1), starts COPIES
drivers on that folder at once, each saving thousands of times (`set Progress N` saves every
time), kills them all with SIGKILL after a random few milliseconds, then starts the driver again
and reads the store. A run has lost something when that start finds Progress below 1000 or
Marker gone (a higher Progress is a later save that went through). Temporary files left by a kill
inside a save are counted: they show the kill landed between creating the file and renaming it;
so are the starts that logged an error or kept a file aside, which lose nothing by themselves.

usage: kill_during_saves.py [--runs N] [--copies 1|2] [--bin PATH] [--seed S]
"""

import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

from progress import lost, read_store

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EARNED = {"Progress": 1000, "Marker": 1}


def one_run(binary, rng, copies, saves):
    with tempfile.TemporaryDirectory(prefix="armwrestle-kill-") as data:
        seed = subprocess.run([binary, "--data", data],
                              input=b"".join(b"set %s %d\n" % (key.encode(), value)
                                             for key, value in EARNED.items()),
                              capture_output=True, timeout=60)
        assert seed.returncode == 0, seed.stderr
        script = os.path.join(os.path.dirname(data), os.path.basename(data) + ".txt")
        with open(script, "w") as out:
            out.writelines(f"set Progress {1001 + i}\n" for i in range(saves))
        procs = [subprocess.Popen([binary, "--data", data, script], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
                 for _ in range(copies)]
        time.sleep(rng.uniform(0.005, 0.080))
        refused = 0
        for proc in procs:
            if proc.poll() is None:
                proc.send_signal(signal.SIGKILL)
            proc.wait()
            # A copy that stopped by itself before the kill was refused the folder.
            refused += proc.returncode > 0
        os.remove(script)
        leftovers = sum(name.startswith("prefs.txt.tmp") for name in os.listdir(data))
        before = set(os.listdir(data))
        run, store = read_store(binary, data)
        noted = b"LOG ERROR" in run.stdout or bool(set(os.listdir(data)) - before - {"prefs.txt"})
        cleared = not any(name.startswith("prefs.txt.tmp") for name in os.listdir(data))
        return lost(EARNED, store), leftovers > 0, refused, cleared, noted


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--copies", type=int, default=1, choices=(1, 2))
    parser.add_argument("--saves", type=int, default=3000)
    parser.add_argument("--bin", default=os.path.join(ROOT, "build/release/armwrestle-run"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    losses = []
    mid_save = refused = uncleared = noted = 0
    for number in range(args.runs):
        run_lost, run_mid, run_refused, run_cleared, run_noted = one_run(
            args.bin, rng, args.copies, args.saves)
        if run_lost:
            losses.append(f"run {number}: {', '.join(run_lost)}")
        mid_save += run_mid
        refused += run_refused
        uncleared += not run_cleared
        noted += run_noted
    print(f"{args.runs} runs of {args.copies} cop{'y' if args.copies == 1 else 'ies'} killed during "
          f"saves: {mid_save} killed inside a save (a temporary file left), {refused} second "
          f"copies refused, {uncleared} starts left a temporary file behind, {noted} starts "
          f"logged an error or kept a file aside, {len(losses)} lost progress")
    for loss in losses[:10]:
        print(f"  {loss}")
    return 1 if losses else 0


if __name__ == "__main__":
    sys.exit(main())
