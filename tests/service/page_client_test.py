#!/usr/bin/env python3
"""The page's online client against a real games service on a loopback port, in headless
Chromium (tests/web/page-player.mjs): the page signs in and a round it wins by touch reaches the
board at rank 1 under the page's player, with a round of the window game's player below it; a
round won while the service is down is kept with the page's saves (through a crash of the tab)
and arrives, once, when the service is up again, under the same player.

    page_client_test.py SERVICE GAME PAGE_FOLDER NODE"""
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import client_test
import service_test
from service_test import Service, check, failures

HERE = os.path.dirname(os.path.abspath(__file__))

# The window game's round, won by the slowest taps that win (4 a second): a lower score than the
# page's, whose taps come as fast as its frames count them.
SLOW_WIN = "until InLobby\nseconds 1\ntap 270 135\nuntil Playing\ntaps 4 40 270 480\n" \
           "until Result\nseconds 3\n"


class Page:
    """The page's folder served on a free port of 127.0.0.1, as a static host serves it."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.origin = f"http://127.0.0.1:{self.server.server_address[1]}"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".png": "image/png",
                      ".webmanifest": "application/manifest+json", "": "text/plain"}

    def log_message(self, *args):
        pass


class Browser:
    """tests/web/page-player.mjs: one command, one answer."""

    def __init__(self, node):
        self.process = subprocess.Popen([node, os.path.join(HERE, "..", "web", "page-player.mjs")],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def do(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            sys.exit(f"the browser went away at: {command}")
        answer = json.loads(line)
        if not answer["ok"]:
            sys.exit(f"{command}: {answer['error']}\n" + "\n".join(answer.get("console", [])))
        return answer

    def value(self, tab, expression):
        return self.do(f"eval {tab} {expression}")["value"]

    def saves(self, tab):
        """The names in the page's folder kept in IndexedDB."""
        return self.value(tab, "FS.readdir('/save')")

    def player(self, tab):
        return json.loads(self.value(
            tab, "new TextDecoder().decode(FS.readFile('/save/online-player.json'))"))

    def stop(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.close()
            self.process.wait(timeout=30)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()


def reports(names):
    return [name for name in names if name.startswith("online-report-")]


def calls(log_file, method_path, status=None):
    """The service's log lines of one call (method and path), of one status when given."""
    with open(log_file) as log:
        lines = [line.split() for line in log if method_path in line]
    return [line for line in lines if status is None or line[-1] == str(status)]


def main():
    service_test.SERVICE, service_test.GAME = sys.argv[1], sys.argv[2]
    page_folder, node = sys.argv[3], sys.argv[4]
    if not os.path.exists(os.path.join(page_folder, "index.html")):
        sys.exit(f"no page in {page_folder}: the browser build (tools/web/build.sh) did not run")
    work = tempfile.mkdtemp(prefix="armwrestle-page-client-test-")
    page = Page(page_folder)
    # The service answers CORS only for the page's own origin.
    service_test.ORIGIN = page.origin
    port = client_test.free_port()
    listen = f"127.0.0.1:{port}"
    data = os.path.join(work, "service")
    log_file = data + ".log"
    service = Service(data, None, listen=listen)
    browser = Browser(node)
    address = f"{page.origin}/index.html?seed=5&service={service.base}"
    try:
        # At a phone's 3 device pixels a point, which the page lowers while its frames run long:
        # changes of the screen in the middle of the round, which its replay must follow.
        browser.do(f"open first page {address} 3")
        first = browser.do("win first")["score"]
        print(f"the page won a round scoring {first}")
        browser.do("until first 60 signed in online as")
        me = browser.player("first")
        # The report goes out between frames; its answer comes once the service replayed it.
        status, board = 0, {}
        for _ in range(600):
            status, board, _ = service.call("GET", "/v1/leaderboard?limit=10")
            if board.get("entries"):
                break
            time.sleep(0.1)
        check("the page's won round is on the board at rank 1 under the page's player",
              status == 200 and board["entries"] == [
                  {"rank": 1, "id": me["id"], "name": me["name"], "score": first}],
              (status, board, first))
        for _ in range(600):
            if not reports(browser.saves("first")):
                break
            time.sleep(0.1)
        check("the report left the page's saves", reports(browser.saves("first")) == [],
              browser.saves("first"))

        # Another player, from the window game, with a slower round.
        desktop = os.path.join(work, "desktop")
        out = client_test.play(work, desktop, "desktop", service.base, SLOW_WIN, seed=3,
                               record=False, until=lambda: client_test.signed_in_and_sent(desktop))
        second = [int(line.split()[1]) for line in out.splitlines() if line.startswith("SCORE ")]
        other = client_test.player(desktop)
        status, board, _ = service.call("GET", "/v1/leaderboard?limit=10")
        check("the window game's player is below the page's",
              second and second[0] < first and board["entries"] == [
                  {"rank": 1, "id": me["id"], "name": me["name"], "score": first},
                  {"rank": 2, "id": other["id"], "name": other["name"], "score": second[0]}],
              (second, board))

        # The service goes down; the page plays on (a new visit: the first tab crashes).
        service.stop()
        consoles = browser.do("lines first")["lines"]
        browser.do("crash first")
        browser.do(f"open again page {address}")
        later = browser.do("win again")["score"]
        print(f"the page won a round scoring {later} with the service down")
        browser.do("until again 60 cannot be reached")
        waiting = reports(browser.saves("again"))
        check("offline: the round waits with the page's saves", len(waiting) == 1,
              browser.saves("again"))
        # Kept in IndexedDB: a tab that dies at once leaves it to the next visit.
        consoles += browser.do("lines again")["lines"]
        browser.do("crash again")
        browser.do(f"open last page {address}")
        check("offline: the round outlives a crash of the tab",
              reports(browser.saves("last")) == waiting, browser.saves("last"))
        games_before = len(calls(log_file, "POST /v1/games"))
        players_before = len(calls(log_file, "POST /v1/players"))

        service = Service(data, None, listen=listen)
        browser.do("until last 120 the online service answers again")
        for _ in range(600):
            if not reports(browser.saves("last")):
                break
            time.sleep(0.1)
        check("offline: the round left the page's saves once the service answered",
              reports(browser.saves("last")) == [], browser.saves("last"))
        check("offline: the page is still the same player", browser.player("last") == me)
        games = calls(log_file, "POST /v1/games")[games_before:]
        check("offline: the round arrived once",
              [line[-1] for line in games] == ["200"], games)
        check("offline: no new player was made",
              len(calls(log_file, "POST /v1/players")) == players_before == 2,
              calls(log_file, "POST /v1/players"))
        status, board, _ = service.call("GET", "/v1/leaderboard?limit=10")
        check("offline: the page's best round leads the board",
              status == 200 and board["entries"][0] == {
                  "rank": 1, "id": me["id"], "name": me["name"], "score": max(first, later)},
              board)
        consoles += browser.do("lines last")["lines"]
        check("the token is not on the page's console", me["token"] not in "\n".join(consoles))
    finally:
        browser.stop()
        service.stop()
        page.stop()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        sys.exit(f"{len(failures)} failed: {failures}")


if __name__ == "__main__":
    main()
