# Shared helpers for the end-to-end tests: a program runs in a real terminal
# (a private tmux server, one pane of exactly 80 columns by 25 rows) and the
# test types keys and reads the screen back.
#
# Use:   source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"
#
# Set up
#   e2e_init                   make $E2E_WORK (temporary, removed at exit) and a private tmux server
#   e2e_folder NAME            make and print the folder $E2E_WORK/NAME (e.g. a practice folder)
#   e2e_practice NAME [DRIVE]  a folder with DISKDRVE naming DRIVE (default B) and drive folders A, B
#   e2e_program NAME           print the path of a built program ($ZORP_BIN/NAME); fails when missing
#   e2e_terminal NAME          make NAME the current terminal: every call below then works on
#                              its own pane (another session of the same tmux server, with its
#                              own status and stty records). The first terminal is "e2e".
#
# Running
#   e2e_start DIR CMD [ARGS]   start CMD in DIR in the current terminal's 80x25 pane, in place of
#                              what ran there before (E2E_SIZE=COLSxROWS for
#                              another size; the stty settings are
#                              recorded before it starts and after it ends); extra environment
#                              for the program: set E2E_ENV=("VAR=value" ...) before the call
#   e2e_type TEXT              type TEXT literally (every character one key)
#   e2e_key KEY...             press named keys: Enter Escape BSpace Tab Left Right Up Down
#                              Home End IC (Insert) DC (Delete) C-c ...
#   e2e_wait_for TEXT [SECS]   wait until TEXT is on the screen (default 10 s); fails otherwise
#   e2e_wait_gone TEXT [SECS]  wait until TEXT is no longer on the screen
#   e2e_wait_screen SCREEN [SECS]  wait until the whole screen (as e2e_screen prints it) is SCREEN
#   e2e_wait_end [SECS]        wait until the program has ended; prints its exit status
#   e2e_resize COLSxROWS       resize the pane (the program gets SIGWINCH)
#   e2e_signal NAME SIGNAL     send SIGNAL to the process NAME running in the pane
#
# Reading
#   e2e_screen                 the 25 rows of the screen as text (UTF-8, trailing blanks dropped)
#   e2e_row N                  row N (1..25) of the screen
#   e2e_cursor                 the cursor position as "ROW COLUMN", both counted from 1
#
# Checks (each fails the test with a message and the screen)
#   e2e_assert_screen_has TEXT
#   e2e_assert_row N TEXT      row N equals TEXT exactly (after dropping trailing blanks)
#   e2e_assert_cursor ROW COL
#   e2e_assert_restored        the terminal settings after the program equal those before
#                              (the window's size aside)
#   e2e_assert_running         the program has not ended
#   e2e_fail MESSAGE           fail now
#   e2e_pass                   print "PASS" and end the test

set -u

E2E_WORK=""
E2E_SOCKET=""
E2E_SESSION="e2e"
E2E_TARGET="e2e:0.0"
E2E_RUN=""  # the current terminal's records: status, stty.before, stty.after, pane.sh
E2E_ENV=()
E2E_SIZE=${E2E_SIZE:-80x25}

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_SOCKET" ]; then
    local current=$E2E_SESSION session
    for session in $(tmux -L "$E2E_SOCKET" list-sessions -F '#{session_name}' 2>/dev/null); do
      E2E_SESSION=$session E2E_TARGET="$session:0.0"
      if [ "$session" = e2e ]; then echo "--- screen ---" >&2; else echo "--- screen of $session ---" >&2; fi
      e2e_screen | cat -n >&2
      echo "--- cursor: $(e2e_cursor) ---" >&2
    done
    E2E_SESSION=$current E2E_TARGET="$current:0.0"
  fi
  exit 1
}

e2e_cleanup() {
  if [ -n "$E2E_SOCKET" ]; then
    tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
    # The server leaves its socket file behind.
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
  fi
  [ -n "$E2E_WORK" ] && rm -rf "$E2E_WORK"
  return 0
}

e2e_init() {
  command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
  E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/zorp-e2e.XXXXXX")
  E2E_SOCKET="zorp-e2e-$$-$RANDOM"
  E2E_RUN=$E2E_WORK
  trap e2e_cleanup EXIT
  printf 'set -g status off\nset -g default-terminal xterm-256color\nset -g escape-time 0\n' \
    >"$E2E_WORK/tmux.conf"
}

e2e_folder() {
  mkdir -p "$E2E_WORK/$1"
  echo "$E2E_WORK/$1"
}

e2e_practice() {
  local dir drive=${2:-B}
  dir=$(e2e_folder "$1")
  mkdir -p "$dir/A" "$dir/B" "$dir/$drive"
  printf '%s\r\n\032' "$drive" >"$dir/DISKDRVE"
  echo "$dir"
}

e2e_terminal() {
  [ -n "$E2E_WORK" ] || e2e_init
  E2E_SESSION=$1
  E2E_TARGET="$1:0.0"
  if [ "$1" = e2e ]; then E2E_RUN=$E2E_WORK; else E2E_RUN=$E2E_WORK/terminal-$1; fi
  mkdir -p "$E2E_RUN"
}

e2e_program() {
  local path="${ZORP_BIN:?ZORP_BIN must name the folder of the built programs}/$1"
  [ -x "$path" ] || e2e_fail "program $path is not built"
  echo "$path"
}

