#!/usr/bin/env python3
"""The games service on a loopback port: players sign in, won rounds reach the board only as
their replays prove them, and forged or inhuman recordings are refused with the board unchanged.

    service_test.py SERVICE GAME sqlite|postgresql

SERVICE is armwrestle-service, GAME the window game (run with SDL's dummy drivers) that records
the rounds. With postgresql the test starts a throwaway cluster of Debian's PostgreSQL on a unix
socket in its temporary folder, and removes it."""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.error
import urllib.request

SERVICE, GAME, STORAGE = "", "", ""
ORIGIN = "https://game.example"
failures = []


def check(what, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + what + ("" if ok else ": " + str(detail)))
    if not ok:
        failures.append(what)


def record_round(work, name, seed, rate, game=None):
    """A won round of Easy's first opponent, recorded by the window game: its text and score."""
    data = os.path.join(work, name + "-data")
    os.makedirs(data)
    with open(os.path.join(data, "prefs.txt"), "w") as prefs:
        prefs.write("armwrestle-prefs 1\nUnlockedMode=1\nCurrentMode=1\nDefeatLevel=1\n")
    script = os.path.join(work, name + ".script")
    with open(script, "w") as out:
        # The lobby's start button, then steady taps on the table until the round is over.
        out.write("until InLobby\nseconds 1\ntap 270 135\nuntil Playing\n")
        out.write(f"taps {rate} 25 270 480\nuntil Result\nseconds 3\n")
    recording = os.path.join(work, name + ".txt")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([game or GAME, "--script", script, "--record", recording, "--data", data,
                          "--screen", "540x960", "--seed", str(seed), "--fast"],
                         env=env, capture_output=True, text=True, timeout=600)
    scores = [int(line.split()[1]) for line in run.stdout.splitlines()
              if line.startswith("SCORE ")]
    if run.returncode != 0 or len(scores) != 1:
        sys.exit(f"the game did not win the round for {name}: {run.returncode} {run.stderr}")
    with open(recording) as text:
        return text.read(), scores[0]


class Postgres:
    """A cluster of our own in `folder`, run by a user that is not root (PostgreSQL refuses
    root)."""

    def __init__(self, folder):
        bins = sorted(glob.glob("/usr/lib/postgresql/*/bin"))
        if not bins:
            sys.exit("PostgreSQL is not installed (tools/install-deps.sh --test installs it)")
        self.bin = bins[-1]
        self.folder = folder
        os.makedirs(folder)
        self.as_user = []
        if os.getuid() == 0:
            shutil.chown(folder, user="nobody")
            os.chmod(os.path.dirname(folder), 0o755)
            self.as_user = ["runuser", "-u", "nobody", "--"]
        self.data = os.path.join(folder, "cluster")
        self.socket = folder
        self.run("initdb", "-D", self.data, "--auth=trust", "-U", "armwrestle", "-E", "UTF8")
        self.run("pg_ctl", "-D", self.data, "-l", os.path.join(folder, "log"), "-w", "-o",
                 f"-c listen_addresses='' -k {self.socket} -p 5432", "start")
        self.url = f"postgresql://armwrestle@/postgres?host={self.socket}&port=5432"

    def run(self, program, *args):
        run = subprocess.run(self.as_user + [os.path.join(self.bin, program), *args],
                             capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            sys.exit(f"{program} failed: {run.stdout}{run.stderr}")

    def stop(self):
        self.run("pg_ctl", "-D", self.data, "-m", "immediate", "-w", "stop")


class Service:
    def __init__(self, data, database, binary=None, listen="127.0.0.1:0", extra=()):
        args = [binary or SERVICE, "--data", data, "--listen", listen, "--origin", ORIGIN,
                *extra]
        if database:
            args += ["--database", database]
        self.log = open(os.path.join(data + ".log"), "a")
        os.makedirs(data, exist_ok=True)
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.process.stdout.readline()
        if "listening on " not in line:
            sys.exit("the service did not start: " + line)
        self.base = line.split("listening on ")[1].strip()

    def call(self, method, path, body=None, token=None, headers=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method)
        if body is not None:
            request.add_header("Content-Type", "application/json")
        if token:
            request.add_header("Authorization", "Bearer " + token)
        for key, value in (headers or {}).items():
            request.add_header(key, value)
        try:
            with urllib.request.urlopen(request, timeout=60) as answer:
                text = answer.read()
                return answer.status, json.loads(text) if text else None, answer.headers
        except urllib.error.HTTPError as error:
            text = error.read()
            return error.code, json.loads(text) if text else None, error.headers

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=30)
        self.log.close()


