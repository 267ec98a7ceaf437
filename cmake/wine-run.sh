#!/bin/sh
# Runs a Windows test executable under Wine (CTest's cross-compiling emulator).
# Only in a prefix of the build folder (scripts/wine-env.sh): never ~/.wine.
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: WINEPREFIX is not set; run the tests through scripts/test.sh" \
       "or after 'source scripts/wine-env.sh; wine_env_start'" >&2
  exit 1
fi
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"
