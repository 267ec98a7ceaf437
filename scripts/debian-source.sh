# shellcheck shell=bash
# debian_source CODENAME: "URI SIGNED_BY" of each enabled apt source of Debian's
# release CODENAME itself on this machine, first the deb822 files, then the
# one-line ones (SIGNED_BY may be empty). Used to take the machine's own mirror.
# SOURCE_FILE, when set, is a file of ours that is skipped.
debian_source() {
  local f codename=$1
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "${SOURCE_FILE:-}" ] || continue
    awk -v suite="$codename" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && enabled != "no" && uri != "")
          { print uri " " signed; found = 1; exit }
        types = suites = uri = signed = enabled = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^#/ || /^[ \t]/ { next }
      { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "") }
      key == "types" { types = $0 }
      key == "suites" { suites = $0 }
      key == "uris" { split($0, u, " "); uri = u[1] }
      key == "signed-by" { signed = $0 }
      key == "enabled" { enabled = tolower($0) }
      END { if (!found) flush() }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    # deb [option=value ...] URI SUITE COMPONENTS...
    awk -v suite="$codename" '
      $1 != "deb" { next }
      {
        i = 2; signed = ""
        if ($2 ~ /^\[/) {
          for (; i <= NF; i++) {
            option = $i; sub(/^\[/, "", option); sub(/\]$/, "", option)
            if (option ~ /^signed-by=/) { signed = substr(option, 11) }
            if ($i ~ /\]$/) { i++; break }
          }
        }
        if ($(i + 1) == suite) { print $i " " signed; exit }
      }' "$f"
  done
}

