# Sourced by the test scripts: a Wine prefix inside the build folder, an Xvfb
# display and a persistent, warmed-up wineserver. Call wine_env_start, then
# wine_env_stop when done (also installed as an EXIT trap).

wine_env_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WINE_ENV_DIR=${WINE_ENV_DIR:-${SKYLOOM_BUILD:-$wine_env_root/build}/wine}
WINE_TEMPLATE=$WINE_ENV_DIR/template
export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="winemenubuilder.exe=d"

# Creates the template prefix once; copies of it are cheap.
wine_env_template() {
  [ -f "$WINE_TEMPLATE/user.reg" ] && return 0
  rm -rf "$WINE_TEMPLATE"
  mkdir -p "$WINE_ENV_DIR"
  local url_hook=$wine_env_root/tests/wine/log-url.sh
  (
    export WINEPREFIX=$WINE_TEMPLATE
    unset DISPLAY
    wineboot -i >/dev/null 2>&1 </dev/null
    wineserver -w
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$url_hook" /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d "$url_hook" /f >/dev/null 2>&1
    wineserver -w
  )
}

# wine_env_start [PREFIX_DIR] [SCREEN]  e.g. wine_env_start "$dir/prefix" 1920x1080x24
wine_env_start() {
  local prefix
  prefix=$(realpath -m "${1:-$WINE_ENV_DIR/prefix}")
  local screen=${2:-1920x1080x24}
  wine_env_template
  rm -rf "$prefix"
  cp -a "$WINE_TEMPLATE" "$prefix"
  export WINEPREFIX=$prefix
  # From here on everything started is stopped again, on any way out.
  trap wine_env_stop EXIT
  # Xvfb picks a free display itself and reports it: no race with other
  # helpers or worktrees starting theirs at the same moment.
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  WINE_ENV_XVFB_PID=$!
  local tries=0
  until [ -s "$display_file" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$WINE_ENV_XVFB_PID" 2>/dev/null; then
      rm -f "$display_file"
      echo "Xvfb did not start" >&2
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot </dev/null >/dev/null 2>&1
}

wine_env_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  if [ -n "${WINE_ENV_XVFB_PID:-}" ]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    WINE_ENV_XVFB_PID=
  fi
}
