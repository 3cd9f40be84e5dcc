#!/usr/bin/env bash
# The main menu in a real terminal: scripts/run on an empty practice folder,
# the data drive set through E and S, ZORPCODE and ZORPMRG started from the
# menu and left with M, the end with X; the terminal is restored, DISKDRVE
# holds the chosen letter, and a second scripts/run keeps the practice.
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"
set -e
top=$(cd "$(dirname "$0")/../.." && pwd)
e2e_init
e2e_program ZORP >/dev/null
e2e_program ZORPCODE >/dev/null
e2e_program ZORPMRG >/dev/null
practice=$E2E_WORK/practice  # made by scripts/run

col15() { printf '%14s%s' '' "$1"; }
title=$(col15 "THIS IS THE MAIN MENU OF YOUR BILLING PROGRAMS")

# The whole screen comes to equal the lines given (rows not given are empty) within 5 s.
assert_screen() {
  local expected i
  expected=$(printf '%s\n' "$@"; for ((i = $# + 1; i <= 25; i++)); do echo; done)
  for ((i = 0; i < 50; i++)); do
    [ "$(e2e_screen)" = "$expected" ] && return 0
    sleep 0.1
  done
  diff <(echo "$expected") <(e2e_screen) >&2 || true
  e2e_fail "the screen is not as expected"
}

assert_menu_screen() {
  e2e_wait_for "$title"
  assert_screen "" "$title" "" \
    "$(col15 "I  To ENTER Your Billing Data")" \
    "$(col15 "A  To Keep Your Client ADDRESSES")" \
    "$(col15 "C  To Set Your Billing CODES & Rates")" \
    "$(col15 "S  To Set Your SUBTOTAL Categories")" \
    "$(col15 "G  To AGE Your Bills")" \
    "$(col15 "F  To Merge Several Bill FILES Into One")" \
    "$(col15 "R  To Make Your REPORTS")" \
    "$(col15 "P  To PRINT Your Bills & Reports")" \
    "$(col15 "L  To Print Your LEDGER Cards")" \
    "$(col15 "E  For The SET-UP Choices")" \
    "$(col15 "X  To EXIT To The Operating System")"
  e2e_assert_cursor 17 16
}

disk_drive() { od -An -c "$practice/DISKDRVE" | tr -s ' '; }

# First use: scripts/run prepares the practice (drive B, with the demo
# practice DEMO on it) and starts the menu;
# it may have a build to bring up to date first.
E2E_ENV=("ZORP_PRACTICE=$practice" "ZORP_BUILD_DIR=$ZORP_BIN/..")
e2e_start "$E2E_WORK" "$top/scripts/run"
e2e_wait_for "$title" 120
assert_menu_screen
[ "$(disk_drive)" = " B \r \n 032" ] || e2e_fail "first DISKDRVE: $(disk_drive)"
[ -d "$practice/B" ] || e2e_fail "drive folder B not prepared"
[ -s "$practice/B/DEMO.KEY" ] || e2e_fail "the demo practice was not made on drive B"

# E: the set-up choices show drive B; S asks for the letter; Z is refused.
e2e_type e
e2e_wait_for "SET-UP CHOICES"
setup=("" "$(col15 "SET-UP CHOICES")" "" "$(col15 "Data Drive In Use:  B:")" "" \
  "$(col15 "S  To SET The Data Drive")" "$(col15 "RETURN  To Go Back To The MAIN Menu")")
assert_screen "${setup[@]}"
e2e_assert_cursor 10 16
e2e_type s
e2e_wait_for "Type The Letter"
ask=("$(col15 "Type The Letter Of Your Data Drive, A To L,")" "$(col15 "Or RETURN To Leave It As It Is")")
assert_screen "${setup[@]}" "" "" "" "${ask[@]}"
e2e_assert_cursor 13 16
e2e_type z
e2e_wait_for "*** THE DATA DRIVE MUST BE"
assert_screen "${setup[@]}" "" "" "" "${ask[@]}" "" \
  "$(col15 "*** THE DATA DRIVE MUST BE A LETTER FROM A TO L ***")" "" "${ask[@]}"
e2e_assert_cursor 18 16

# f (lower case) sets drive F: DISKDRVE is written and the folder made.
e2e_type f
e2e_wait_for "Data Drive In Use:  F:"
setup[3]=$(col15 "Data Drive In Use:  F:")
assert_screen "${setup[@]}"
[ -d "$practice/F" ] || e2e_fail "drive folder F not made"
[ "$(disk_drive)" = " F \r \n 032" ] || e2e_fail "DISKDRVE after S: $(disk_drive)"
e2e_key Enter
assert_menu_screen

# C starts ZORPCODE; its M starts the menu again.
e2e_type c
e2e_wait_for "$(col15 "THIS IS THE FILE TO SET THE BILLING CODES")"
e2e_assert_screen_has "$(col15 "M  To Go To The MAIN Menu")"
e2e_assert_screen_has "$(col15 "X  To EXIT To The Operating System")"
e2e_type m
assert_menu_screen

# F starts ZORPMRG; its M starts the menu again.
e2e_type f
e2e_wait_for "       This Is The Program Used to ADD Several Of Your Data"
e2e_assert_screen_has "$(col15 "M  To Go To The MAIN Menu.")"
e2e_assert_screen_has "$(col15 "RETURN  To CONTINUE")"
e2e_type m
assert_menu_screen

# X ends with status 0 on a cleared screen and the terminal as it was.
e2e_type x
status=$(e2e_wait_end)
[ "$status" = 0 ] || e2e_fail "ZORP ended with status $status"
e2e_assert_restored
[ "$(tmux -L "$E2E_SOCKET" display -p -t "$E2E_TARGET" '#{cursor_flag}')" = 1 ] ||
  e2e_fail "the cursor is left hidden"
assert_screen
[ "$(disk_drive)" = " F \r \n 032" ] || e2e_fail "DISKDRVE at the end: $(disk_drive)"

# A second scripts/run keeps the practice as it was left.
echo data >"$practice/F/ACME.KEY"
tmux -L "$E2E_SOCKET" kill-session -t e2e
e2e_start "$E2E_WORK" "$top/scripts/run"
assert_menu_screen
e2e_type E
e2e_wait_for "$(col15 "Data Drive In Use:  F:")"
e2e_key Enter
assert_menu_screen
e2e_type X
[ "$(e2e_wait_end)" = 0 ] || e2e_fail "second run did not end well"
[ "$(disk_drive)" = " F \r \n 032" ] || e2e_fail "DISKDRVE after the second run: $(disk_drive)"
[ "$(cat "$practice/F/ACME.KEY")" = data ] || e2e_fail "practice data lost"
e2e_pass
