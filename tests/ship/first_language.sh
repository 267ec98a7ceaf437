#!/usr/bin/env bash
# The first start under each shipped language's regional format picks that
# language's file, with every shipped language file installed; Croatian picks
# serbian, whose Windows language number it shares. One prefix, a start per row.
source "$(dirname "$0")/../shell/integration/case.sh"
case_start first_language

cp "$DATA_DIR"/text_*.ini "$APP/"

# locale  language file the first start must choose
while read -r locale language; do
  note "$locale: $language"
  wine_reg delete "$KEY" /f >/dev/null 2>&1 || true
  set_app_dir
  APP_ENV=(LC_ALL="$locale")
  start_app
  main_window >/dev/null
  expect_value CurrentLanguage "REG_SZ $language"
  [ -f "$APP/text_$language.ini" ] || fail "no text_$language.ini shipped"
  exit_app
done <<'CASES'
ru_RU.UTF-8 russian
uk_UA.UTF-8 ukrainian
el_GR.UTF-8 greek
tr_TR.UTF-8 turkish
hu_HU.UTF-8 hungarian
ro_RO.UTF-8 romanian
sk_SK.UTF-8 slovak
sl_SI.UTF-8 slovenian
ja_JP.UTF-8 japanese
ko_KR.UTF-8 korean
zh_CN.UTF-8 chinese
sr_RS.UTF-8@latin serbian
hr_HR.UTF-8 serbian
de_DE.UTF-8 german
CASES
