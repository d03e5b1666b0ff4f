#!/usr/bin/env python3
"""Plays on a data folder that cannot be written (read-only), has no room (full) or holds a save
the game may not read, and checks that the game plays on and that the progress saved before is
still there, byte for byte.

As root the folder is on a small tmpfs of its own: remounted read-only, or filled with a filler
file to a few pages from full (the save then fails at creating, writing or flushing its temporary
file). Without root the same faults are faked: the folder made unwritable (chmod), and a full
disk by a file-size limit on the driver (RLIMIT_FSIZE below the save's size, SIGXFSZ ignored), so
its writes fail as on a full disk. The unreadable save has no read permission, and the driver runs
as nobody when this runs as root (root reads anything); the folder stays writable, so a save
over the player's file would go through. Each run plays three rounds of Easy (the game saves after
each); it fails when the driver does not finish the script, leaves a temporary file, or when the
next start, with the fault gone, finds less than the progress saved before: a value missing or
lower (a later, higher save of it is progress kept). Where no save could go through, the file
must also be the same, byte for byte.

usage: read_only_and_full_disk.py [--runs N] [--bin PATH]
"""

import argparse
import contextlib
import os
import resource
import signal
import subprocess
import sys
import tempfile

from progress import lost, read_store, stores

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tests/driver/scripts/three_wins_unlock_normal.txt")
IS_ROOT = os.geteuid() == 0


def run(binary, data, script, seed=1, limit=None, as_nobody=False):
    def fault():
        if as_nobody:
            os.setgid(65534)
            os.setuid(65534)
        if limit is not None:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, resource.RLIM_INFINITY))
    return subprocess.run([binary, "--data", data, "--seed", str(seed)], input=script,
                          capture_output=True, timeout=300, preexec_fn=fault)


@contextlib.contextmanager
def small_disk(pages):
    """A folder on a fresh tmpfs of `pages` pages as root, else a plain temporary folder."""
    with tempfile.TemporaryDirectory(prefix="armwrestle-disk-") as mount:
        if IS_ROOT:
            subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={pages * 4}k", "tmpfs", mount],
                           check=True)
        try:
            yield mount
        finally:
            if IS_ROOT:
                subprocess.run(["umount", mount], check=True)


def seed_progress(binary, data):
    # A long key makes the file several pages, so a nearly full disk fails part way through it.
    keys = b"".join(b"set Long%d%s %d\n" % (i, b"k" * 900, i) for i in range(12))
    seeded = run(binary, data, b"set HighScore 4321\n" + keys + b"dump\n")
    assert seeded.returncode == 0, seeded.stderr
    with open(os.path.join(data, "prefs.txt"), "rb") as saved:
        return saved.read(), stores(seeded.stdout)[-1]


def read_only_run(binary, number):
    with small_disk(64) as mount:
        data = os.path.join(mount, "data")
        saved = seed_progress(binary, data)
        if IS_ROOT:
            subprocess.run(["mount", "-o", "remount,ro", mount], check=True)
        else:
            os.chmod(data, 0o555)
        played = run(binary, data, open(SCRIPT, "rb").read(), seed=number)
        if IS_ROOT:
            subprocess.run(["mount", "-o", "remount,rw", mount], check=True)
        else:
            os.chmod(data, 0o755)
        return check(binary, data, saved, played, must_stay=True)


def full_disk_run(binary, number):
    with small_disk(64) as mount:
        data = os.path.join(mount, "data")
        saved = seed_progress(binary, data)
        limit = None
        filler = os.path.join(mount, "filler")
        if IS_ROOT:
            # Fill the disk, then give back 0 to 3 pages: the save fails at a different step.
            out = os.open(filler, os.O_WRONLY | os.O_CREAT)
            with contextlib.suppress(OSError):
                while True:
                    os.write(out, b"\0" * 4096)
            os.close(out)
            os.truncate(filler, max(0, os.path.getsize(filler) - 4096 * (number % 4)))
        else:
            limit = (number % 4) * 4096
        played = run(binary, data, open(SCRIPT, "rb").read(), seed=number, limit=limit)
        with contextlib.suppress(FileNotFoundError):
            os.remove(filler)
        # With a page or more given back a save may fit; the next start must then read it whole.
        return check(binary, data, saved, played, must_stay=number % 4 == 0)


def unreadable_run(binary, number):
    with small_disk(64) as mount:
        data = os.path.join(mount, "data")
        saved = seed_progress(binary, data)
        prefs = os.path.join(data, "prefs.txt")
        os.chmod(data, 0o777)
        os.chmod(prefs, 0)
        played = run(binary, data, open(SCRIPT, "rb").read(), seed=number, as_nobody=IS_ROOT)
        if not any(line.startswith(b"LOG ERROR") and b"prefs.txt" in line
                   for line in played.stdout.splitlines()):
            return "the start did not say it could not read the save", 0
        os.chmod(prefs, 0o644)
        return check(binary, data, saved, played, must_stay=True)


def check(binary, data, saved, played, must_stay):
    """(problem or None, error lines the run logged); `saved` is (the file, its store)."""
    saved_file, earned = saved
    text = played.stdout.decode("utf-8", "replace")
    failed_saves = text.count("LOG ERROR")
    if played.returncode != 0 or "STATE Result" not in text:
        return f"the game did not play on: exit {played.returncode} {played.stderr[:200]!r}", 0
    with open(os.path.join(data, "prefs.txt"), "rb") as now:
        if must_stay and now.read() != saved_file:
            return "the saved file changed", failed_saves
    if any(name.startswith("prefs.txt.tmp") for name in os.listdir(data)):
        return "a temporary file was left behind", failed_saves
    again, store = read_store(binary, data)
    if again.returncode != 0:
        return f"the next start failed: exit {again.returncode}", failed_saves
    missing = lost(earned, store)
    if missing:
        return f"the next start lost progress: {', '.join(missing[:3])}", failed_saves
    return None, failed_saves


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--bin", default=os.path.join(ROOT, "build/release/armwrestle-run"))
    args = parser.parse_args()
    status = 0
    how = "a tmpfs of 64 pages" if IS_ROOT else "chmod and a file-size limit"
    for name, trial in (("a read-only folder", read_only_run), ("a full disk", full_disk_run),
                        ("an unreadable save", unreadable_run)):
        problems = []
        failed_saves = 0
        for number in range(args.runs):
            problem, failed = trial(args.bin, number)
            failed_saves += failed
            if problem:
                problems.append(problem)
        print(f"{args.runs} runs on {name} ({how}): {failed_saves} errors logged, "
              f"{len(problems)} runs lost saved progress or stopped")
        for problem in problems[:5]:
            print(f"  {problem}")
        status = status or bool(problems)
    return status


if __name__ == "__main__":
    sys.exit(main())
