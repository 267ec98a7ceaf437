#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it,
# and names each such file.
set -euo pipefail
root=$1
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
  echo "no C++ files found under $root" >&2
  exit 1
fi
# One clang-format run for the whole tree; its warnings start with the file name.
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "$report" | grep -oE '^[^:]+\.(cpp|h):' | sort -u | sed 's/:$//; s/^/not formatted: /'
  echo "(run clang-format -i on those files)"
  exit 1
fi