def edited(recording, keep):
    """The recording with only the command lines `keep(index, line)` says yes to."""
    lines = recording.splitlines(keepends=True)
    header = [line for line in lines if line.startswith("#")]
    commands = [line for line in lines if not line.startswith("#")]
    return "".join(header + [line for i, line in enumerate(commands) if keep(i, line)])


def with_burst(recording, taps, frame):
    """The recording with `taps` presses at one a frame of `frame` seconds put in its middle."""
    lines = recording.splitlines(keepends=True)
    middle = len(lines) // 2
    burst = "".join(f"mouse down 270 480\nmouse up 270 480\nframe {frame}\n" for _ in range(taps))
    return "".join(lines[:middle]) + burst + "".join(lines[middle:])


def cut_short(recording):
    """The recording up to its tenth tap: the round has only begun."""
    lines = recording.splitlines(keepends=True)
    presses = [i for i, line in enumerate(lines) if line.startswith("mouse down")]
    return "".join(lines[:presses[10]])


def main():
    global SERVICE, GAME, STORAGE
    SERVICE, GAME, STORAGE = sys.argv[1], sys.argv[2], sys.argv[3]
    work = tempfile.mkdtemp(prefix="armwrestle-service-test-")
    postgres = None
    service = None
    try:
        first, first_score = record_round(work, "first", 1, 12)
        second, second_score = record_round(work, "second", 2, 8)
        check("the two rounds score apart", first_score > second_score,
              (first_score, second_score))
        database = ""
        if STORAGE == "postgresql":
            postgres = Postgres(os.path.join(work, "postgres"))
            database = postgres.url
        data = os.path.join(work, "service")
        service = Service(data, database)

        status, one, _ = service.call("POST", "/v1/players", {})
        check("a player signs in", status == 201 and len(one["token"]) == 64 and one["name"],
              (status, one))
        status, two, _ = service.call("POST", "/v1/players", {})
        check("a second player gets another id and token",
              status == 201 and two["id"] != one["id"] and two["token"] != one["token"])

        status, body, _ = service.call("POST", "/v1/games",
                                       {"recording": first, "scores": [first_score],
                                        "achievements": []}, one["token"])
        check("a won round is accepted", status == 200 and body["scores"] == [first_score],
              (status, body))
        status, body, _ = service.call("POST", "/v1/games",
                                       {"recording": first, "scores": [first_score]},
                                       one["token"])
        check("the same score again is stored once", status == 200 and body["scores"] == [],
              (status, body))
        status, body, _ = service.call("POST", "/v1/games",
                                       {"recording": second, "scores": [second_score]},
                                       two["token"])
        check("the second player's round is accepted", status == 200, (status, body))

        status, board, _ = service.call("GET", "/v1/leaderboard?limit=10", token=two["token"])
        expected = [{"rank": 1, "id": one["id"], "name": one["name"], "score": first_score},
                    {"rank": 2, "id": two["id"], "name": two["name"], "score": second_score}]
        check("the board: the better round first, the second player below",
              status == 200 and board["entries"] == expected, (status, board))
        check("the caller's own rank", board.get("player") == expected[1], board)
        status, top, _ = service.call("GET", "/v1/leaderboard?limit=1")
        check("limit cuts the board", status == 200 and top["entries"] == expected[:1], top)

        # Every forgery and inhuman game is refused, and nothing of it is kept.
        refused = [
            ("its score edited", first, [first_score + 1], "did not score"),
            ("its inputs edited", edited(first, lambda i, line: "mouse" not in line or i < 40),
             [first_score], "did not score"),
            ("taps at 60 a second", with_burst(first, 120, "0.016666668"), [first_score],
             "taps within one second"),
            ("cut short", cut_short(first), [first_score], "did not score"),
            ("a touch off the screen", with_burst(first, 1, "0.5").replace(
                "mouse down 270 480\nmouse up 270 480\nframe 0.5",
                "mouse down 270 -4\nmouse up 270 -4\nframe 0.5"), [first_score],
             "off the screen"),
            ("a script command in it", first.replace("\nframe", "\nset HighScore 99\nframe", 1),
             [first_score],
             "only the commands a window records"),
            ("no header", edited(first, lambda i, line: True).split("\n", 1)[1], [first_score],
             "not a recording"),
            ("another game's score", second, [first_score], "did not score"),
            ("another player's game", first, [first_score], "another player's game"),
            ("another player's game, retouched", first.replace("\nframe", "\n# mine\nframe", 1),
             [first_score], "another player's game"),
        ]
        for what, recording, scores, reason in refused:
            # A player each, so the refusals stay within one player's rate.
            _, player, _ = service.call("POST", "/v1/players", {})
            status, body, _ = service.call("POST", "/v1/games",
                                           {"recording": recording, "scores": scores},
                                           player["token"])
            check(f"a recording with {what} is refused",
                  400 <= status < 500 and reason in (body or {}).get("error", ""),
                  (status, body))
        status, board, _ = service.call("GET", "/v1/leaderboard")
        check("the refused games changed nothing", board["entries"] == expected, board)
        _, hasty, _ = service.call("POST", "/v1/players", {})
        statuses = [service.call("POST", "/v1/games", {"recording": second, "scores": []},
                                 hasty["token"])[0] for _ in range(11)]
        check("a player's games past the burst are 429", statuses[-1] == 429 and 429 not in
              statuses[:-1], statuses)

        status, _, _ = service.call("POST", "/v1/games",
                                    {"recording": "#" * (7 << 20), "scores": []}, one["token"])
        check("a body past the cap is 413", status == 413, status)
        for what, token in [("without a token", None), ("with an unknown token", "0" * 64)]:
            status, body, _ = service.call("POST", "/v1/games",
                                           {"recording": first, "scores": [first_score]}, token)
            check(f"a game {what} is 401", status == 401, (status, body))
        status, body, _ = service.call("GET", "/v1/achievements", token=one["token"])
        check("achievements answer for a player", status == 200 and body == {"achievements": []},
              (status, body))
        status, _, _ = service.call("GET", "/v1/achievements")
        check("achievements need a token", status == 401)
        for limit in ["0", "101", "x", "-1"]:
            status, _, _ = service.call("GET", "/v1/leaderboard?limit=" + limit)
            check(f"limit={limit} is 400", status == 400, status)

        status, _, headers = service.call("OPTIONS", "/v1/games",
                                          headers={"Origin": ORIGIN,
                                                   "Access-Control-Request-Method": "POST"})
        check("the page's origin may call", status == 204 and
              headers.get("Access-Control-Allow-Origin") == ORIGIN, (status, dict(headers)))
        status, _, headers = service.call("GET", "/v1/leaderboard", headers={"Origin": ORIGIN})
        check("the page may read how long a busy service asks it to wait",
              status == 200 and headers.get("Access-Control-Expose-Headers") == "Retry-After",
              (status, dict(headers)))
        status, _, headers = service.call("GET", "/v1/leaderboard",
                                          headers={"Origin": "https://elsewhere.example"})
        check("another origin gets no CORS header",
              status == 200 and "Access-Control-Allow-Origin" not in headers)

        # What was accepted outlives the service.
        service.stop()
        service = Service(data, database)
        status, board, _ = service.call("GET", "/v1/leaderboard")
        check("the board outlives a restart", board["entries"] == expected, board)
        service.stop()
        service = None
        with open(data + ".log") as log:
            text = log.read()
        check("the log holds no token and no recording",
              one["token"] not in text and two["token"] not in text and "mouse" not in text
              and "POST /v1/games" in text)
    finally:
        if service:
            service.stop()
        if postgres:
            postgres.stop()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        sys.exit(f"{len(failures)} checks failed")


if __name__ == "__main__":
    main()
