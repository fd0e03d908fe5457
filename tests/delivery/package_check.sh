#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a distribution would take it: built from debian/
# with dpkg-buildpackage in two clean copies of the source, in two different
# folders, which must give byte-identical packages; then its files, its
# control fields, its hardening, lintian's verdict, and the installed program
# itself.
#
#   package_check.sh <source folder> <jobs>
#
# The installed program is run from the unpacked package laid over the
# machine's own /usr and /etc (overlay mounts in a mount namespace of its
# own, so nothing of the machine changes; this needs root). There it must
# find its files at the paths fixed in it, started from another folder, and a
# language choice made by root must go to root's own file and leave
# /etc/kelvandor/lang.ini as it was; its first print loads the print module
# from /usr/lib/kelvandor.
set -euo pipefail

source=${1:?source folder}
jobs=${2:-4}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

. "$(dirname "${BASH_SOURCE[0]}")/../support/private_display.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../support/program_window.sh"

work=$(mktemp -d)
prog_pid=
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null || true
  private_display_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=kelvandor_${version}_${arch}.deb
dbgsym=kelvandor-dbgsym_${version}_${arch}.deb

# A clean copy of the source, without build folders or version control, as
# a fresh clone has it; built with the tests left out (they run in CI) and
# nothing else set by hand: the time stamps come from the changelog.
build_in() {
  local copy=$1/kelvandor
  mkdir -p "$copy"
  tar -C "$source" --exclude='./build*' --exclude=./.git --exclude='./obj-*' -cf - . \
    | tar -C "$copy" -xf -
  (cd "$copy" && env -u SOURCE_DATE_EPOCH DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
     dpkg-buildpackage -us -uc -b) >"$1/build.log" 2>&1
}
# Two copies at once, in folders of different names and depths.
build_in "$work/one" & one=$!
mkdir -p "$work/two/deeper"
build_in "$work/two/deeper" & two=$!
built=1
wait $one || { built=; fail "dpkg-buildpackage failed:"; tail -n 30 "$work/one/build.log"; }
wait $two || { built=; fail "dpkg-buildpackage failed in the second copy:"; tail -n 30 "$work/two/deeper/build.log"; }
[ -n "$built" ] || exit 1

pkg=$work/one/$deb
for f in "$deb" "$dbgsym"; do
  [ -f "$work/one/$f" ] || fail "no $f was built"
  cmp -s "$work/one/$f" "$work/two/deeper/$f" || fail "two builds of $f differ"
done

# The hardening flags of dpkg-buildflags on every compilation and link.
log=$work/one/build.log
compiles=$(grep -E '^\[[0-9]+/[0-9]+\] /usr/bin/c\+\+ .* -c ' "$log" || true)
[ -n "$compiles" ] || fail "no compiler command in the build log"
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -O2; do
  if grep -vqF -- " $flag " <<<"$compiles"; then
    fail "a compilation lacks $flag"
  fi
done
links=$(grep -E '^\[[0-9]+/[0-9]+\] .*/usr/bin/c\+\+ .* -o (installed/kelvandor|bin/kelvandor-print\.so) ' "$log" || true)
[ "$(wc -l <<<"$links")" -eq 2 ] || fail "the build log does not show both links: $links"
if grep -vqF -- '-Wl,-z,relro -Wl,-z,now' <<<"$links"; then
  fail "a link lacks relro and BIND_NOW"
fi

