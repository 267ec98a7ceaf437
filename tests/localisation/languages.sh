#!/usr/bin/env bash
# Every language's letters whatever the system's code page: the real
# skyloom.exe under Wine on a Western system (code page 1252) or, with
# LANGUAGES_SYSTEM=czech, a Central European one (1250). For each language the
# exit question, the sheet's tabs and the Settings page are read back wide and
# compared with the file decoded apart from the program (iconv); a screenshot
# of each and of the tray menu goes to the artifacts. (Wine lets no other
# process read a menu: shell_tests reads the same menu's items in-process.)
source "$(dirname "$0")/../shell/integration/case.sh"

system=${LANGUAGES_SYSTEM:-western}
case $system in
  western) locale=en_US code_page=1252 languages="czech polish russian greek japanese chinese" ;;
  czech) locale=cs_CZ code_page=1250 languages="russian japanese" ;;
  *) echo "LANGUAGES_SYSTEM is western or czech" >&2; exit 2 ;;
esac

# Wine's code page follows the locale it starts in; a real UTF-8 locale, made
# once in the build folder, lets it map every name between Linux and Windows.
locale_dir=${SKYLOOM_BUILD:-$CASE_ROOT/..}/locale
mkdir -p "$CASE_ROOT"
(
  flock 9
  mkdir -p "$locale_dir"
  [ -d "$locale_dir/$locale.UTF-8" ] ||
    localedef -i "$locale" -f UTF-8 "$locale_dir/$locale.UTF-8" >/dev/null 2>&1 || true
) 9>"$CASE_ROOT/locale.lock"
[ -d "$locale_dir/$locale.UTF-8" ] || { echo "cannot make $locale.UTF-8 (package locales)"; exit 1; }
# Wine takes the code page from LC_CTYPE; numbers stay as in C, where the
# waits' clock has a decimal point.
unset LC_ALL
export LOCPATH=$locale_dir
{ export LANG=$locale.UTF-8 LC_CTYPE=$locale.UTF-8 LC_NUMERIC=C; } 2>/dev/null
# ctl reads every window text wide and prints it as UTF-8.
export CTL_TEXT=utf8
# Every mismatch is reported, not only the first; what the next steps need ends the case.
KEEP_GOING=1
fatal() { KEEP_GOING=0 fail "$@"; }

case_start "languages_$system" 1024x768x24
set_app_dir
# Not a first start: the language is the one set here, not the locale's.
reg_set_dword UCA 1
# Windows brings fonts for every script and links them to the interface font;
# here one free font stands for the Chinese, Japanese and Korean ones.
for font in SimSun "MS UI Gothic" Gulim PMingLiU "Microsoft YaHei" "Meiryo UI" "Malgun Gothic"; do
  wine_reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d "WenQuanYi Micro Hei" /f
done
for font in "MS Sans Serif" Tahoma "Microsoft Sans Serif"; do
  wine_reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$font" \
    /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f
done
[ "$(ctl acp)" = "$code_page" ] || fatal "the system's code page is $(ctl acp), not $code_page"
artifacts=$(artifact_dir)
CAPTION=' Skyloom - Astronomical Wallpaper Generator'

