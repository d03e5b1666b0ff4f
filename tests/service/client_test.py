#!/usr/bin/env python3
"""The window game's online client against a real games service on a loopback port: a round the
game wins reaches the board under the player the game signed in as, and a round won while the
service is down waits in the data folder and arrives, once, when the service is up again.

    client_test.py SERVICE GAME"""
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile

import service_test
from service_test import Service, check, failures


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def play(work, data, name, url, script_text, seed=1, record=True):
    """The game in SDL's dummy window with --games-service URL (and --record, or the recording
    the game keeps itself for the service); its transcript."""
    os.makedirs(data, exist_ok=True)
    prefs = os.path.join(data, "prefs.txt")
    if not os.path.exists(prefs):
        with open(prefs, "w") as out:
            out.write("armwrestle-prefs 1\nUnlockedMode=1\nCurrentMode=1\nDefeatLevel=1\n")
    script = os.path.join(work, name + ".script")
    with open(script, "w") as out:
        out.write(script_text)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    recording = ["--record", os.path.join(work, name + ".txt")] if record else []
    run = subprocess.run([service_test.GAME, "--script", script, *recording, "--data", data,
                          "--screen", "540x960", "--seed", str(seed), "--fast",
                          "--games-service", url],
                         env=env, capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        sys.exit(f"the game failed for {name}: {run.returncode} {run.stderr}")
    return run.stdout


# The lobby's start button, then steady taps on the table until the round is won.
WIN = "until InLobby\nseconds 1\ntap 270 135\nuntil Playing\ntaps 12 25 270 480\nuntil Result\n" \
      "seconds 3\n"
IDLE = "until InLobby\nseconds 2\n"


def reports(data):
    return [name for name in os.listdir(data) if name.startswith("online-report-")]


def player(data):
    with open(os.path.join(data, "online-player.json")) as kept:
        return json.load(kept)


def main():
    service_test.SERVICE, service_test.GAME = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="armwrestle-client-test-")
    service = None
    try:
        service = Service(os.path.join(work, "service"), None)
        data = os.path.join(work, "online")
        out = play(work, data, "online", service.base, WIN, record=False)
        scores = [int(line.split()[1]) for line in out.splitlines() if line.startswith("SCORE ")]
        check("the game won a round", len(scores) == 1, out[-2000:])
        me = player(data)
        status, board, _ = service.call("GET", "/v1/leaderboard?limit=10", token=me["token"])
        check("the won round is on the board under the game's player",
              status == 200 and board["entries"] == [
                  {"rank": 1, "id": me["id"], "name": me["name"], "score": scores[0]}],
              (status, board))
        check("the report left the data folder", reports(data) == [], reports(data))
        check("the token is not in the transcript", me["token"] not in out)
        mode = os.stat(os.path.join(data, "online-player.json")).st_mode & 0o777
        check("the token file is the user's only", mode == 0o600, oct(mode))

        # The same service's address, but nobody answers there yet.
        port = free_port()
        down = f"http://127.0.0.1:{port}"
        away = os.path.join(work, "offline")
        out = play(work, away, "offline", down, WIN, seed=2)
        scores = [int(line.split()[1]) for line in out.splitlines() if line.startswith("SCORE ")]
        check("offline: the game won a round", len(scores) == 1, out[-2000:])
        check("offline: the game says the service cannot be reached",
              "cannot be reached" in out, out[-2000:])
        check("offline: the round waits in the data folder", len(reports(away)) == 1,
              reports(away))
        service.stop()
        service = Service(os.path.join(work, "service"), None, listen=f"127.0.0.1:{port}")
        play(work, away, "again", down, IDLE)
        check("offline: the round left the folder once the service answered",
              reports(away) == [], reports(away))
        late = player(away)
        status, board, _ = service.call("GET", "/v1/leaderboard?limit=10")
        names = [entry["name"] for entry in board["entries"]] if status == 200 else []
        check("offline: the round arrived once", names.count(late["name"]) == 1, board)
        check("offline: the first player is still there", me["name"] in names, board)
        play(work, away, "third", down, IDLE)
        status, again, _ = service.call("GET", "/v1/leaderboard?limit=10")
        check("offline: nothing is sent twice", again == board, again)
    finally:
        if service:
            service.stop()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        sys.exit(f"{len(failures)} failed: {failures}")


if __name__ == "__main__":
    main()
