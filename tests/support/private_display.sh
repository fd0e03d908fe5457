# SPDX-License-Identifier: GPL-3.0-or-later
# A private X server for the checks that start the program for real, sourced
# by them. The server is the check's own for its whole life:
#
# - its number is the one Xvfb hands out on -displayfd, never assumed, and
#   the server is started once: nothing ever restarts it under that number,
#   which another server may have taken in the meantime;
# - it runs with -noreset. Without it, an X server resets itself each time
#   its last running client leaves, and drops every connection it has
#   accepted but not yet set up: a program that starts while a poll by
#   xdotool or xwininfo ends fails with "could not connect to display". On
#   a busy machine where other X servers start and stop this happened to
#   about one start in forty (tests/delivery/display_check.sh).
#
# private_display_start <folder>  starts it (its log in <folder>/xvfb.log),
#                                 exports DISPLAY; exits 1 if it cannot
# private_display_alive           true while the server still runs
# private_display_stop            stops it
private_display_pid=
private_display_log=

private_display_start() {
  local folder=$1
  local fd_file=$folder/display
  private_display_log=$folder/xvfb.log
  : >"$fd_file"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 \
    3>"$fd_file" >"$private_display_log" 2>&1 &
  private_display_pid=$!
  # Xvfb writes the number once the server accepts clients.
  for _ in $(seq 100); do
    [ -n "$(head -n1 "$fd_file")" ] && break
    kill -0 "$private_display_pid" 2>/dev/null || break
    sleep 0.1
  done
  local number
  number=$(head -n1 "$fd_file")
  if [ -z "$number" ]; then
    cat "$private_display_log"
    echo "FAIL: Xvfb did not start"
    exit 1
  fi
  export DISPLAY=:$number
}

private_display_alive() {
  [ -n "$private_display_pid" ] && kill -0 "$private_display_pid" 2>/dev/null
}

private_display_stop() {
  if [ -n "$private_display_pid" ]; then
    kill "$private_display_pid" 2>/dev/null || true
    wait "$private_display_pid" 2>/dev/null || true
  fi
  private_display_pid=
}