# The pane runs a small shell: record stty, run the program, record its status and stty.
e2e_start() {
  local dir=$1
  shift
  [ -n "$E2E_WORK" ] || e2e_init
  tmux -L "$E2E_SOCKET" kill-session -t "=$E2E_SESSION" 2>/dev/null || true
  rm -f "$E2E_RUN/status" "$E2E_RUN/stty.before" "$E2E_RUN/stty.after"
  local cmd="" word
  for word in "$@"; do cmd+=" $(printf '%q' "$word")"; done
  local envs="" pair
  for pair in "${E2E_ENV[@]+"${E2E_ENV[@]}"}"; do envs+=" $(printf '%q' "$pair")"; done
  local script="cd $(printf '%q' "$dir") || exit 1
trap true INT TERM HUP
stty -a >$(printf '%q' "$E2E_RUN/stty.before")
env$envs$cmd
echo \$? >$(printf '%q' "$E2E_RUN/status.tmp")
stty -a >$(printf '%q' "$E2E_RUN/stty.after")
mv $(printf '%q' "$E2E_RUN/status.tmp") $(printf '%q' "$E2E_RUN/status")
exec sleep 100000"
  printf '%s\n' "$script" >"$E2E_RUN/pane.sh"
  tmux -L "$E2E_SOCKET" -f "$E2E_WORK/tmux.conf" new-session -d -s "$E2E_SESSION" \
    -x "${E2E_SIZE%x*}" -y "${E2E_SIZE#*x}" \
    "bash --norc --noprofile $(printf '%q' "$E2E_RUN/pane.sh")" ||
    e2e_fail "tmux could not start"
  local size
  size=$(tmux -L "$E2E_SOCKET" display -p -t "$E2E_TARGET" '#{pane_width}x#{pane_height}')
  [ "$size" = "$E2E_SIZE" ] || e2e_fail "the pane is $size, not $E2E_SIZE"
}

e2e_type() { tmux -L "$E2E_SOCKET" send-keys -t "$E2E_TARGET" -l -- "$1"; }
e2e_key() { tmux -L "$E2E_SOCKET" send-keys -t "$E2E_TARGET" "$@"; }

e2e_screen() {
  tmux -L "$E2E_SOCKET" capture-pane -p -t "$E2E_TARGET" | sed -e 's/[[:space:]]*$//'
}

e2e_row() { e2e_screen | sed -n "${1}p"; }

e2e_cursor() {
  local y x
  read -r y x < <(tmux -L "$E2E_SOCKET" display -p -t "$E2E_TARGET" '#{cursor_y} #{cursor_x}')
  echo "$((y + 1)) $((x + 1))"
}

# Polls the screen every 0.1 s.
e2e_wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    e2e_screen | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  e2e_fail "\"$text\" did not appear within $limit s"
}

e2e_wait_gone() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    e2e_screen | grep -qF -- "$text" || return 0
    sleep 0.1
  done
  e2e_fail "\"$text\" stayed on the screen for $limit s"
}

e2e_wait_screen() {
  local screen=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    [ "$(e2e_screen)" = "$screen" ] && return 0
    sleep 0.1
  done
  echo "--- expected screen ---" >&2
  cat -n <<<"$screen" >&2
  e2e_fail "the screen did not become the expected one within $limit s"
}

e2e_wait_end() {
  local limit=${1:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    if [ -f "$E2E_RUN/status" ]; then
      cat "$E2E_RUN/status"
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the program did not end within $limit s"
}

e2e_resize() {
  tmux -L "$E2E_SOCKET" resize-window -t "$E2E_SESSION" -x "${1%x*}" -y "${1#*x}" ||
    e2e_fail "the pane could not be resized to $1"
}

# The process named $2 among the descendants of process $1.
e2e_descendant() {
  local child
  for child in $(pgrep -P "$1"); do
    [ "$(cat "/proc/$child/comm" 2>/dev/null)" = "$2" ] && { echo "$child"; return 0; }
    e2e_descendant "$child" "$2" && return 0
  done
  return 1
}

e2e_signal() {
  local pane pid
  pane=$(tmux -L "$E2E_SOCKET" display -p -t "$E2E_TARGET" '#{pane_pid}')
  pid=$(e2e_descendant "$pane" "$1") || e2e_fail "no $1 process under the pane"
  kill -s "$2" "$pid"
}

e2e_assert_running() {
  [ -f "$E2E_RUN/status" ] && e2e_fail "the program ended with status $(cat "$E2E_RUN/status")"
  return 0
}

e2e_assert_screen_has() {
  e2e_screen | grep -qF -- "$1" || e2e_fail "the screen does not show \"$1\""
}

e2e_assert_row() {
  local row
  row=$(e2e_row "$1")
  [ "$row" = "$2" ] || e2e_fail "row $1 is \"$row\", expected \"$2\""
}

e2e_assert_cursor() {
  local at
  at=$(e2e_cursor)
  [ "$at" = "$1 $2" ] || e2e_fail "the cursor is at $at, expected $1 $2"
}

e2e_assert_restored() {
  [ -f "$E2E_RUN/stty.after" ] || e2e_fail "the program has not ended"
  # The window's size may differ when a test resized it.
  local size='s/rows [0-9]*; columns [0-9]*;//'
  diff <(sed "$size" "$E2E_RUN/stty.before") <(sed "$size" "$E2E_RUN/stty.after") >&2 ||
    e2e_fail "the terminal settings were not restored"
}

e2e_pass() {
  echo "PASS"
  exit 0
}
