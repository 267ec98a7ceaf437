#!/usr/bin/env bash
# The allocation-failure test of the window tests on two monitors side by side
# (one portrait): memory that runs out at each large allocation of a change
# that makes one scene per monitor abandons that change like a single one.
source "$(dirname "$0")/case.sh"
command -v Xorg >/dev/null && [ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] || {
  echo "SKIP: Xorg with the dummy video driver is missing"
  exit 77
}
[ -f "${WINDOW_TESTS_EXE:-}" ] || fail "no window tests at '${WINDOW_TESTS_EXE:-}'"
case_start allocation_two_monitors "1024x768@600,0 600x800@0,0"
cp "$WINDOW_TESTS_EXE" "$APP/"
note "two monitors, allocation failures through a span change"
(cd "$APP" && "$WINE" "$(basename "$WINDOW_TESTS_EXE")" --gtest_filter='MainWindow.MemoryFailure*' \
   </dev/null >"$CASE_DIR/gtest.log" 2>&1) || { cat "$CASE_DIR/gtest.log"; fail "the allocation-failure test failed"; }
cat "$CASE_DIR/gtest.log"
grep -qx '2 monitors: a picture of 1624 x 800' <<<"$(tr -d '\r' <"$CASE_DIR/gtest.log")" || fail "the change was not one picture of both monitors"
grep -q '\[  PASSED  \] 1 test' "$CASE_DIR/gtest.log" || fail "the test did not run"
