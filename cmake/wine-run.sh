#!/usr/bin/env bash
# Runs a Windows test executable under Wine (CTest's cross-compiling emulator),
# with the loader that scripts/wine-env.sh chooses for every script.
# Only in a prefix of the build folder (scripts/wine-env.sh): never ~/.wine.
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: WINEPREFIX is not set; run the tests through scripts/test.sh" \
       "or after 'source scripts/wine-env.sh; wine_env_start'" >&2
  exit 1
fi
wine_debug=${WINEDEBUG:--all}
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/wine-env.sh"
export WINEDEBUG=$wine_debug
# The output goes through a file, not CTest's pipe: a program that Wine starts
# on the way (the prefix's desktop, explorer.exe, when none runs) inherits the
# test's descriptors and can outlive it by far, and CTest waits for the pipe
# to close before it counts the test as ended.
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX") || exit 1
"$WINE" "$@" </dev/null >"$out" 2>&1
status=$?
cat "$out"
rm -f "$out"
exit $status
