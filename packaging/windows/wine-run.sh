#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program of the build under Wine, headless, in the build's
# own Wine prefix: CTest's emulator for the Windows build, and the tool of
# the installer check.
#
#   wine-run.sh PREFIX DLLPATH... -- PROGRAM.exe ARGS...
#   wine-run.sh PREFIX --boot     make the prefix (once, before the tests)
#   wine-run.sh PREFIX --stop     end every Wine process of the prefix
#
# Wine hands the Linux environment to the program but drops every QT_*
# variable, while it passes WINEQT_X on as QT_X: each QT_X the caller set is
# handed on that way, and the platform is offscreen unless the caller chose
# another. No display is used.
set -euo pipefail

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX=$1; shift
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono and no Gecko: nothing here needs them, and Wine would ask for them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# The prefix's server, started here apart from any test and kept for a
# while after its last program: a server that a program of a test starts
# inherits that test's output, and CTest would wait for it to close until the
# server ends, long after the test itself. One already running keeps going.
keep_server() {
  "$wineserver" -p120 </dev/null >/dev/null 2>&1 || true
}

case "${1:-}" in
  --boot)
    mkdir -p "$WINEPREFIX"
    keep_server
    exec "$wine" wineboot --init </dev/null >/dev/null 2>&1
    ;;
  --stop)
    [ -d "$WINEPREFIX" ] || exit 0
    "$wineserver" --kill 2>/dev/null || true
    exec "$wineserver" --wait 2>/dev/null
    ;;
esac

dll_path=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  dll_path+=("Z:$(echo "$1" | tr / '\\')"); shift
done
[ "${1:-}" = "--" ] && shift
[ $# -ge 1 ] || { echo "usage: $0 PREFIX DLLPATH... -- PROGRAM ARGS..." >&2; exit 2; }
WINEPATH=$(IFS=';'; echo "${dll_path[*]}")
export WINEPATH

for name in $(compgen -e); do
  case "$name" in
    QT_*) export "WINE$name=${!name}"; unset "$name" ;;
  esac
done
export WINEQT_QPA_PLATFORM=${WINEQT_QPA_PLATFORM:-offscreen}
# Without a console, the toolkit (and Qt Test's log) would write to the
# debugger's output, which no one reads here: to stderr and stdout instead.
export WINEQT_FORCE_STDERR_LOGGING=${WINEQT_FORCE_STDERR_LOGGING:-1}

keep_server
exec "$wine" "$@" </dev/null
