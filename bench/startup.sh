#!/bin/sh
# Start-up of the game to its first frame against a bare SDL window (bare_window), both run as
# whole processes in turn, RUNS times each; prints the median of each and the ratios. "first" is
# a start with no rasters kept, "second" one with those the previous start kept. (One start
# before the measured ones fills the other caches in the folder, such as the GL driver's.) The
# script only quits: a script's start-up frame is drawn before its first command, and a second
# frame would wait for the rest of the scene's pictures, which play makes in the background.
#
#   bench/startup.sh BUILD_DIR [WIDTHxHEIGHT] [--software]     (needs a display: xvfb-run -a ...)
set -eu
build=${1:?usage: startup.sh BUILD_DIR [WIDTHxHEIGHT] [--software]}
size=${2:-540x960}
software=${3:-}
runs=${RUNS:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'quit\n' > "$work/first-frame.txt"
XDG_CACHE_HOME="$work/cache" "$build/armwrestle" --screen "$size" $software \
    --script "$work/first-frame.txt" > /dev/null 2>&1
now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
bare=""
first=""
second=""
i=0
while [ "$i" -lt "$runs" ]; do
    t0=$(now)
    "$build/bench/bare_window" "${size%x*}" "${size#*x}" $software
    t1=$(now)
    rm -rf "$work/cache/TavernArmWrestling"
    XDG_CACHE_HOME="$work/cache" "$build/armwrestle" --screen "$size" $software \
        --script "$work/first-frame.txt" > /dev/null 2>&1
    t2=$(now)
    XDG_CACHE_HOME="$work/cache" "$build/armwrestle" --screen "$size" $software \
        --script "$work/first-frame.txt" > /dev/null 2>&1
    t3=$(now)
    bare="$bare $(( (t1 - t0) / 1000 ))"
    first="$first $(( (t2 - t1) / 1000 ))"
    second="$second $(( (t3 - t2) / 1000 ))"
    i=$((i + 1))
done
b=$(echo "$bare" | tr ' ' '\n' | grep . | median)
f=$(echo "$first" | tr ' ' '\n' | grep . | median)
s=$(echo "$second" | tr ' ' '\n' | grep . | median)
awk -v b="$b" -v f="$f" -v s="$s" -v size="$size" -v sw="${software:-hardware}" 'BEGIN {
    printf "%s %s: bare window %.1f ms, first start %.1f ms (%.2fx), second start %.1f ms (%.2fx)\n",
        size, sw, b / 1000, f / 1000, f / b, s / 1000, s / b }'
