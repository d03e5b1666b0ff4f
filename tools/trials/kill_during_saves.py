#!/usr/bin/env python3
"""Kills copies of armwrestle-run in the middle of a stream of saves and checks what the next
start finds.

Each run seeds a data folder with known progress (Progress=1000, Marker=1), starts COPIES
drivers on that folder at once, each saving thousands of times (`set Progress N` saves every
time), kills them all with SIGKILL after a random few milliseconds, then starts the driver again
and reads the store. A run has lost something when that start logs an error, keeps the file
aside, or finds Progress below 1000 or Marker gone. Temporary files left by a kill inside a save
are counted: they show the kill landed between creating the file and renaming it.

usage: kill_during_saves.py [--runs N] [--copies 1|2] [--bin PATH] [--seed S]
"""

import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read_store(binary, data):
    """The next start's view: (error lines, store as a dict)."""
    run = subprocess.run([binary, "--data", data], input=b"dump\n", capture_output=True,
                         timeout=60)
    lines = run.stdout.decode("utf-8", "replace").splitlines()
    errors = [line for line in lines if line.startswith("LOG ERROR")]
    dumps = [line for line in lines if line.startswith("DUMP ")]
    store = json.loads(dumps[0][5:])["store"] if dumps else {}
    return errors, store


def one_run(binary, rng, copies, saves):
    with tempfile.TemporaryDirectory(prefix="armwrestle-kill-") as data:
        seed = subprocess.run([binary, "--data", data], input=b"set Progress 1000\nset Marker 1\n",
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
            refused += proc.returncode == 2
        os.remove(script)
        leftovers = sum(name.startswith("prefs.txt.tmp") for name in os.listdir(data))
        errors, store = read_store(binary, data)
        aside = any(".corrupt-" in name for name in os.listdir(data))
        lost = bool(errors) or aside or store.get("Progress", 0) < 1000 or store.get("Marker") != 1
        cleared = not any(name.startswith("prefs.txt.tmp") for name in os.listdir(data))
        return lost, leftovers > 0, refused, cleared, store.get("Progress", 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--copies", type=int, default=1, choices=(1, 2))
    parser.add_argument("--saves", type=int, default=3000)
    parser.add_argument("--bin", default=os.path.join(ROOT, "build/release/armwrestle-run"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    lost = mid_save = refused = uncleared = 0
    for _ in range(args.runs):
        run_lost, run_mid, run_refused, run_cleared, _ = one_run(args.bin, rng, args.copies,
                                                                 args.saves)
        lost += run_lost
        mid_save += run_mid
        refused += run_refused
        uncleared += not run_cleared
    print(f"{args.runs} runs of {args.copies} cop{'y' if args.copies == 1 else 'ies'} killed during "
          f"saves: {mid_save} killed inside a save (a temporary file left), {refused} second "
          f"copies refused, {uncleared} starts left a temporary file behind, {lost} lost progress")
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
