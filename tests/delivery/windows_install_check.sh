#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer and portable archive, under Wine, in a Wine prefix
# of this check's own: the installer runs silently without administrator
# rights, puts the program with everything it loads into the user's
# programs folder, adds the Start-menu entry, the .kelvandor file type and
# the uninstaller; the installed program starts, offscreen, and ends by
# itself; an install over it keeps the lang.ini there; the uninstaller
# takes all of it away again. The portable archive, unpacked anywhere,
# starts the same way.
#
#   windows_install_check.sh <wine-run.sh> <build> <setup.exe> <archive.zip> <version>
set -Eeuo pipefail

wine_run=${1:?wine-run.sh}
build=${2:?build folder}
setup=${3:?installer}
archive=${4:?portable archive}
version=${5:?version}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# A command that fails under `set -e` ends the check: say which.
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" exited with status $?"' ERR

prefix=$build/wine-install-check
work=$(mktemp -d)
cleanup() {
  "$wine_run" "$prefix" --stop || true
  rm -rf "$work"
}
trap cleanup EXIT

[ -f "$setup" ] || { echo "FAIL: no installer at $setup"; exit 1; }
[ -f "$archive" ] || { echo "FAIL: no archive at $archive"; exit 1; }

rm -rf "$prefix"
"$wine_run" "$prefix" --boot
run() { "$wine_run" "$prefix" -- "$@"; }
# Registry values as Wine's reg.exe prints them: "<name> REG_SZ <value>".
reg_value() { run reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }

user_dir=$(echo "$prefix"/drive_c/users/*/AppData)
[ -d "$user_dir" ] || { echo "FAIL: the prefix has no user folder"; exit 1; }
installed=$user_dir/Local/Programs/Kelvandor
shortcut="$user_dir/Roaming/Microsoft/Windows/Start Menu/Programs/Kelvandor.lnk"

starts() {
  local out status=0
  out=$(run "$1/kelvandor.exe" --version 2>&1 | tr -d '\r') || status=$?
  [ $status -eq 0 ] || fail "$2: kelvandor.exe --version ended with status $status: $out"
  case "$out" in
    *"$version"*) ;;
    *) fail "$2: kelvandor.exe --version did not print $version: $out" ;;
  esac
}
has_all_files() {
  local f
  for f in kelvandor.exe kelvandor-print.dll mess.txt lang.ini LICENSE.txt \
           Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll \
           libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
           platforms/qwindows.dll styles/qwindowsvistastyle.dll \
           fonts/LiberationSans-Regular.ttf fonts/LiberationSansNarrow-Regular.ttf \
           translations/qtbase_fr.qm translations/qtbase_de.qm; do
    [ -f "$1/$f" ] || fail "$2: $f is missing"
  done
}

# --- a first install, silent, as the user ---
status=0
run "$setup" /S || status=$?
[ $status -eq 0 ] || fail "the installer ended with status $status"
has_all_files "$installed" "the install"
[ -f "$installed/uninstall.exe" ] || fail "the install has no uninstaller"
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
[ "$(reg_value 'HKCU\Software\Classes\.kelvandor')" = "Kelvandor.Character" ] \
  || fail ".kelvandor is not the program's file type"
command=$(reg_value 'HKCU\Software\Classes\Kelvandor.Character\shell\open\command')
case "$command" in
  *'\Programs\Kelvandor\kelvandor.exe" "%1"') ;;
  *) fail "a character file does not open in the installed program: '$command'" ;;
esac
run reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvandor' \
  >/dev/null 2>&1 || fail "the uninstaller is not registered"
starts "$installed" "the install"

# --- an install over it keeps the language chosen there ---
printf '3\r\n' > "$installed/lang.ini"
rm "$installed/mess.txt"
status=0
run "$setup" /S || status=$?
[ $status -eq 0 ] || fail "the second install ended with status $status"
[ "$(cat "$installed/lang.ini")" = $'3\r' ] || fail "the second install replaced lang.ini"
[ -f "$installed/mess.txt" ] || fail "the second install did not put the program's files back"

# --- the uninstaller takes it all away, leaving what is not its own ---
touch "$installed/a file of the user's"
status=0
# _?= runs the uninstaller in place, so that Wine returns when it is done.
run "$installed/uninstall.exe" /S "_?=$(run winepath -w "$installed" 2>/dev/null | tr -d '\r')" \
  || status=$?
[ $status -eq 0 ] || fail "the uninstaller ended with status $status"
rm -f "$installed/uninstall.exe"
left=$(cd "$installed" && find . -mindepth 1 ! -name "a file of the user's" | sort)
[ -z "$left" ] || fail "the uninstaller left: $left"
[ -f "$installed/a file of the user's" ] || fail "the uninstaller removed a file it had not put there"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
run reg query 'HKCU\Software\Classes\Kelvandor.Character' >/dev/null 2>&1 \
  && fail "the uninstaller left the file type"
run reg query 'HKCU\Software\Classes\.kelvandor' >/dev/null 2>&1 \
  && fail "the uninstaller left the .kelvandor suffix"
run reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvandor' \
  >/dev/null 2>&1 && fail "the uninstaller left its entry"

# --- the portable archive, unpacked somewhere else ---
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$archive")
top=$work/unpacked/kelvandor-$version
[ "$(ls "$work/unpacked")" = "kelvandor-$version" ] \
  || fail "the archive's top folder is not kelvandor-$version: $(ls "$work/unpacked")"
has_all_files "$top" "the archive"
starts "$top" "the archive"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
# Wine writes the prefix's registry as its server ends: end it first.
"$wine_run" "$prefix" --stop
rm -rf "$prefix"
echo "The installer, the installed program, the uninstaller and the archive passed."
