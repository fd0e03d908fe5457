#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built program as a user or a package would get it and checks
# that the result is complete, starts from where it lies, and prints from
# there: the print module beside the program is what the print item loads,
# and the only part of it that links the toolkit's print support.
#
#   install_check.sh staged  <build> <cmake>   DESTDIR install into a prefix
#   install_check.sh package <build> <cpack>   relocatable .tar.gz, unpacked
#                                              somewhere else
#
# The program has no command line and no switch to stop it, so it is started
# for real under a private X server of its own (tests/support/private_display.sh) and watched from outside: its splash
# title is catalogue text 1 followed by " v 0.2", and reads "Kelvandor v 0.2"
# only when the program found mess.txt and lang.ini beside its own executable
# (without them the title is the fallback "Mess N°1 v 0.2"). It is then
# stopped; it must still be running at that moment, and must not have mapped
# the print support. Its configuration folder (XDG_CONFIG_HOME) is an empty
# one of the test's own. With xdotool, the installed program prints the sheet
# through the platform's print dialog into a PDF file (with no print server
# to reach, so that no job can go to a real printer), and the program alone,
# without its module, says in a box that it cannot print.
set -Eeuo pipefail

mode=${1:?mode}
build=${2:?build folder}
tool=${3:?cmake or cpack}

app_id=org.kelvandor.Kelvandor
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
  # A check that fails because the X server went away says so, once.
  if [ -n "${private_display_pid:-}" ] && ! private_display_alive && [ -z "${display_lost:-}" ]; then
    display_lost=1
    echo "FAIL: the X server of $DISPLAY has ended:"
    cat "$private_display_log"
  fi
}

# shellcheck source=../support/private_display.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/private_display.sh"
# shellcheck source=../support/program_window.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/program_window.sh"

work=$(mktemp -d)
prog_pid=
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null || true
  private_display_stop
  wait 2>/dev/null || true
  # A check may have made folders read-only.
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A command that fails under `set -e` ends the check: say which, so that no
# failure is ever silent.
trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" exited with status $?"' ERR

# Width and height of a PNG, from its IHDR chunk.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
  echo "${w}x${h}"
}

