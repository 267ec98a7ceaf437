#!/bin/sh
# Runs a Windows test executable under Wine (CTest's cross-compiling emulator).
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"
