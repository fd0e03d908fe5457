# SPDX-License-Identifier: GPL-3.0-or-later
# Watching the program's windows under the private X server, for the checks
# that start it for real, sourced by them after private_display.sh. The
# check defines `fail <text>` and keeps the running program's process in
# `prog_pid`.
#
# No reader here leaves before its writer is done (`| head -n1`, `| grep -q`):
# the writer may then get SIGPIPE, which pipefail turns into the end of the
# check, now and then.

# The first line of the text it is given.
first_line() { printf '%s\n' "${1%%$'\n'*}"; }

# Polls `command` ten times a second for up to `seconds`, while the program
# runs.
wait_for() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    kill -0 "$prog_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
visible_windows() { xdotool search --onlyvisible --classname '^kelvandor$' 2>/dev/null | wc -l; }
focus_name() { xdotool getwindowfocus getwindowname 2>/dev/null; }
splash_shown() { xdotool search --onlyvisible --name '^Kelvandor v 0\.2$' >/dev/null 2>&1; }
creat_has_focus() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "Création du personnage" ]; }
menu_open() { [ "$(visible_windows)" -ge 2 ]; }

# The program just started, past its splash titled `splash_title` (a
# pattern): clicked away, the main window has the focus.
past_splash() {
  local splash_title=$1 what=$2 window
  splash_up() { xdotool search --onlyvisible --name "^$splash_title\$" >/dev/null 2>&1; }
  if ! wait_for 30 splash_up; then
    fail "$what: the splash never showed"
    return 1
  fi
  window=$(first_line "$(xdotool search --onlyvisible --name "^$splash_title\$")")
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
  if ! wait_for 10 creat_has_focus; then
    fail "$what: the main window did not take the focus"
    return 1
  fi
}
