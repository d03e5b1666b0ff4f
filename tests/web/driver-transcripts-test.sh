#!/usr/bin/env bash
# The headless driver built with the browser's compiler and C++ library (its own number
# formatting and coroutine types) must print the desktop's transcripts byte for byte: every
# script of tests/driver/scripts, with the default options and with others.
#
#   tests/web/driver-transcripts-test.sh NATIVE_RUN WEB_RUN_JS
set -uo pipefail
native="$1"
web="$2"
here="$(cd "$(dirname "$0")/../.." && pwd)"
if [ ! -f "$web" ]; then
    echo "driver transcripts: $web is missing; the browser build (make web) did not run or failed" >&2
    exit 1
fi
export ARMWRESTLE_SOURCE="$here"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
runs=0
for script in "$here"/tests/driver/scripts/*.txt; do
    for options in "" "--seed 3 --frame 0.025 --language Thai --input mouse"; do
        # shellcheck disable=SC2086
        "$native" $options "$script" >"$work/native" 2>&1
        native_status=$?
        # By its path, as here: a recording's header (its options and store) is read from the file.
        # shellcheck disable=SC2086
        node --no-experimental-fetch "$web" $options "$script" >"$work/web" 2>&1
        web_status=$?
        runs=$((runs + 1))
        if [ "$native_status" != "$web_status" ] || ! cmp -s "$work/native" "$work/web"; then
            echo "FAIL: $(basename "$script") ${options:-(default options)}: exit $native_status" \
                "here, $web_status in the browser build" >&2
            diff "$work/native" "$work/web" | head -n 20 >&2
            status=1
        elif [ ! -s "$work/native" ]; then
            echo "FAIL: $(basename "$script") printed nothing" >&2
            status=1
        fi
    done
done
echo "driver transcripts: $runs runs compared"
exit $status
