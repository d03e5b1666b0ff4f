#!/usr/bin/env bash
# Builds the game for the browser into build/web (index.html, the service worker, the manifest
# and icons, the game's script, code and data under hashed names):
# installs what is missing, builds the libraries once (tools/web/build-deps.sh), then the game.
#
#   tools/web/build.sh          (make web)
#   tools/web/build.sh --tests  (make test: also the engine's and the game's tests, for node)
#   ARMWRESTLE_WEB_GAMES_SERVICE=https://games.example.com tools/web/build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh --web
tools/web/build-deps.sh
source tools/web/env.sh
web_toolchain_env
# Through the link, so a rebuilt set of libraries (a new key) is picked up by the next build.
if [ ! -f build/web-build/CMakeCache.txt ]; then
    emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DARMWRESTLE_TESTS=OFF -DARMWRESTLE_BENCH=OFF -DARMWRESTLE_WEB_DEPS="$PWD/build/web-deps" \
        -DARMWRESTLE_WEB_OUT="$PWD/build/web" >/dev/null
fi
# A page that reports to an online games service unless its address says otherwise: kept for the
# later builds, empty for none.
if [ -n "${ARMWRESTLE_WEB_GAMES_SERVICE+set}" ]; then
    cmake build/web-build -DARMWRESTLE_WEB_GAMES_SERVICE="$ARMWRESTLE_WEB_GAMES_SERVICE" >/dev/null
fi
targets=(all)
if [ "${1:-}" = "--tests" ]; then
    targets+=(armwrestle_node_tests)
fi
cmake --build build/web-build -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
