"""What the trials share: reading the store a start of armwrestle-run finds, and telling whether
progress the player earned is still there.

Every value the trials' scripts can change only grows as the player goes on (modes opened,
opponents beaten, best scores, settings they never touch), so a value that is missing or lower
than the one earned is progress lost; a higher one is a later save.
"""

import json
import subprocess


def stores(stdout):
    """The store of every DUMP line of a transcript, in order."""
    found = []
    for line in stdout.decode("utf-8", "replace").splitlines():
        if line.startswith("DUMP "):
            found.append(json.loads(line[5:])["store"])
    return found


def read_store(binary, data, timeout=60, **options):
    """(run, store) of a start on `data` that only dumps; the store is None without a DUMP."""
    run = subprocess.run([binary, "--data", data], input=b"dump\n", capture_output=True,
                         timeout=timeout, **options)
    found = stores(run.stdout)
    return run, found[0] if found else None


def lost(earned, found):
    """The values of `earned` that `found` lacks or holds lower, as 'KEY: had A, now B'."""
    found = found or {}
    return [f"{key[:40]}: had {value}, now {found.get(key, 'nothing')}"
            for key, value in earned.items() if found.get(key, value - 1) < value]
