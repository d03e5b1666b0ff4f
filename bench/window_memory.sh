#!/bin/sh
# The window game's peak memory through a played round: the keen player's Hard round 1 and
# Endless round 1 (keen_round --script) played in the real window as a player plays them
# (--as-played), against a bare SDL window of the same size and renderer (bare_window), whose peak
# is what SDL, the display's driver and the libraries take before the game holds anything. One
# start before the measured ones fills the raster store, as any earlier game would have. The
# peak is the process's largest resident memory, as the system counts it for a finished child.
#
#   bench/window_memory.sh BUILD_DIR [WIDTHxHEIGHT] [--software]   (needs a display: xvfb-run -a ...)
set -eu
build=${1:?usage: window_memory.sh BUILD_DIR [WIDTHxHEIGHT] [--software]}
size=${2:-1080x1920}
software=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
XDG_CACHE_HOME="$work/cache"
export XDG_CACHE_HOME
# Runs the command; prints its peak resident memory in kilobytes (its rusage's maxrss).
peak() {
    python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
}
bare=$(peak "$build/bench/bare_window" "${size%x*}" "${size#*x}" $software)
for round in Hard1 Endless1; do
    "$build/bench/keen_round" "$round" "$size" --script > "$work/keen.txt" 2> /dev/null
    rm -rf "$work/data"
    "$build/armwrestle" --data "$work/data" $software --script "$work/keen.txt" --as-played \
        > /dev/null 2>&1
    rm -rf "$work/data"
    game=$(peak "$build/armwrestle" --data "$work/data" $software --script "$work/keen.txt" \
        --as-played)
    awk -v r="$round" -v s="$size" -v sw="${software:-(hardware)}" -v g="$game" -v b="$bare" \
        'BEGIN { printf "%s at %s %s: peak %.1f MB, bare window %.1f MB, the game'"'"'s own %.1f MB\n",
                 r, s, sw, g / 1024, b / 1024, (g - b) / 1024 }'
done