# The shipped Czech and Polish files; the others are small fixtures, written
# in their languages' code pages (Japanese with the trail byte 0x5C of 表).
cp "$DATA_DIR/text_czech.ini" "$DATA_DIR/text_polish.ini" "$APP/"
fixture() {  # fixture LANGUAGE CODE_PAGE: KEY=text lines in UTF-8 on stdin
  sed 's/$/\r/' | { printf '[Text]\r\n'; cat; } | iconv -f UTF-8 -t "$2" >"$APP/text_$1.ini" ||
    fatal "cannot write the $1 fixture"
}
fixture russian CP1251 <<'EOF'
T_HELP=Справка
T_SETTINGS=Настройки
T_CHANGEWALLPAPER=Сменить обои
T_EXIT=Выход
T_CONFIRMEXIT=Вы действительно хотите закрыть Skyloom? Обои больше не будут меняться.
T_INTRODUCTION=Введение
T_OTHERPRODUCTS=Другие программы
T_SUNFLARES=Показывать блики солнц
T_SUNS=Солнца
T_STARS=Звёзды
T_EVERYHOUR=Каждый час
EOF
fixture greek CP1253 <<'EOF'
T_HELP=Βοήθεια
T_SETTINGS=Ρυθμίσεις
T_CHANGEWALLPAPER=Αλλαγή ταπετσαρίας
T_EXIT=Έξοδος
T_CONFIRMEXIT=Θέλετε σίγουρα να κλείσετε το Skyloom; Η ταπετσαρία δεν θα αλλάζει πια.
T_INTRODUCTION=Εισαγωγή
T_OTHERPRODUCTS=Άλλα προϊόντα
T_SUNFLARES=Εμφάνιση λάμψεων των ήλιων
T_SUNS=Ήλιοι
T_STARS=Αστέρια
T_EVERYHOUR=Κάθε ώρα
EOF
fixture japanese CP932 <<'EOF'
T_HELP=ヘルプ
T_SETTINGS=設定
T_CHANGEWALLPAPER=壁紙を変更
T_EXIT=終了
T_CONFIRMEXIT=Skyloom を終了しますか？壁紙は変更されなくなります。
T_INTRODUCTION=はじめに
T_OTHERPRODUCTS=その他の製品
T_SUNFLARES=太陽のフレアを表示
T_SUNS=太陽
T_STARS=星
T_EVERYHOUR=1 時間ごと
EOF
# A question with format directives, shown as it stands.
fixture chinese CP936 <<'EOF'
T_HELP=帮助
T_SETTINGS=设置
T_CHANGEWALLPAPER=更换壁纸
T_EXIT=退出
T_CONFIRMEXIT=确定要退出 Skyloom 吗？%s%n%x
T_INTRODUCTION=简介
T_OTHERPRODUCTS=其他产品
T_SUNFLARES=显示太阳耀斑
T_SUNS=太阳
T_STARS=星星
T_EVERYHOUR=每小时
EOF
LC_ALL=C grep -qF -- "$(printf '\x95\\')" "$APP/text_japanese.ini" || fatal "the Japanese fixture lacks the trail byte 0x5C"

declare -A CODE_PAGE_OF=([czech]=CP1250 [polish]=CP1250 [russian]=CP1251 [greek]=CP1253
                         [japanese]=CP932 [chinese]=CP936)
# text LANGUAGE KEY: the file's text, decoded by iconv.
text() {
  iconv -f "${CODE_PAGE_OF[$1]}" -t UTF-8 "$APP/text_$1.ini" |
    awk -F= -v k="$2" '$1 == k { sub(/^[^=]*=/, ""); sub(/\r$/, ""); print; exit }'
}