# The files, where Debian puts them.
top=$work/root
dpkg-deb -x "$pkg" "$top"
app_id=org.kelvandor.Kelvandor
expected=$(printf '%s\n' etc/kelvandor/lang.ini usr/bin/kelvandor \
  usr/lib/kelvandor/kelvandor-print.so usr/share/kelvandor/mess.txt \
  "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
  "usr/share/mime/packages/$app_id.xml" "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
  $(for size in 16 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"; done) \
  usr/share/man/man1/kelvandor.1.gz usr/share/doc/kelvandor/copyright \
  usr/share/doc/kelvandor/changelog.Debian.gz usr/share/lintian/overrides/kelvandor | sort)
actual=$(cd "$top" && find . ! -type d | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] \
  || fail "the package holds other files than expected:$(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]')"
cmp -s "$top/usr/share/kelvandor/mess.txt" "$source/resources/mess.txt" || fail "mess.txt differs from the source"
cmp -s "$top/etc/kelvandor/lang.ini" "$source/resources/lang.ini" || fail "lang.ini differs from the source"
[ "$(dpkg-deb -I "$pkg" conffiles)" = /etc/kelvandor/lang.ini ] \
  || fail "conffiles: $(dpkg-deb -I "$pkg" conffiles 2>&1)"
others=$(dpkg-deb -c "$pkg" | awk '$2 != "root/root"')
[ -z "$others" ] || fail "files not owned by root: $others"
while read -r mode path; do
  case $path in
    */) want=drwxr-xr-x ;;
    ./usr/bin/kelvandor) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
done < <(dpkg-deb -c "$pkg" | awk '{print $1, $6}')

# Control fields.
field() { dpkg-deb -f "$pkg" "$1"; }
[ "$(field Package)" = kelvandor ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Homepage)" = https://kelvandor.example/ ] || fail "Homepage: $(field Homepage)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for p in fonts-liberation libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
  grep -qx "$p" <<<"$depends" || fail "Depends lacks $p: $(field Depends)"
done
[ "$(field Recommends)" = qt6-translations-l10n ] || fail "Recommends: $(field Recommends)"
[ "$(dpkg-deb -f "$work/one/$dbgsym" Package)" = kelvandor-dbgsym ] || fail "no debug symbols package"

# Hardening as the loader and readelf see it: BIND_NOW, a position-independent
# program, the stack protector; the print support is the module's alone.
# (Read into variables first: grep -q would stop reading early.) The
# checked variants of _FORTIFY_SOURCE appear only where a call's buffer size
# is known and not provably enough, which no call of this code is; that
# every compilation had the flag is checked above.
program=$top/usr/bin/kelvandor module=$top/usr/lib/kelvandor/kelvandor-print.so
for elf in "$program" "$module"; do
  name=${elf#"$top"}
  dynamic=$(readelf -d "$elf") segments=$(readelf -lW "$elf") symbols=$(readelf --dyn-syms -W "$elf")
  grep -q '(FLAGS) *BIND_NOW' <<<"$dynamic" || fail "$name is not linked with BIND_NOW"
  grep -q GNU_RELRO <<<"$segments" || fail "$name has no RELRO segment"
  grep -q ' __stack_chk_fail@' <<<"$symbols" || fail "$name has no stack protector"
  case $(file -b "$elf") in *", stripped"*) ;; *) fail "$name is not stripped" ;; esac
done
dynamic=$(readelf -d "$program")
grep -q 'Flags:.*PIE' <<<"$dynamic" || fail "the program is not position-independent"
if grep -q 'libQt6PrintSupport' <<<"$dynamic"; then fail "the program links the print support"; fi
dynamic=$(readelf -d "$module")
grep -q 'libQt6PrintSupport' <<<"$dynamic" || fail "the print module does not link the print support"

# The metadata: one licence each, and the same addresses everywhere.
metainfo=$top/usr/share/metainfo/$app_id.metainfo.xml
grep -q 'SPDX-License-Identifier: CC0-1.0' "$metainfo" || fail "the metainfo names another licence"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || fail "metadata_license is not CC0-1.0"
awk '/^Files:.*metainfo\.xml/ { f = 1 } f && /^License: CC0-1.0$/ { ok = 1 } /^$/ { f = 0 } END { exit !ok }' \
  "$top/usr/share/doc/kelvandor/copyright" || fail "the copyright file has no CC0-1.0 stanza for the metainfo"
grep -q '<url type="homepage">https://kelvandor.example/</url>' "$metainfo" || fail "the metainfo names no homepage"
grep -q '<url type="bugtracker">https://kelvandor.example/' "$metainfo" || fail "the metainfo names no bug tracker"
[ "$(field Bugs)" = "$(sed -n 's|.*<url type="bugtracker">\(.*\)</url>.*|\1|p' "$metainfo")" ] \
  || fail "the package's Bugs field ($(field Bugs)) is not the metainfo's bug tracker"

