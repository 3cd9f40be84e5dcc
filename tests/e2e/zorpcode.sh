#!/usr/bin/env bash
# ZORPCODE in a real terminal: a short first set-up of the billing codes, the
# listing it ends in, and a display of the saved table.
set -euo pipefail
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"

e2e_init
practice=$(e2e_practice office B)

e2e_start "$practice" "$(e2e_program ZORPCODE)"
e2e_wait_for "X  To EXIT To The Operating System"
e2e_assert_screen_has "THIS IS THE FILE TO SET THE BILLING CODES"
e2e_type "s"
e2e_wait_for "Billing Code File Name?"
e2e_assert_cursor 1 42  # on the first of the seven template cells
e2e_type "acme"
e2e_key Enter
e2e_wait_for "( 1 )  What's The CODE Abbreviation (3 Letters)?  ///  When Done"
e2e_type "ltr"
e2e_wait_for "What's The DESCRIPTION Of This Entry?"
e2e_type "LETTERS SENT"
e2e_key Enter
e2e_wait_for "What's The RATE You Want To Charge?"
e2e_type "45.00"
e2e_key Enter
e2e_wait_for "What's The CONVERSION Factor?"
e2e_key Enter
e2e_wait_for "What's The SUBTOTAL Category?"
e2e_type "6p"
e2e_wait_for "( 2 )  What's The CODE Abbreviation"
e2e_type "///"
e2e_wait_for "HERE'S WHAT YOU CHOSE:"
e2e_assert_screen_has "( 1)    LTR   LETTERS SENT                     \$45.00     1.00    6P"
e2e_assert_screen_has "(13)    |||   | CODE AVAILABLE |                \$0.00     1.00    *"
e2e_assert_screen_has "X    To EXIT When Done"
e2e_type "x"
e2e_wait_for "OK, DONE---"
e2e_type "d"
e2e_wait_for "Billing Code File Name?"
e2e_type "ACME"
e2e_key Enter
e2e_wait_for "Rate Version? -- 0 to 9?"
e2e_type "0"
e2e_wait_for "HERE'S WHAT YOU CHOSE:"
e2e_assert_screen_has "( 1)    LTR   LETTERS SENT                     \$45.00     1.00    6P"
e2e_type "x"
e2e_wait_for "C  To CHANGE Or Add To Your List"
e2e_type "x"
status=$(e2e_wait_end)
[ "$status" = 0 ] || e2e_fail "ZORPCODE ended with status $status"
e2e_assert_restored

expected_rates=$(mktemp)
expected_table=$(mktemp)
{
  printf 'LTR\r\n45.00\r\n'
  for n in $(seq 2 65); do printf '|||\r\n0\r\n'; done
  printf '\032'
} >"$expected_rates"
{
  printf 'LETTERS SENT\r\n 1\r\n6P\r\n 1\r\n'
  for n in $(seq 2 65); do printf '| CODE AVAILABLE |\r\n1\r\n*\r\n %d\r\n' "$n"; done
  printf '\032'
} >"$expected_table"
cmp "$expected_rates" "$practice/B/ACME0.CDE" || e2e_fail "ACME0.CDE differs"
cmp "$expected_table" "$practice/B/ACME.TBL" || e2e_fail "ACME.TBL differs"
rm -f "$expected_rates" "$expected_table"
[ "$(sed -n 9p "$practice/B/ACME.ABV")" = "$(printf '( 1)    LTR   %-30s   $45.00     1.00    6P  \r' 'LETTERS SENT')" ] ||
  e2e_fail "ACME.ABV does not list LTR first"
e2e_pass