# Checks an installed tree under `root` (the prefix as it lies on disk). The
# Debian package, in the system layout, has a check of its own
# (package_check.sh).
check_tree() {
  local root=$1
  local dir=$root/libexec/kelvandor
  for f in "$dir/kelvandor" "$dir/kelvandor-print.so" "$dir/mess.txt" \
           "$root/share/applications/$app_id.desktop" \
           "$root/share/metainfo/$app_id.metainfo.xml" \
           "$root/share/mime/packages/$app_id.xml" \
           "$root/share/icons/hicolor/scalable/apps/$app_id.svg"; do
    [ -f "$f" ] || fail "missing ${f#"$root"/}"
  done
  [ -x "$dir/kelvandor" ] || fail "the program is not executable"
  # Nothing else: no test, tool or build file finds its way into an install.
  local expected actual
  expected=$(printf '%s\n' bin/kelvandor libexec/kelvandor/kelvandor \
    libexec/kelvandor/kelvandor-print.so libexec/kelvandor/lang.ini libexec/kelvandor/mess.txt \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    "share/mime/packages/$app_id.xml" "share/icons/hicolor/scalable/apps/$app_id.svg" \
    $(for size in 16 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
      done) \
    | sort)
  actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
  [ "$actual" = "$expected" ] \
    || fail "the tree holds other files than expected:$(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]')"
  if [ -f "$dir/lang.ini" ] && [ ! -L "$dir/lang.ini" ]; then
    # lang.ini must be writable by its owner, or no choice could ever be saved.
    [ "$(stat -c %a "$dir/lang.ini")" = 644 ] \
      || fail "lang.ini has mode $(stat -c %a "$dir/lang.ini"), not 644"
  else
    fail "lang.ini is not a plain file"
  fi
  cmp -s "$dir/mess.txt" "$source/resources/mess.txt" || fail "mess.txt differs from the source"
  check_print_module "$dir"
  for size in 16 32 48 64 128 256; do
    local png=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    if [ -f "$png" ]; then
      [ "$(png_size "$png")" = "${size}x${size}" ] \
        || fail "icon in ${size}x${size} is $(png_size "$png")"
    else
      fail "missing ${size}x${size} icon"
    fi
  done
  # The launcher is a relative link, so that the tree works wherever it lies.
  local link=$root/bin/kelvandor
  if [ -L "$link" ]; then
    case $(readlink "$link") in
      /*) fail "bin/kelvandor points to an absolute path: $(readlink "$link")" ;;
    esac
    [ "$(readlink -f "$link")" = "$(readlink -f "$dir/kelvandor")" ] \
      || fail "bin/kelvandor does not lead to the program"
  else
    fail "bin/kelvandor is not a symbolic link"
  fi
  local out
  out=$(desktop-file-validate "$root/share/applications/$app_id.desktop" 2>&1) \
    || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli: $out"
  if grep -qE '^[EWI]:' <<<"$out"; then fail "appstreamcli: $out"; fi
  # The character file's type, as the desktop's database reads it.
  local mime=$work/mime-check
  rm -rf "$mime" && mkdir -p "$mime" && cp -r "$root/share/mime" "$mime/"
  out=$(update-mime-database -V "$mime/mime" 2>&1) || fail "update-mime-database: $out"
  if grep -qi 'warning\|error' <<<"$out"; then fail "update-mime-database: $out"; fi
  grep -q '^[0-9]*:application/x-kelvandor-character:\*\.kelvandor$' "$mime/mime/globs2" \
    || fail "no glob *.kelvandor for application/x-kelvandor-character"
  grep -q 'application/x-kelvandor-character' "$mime/mime/magic" \
    || fail "no magic for application/x-kelvandor-character"
  grep -q '^MimeType=application/x-kelvandor-character;$' \
    "$root/share/applications/$app_id.desktop" || fail "the desktop entry names no MIME type"
}

# The libraries an ELF file names as needed.
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }

# The toolkit's print support is the print module's alone: the program does
# not link it, so that the loader does not map it at every start; the module
# does, read and mapped, never run.
check_print_module() {
  local dir=$1
  local module=$dir/kelvandor-print.so
  [ -f "$module" ] || return 0
  case $(file -b "$module") in
    *"shared object"*) ;;
    *) fail "kelvandor-print.so is no shared object: $(file -b "$module")" ;;
  esac
  [ "$(stat -c %a "$module")" = 644 ] \
    || fail "kelvandor-print.so has mode $(stat -c %a "$module"), not 644"
  local program_needs module_needs
  program_needs=$(needed "$dir/kelvandor")
  module_needs=$(needed "$module")
  grep -q '^libQt6Widgets\.so' <<<"$program_needs" \
    || fail "readelf finds no libraries the program needs: $program_needs"
  if grep -q '^libQt6PrintSupport' <<<"$program_needs"; then
    fail "the program links the print support:" $program_needs
  fi
  grep -q '^libQt6PrintSupport\.so' <<<"$module_needs" \
    || fail "the print module does not link the print support:" $module_needs
  grep -qx 'libc\.so\.6' <<<"$module_needs" \
    || fail "the print module does not name the C library:" $module_needs
}

start_display() {
  private_display_start "$work"
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  export XDG_CONFIG_HOME=$work/config
  mkdir -p "$XDG_CONFIG_HOME"
  unset QT_QPA_PLATFORM
  # In a sanitized build: the X keyboard library's own start-up reads a
  # keymap name with strndup past its end, which the strict string checks
  # report; it is not this program's code, and everything else stays on.
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
  fi
}

# Starts `command` (run through the PATH when it has no slash), waits for a
# top-level window titled `title`, checks that the program still runs, and
# stops it.
expect_title() {
  local command=$1 title=$2 what=$3
  "$command" >"$work/program.log" 2>&1 &
  prog_pid=$!
  local seen=
  for _ in $(seq 300); do
    if [[ $(xwininfo -root -tree 2>/dev/null) == *"\"$title\""* ]]; then
      seen=1
      break
    fi
    kill -0 "$prog_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$seen" ]; then
    fail "$what: no window titled \"$title\""
    xwininfo -root -tree 2>/dev/null | grep '"' || true
  fi
  # A moment longer: the start-up ends after the first windows map.
  sleep 0.5
  if kill -0 "$prog_pid" 2>/dev/null; then
    if grep -q libQt6PrintSupport "/proc/$prog_pid/maps"; then
      fail "$what: the print support is mapped at start-up"
    fi
    kill "$prog_pid"
    wait "$prog_pid" 2>/dev/null || true
  else
    local rc=0
    wait "$prog_pid" || rc=$?
    fail "$what: the program ended by itself (exit status $rc)"
    cat "$work/program.log"
  fi
  prog_pid=
}

# Text `n` of the shipped catalogue in language 1, 2 or 3, as UTF-8.
# awk reads to the end rather than leaving at the text: a reader that leaves
# early ends the writers before it with SIGPIPE, which pipefail turns into a
# failure of the whole check, now and then.
catalogue_text() {
  iconv -f WINDOWS-1252 -t UTF-8 "$source/resources/mess.txt" | tr -d '\r' \
    | awk -v n="$1" -v langue="$2" \
        '!done && found && ++k == langue { print; done = 1 } !found && $0 == n { found = 1 }'
}

# Whether the running program has mapped the file `path`.
maps_file() { grep -qF " $1" "/proc/$prog_pid/maps"; }

# Stops the program, which must still run.
stop_program() {
  local what=$1 log=$2
  if kill -0 "$prog_pid" 2>/dev/null; then
    kill "$prog_pid"
    wait "$prog_pid" 2>/dev/null || true
  else
    fail "$what: the program ended by itself"
    cat "$log"
  fi
  prog_pid=
}

# Ctrl+P in the installed program, as a player would: the print module
# beside the program is loaded (the print support with it), the platform's
# print dialog comes up, and Enter prints. With no print server to reach,
# its only printer is the PDF file it offers in the home folder, under the
# name from the catalogue in the language in effect (text 113), which
# then holds the sheet.
check_printing() {
  if ! command -v xdotool >/dev/null; then
    echo "xdotool is not installed: nothing is printed from the installed program"
    return
  fi
  local what="printing from the installed program"
  local home=$work/print-home
  local langue printed
  langue=$(head -c1 "$root/libexec/kelvandor/lang.ini")
  printed=$home/$(catalogue_text 113 "$langue")
  mkdir -p "$home"
  (cd "$home" && HOME=$home CUPS_SERVER=$work/no-print-server exec "$root/bin/kelvandor") \
    >"$work/print.log" 2>&1 &
  prog_pid=$!
  if past_splash "Kelvandor v 0\.2" "$what"; then
    xdotool key ctrl+p
    print_dialog_up() { [ "$(focus_name)" = Imprimer ] || [ "$(focus_name)" = Print ]; }
    if ! wait_for 10 print_dialog_up; then
      fail "$what: no print dialog came up (the focus is on \"$(focus_name)\")"
    else
      maps_file "$(readlink -f "$root/libexec/kelvandor/kelvandor-print.so")" \
        || fail "$what: the print module beside the program is not the one loaded"
      grep -q libQt6PrintSupport "/proc/$prog_pid/maps" \
        || fail "$what: the print dialog is up without the print support"
      xdotool key Return
      wait_for 10 test -s "$printed" || fail "$what: no PDF printed in the home folder as $printed"
    fi
  fi
  stop_program "$what" "$work/print.log"
  if [ -s "$printed" ] && command -v pdftotext >/dev/null; then
    local text
    text=$(pdftotext -raw -enc UTF-8 "$printed" -) || fail "$what: pdftotext failed"
    [ "$(head -n1 <<<"$text")" = Kelvandor ] || fail "$what: the page does not start with the title"
    # The captions of the language in effect: the culture frame, the first
    # and the last attribute, the points label.
    local n caption
    for n in 3 41 49 8; do
      caption=$(catalogue_text "$n" "$langue")
      [ -n "$caption" ] && grep -qF "$caption" <<<"$text" \
        || fail "$what: the page lacks text $n of language $langue (\"$caption\")"
    done
  fi
}

# The program alone in a folder, without its print module: Ctrl+P shows one
# box (its text is catalogue text 60 with the reason), loads nothing, and the
# program goes on.
check_print_failure() {
  command -v xdotool >/dev/null || return 0
  local what="printing without the print module"
  "$work/bare/kelvandor" >"$work/bare.log" 2>&1 &
  prog_pid=$!
  if past_splash "Mess N°1 v 0\.2" "$what"; then
    xdotool key ctrl+p
    # A warning box has no title: its title bar is given a lone blank.
    box_up() { [ "$(focus_name)" = " " ] && [ "$(visible_windows)" -ge 2 ]; }
    if ! wait_for 10 box_up; then
      fail "$what: no box came up (the focus is on \"$(focus_name)\", $(visible_windows) windows)"
    else
      if grep -q libQt6PrintSupport "/proc/$prog_pid/maps"; then
        fail "$what: the print support was loaded all the same"
      fi
      xdotool key Return
      wait_for 5 creat_has_focus || fail "$what: the main window did not take the focus back"
    fi
  fi
  stop_program "$what" "$work/bare.log"
}

source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")

case $mode in
  staged)
    stage=$work/stage
    DESTDIR=$stage "$tool" --install "$build" --prefix /usr >/dev/null
    root=$stage/usr
    check_tree "$root"
    # A second install keeps the player's language choice.
    printf '2\r\n' >"$root/libexec/kelvandor/lang.ini"
    DESTDIR=$stage "$tool" --install "$build" --prefix /usr >/dev/null
    [ "$(od -An -c "$root/libexec/kelvandor/lang.ini" | tr -d ' ')" = '2\r\n' ] \
      || fail "a second install replaced lang.ini"
    launcher() { PATH=$root/bin:$PATH exec kelvandor; }
    ;;
  package)
    if ! "$tool" -G TGZ --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1; then
      cat "$work/cpack.log"
      echo "FAIL: cpack could not make the archive"
      exit 1
    fi
    archives=("$work"/pkg/kelvandor-*.tar.gz)
    [ -f "${archives[0]}" ] || { echo "FAIL: cpack made no archive"; exit 1; }
    mkdir -p "$work/some/other/place"
    tar -xzf "${archives[0]}" -C "$work/some/other/place"
    tops=("$work"/some/other/place/*)
    [ ${#tops[@]} -eq 1 ] || fail "the archive has ${#tops[@]} top folders"
    root=${tops[0]}
    check_tree "$root"
    # Moved again after unpacking: nothing may remember the first place.
    mv "$root" "$work/moved"
    root=$work/moved
    launcher() { exec "$root/bin/kelvandor"; }
    ;;
  *) echo "unknown mode $mode" >&2; exit 2 ;;
esac

start_display
expect_title launcher "Kelvandor v 0.2" "installed program"
check_printing
# The same executable without its files beside it shows the fallback title:
# the check above can tell the two apart.
mkdir "$work/bare"
cp "$root/libexec/kelvandor/kelvandor" "$work/bare/"
bare() { exec "$work/bare/kelvandor"; }
expect_title bare "Mess N°1 v 0.2" "program without its files"
check_print_failure

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install check ($mode): all passed"
