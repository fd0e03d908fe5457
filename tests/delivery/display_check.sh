#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The private X server of the install checks (tests/support/private_display.sh)
# stays theirs while other X servers start and stop beside it, as on a
# machine shared with other builds: the program, started again and again
# while xdotool polls for its window, as the checks do, must connect every
# time. Beside it, servers that take whatever number Xvfb hands out come and
# go, and one asks for the private server's own number, which must be
# refused without taking it over.
#
#   display_check.sh <program> [rounds]
set -euo pipefail

program=${1:?program}
rounds=${2:-200}

. "$(dirname "${BASH_SOURCE[0]}")/../support/private_display.sh"

work=$(mktemp -d)
churn_pids=()
prog_pid=
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null || true
  # The loops beside end at their next turn, each churn loop stopping its
  # own server first: killing a loop would leave that server running.
  rm -f "$work/running"
  for pid in "${churn_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  private_display_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

private_display_start "$work"
: >"$work/running"
unset QT_QPA_PLATFORM
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Other X servers, each living a few tenths of a second, until stopped.
churn() {
  while [ -e "$work/running" ]; do
    Xvfb -displayfd 3 -nolisten tcp 3>/dev/null >/dev/null 2>&1 &
    local pid=$!
    sleep "0.$((RANDOM % 4 + 1))"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
churn &
churn_pids+=($!)
churn &
churn_pids+=($!)
# Clients that come and go on the private server all the time, as the
# checks' own polls do: each one that leaves last is the moment a server
# that resets drops whoever is connecting.
poll() {
  while [ -e "$work/running" ]; do xwininfo -root >/dev/null 2>&1 || true; done
}
for _ in 1 2 3 4; do
  poll &
  churn_pids+=($!)
done

# A server asking for the private server's number: refused.
if timeout 10 Xvfb "$DISPLAY" -nolisten tcp >"$work/same-number.log" 2>&1; then
  echo "FAIL: a second server ran on $DISPLAY"
  exit 1
fi

# The program's copy alone in a folder: it shows its splash with the
# fallback title, which is all this check looks at.
cp "$program" "$work/kelvandor"
failures=0
for round in $(seq "$rounds"); do
  "$work/kelvandor" >"$work/program.log" 2>&1 &
  prog_pid=$!
  shown=
  # A start that fails to connect ends the program at once; a slow start on
  # a loaded machine is given half a minute.
  for _ in $(seq 600); do
    if xdotool search --onlyvisible --pid "$prog_pid" >/dev/null 2>&1; then
      shown=1
      break
    fi
    kill -0 "$prog_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$shown" ]; then
    failures=$((failures + 1))
    echo "FAIL: start $round of $rounds showed no window on $DISPLAY:"
    cat "$work/program.log"
  fi
  kill "$prog_pid" 2>/dev/null || true
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=
  if ! private_display_alive; then
    echo "FAIL: the private X server ended after start $round:"
    cat "$private_display_log"
    exit 1
  fi
done

if [ $failures -ne 0 ]; then
  echo "$failures of $rounds starts failed"
  exit 1
fi
echo "display check: $rounds starts on $DISPLAY, all connected"
