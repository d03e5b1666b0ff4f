#!/usr/bin/env python3
"""Trials of the games service on loopback, bounded in count and time.

  --kill N          N game submissions from 8 clients while the service is killed with SIGKILL
                    and started again every 0.2 to 1 s; then every game the service answered 200
                    for must be in its SQLite file (lost: those that are not).
  --load C S        C concurrent clients for S seconds, each signed in, reading the board with its
                    token and sending one game in ten (all one player's, so each is accepted): calls served, p50/p99 latency, calls lost
                    (no answer or a 5xx) and accepted games missing from the database.
  --replays N       N games sent one after another to a service with one replay worker: games
                    verified a second on one core.

usage: service_trials.py --service BIN --game BIN [--kill N] [--load C S] [--replays N]
"""

import argparse
import json
import os
import random
import signal
import socket
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "service"))
import service_test  # noqa: E402

UNLIMITED = ["--address-rate", "1000000", "--game-rate", "100000000"]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def call(base, method, path, body=None, token=None, timeout=60):
    """(status, answer) or (None, None) when the service did not answer."""
    data = None if body is None else json.dumps(body).encode()
    request = urllib.request.Request(base + path, data=data, method=method)
    request.add_header("Content-Type", "application/json")
    if token:
        request.add_header("Authorization", "Bearer " + token)
    try:
        with urllib.request.urlopen(request, timeout=timeout) as answer:
            return answer.status, json.loads(answer.read())
    except urllib.error.HTTPError as error:
        return error.code, None
    except urllib.error.URLError as error:
        # Refused: the service was down and the call never reached it.
        return ("refused" if isinstance(error.reason, ConnectionRefusedError) else None), None
    except (OSError, ValueError):
        return None, None


def start(service, data, port, replays=None):
    extra = list(UNLIMITED) + (["--replays", str(replays)] if replays else [])
    return service_test.Service(data, "", service, f"127.0.0.1:{port}", extra)


def stored_games(data):
    with sqlite3.connect(os.path.join(data, "service.sqlite3")) as db:
        return {row[0] for row in db.execute("SELECT id FROM games")}


def kill_trial(args, work, recording, score):
    data = os.path.join(work, "kill")
    port = free_port()
    base = f"http://127.0.0.1:{port}"
    holder = {"service": start(args.service, data, port)}
    accepted, lock = [], threading.Lock()
    sent = [0]
    broken = [0]
    done = threading.Event()

    # One player sends every game: the same game again is accepted each time (its scores kept
    # once), while another player's copy of it would be refused.
    token = None
    while token is None:
        status, player = call(base, "POST", "/v1/players", {})
        token = player["token"] if status == 201 else None

    def client():
        while not done.is_set():
            with lock:
                if sent[0] >= args.kill:
                    return
                sent[0] += 1
            status, answer = call(base, "POST", "/v1/games",
                                  {"recording": recording, "scores": [score]}, token)
            if status == 200:
                with lock:
                    accepted.append(answer["game"])
            elif status == "refused":
                with lock:
                    sent[0] -= 1  # it never reached the service: not a submission
                time.sleep(0.02)
            elif status is None:
                with lock:
                    broken[0] += 1
                time.sleep(0.02)

    threads = [threading.Thread(target=client) for _ in range(8)]
    for thread in threads:
        thread.start()
    kills = 0
    rng = random.Random(args.seed)
    while any(thread.is_alive() for thread in threads):
        time.sleep(rng.uniform(0.2, 1.0))
        holder["service"].process.send_signal(signal.SIGKILL)
        holder["service"].process.wait()
        holder["service"].log.close()
        kills += 1
        holder["service"] = start(args.service, data, port)
    done.set()
    for thread in threads:
        thread.join()
    holder["service"].stop()
    lost = set(accepted) - stored_games(data)
    print(f"kill: {sent[0]} submissions, {len(accepted)} accepted, {broken[0]} cut off by a kill "
          f"(no answer), {kills} kills, {len(lost)} accepted games lost")
    return not lost


def load_trial(args, work, recording, score):
    clients, seconds = args.load
    data = os.path.join(work, "load")
    port = free_port()
    base = f"http://127.0.0.1:{port}"
    service = start(args.service, data, port)
    latencies, failures, accepted = [], [0], []
    lock = threading.Lock()
    _, first = call(base, "POST", "/v1/players", {})
    owner = first["token"]
    stop_at = time.monotonic() + seconds

    def client(index):
        status, player = call(base, "POST", "/v1/players", {})
        if status != 201:
            with lock:
                failures[0] += 1
            return
        rng = random.Random(index)
        while time.monotonic() < stop_at:
            begun = time.monotonic()
            if rng.random() < 0.1:
                # The games are the owner's: a copy from anyone else would be refused.
                status, answer = call(base, "POST", "/v1/games",
                                      {"recording": recording, "scores": [score]}, owner)
            else:
                status, answer = call(base, "GET", "/v1/leaderboard?limit=10",
                                      token=player["token"])
            took = time.monotonic() - begun
            with lock:
                if not isinstance(status, int) or status >= 500:
                    failures[0] += 1
                else:
                    latencies.append(took)
                    if status == 200 and answer and "game" in answer:
                        accepted.append(answer["game"])

    threads = [threading.Thread(target=client, args=(i,)) for i in range(clients)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    service.stop()
    missing = set(accepted) - stored_games(data)
    latencies.sort()
    p50 = statistics.median(latencies) * 1000 if latencies else 0
    p99 = latencies[int(len(latencies) * 0.99) - 1] * 1000 if latencies else 0
    print(f"load: {clients} clients for {seconds} s: {len(latencies)} calls served "
          f"({len(latencies) / seconds:.0f} a second), p50 {p50:.1f} ms, p99 {p99:.1f} ms, "
          f"{failures[0]} lost calls, {len(accepted)} games accepted, {len(missing)} missing")
    return failures[0] == 0 and not missing


def replay_trial(args, work, recording, score):
    data = os.path.join(work, "replays")
    port = free_port()
    base = f"http://127.0.0.1:{port}"
    service = start(args.service, data, port, replays=1)
    _, player = call(base, "POST", "/v1/players", {})
    begun = time.monotonic()
    good = 0
    for _ in range(args.replays):
        status, _ = call(base, "POST", "/v1/games", {"recording": recording, "scores": [score]},
                         player["token"])
        good += status == 200
    took = time.monotonic() - begun
    service.stop()
    frames = sum(int(line.split()[2]) if len(line.split()) > 2 else 1
                 for line in recording.splitlines() if line.startswith("frame "))
    print(f"replays: {good} of {args.replays} games verified in {took:.2f} s on one worker: "
          f"{good / took:.1f} games a second a core ({frames} frames a game)")
    return good == args.replays


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--service", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--kill", type=int, default=0)
    parser.add_argument("--load", type=int, nargs=2, metavar=("CLIENTS", "SECONDS"))
    parser.add_argument("--replays", type=int, default=0)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="armwrestle-service-trial-")
    ok = True
    try:
        recording, score = service_test.record_round(work, "round", 1, 12, args.game)
        if args.kill:
            ok = kill_trial(args, work, recording, score) and ok
        if args.load:
            ok = load_trial(args, work, recording, score) and ok
        if args.replays:
            ok = replay_trial(args, work, recording, score) and ok
    finally:
        subprocess.run(["rm", "-rf", work])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
