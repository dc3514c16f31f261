#!/usr/bin/env bash
# The installed program folder runs on what it carries. In a mount namespace of its own, the
# machine's Qt (libraries, plugins, translations) and its fonts are hidden; the installed program
# must still resolve every library, start headless, paint its login, load Qt's Italian texts, the
# folder's fonts, the CUPS print plugin and the password-strength library, all from its own folder.
# Usage: tst_CartellaPortatile.sh BUILD_DIR WORK_DIR
set -euo pipefail
build="$1"
folder="$2"
rm -rf "$folder"
cmake --install "$build" --prefix "$folder" >/dev/null
trap 'rm -rf "$folder"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

hide_machine_qt() {
  local lib=/usr/lib/x86_64-linux-gnu
  for f in "$lib"/libQt6* "$lib"/libzxcvbn*; do mount --bind /dev/null "$f"; done
  for d in "$lib/qt6" /usr/share/qt6 /usr/share/fonts; do [ -d "$d" ] && mount -t tmpfs none "$d"; done
}
export -f hide_machine_qt

# -r: as an ordinary user too, where the kernel allows user namespaces.
out="$(unshare -rm bash -c '
  set -e
  hide_machine_qt
  echo "== ldd"
  ldd "$1/chiavaro"
  echo "== run"
  QT_QPA_PLATFORM=offscreen QT_DEBUG_PLUGINS=1 "$1/chiavaro" --diagnosi 2>&1
' hide "$folder" 2>&1)" || fail "the installed program did not run with the machine's Qt hidden: $out"

links="$(find "$folder" -type l)"
[ -z "$links" ] || fail "links in the folder, which a USB stick's file system cannot hold: $links"

libraries="$(sed -n '/^== ldd/,/^== run/p' <<<"$out")"
grep -q 'not found' <<<"$libraries" && fail "unresolved libraries: $(grep 'not found' <<<"$libraries")"
qt_libraries="$(grep 'libQt6' <<<"$libraries")" || fail "no Qt library in: $libraries"
grep -v "=> $folder/lib/" <<<"$qt_libraries" && fail "Qt libraries from outside the folder"

report="$(sed -n '/^== run/,$p' <<<"$out")"
expect() {
  grep -qF -- "$1" <<<"$report" || fail "missing \"$1\" in: $report"
}
expect "schermata: Chiavaro - Autenticazione"
expect "piattaforma: offscreen"
expect "traduzione: $folder/translations/qtbase_it.qm"
expect "caratteri della cartella: DejaVu Sans, DejaVu Sans Mono, Liberation Mono, Liberation Sans"
expect "\"$folder/plugins/platforms/libqoffscreen.so\" loaded library"
expect "\"$folder/plugins/printsupport/libcupsprintersupport.so\" loaded library"
expect "stima della robustezza: disponibile (\"prova\": debole)"
expect "copie della memoria su disco: escluse"
# Plugins are named by their path; the strength library by its name (the machine's copy is hidden,
# so the estimate above came from the folder's).
loaded="$(grep 'loaded library' <<<"$report" | grep -v unloaded | grep -v '"zxcvbn"')"
grep -v "\"$folder/plugins/" <<<"$loaded" && fail "plugins loaded from outside the folder"
echo "PASS: $(grep -c . <<<"$loaded") plugins and every library from $folder"
