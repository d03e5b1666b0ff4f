#!/usr/bin/env bash
# Every tracked C and C++ source must already be in the repository's clang-format style.
# Only tracked files are read, so build folders and scratch files never count.
set -euo pipefail
cd "$(dirname "$0")/../.."

# .clang-format is written for Debian 12's clang-format 14; other versions format a little differently.
format=clang-format
command -v clang-format-14 >/dev/null && format=clang-format-14

patterns=()
for dir in src tests bench fuzz tools; do
    for ext in cpp h c; do
        patterns+=("$dir/*.$ext")  # for git ls-files, * also matches inside subfolders
    done
done
mapfile -d '' files < <(git ls-files -z -- "${patterns[@]}")

# clang-format prints the offending line and a caret after each error; the error lines alone
# (file:line:col) are enough to find them.
status=0
report=$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 40 -P "$(nproc)" "$format" --dry-run -Werror 2>&1) || status=$?
if [ "$status" -eq 0 ] && [ -z "$report" ]; then
    echo "format: ok (${#files[@]} files)"
    exit 0
fi
errors=$(grep -E ': (error|warning):' <<<"$report" || echo "$report")
echo "$errors" | sed 's/^/format: /'
bad=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: (error|warning):' <<<"$errors" | cut -d: -f1 | sort -u || true)
for f in $bad; do
    echo "format: $f needs: $format -i $f"
done
exit 1
