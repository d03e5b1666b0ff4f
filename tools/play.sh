#!/usr/bin/env bash
# Starts the game in a window; without a display, says how to get one.
set -euo pipefail
cd "$(dirname "$0")/.."
# ARMWRESTLE_GAME picks another build of the game (a developer's own build folder).
game=${ARMWRESTLE_GAME:-build/release/armwrestle}
if [ ! -x "$game" ]; then
    echo "The window front end is not built yet; running the headless driver on the demo script." >&2
    exec build/release/armwrestle-run tests/driver/scripts/demo.txt
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found. Run it under a virtual display: xvfb-run -s '-screen 0 1080x1920x24' make play" >&2
    exit 1
fi
exec "$game" "$@"
