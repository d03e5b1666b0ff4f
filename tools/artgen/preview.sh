#!/bin/sh
# Renders every picture with the game's rasterizer into /tmp/art-preview and
# makes contact sheets there. Needs build-art/svgtool (see README.md).
set -e
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
TOOL=${SVGTOOL:-$ROOT/build-art/svgtool}
OUT=${1:-/tmp/art-preview}
mkdir -p "$OUT"
for f in "$ROOT"/assets/art/*.svg; do
  n=$(basename "$f" .svg)
  "$TOOL" png "$f" "$OUT/$n.png" || echo "FAILED $n"
done
