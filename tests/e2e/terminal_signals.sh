#!/usr/bin/env bash
# Signals on a running program: Ctrl-Z gives the shell back its terminal
# settings before the program stops, and fg brings back raw mode and the whole
# screen; every terminating signal restores the terminal before the end.
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_init
menu=$(e2e_program ZORP)
dir=$(e2e_practice practice)
title="THIS IS THE MAIN MENU OF YOUR BILLING PROGRAMS"

# An interactive shell with job control in the pane; $1 names the settings file.
shell_stty() {
  e2e_type "stty -a >$(printf '%q' "$E2E_WORK/$1")"
  e2e_key Enter
  local i
  for ((i = 0; i < 100; i++)); do
    [ -s "$E2E_WORK/$1" ] && return 0
    sleep 0.1
  done
  e2e_fail "the shell did not record its terminal settings"
}
same_stty() {
  diff "$E2E_WORK/$1" "$E2E_WORK/$2" >&2 || e2e_fail "$3: the terminal settings differ"
}

E2E_ENV=("PS1=shell> ")
e2e_start "$dir" bash --norc --noprofile -i
e2e_wait_for "shell>"
shell_stty stty.shell
e2e_type "$(printf '%q' "$menu")"
e2e_key Enter
e2e_wait_for "$title"
before=$(e2e_screen)
cursor=$(e2e_cursor)
e2e_key C-z
e2e_wait_for "Stopped"
shell_stty stty.stopped
same_stty stty.shell stty.stopped "stopped by Ctrl-Z"
e2e_type "clear"
e2e_key Enter
e2e_wait_gone "$title"
e2e_type "fg"
e2e_key Enter
e2e_wait_screen "$before"
e2e_assert_cursor $cursor
# Raw mode again: one key, without RETURN, and no echo.
e2e_type "e"
e2e_wait_for "SET-UP CHOICES"
e2e_key Enter
e2e_wait_for "$title"
e2e_type "x"
e2e_wait_for "shell>"
shell_stty stty.end
same_stty stty.shell stty.end "after the program ended"
e2e_type "exit"
e2e_key Enter
e2e_wait_end >/dev/null

# Terminating signals while the program waits for a key. A core dump is not wanted here.
for signal in QUIT USR1 USR2 ALRM PIPE; do
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
  E2E_ENV=()
  e2e_start "$dir" bash -c "ulimit -c 0; exec $(printf '%q' "$menu")"
  e2e_wait_for "$title"
  e2e_signal ZORP "$signal"
  status=$(e2e_wait_end)
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" = "$expected" ] || e2e_fail "SIG$signal: exit status $status, expected $expected"
  e2e_assert_restored
done
e2e_pass
