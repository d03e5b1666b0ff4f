#!/usr/bin/env python3
"""The window game's online client against a real games service on a loopback port: a round the
game wins reaches the board under the player the game signed in as, and the game's leaderboard
screen shows that board (the player at rank 1, a second player below); a round won while the
service is down waits in the data folder and arrives, once, when the service is up again; with
the service down the screen says so, showing the last board read or this device's records.

    client_test.py SERVICE GAME"""
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import service_test
from service_test import Service, check, failures


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


# How long the game may take to get what it waits for from the service; far more than it needs on
# any machine, reached only when something is wrong.
LONGEST_WAIT = 180


def play(work, data, name, url, script_text, seed=1, record=True, fast=True, until=None):
    """The game in SDL's dummy window with --games-service URL (and --record, or the recording
    the game keeps itself for the service); its transcript. Unless `fast`, the script runs at the
    clock's pace. With `until`, the game plays on after the script, a second at a time, until
    `until()` holds (what the service's answers leave in the data folder), then dumps its state
    and ends: however slow the service, the game is not closed before it has answered."""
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
    command = [service_test.GAME, "--script", script if until is None else "/dev/stdin",
               *recording, "--data", data, "--screen", "540x960", "--seed", str(seed),
               *(["--fast"] if fast else []), "--games-service", url]
    transcript = os.path.join(work, name + ".out")
    with open(transcript, "w") as out, open(transcript + ".err", "w") as err:
        game = subprocess.Popen(command, env=env, stdout=out, stderr=err, text=True,
                                stdin=subprocess.DEVNULL if until is None else subprocess.PIPE)
        try:
            if until is not None:
                feed_until(game, script_text, until)
            returncode = game.wait(timeout=600)
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
    with open(transcript) as out, open(transcript + ".err") as err:
        stdout, stderr = out.read(), err.read()
    if returncode != 0:
        sys.exit(f"the game failed for {name}: {returncode} {stderr}")
    return stdout


def feed_until(game, script_text, until):
    """Feeds the game its script through a pipe, then a second of play at a time until `until()`
    holds or LONGEST_WAIT has passed, then a dump; its end of the script closes the game."""
    try:
        game.stdin.write(script_text)
        game.stdin.flush()
        deadline = time.monotonic() + LONGEST_WAIT
        while not until() and time.monotonic() < deadline and game.poll() is None:
            game.stdin.write("seconds 1\n")
            game.stdin.flush()
            # A fast game plays its second at once: the service gets a moment of the clock.
            time.sleep(0.25)
        game.stdin.write("dump\n")
        game.stdin.close()
    except BrokenPipeError:
        pass  # the game ended on its own; its status says how


# The lobby's start button, then steady taps on the table until the round is won.
WIN = "until InLobby\nseconds 1\ntap 270 135\nuntil Playing\ntaps 12 25 270 480\nuntil Result\n" \
      "seconds 3\n"
IDLE = "until InLobby\nseconds 2\n"
# The leaderboard screen opened in the lobby, looked at for a few seconds of the clock.
BOARD_OPENED = "until InLobby\nseconds 1\ncall ShowBoard\n"
BOARD = BOARD_OPENED + "seconds 1\ndump\n" * 4
# After a won round, back to the lobby and the leaderboard screen.
WIN_THEN_BOARD = WIN + "press ButtonQuitRound\nuntil InLobby\ncall ShowBoard\nseconds 1\ndump\n"


def screen_shown(out):
    """What the service's screen showed at the transcript's last dump."""
    dumps = [line for line in out.splitlines() if line.startswith("DUMP ")]
    return json.loads(dumps[-1][len("DUMP "):]).get("onlineScreen") if dumps else None


def won(out):
    return [int(line.split()[1]) for line in out.splitlines() if line.startswith("SCORE ")]


def reports(data):
    return [name for name in os.listdir(data) if name.startswith("online-report-")]


def player(data):
    with open(os.path.join(data, "online-player.json")) as kept:
        return json.load(kept)


def signed_in_and_sent(data):
    """The game's player is made and no report waits: what a won round's report leaves."""
    return os.path.exists(os.path.join(data, "online-player.json")) and reports(data) == []


def board_read(data, places):
    """The game has read a board of `places` places (kept in the data folder as read)."""
    try:
        with open(os.path.join(data, "online-reads.json")) as kept:
            return len(json.load(kept)["leaderboard"]["entries"]) == places
    except (OSError, ValueError, KeyError, TypeError):
        return False


def main():
    service_test.SERVICE, service_test.GAME = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="armwrestle-client-test-")
    service = None
    try:
        service = Service(os.path.join(work, "service"), None)
        data = os.path.join(work, "online")
        out = play(work, data, "online", service.base, WIN, record=False,
                   until=lambda: signed_in_and_sent(data))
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

        # The game's own leaderboard screen shows the shared board, the player at rank 1.
        shown = screen_shown(play(work, data, "board", service.base, BOARD_OPENED, fast=False,
                                  until=lambda: board_read(data, 1)))
        first = [1, me["name"], str(scores[0])]
        check("the screen names the player at rank 1",
              shown and shown["line"] == "Answered" and shown["places"][0] == first and
              shown["places"][1] == [2, "", "-"] and
              shown["player"] == ["1", me["name"], str(scores[0])], shown)

        # A second player's round, and that player's screen: both places as the service ranks
        # them, and the second player's own.
        second = os.path.join(work, "second")
        second_scores = won(play(work, second, "second", service.base, WIN, seed=3,
                                 until=lambda: signed_in_and_sent(second)))
        check("a second player won a round", len(second_scores) == 1)
        other = player(second)
        status, ranked, _ = service.call("GET", "/v1/leaderboard?limit=10", token=other["token"])
        shown = screen_shown(play(work, second, "second-board", service.base, BOARD_OPENED,
                                  fast=False, until=lambda: board_read(second, 2)))
        expected = [[entry["rank"], entry["name"], str(entry["score"])]
                    for entry in ranked["entries"]] if status == 200 else None
        check("the second player's screen shows both players as the service ranks them",
              shown and expected and len(expected) == 2 and shown["places"][:2] == expected and
              shown["player"] == [str(ranked["player"]["rank"]), other["name"],
                                  str(second_scores[0])], (shown, ranked))

        # The same service's address, but nobody answers there yet.
        port = free_port()
        down = f"http://127.0.0.1:{port}"
        away = os.path.join(work, "offline")
        out = play(work, away, "offline", down, WIN_THEN_BOARD, seed=2)
        scores = won(out)
        check("offline: the game won a round", len(scores) == 1, out[-2000:])
        check("offline: the game says the service cannot be reached",
              "cannot be reached" in out, out[-2000:])
        shown = screen_shown(out)
        check("offline: the screen says so and shows this device's records",
              shown == {"line": "ThisDevice", "shared": False}, shown)
        check("offline: the round waits in the data folder", len(reports(away)) == 1,
              reports(away))
        service.stop()
        # The first player's screen with the service gone: the last board read, and the line.
        shown = screen_shown(play(work, data, "board-down", service.base, BOARD, fast=False))
        check("service down: the screen shows the last board read and says it cannot be reached",
              shown and shown["line"] == "LastAnswer" and shown["places"][0] == first, shown)
        service = Service(os.path.join(work, "service"), None, listen=f"127.0.0.1:{port}")
        play(work, away, "again", down, IDLE, until=lambda: signed_in_and_sent(away))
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
