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
# The program's output goes through files, not CTest's pipes: a Wine process
# it starts and that lives on (explorer.exe /desktop, started on demand by a
# death test's child) inherits them, and CTest would wait for it to end.
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
"$WINE" "$@" </dev/null >"$out" 2>"$err" || status=$?
cat "$out"
cat "$err" >&2
# A program that ends before it writes a word is Wine's failure, not the
# case's: say so, with the status, so a log never shows a bare failure.
if [ $status != 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
  echo "wine-run.sh: $1 ended with status $status before writing anything" >&2
fi
exit $status