# lintian, pedantic, with every tag shown: nothing but what the package's
# overrides explain.
lint_rc=0
lint=$(lintian --pedantic -I -E --fail-on error,warning,info,pedantic "$work/one/kelvandor_${version}_${arch}.changes" 2>&1) \
  || lint_rc=$?
grep -v '^running with root privileges' <<<"$lint" || true
[ $lint_rc -eq 0 ] || fail "lintian reports tags that no override explains"

# The installed program, laid over the machine's own folders.
if [ "$(id -u)" -ne 0 ] || ! command -v xdotool >/dev/null || ! command -v unshare >/dev/null; then
  echo "not root, or no xdotool or unshare: the installed program is not started"
else
  private_display_start "$work"
  unset QT_QPA_PLATFORM
  mkdir -p "$work/etc-upper" "$work/etc-work" "$work/usr-work" "$work/home" "$work/elsewhere"
  cp -a "$top/etc/." "$work/etc-upper/"
  conf=$work/etc-upper/kelvandor/lang.ini
  before=$(sha256sum <"$conf")
  # In its own mount namespace, with its own home and no XDG_CONFIG_HOME:
  # root's own file is ~/.config/kelvandor/lang.ini.
  (cd "$work/elsewhere" && HOME=$work/home XDG_RUNTIME_DIR=$work/runtime \
     CUPS_SERVER=$work/no-print-server \
     env -u XDG_CONFIG_HOME unshare -m --propagation private sh -c '
       mount -t overlay overlay -o "lowerdir=$1/usr:/usr" /usr &&
       mount -t overlay overlay -o "lowerdir=/etc,upperdir=$2,workdir=$3" /etc &&
       exec /usr/bin/kelvandor' sh "$top" "$work/etc-upper" "$work/etc-work") \
    >"$work/program.log" 2>&1 &
  prog_pid=$!
  mkdir -m 700 -p "$work/runtime"
  what="the installed program"
  if ! wait_for 30 splash_shown; then
    fail "$what: no splash titled \"Kelvandor v 0.2\": it did not find its files"
    cat "$work/program.log"
  elif past_splash 'Kelvandor v 0\.2' "$what"; then
    # Alt, Right past "Fiche" and "Édition", Down opens "Langue", Down to
    # English.
    xdotool key alt; sleep 0.3; xdotool key Right; sleep 0.2; xdotool key Right; sleep 0.2
    xdotool key Down; sleep 0.5
    xdotool key Down Return
    own=$work/home/.config/kelvandor/lang.ini
    wait_for 5 test -f "$own" || fail "$what: root's choice made no file of root's own"
    [ -f "$own" ] && { [ "$(od -An -c "$own" | tr -d ' ')" = '2\r\n' ] \
      || fail "$what: root's own file holds $(od -An -c "$own")"; }
    # Ctrl+P: the print module comes from its fixed path, with the print
    # support; with no print server to reach, nothing is printed.
    pid=$(xdotool getwindowfocus getwindowpid 2>/dev/null || true)
    [ -n "$pid" ] && [ -r "/proc/$pid/maps" ] || pid=$prog_pid
    if grep -q libQt6PrintSupport "/proc/$pid/maps"; then
      fail "$what: the print support is mapped before the first print"
    fi
    xdotool key ctrl+p
    dialog() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = Print ]; }
    if ! wait_for 10 dialog; then
      fail "$what: no print dialog came up"
    else
      grep -q ' /usr/lib/kelvandor/kelvandor-print\.so$' "/proc/$pid/maps" \
        || fail "$what: the print module was not loaded from /usr/lib/kelvandor"
      xdotool key Escape
    fi
  fi
  kill "$prog_pid" 2>/dev/null || true
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=
  [ "$(sha256sum <"$conf")" = "$before" ] || fail "$what: root's choice rewrote /etc/kelvandor/lang.ini"
  [ "$(cd "$work/etc-upper" && find . ! -type d)" = ./kelvandor/lang.ini ] \
    || fail "$what: /etc was changed: $(cd "$work/etc-upper" && find . ! -type d)"
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package check: all passed"