for language in $languages; do
  note "$language on code page $code_page"
  reg_set_sz CurrentLanguage "$language"
  start_app
  hwnd=$(main_window)
  # The texts must hold letters outside the system's code page to show anything.
  [ -n "$(text "$language" T_EXIT)" ] || fatal "$language: no T_EXIT in the file"

  # On a loaded machine the menu now and then closes by itself right after it
  # was shot, so the Esc finds no menu: then it is opened and shot again.
  closed=
  for try in 1 2 3; do
    ctl post "$hwnd" "$WM_TRAYICON" "$TRAY_ICON_ID" "$WM_RBUTTONDOWN"
    menu=$(ctl waitmenu 5000) || fatal "$language: no tray menu"
    import -window root -display "$DISPLAY" "$artifacts/${system}_${language}_menu.png"
    ctl key "$menu" "$VK_ESCAPE" && closed=1 && break
    note "$language: the menu had closed before the Esc (try $try)"
  done
  [ -n "$closed" ] || fatal "$language: the menu closed by itself three times"
  ctl gone "$menu" 5000 || fatal "$language: the menu did not close"

  ctl post "$hwnd" "$WM_COMMAND" "$ID_EXIT" 0
  ctl wait '#32770' Skyloom 10000 vis >/dev/null || fatal "$language: no exit question"
  sleep 0.5
  import -window root -display "$DISPLAY" "$artifacts/${system}_${language}_exit.png"
  question=$(ctl dismiss Skyloom "$IDNO" 10000) || fatal "$language: the question did not close"
  expect "$question" "Skyloom	$(text "$language" T_CONFIRMEXIT)" "$language: the exit question"

  ctl post "$hwnd" "$WM_COMMAND" "$ID_SETTINGS" 0
  sheet=$(ctl wait '#32770' "$CAPTION" 30000 vis) || fatal "$language: no sheet"
  ctl page "$sheet" 1 >/dev/null || fatal "$language: no Settings page"
  settings=$(ctl curpage "$sheet") || fatal "$language: no current page"
  wait_until 10 ctl item "$settings" "$IDC_SUNFLARES" >/dev/null || fatal "$language: not the Settings page"
  expect "$(ctl tabs "$sheet" | paste -sd'|')" \
    "$(text "$language" T_INTRODUCTION)|$(text "$language" T_SETTINGS)|$(text "$language" T_OTHERPRODUCTS)" \
    "$language: the tabs"
  for pair in "$IDC_SUNFLARES T_SUNFLARES" "$IDC_SUNS_TITLE T_SUNS" "$IDC_STARS_TITLE T_STARS" \
              "$IDC_EVERYHOUR T_EVERYHOUR" "$IDC_INTERVAL_GROUP T_CHANGEWALLPAPER"; do
    read -r id key <<<"$pair"
    expect "$(ctl text "$settings" "$id")" "$(text "$language" "$key")" "$language: $key on the Settings page"
  done
  sleep 0.5
  import -window root -display "$DISPLAY" "$artifacts/${system}_${language}_settings.png"
  ctl post "$sheet" "$PSM_PRESSBUTTON" "$PSBTN_OK" 0
  ctl gone "$sheet" 10000 || fatal "$language: the sheet did not close"

  exit_app "Skyloom	$(text "$language" T_CONFIRMEXIT)"
done
note "a language file named with letters beyond ASCII, in the drop-down and chosen there"
name=$'\xc4\x8de\xc5\xa1tina'  # čeština, in UTF-8
{ printf '[Text]\r\nCODEPAGE=1250\r\n'; tail -n +2 "$DATA_DIR/text_czech.ini"; } >"$APP/text_$name.ini"
CODE_PAGE_OF[$name]=CP1250
reg_set_sz CurrentLanguage english
start_app
hwnd=$(main_window)
ctl post "$hwnd" "$WM_COMMAND" "$ID_SETTINGS" 0
sheet=$(ctl wait '#32770' "$CAPTION" 30000 vis) || fatal "no sheet"
ctl page "$sheet" 0 >/dev/null || fatal "no Introduction page"
intro=$(ctl curpage "$sheet") || fatal "no current page"
wait_until 10 ctl item "$intro" "$IDC_LANGUAGE_BOX" >/dev/null || fatal "not the Introduction page"
list=$(ctl combo "$intro" "$IDC_LANGUAGE_BOX")
position=$(sed 's/^\*//' <<<"$list" | grep -nxF -- "$name" | cut -d: -f1)
[ -n "$position" ] || fatal "$name is not in the drop-down: $(paste -sd'|' <<<"$list")"
box=$(ctl item "$intro" "$IDC_LANGUAGE_BOX")
ctl send "$box" "$CB_SETCURSEL" $((position - 1)) 0 >/dev/null
ctl send "$intro" "$WM_COMMAND" $(((CBN_SELCHANGE << 16) | IDC_LANGUAGE_BOX)) "0x$box" >/dev/null
expect "$(ctl regsz "${KEY#HKCU\\}" CurrentLanguage)" "$name" "CurrentLanguage after choosing $name"
expect "$(ctl tabs "$sheet" | paste -sd'|')" \
  "$(text "$name" T_INTRODUCTION)|$(text "$name" T_SETTINGS)|$(text "$name" T_OTHERPRODUCTS)" \
  "$name: the tabs"
sleep 0.5
import -window root -display "$DISPLAY" "$artifacts/${system}_named_language.png"
ctl post "$sheet" "$PSM_PRESSBUTTON" "$PSBTN_OK" 0
ctl gone "$sheet" 10000 || fatal "the sheet did not close"
exit_app "Skyloom	$(text "$name" T_CONFIRMEXIT)"

finish_checks "languages_$system"
