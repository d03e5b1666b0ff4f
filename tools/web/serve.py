#!/usr/bin/env python3
"""Serves the browser build (build/web) on this machine only, for playing and trying it.

    tools/web/serve.py [FOLDER] [PORT]        (make play-web; PORT defaults to 8080)

Any static web host serves the folder as well: copy its files there as they are."""
import functools
import http.server
import os
import sys


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../build/web")
    port = int(sys.argv[2]) if len(sys.argv) > 2 else int(os.environ.get("PORT", "8080"))
    if not os.path.isfile(os.path.join(folder, "armwrestle.wasm")):
        print(f"serve: no browser build in {folder}; run make web first", file=sys.stderr)
        return 1
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm"}

    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Tavern Arm Wrestling: open http://127.0.0.1:{port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
