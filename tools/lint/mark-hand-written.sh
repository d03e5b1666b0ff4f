#!/usr/bin/env bash
# Marks SVGs drawn by hand, so the generated-assets check knows no generator owns them:
#   tools/lint/mark-hand-written.sh assets/art/score_row.svg ...
set -euo pipefail
for f in "$@"; do
    grep -q -- '<!-- hand-written -->' "$f" && continue
    # After the opening tag: a comment before it would come ahead of any XML declaration.
    python3 - "$f" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
end = text.index(">", text.index("<svg")) + 1
open(path, "w", encoding="utf-8").write(text[:end] + "<!-- hand-written -->" + text[end:])
PY
done
