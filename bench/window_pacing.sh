#!/bin/sh
# How evenly the window's frames come through a played round: the keen player's Hard round 1
# (keen_round --script) played in the real window as a player plays it (--as-played: pictures
# warmed in the background, a stand-in while a size is made; paced by vsync or by sleeping), with
# every frame's time written out (--frame-times). One start before the measured ones fills the
# raster store, as any earlier game would have. For each of RUNS runs it prints, over the round's
# frames: the median and the slowest 1 % of the frame intervals (present to present) and of the
# frames' own work (no waiting), each slowest over its median, and the pictures made inside
# frames after the round's first second.
#
#   bench/window_pacing.sh BUILD_DIR [WIDTHxHEIGHT] [--software]   (needs a display: xvfb-run -a ...)
set -eu
build=${1:?usage: window_pacing.sh BUILD_DIR [WIDTHxHEIGHT] [--software]}
size=${2:-1080x1920}
software=${3:-}
runs=${RUNS:-3}
renderer=hardware
[ -n "$software" ] && renderer=software
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
XDG_CACHE_HOME="$work/cache"
export XDG_CACHE_HOME
"$build/bench/keen_round" Hard1 "$size" --script > "$work/keen.txt" 2> /dev/null
# The round's frames: those of the recording, after the duel is reached.
round=$(awk '/^until Playing/ { on = 1; next }
             on && /^frame / { n += (NF > 2 ? $3 : 1) }
             END { print n }' "$work/keen.txt")
play() {
    rm -rf "$work/data"
    "$build/armwrestle" --data "$work/data" $software --script "$work/keen.txt" --as-played \
        --frame-times "$work/times.txt" > /dev/null 2>&1
}
# Prints the median, the slowest 1 % and their ratio of column $1 of the round's frames.
spread() {
    tail -n "$round" "$work/times.txt" | awk -v c="$1" '{ print $c }' | sort -g |
        awk '{ v[n++] = $1 }
             END { p = int(n * 99 / 100); if (p > n - 1) p = n - 1; m = v[int(n / 2)];
                   printf "median %.2f ms, p99 %.2f ms, p99/median %.2f", m, v[p], v[p] / m }'
}
play
i=0
while [ $i -lt "$runs" ]; do
    play
    late=$(tail -n "$round" "$work/times.txt" | awk 'NR > 60 { n += $3 } END { print n + 0 }')
    echo "run $((i + 1)) at $size on the $renderer renderer: $round frames;" \
        "interval $(spread 1); work $(spread 2); made in frames after the first second $late"
    i=$((i + 1))
done
