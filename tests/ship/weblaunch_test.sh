#!/usr/bin/env bash
# weblaunch.exe under Wine: which address it asks the shell to open for each
# "InstallerFilename" and command line. The addresses come through Wine's
# browser hook, so this is what a user's browser would be given.
# Usage: weblaunch_test.sh WEBLAUNCH_EXE
set -uo pipefail
exe=$(realpath "$1")
source "$(dirname "$0")/../wine/winetest.sh"
KEEP_GOING=1
# Runs in the shared test prefix (scripts/test.sh starts it); CTest keeps the
# other users of the product's registry key away meanwhile.
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "WINEPREFIX and DISPLAY are not set; run through scripts/test.sh" >&2
  exit 1
fi
work=$(mktemp -d)
export URL_LOG=$work/urls.log
: >"$URL_LOG"

MAKER='https://www.example.com/skyloom/'
RESELLER='https://reseller.example.net/softsell/visitor.cgi?affiliate=%s&action=site&vendor=4711'
expected=()

set_filename() {
  if [ "$1" = "<no key>" ]; then
    wine_reg delete "$KEY" /f
  elif [ "${1#binary:}" != "$1" ]; then
    # The same bytes as REG_BINARY: no terminator in the registry.
    local hex
    hex=$(printf '%s' "${1#binary:}" | od -An -v -tx1 | tr -d ' \n')
    wine_reg add "$KEY" /v InstallerFilename /t REG_BINARY /d "$hex" /f || fail "reg add binary"
  else
    wine_reg add "$KEY" /v InstallerFilename /d "$1" /f || fail "reg add $1"
  fi
}

# log_has N: the log has N lines or more.
log_has() {
  [ "$(wc -l <"$URL_LOG")" -ge "$1" ]
}

# run NAME FILENAME ARGS EXPECTED_URL|-   ("-": nothing may be opened)
run() {
  local name=$1 filename=$2 args=$3 want=$4
  set_filename "$filename"
  # shellcheck disable=SC2086
  "$WINE" "$exe" $args </dev/null >/dev/null 2>&1
  local rc=$?
  [ $rc -eq 0 ] || fail "$name: exit code $rc"
  if [ "$want" != "-" ]; then
    expected+=("$want")
    wait_until 10 log_has ${#expected[@]} || fail "$name: nothing was opened (wanted $want)"
    local got
    got=$(sed -n "${#expected[@]}p" "$URL_LOG")
    [ "$got" = "$want" ] || fail "$name: opened '$got', wanted '$want'"
  fi
}

reseller() { printf "$RESELLER" "$1"; }
long_name() {  # long_name LENGTH SUFFIX: a file name of exactly LENGTH characters
  local pad=$(( $1 - ${#2} ))
  printf '%s%s' "$(head -c "$pad" /dev/zero | tr '\0' 'x')" "$2"
}

run "no key"              "<no key>"          "-homepage"          "$MAKER"
run "setup_1234.exe"      "setup_1234.exe"    "-homepage"          "$(reseller 1234)"
run "setup_0.exe"         "setup_0.exe"       "-homepage"          "$(reseller 0)"
run "no digits"           "setup.exe"         "-homepage"          "$MAKER"
run "empty value"         ""                  "-homepage"          "$MAKER"
run "switch among others" "setup_77.exe"      "/x -homepage /y"    "$(reseller 77)"
run "capitals"            "setup_1234.exe"    "-HOMEPAGE"          -
run "no switch"           "setup_1234.exe"    ""                   -
run "other switch"        "setup_1234.exe"    "-home"              -
run "largest number"      "setup_2147483647.exe" "-homepage"       "$(reseller 2147483647)"
run "beyond 32 bits"      "setup_2147483648.exe" "-homepage"       "$MAKER"
run "150-digit run"       "setup_$(printf '1%.0s' $(seq 150)).exe" "-homepage" "$MAKER"
# 999 characters and the terminator fill the 1000-byte buffer exactly.
run "999 characters"      "$(long_name 999 _5678.exe)"  "-homepage" "$(reseller 5678)"
run "1000 characters"     "$(long_name 1000 _5678.exe)" "-homepage" "$MAKER"
run "1500 characters"     "$(long_name 1500 _5678.exe)" "-homepage" "$MAKER"
# The value's type is not examined; bytes without a terminator get one.
run "binary, unterminated" "binary:setup_42.exe" "-homepage"        "$(reseller 42)"
run "binary, 1000 bytes"   "binary:$(long_name 1000 _5678.exe)" "-homepage" "$MAKER"

# Late arrivals: nothing more may come in after the last expected address.
sleep 1
lines=$(wc -l <"$URL_LOG")
[ "$lines" -eq ${#expected[@]} ] || { fail "$lines addresses opened, wanted ${#expected[@]}:"; cat "$URL_LOG"; }

wine_reg delete "$KEY" /f
rm -rf "$work"
finish_checks weblaunch
