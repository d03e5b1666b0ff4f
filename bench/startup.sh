#!/bin/sh
# Start-up of the game to its first frame against a bare SDL window (bare_window), both run as
# whole processes in turn, RUNS times each; prints the median of each and the ratios, timed to the
# first frame shown (libfirst_present, loaded into each, notes when it is presented) and, after
# the slash, to the end of the process. "first" is a start with no rasters kept, "second" one
# with those the previous start kept. (One start before the measured ones fills the other caches
# in the folder, such as the GL driver's.) The script only quits: a script's start-up frame is
# drawn before its first command, and a second frame would wait for the rest of the scene's
# pictures, which play makes in the background.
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
XDG_CACHE_HOME="$work/cache"
export XDG_CACHE_HOME
"$build/armwrestle" --screen "$size" $software --script "$work/first-frame.txt" > /dev/null 2>&1
now() { date +%s%N; }
# Runs the command (after its kind: bare, first or second); adds the microseconds to its first
# frame and to its end to the kind's two lists.
timed() {
    kind=$1
    shift
    rm -f "$work/presented"
    t0=$(now)
    LD_PRELOAD="$build/bench/libfirst_present.so" FIRST_PRESENT_FILE="$work/presented" \
        "$@" > /dev/null 2>&1
    t1=$(now)
    echo $(( ($(cat "$work/presented") - t0) / 1000 )) >> "$work/$kind-shown"
    echo $(( (t1 - t0) / 1000 )) >> "$work/$kind-ended"
}
game() {
    timed "$1" "$build/armwrestle" --screen "$size" $software --script "$work/first-frame.txt"
}
i=0
while [ "$i" -lt "$runs" ]; do
    timed bare "$build/bench/bare_window" "${size%x*}" "${size#*x}" $software
    rm -rf "$work/cache/TavernArmWrestling"
    game first
    game second
    i=$((i + 1))
done
median() { sort -n "$work/$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
awk -v bs="$(median bare-shown)" -v fs="$(median first-shown)" -v ss="$(median second-shown)" \
    -v be="$(median bare-ended)" -v fe="$(median first-ended)" -v se="$(median second-ended)" \
    -v size="$size" -v sw="${software:-hardware}" 'BEGIN {
    printf "%s %s, to the first frame / to the end: bare window %.1f / %.1f ms, " \
        "first start %.1f / %.1f ms (%.2fx / %.2fx), second start %.1f / %.1f ms (%.2fx / %.2fx)\n",
        size, sw, bs / 1000, be / 1000, fs / 1000, fe / 1000, fs / bs, fe / be,
        ss / 1000, se / 1000, ss / bs, se / be }'
