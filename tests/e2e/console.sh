#!/usr/bin/env bash
# The console in a real terminal: templates, line editing, a key, the screen
# read back with its template cells and cursor, the screen handed to the next
# program, the terminal restored; then the same program without a terminal,
# and on a terminal that is too small until it is made larger.
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"
demo=${ZORP_CONSOLE_DEMO:?ZORP_CONSOLE_DEMO must name the console demo program}
e2e_init
dir=$(e2e_folder run)

e2e_start "$dir" "$demo"
e2e_wait_for "Billing Code File Name?"
e2e_assert_row 2 "              Billing Code File Name?    ░░░░░░░"
e2e_assert_cursor 2 42
e2e_type "acmx"
e2e_key BSpace
e2e_type "e"
e2e_key Enter
e2e_wait_for "REPLY1="
e2e_assert_row 2 "              Billing Code File Name?    acme░░░"
e2e_assert_row 3 "REPLY1=[acme]"
e2e_assert_row 4 "               ░░░░░░░"
e2e_assert_cursor 4 16
e2e_type "AB"
e2e_key Left Left IC
e2e_type "X"
e2e_key End
e2e_type "C"
e2e_key Enter
e2e_wait_for "REPLY2="
e2e_assert_row 4 "               XABC░░░"
e2e_assert_row 5 "REPLY2=[XABC]"
e2e_type "hello"
e2e_key Escape
sleep 0.2
e2e_type "by"
e2e_key Tab
e2e_type "e"
e2e_key Up DC Enter
e2e_wait_for "REPLY3="
# "by" ends at column 14: the tab widens to column 17.
e2e_assert_row 7 "REPLY3=[by  e]"
e2e_wait_for "PRESS A KEY"
e2e_type "q"
e2e_wait_for "PRESS A KEY TO END"
e2e_assert_row 9 "KEY= 113"
e2e_assert_row 10 "HANDING OFF"
# The program started next took over the screen: its first current row is 11.
e2e_assert_row 11 "ROW= 11"
e2e_assert_row 2 "              Billing Code File Name?    acme░░░"
e2e_type "z"
status=$(e2e_wait_end)
[ "$status" = 3 ] || e2e_fail "exit status $status, expected 3"
e2e_assert_restored

# An interrupt while the program waits for a line: the terminal is restored too.
tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
e2e_start "$dir" "$demo"
e2e_wait_for "Billing Code File Name?"
e2e_type "half"
e2e_key C-c
status=$(e2e_wait_end)
[ "$status" = 130 ] || e2e_fail "interrupted: exit status $status, expected 130"
e2e_assert_restored

# Without a terminal: keys from standard input (a line end is RETURN), the
# completed screen lines on standard output; the end of input ends the run.
out=$(printf 'acme\nXY\r\nline\nq' | ZORP_DEMO_STAGE=1 "$demo" 2>&1)
status=$?
[ "$status" = 1 ] || e2e_fail "plain run: exit status $status, expected 1 (input ended)"
expected="              CONSOLE DEMO
              Billing Code File Name?    ░░░░░░░
              Billing Code File Name?    acme░░░
REPLY1=[acme]
               XY░░░░░
REPLY2=[XY]
Line reply: line
REPLY3=[line]
              PRESS A KEY
KEY= 113
HANDING OFF
ROW= 11
              PRESS A KEY TO END
console_demo: the input ended while a key was awaited"
[ "$out" = "$expected" ] || e2e_fail "plain run printed:
$out"

# A terminal smaller than 80 by 25 gets a notice, and the program waits for a larger one.
E2E_SIZE=70x20
tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
e2e_start "$dir" "$demo"
e2e_wait_for "The window is too small."
e2e_assert_screen_has "70 by 20."
e2e_assert_running
e2e_resize 80x25
e2e_wait_for "Billing Code File Name?"
e2e_assert_row 2 "              Billing Code File Name?    ░░░░░░░"
e2e_key C-c
status=$(e2e_wait_end)
[ "$status" = 130 ] || e2e_fail "interrupted: exit status $status, expected 130"
e2e_assert_restored
e2e_pass
