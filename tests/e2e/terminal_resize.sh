#!/usr/bin/env bash
# Resizing the terminal while a program runs: below 80 by 25 a notice that fits
# the small window takes the screen's place and the keys typed meanwhile wait;
# large again, the screen comes back exactly as it was. A program started or
# handed over in a small window shows the notice and waits instead of ending.
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_init
code=$(e2e_program ZORPCODE)
menu=$(e2e_program ZORP)
dir=$(e2e_practice practice)
notice="The window is too small."

# The notice alone on the screen, within 60 by 20.
assert_notice() {
  e2e_wait_for "$notice"
  e2e_assert_screen_has "60 by 20."
  local text
  text=$(e2e_screen)
  grep -q "SET\|MAIN\|Billing\|░" <<<"$text" && e2e_fail "the notice shares the screen"
  awk 'length($0) > 60 { exit 1 }' <<<"$text" || e2e_fail "a line is wider than the window"
}

# Shrink and grow back: the screen and the cursor exactly as before.
shrink_and_grow() {
  local before cursor
  before=$(e2e_screen)
  cursor=$(e2e_cursor)
  e2e_resize 60x20
  assert_notice
  e2e_assert_running
  e2e_resize 80x25
  e2e_wait_screen "$before"
  e2e_assert_cursor $cursor
}

# In a menu, and in a line input with half a reply typed.
e2e_start "$dir" "$code"
e2e_wait_for "X  To EXIT To The Operating System"
shrink_and_grow
e2e_type d
e2e_wait_for "Billing Code File Name?"
e2e_type AC
e2e_wait_for "AC░░░░░"
shrink_and_grow
e2e_type ME
e2e_key Enter
e2e_wait_for "B:ACME0 NOT FOUND ***"

# Keys typed in the small window are kept: a menu key acts once the window is large.
e2e_resize 60x20
assert_notice
e2e_type x
sleep 0.3  # time to act on the key, if it were read (the test fails then)
e2e_assert_running
e2e_resize 80x25
status=$(e2e_wait_end)
[ "$status" = 0 ] || e2e_fail "exit after the resize: status $status, expected 0"
e2e_assert_restored

# Started in a small window: the notice, and the program waits for the window.
tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
E2E_SIZE=60x20
e2e_start "$dir" "$menu"
assert_notice
e2e_type c
e2e_resize 80x25
e2e_wait_for "THIS IS THE FILE TO SET THE BILLING CODES"
# M, and the window made small at once: the main menu starts in the small window
# (or the key waits for the window); either way no exit, then the menu.
e2e_key m \; resize-window -t e2e -x 60 -y 20
assert_notice
sleep 0.3
e2e_assert_running
e2e_resize 80x25
e2e_wait_for "THIS IS THE MAIN MENU OF YOUR BILLING PROGRAMS"
e2e_type x
status=$(e2e_wait_end)
[ "$status" = 0 ] || e2e_fail "exit from the main menu: status $status, expected 0"
e2e_assert_restored
e2e_pass
