#!/usr/bin/env bash
# Plays the sample recorded game: the real window under a virtual display, a player's mouse
# driven by xdotool (apt-get install xdotool xvfb), recorded with --record. Writes
# tests/driver/scripts/recorded_game.txt and, after checking that the driver replays it to the
# window's own transcript, recorded_game.transcript (with a dump of where the game was left).
# Run it again when the game changes so much that the old recording no longer plays the same
# game (a button moved, a rule changed); when only what the transcript prints changed (a field
# more in the dump), replaying it is enough:
#   build/release/armwrestle-run tests/driver/scripts/recorded_game.txt \
#       >tests/driver/scripts/recorded_game.transcript
set -euo pipefail
cd "$(dirname "$0")/.."
game=$PWD/build/release/armwrestle
run=$PWD/build/release/armwrestle-run
out=$PWD/tests/driver/scripts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s '-screen 0 1080x1920x24' "$0" "$@"
fi

# A player who has beaten Easy's first opponent once: no first-visit letter, no tutorial page.
mkdir -p "$work/data"
printf 'armwrestle-prefs 1\nUnlockedMode=1\nCurrentMode=1\nDefeatLevel=1\nHighScore=5000\n' \
    >"$work/data/prefs.txt"
cd "$work"
SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$game" --record recording.txt --data data \
    --screen 540x960 >window.txt 2>window-errors.txt &
pid=$!
window=$(xdotool search --sync --pid "$pid" | head -1)
at() { xdotool mousemove --window "$window" "$1" "$2"; }
sleep 4
at 270 825 && xdotool click 1                 # start the round
sleep 2.5
at 270 480
xdotool click --repeat 16 --delay 250 1       # four taps a second: holding on
xdotool click --repeat 16 --delay 120 1       # eight: winning ground
xdotool key Escape                            # the back key pauses
sleep 1
at 270 420 && xdotool click 1                 # Continue
at 262 470
xdotool click --repeat 20 --delay 150 1
at 495 108 && xdotool click 1                 # the pause button
sleep 1
at 270 530 && xdotool click 1                 # Quit, to the lobby
sleep 2
xdotool key Escape                            # once in the lobby: a second would quit
sleep 1.5
kill -TERM "$pid"                             # the window closed
wait "$pid"

"$run" recording.txt >replay.txt
grep -v '^LOG INFO Window:' window.txt >window-game.txt
if ! cmp -s window-game.txt replay.txt; then
    echo "the replay differs from the game in the window:" >&2
    diff window-game.txt replay.txt >&2 || true
    exit 1
fi
# The state the game was left in, for the test to hold the replay to (the taps, the score, the
# store); not played, so the window's transcript has no such line.
printf '# Not played: the state the game was left in.\ndump\n' >>recording.txt
"$run" recording.txt >replay.txt
cp recording.txt "$out/recorded_game.txt"
cp replay.txt "$out/recorded_game.transcript"
echo "recorded $(grep -c '^frame' recording.txt) frame lines; $(wc -l <replay.txt) transcript lines"
