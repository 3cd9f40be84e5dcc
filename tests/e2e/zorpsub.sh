#!/usr/bin/env bash
# ZORPSUB in a real terminal: a short first set-up of the subtotal categories,
# typed at the screen, with the category file and the listing written.
set -euo pipefail
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"

e2e_init
practice=$(e2e_practice office B)

e2e_start "$practice" "$(e2e_program ZORPSUB)"
e2e_wait_for "X  To EXIT To The Operating System"
e2e_assert_screen_has "On B: Under [YOUR FILE NAME].LST"
e2e_type "s"
e2e_wait_for "Billing Code File Name?"
e2e_assert_screen_has "-- NAME NEW BILLING CODE FILE --"
e2e_assert_cursor 5 16  # on the first of the seven template cells
e2e_type "acme"
e2e_key Enter
e2e_wait_for "What's The Heading For Subtotal Category # 1"
e2e_assert_cursor 6 15  # on the first of the thirty template cells
e2e_type "FEES"
e2e_key Enter
e2e_wait_for "Multiply This Subtotal By A Number?"
e2e_type ".06"
e2e_key Enter
e2e_wait_for "Description Of The Result Of This Multiplication?"
e2e_type "+ SALES TAXES:"
e2e_key Enter
e2e_wait_for "What's The Heading For Subtotal Category # 2"
e2e_type "///"
e2e_key Enter
e2e_wait_for "Here's  Your List"
e2e_assert_screen_has " ( 1 )  FEES                            .06      + SALES TAXES:"
e2e_assert_screen_has " ( A )  NEW BALANCE FORWARD             0        FINANCE CHARGE"
e2e_key Enter
e2e_wait_for "Create/Re-Create Ledger Card Headings? Y/N"
e2e_type "n"
e2e_wait_for "Saving Your List As B:ACME.LST"
e2e_wait_for "X  To EXIT To The Operating System"
e2e_type "x"
status=$(e2e_wait_end)
[ "$status" = 0 ] || e2e_fail "ZORPSUB ended with status $status"
e2e_assert_restored

[ "$(stat -c %s "$practice/B/ACME.TOT")" = 640 ] || e2e_fail "ACME.TOT is not ten records"
[ "$(head -c 34 "$practice/B/ACME.TOT" | tail -c 4 | od -An -tx1 | tr -d ' ')" = 8fc2757c ] ||
  e2e_fail "the multiplier .06 is not stored as a 4-byte real"
line8=$(printf '   1     %-30s   %-7s  %-30s\r' FEES .06 "+ SALES TAXES:")
[ "$(sed -n 8p "$practice/B/ACME.LST")" = "$line8" ] ||
  e2e_fail "the listing does not show category 1"
[ "$(tail -c 1 "$practice/B/ACME.LST" | od -An -tx1 | tr -d ' ')" = 1a ] ||
  e2e_fail "the listing has no end-of-file mark"
e2e_pass
