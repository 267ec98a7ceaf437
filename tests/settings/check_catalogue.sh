#!/usr/bin/env bash
# A first start of the settings catalogue against Wine's real registry, checked
# from outside the process with "reg export": every value with its default and
# type, values changed by hand kept by the next start, and a change surviving
# an abnormal end. Usage: check_catalogue.sh SETTINGS_PROBE_EXE WORK_DIR
# Needs the environment of scripts/wine-env.sh (WINEPREFIX, a running server).
set -euo pipefail
probe=$1
work=$2
source "$(dirname "$0")/../wine/winetest.sh"
mkdir -p "$work"

# Default of every value as "reg export" writes it: numbers and float bit
# patterns as dword, texts as strings.
declare -A defaults=(
  [ShowSunFlare]=dword:00000001
  [DarkPatchesInNebulae]=dword:00000001
  [LowSpecPc]=dword:00000000
  [FactorNumSuns]=dword:3e19999a
  [FactorNumStars]=dword:3eb33333
  [FactorNumNebulae]=dword:3e6147ae
  [TextureTimerEnum]=dword:00000002
  [SunColorEnum]=dword:00000000
  [NebulaColorEnum]=dword:00000002
  [CustomSunColor]=dword:00ffffff
  [CustomNebulaColor]=dword:00660000
  [CurrentConfigureSheet]=dword:00000000
  [VersionMajor]=dword:$(printf %08x "${PRODUCT_VERSION%.*}")
  [VersionMinor]=dword:$(printf %08x "${PRODUCT_VERSION#*.}")
  [UCA]=dword:00000000
  [UCC]=dword:00000000
  [AppDir]='""'
  [InstallerFilename]='""'
  [CurrentLanguage]='"english"'
  [PerMonitor]=dword:00000001
  [LastChangeTime]=dword:00000000
  [HistorySize]=dword:0000001e
  [SceneStyle]=dword:00000000
  [FactorNumGalaxies]=dword:3e99999a
  [SkyAcrossMonitors]=dword:00000000
)
[ ${#defaults[@]} -eq 25 ] || fail "the table must list twenty-five values"

# expected NAME=DATA ...: the whole export, defaults overridden by the arguments.
expected() {
  declare -A values
  local name
  for name in "${!defaults[@]}"; do values[$name]=${defaults[$name]}; done
  local pair
  for pair in "$@"; do values[${pair%%=*}]=${pair#*=}; done
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Quillon\\Skyloom]\n'
  for name in "${!values[@]}"; do printf '"%s"=%s\n' "$name" "${values[$name]}"; done | LC_ALL=C sort
  printf '\n'
}

# The key as the registry holds it now, values in name order.
exported() {
  reg_export "$KEY" "$work/export.txt" || fail "reg export failed"
  head -n 3 "$work/export.txt"
  tail -n +4 "$work/export.txt" | grep -v '^$' | LC_ALL=C sort
  printf '\n'
}

check_key() {
  local step=$1; shift
  if ! diff -u <(expected "$@") <(exported) >"$work/diff.txt"; then
    cat "$work/diff.txt" >&2
    fail "$step: the key differs from what is expected (- expected, + found)"
  fi
  echo "ok: $step"
}

run_probe() {
  local rc=0
  "$WINE" "$probe" "$@" </dev/null >"$work/probe.log" 2>&1 || rc=$?
  echo "$rc"
}

# An empty hive: no key before the first start.
wine_reg delete "$KEY" /f || true
key_missing "$KEY" || fail "the key is still there after deleting it"

rc=$(run_probe)
[ "$rc" = 0 ] || fail "first start ended with $rc: $(cat "$work/probe.log")"
check_key "first start writes every value with its default and type"

# Values changed by hand, one of them to a bad type and the boolean to 2.
cat >"$work/changes.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Quillon\Skyloom]
"TextureTimerEnum"=dword:00000004
"FactorNumSuns"=dword:3f000000
"CustomSunColor"=dword:00123456
"ShowSunFlare"=dword:00000002
"CurrentLanguage"="deutsch"
"AppDir"="C:\\Program Files\\Skyloom"
"UCA"="not a number"
"SceneStyle"=dword:00000002
REG
reg_import "$work/changes.reg" || fail "reg import failed"
rc=$(run_probe)
[ "$rc" = 0 ] || fail "second start ended with $rc: $(cat "$work/probe.log")"
changed=(TextureTimerEnum=dword:00000004 FactorNumSuns=dword:3f000000 CustomSunColor=dword:00123456
         ShowSunFlare=dword:00000002 CurrentLanguage='"deutsch"' 'AppDir="C:\\Program Files\\Skyloom"'
         SceneStyle=dword:00000002)
check_key "a second start keeps changed values and rewrites a bad type with the default" "${changed[@]}"

# A change is in the registry as soon as it is made, whatever ends the process.
rc=$(run_probe increment-then-abort)
[ "$rc" != 0 ] || fail "the probe was meant to abort"
check_key "a change survives an abnormal end" "${changed[@]}" UCA=dword:00000001

wine_reg delete "$KEY" /f || true
