#!/usr/bin/env python3
"""Serves the browser build (build/web) on this machine only, for playing and trying it.

    tools/web/serve.py [FOLDER] [PORT]        (make play-web; PORT defaults to 8080)

Any static web host serves the folder as well: copy its files there as they are, with the
headers this one sends (README.md, Deploying and installing)."""
import functools
import http.server
import os
import re
import sys

# The files whose names carry their hash never change; the others are asked again at each start
# (the browser revalidates them with If-Modified-Since, which the handler answers with a 304).
HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../build/web")
    port = int(sys.argv[2]) if len(sys.argv) > 2 else int(os.environ.get("PORT", "8080"))
    if not os.path.isfile(os.path.join(folder, "sw.js")):
        print(f"serve: no browser build in {folder}; run make web first", file=sys.stderr)
        return 1
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm",
                          ".webmanifest": "application/manifest+json"}

        def end_headers(self):
            path = self.path.split("?", 1)[0]
            kept = HASHED.search(path)
            self.send_header("Cache-Control",
                             "public, max-age=31536000, immutable" if kept else "no-cache")
            super().end_headers()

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
