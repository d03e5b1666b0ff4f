#!/usr/bin/env bash
# Packs the game's sounds for the page as IMA ADPCM WAV, a quarter of the 16-bit PCM's size
# (the music alone is 2.6 MB as PCM): SDL decodes it back to 16-bit when the mixer loads a clip,
# and the exact length travels in each file's fact chunk.
#
#   tools/web/pack-audio.sh SOURCE_FOLDER OUT_FOLDER
set -euo pipefail
source_folder="$1"
out_folder="$2"
mkdir -p "$out_folder"
rm -f "$out_folder"/*.wav
for clip in "$source_folder"/*.wav; do
    sox "$clip" -e ima-adpcm "$out_folder/$(basename "$clip")"
done
