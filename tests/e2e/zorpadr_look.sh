#!/usr/bin/env bash
# ZORPADR in a real terminal: two clients added, then a name found by its
# first letter, its address changed, the mailing addresses printed (to the
# printer file), and the module left with X.
set -euo pipefail
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"

e2e_init
practice=$(e2e_practice office B)
printer=$E2E_WORK/printer.txt
E2E_ENV=("ZORP_PRINTER=$printer")

e2e_start "$practice" "$(e2e_program ZORPADR)" ACME
e2e_wait_for "*** ADDRESS FILE B:ACME NOT FOUND. ***"
e2e_type "o"
e2e_wait_for "*** YOUR FILE B:ACME.KEY NOT FOUND ***"
e2e_type "o"
for client in ALPHA BRAVO; do
  e2e_wait_for "Billing Name You Wish To Add?"
  e2e_type "$client"
  e2e_key Enter
  e2e_wait_for "What's The Entry For No. 1"
  e2e_type "$client & Sons"
  e2e_key Enter
  e2e_wait_for "Name:              1) $client & Sons"
  e2e_type "x"
done
e2e_wait_for "Billing Name You Wish To Add?"
e2e_key Enter
e2e_wait_for "L  To LOOK At/Change/Delete Addresses"
e2e_type "l"
e2e_wait_for "Type The Name You Want To See Or Print"
e2e_type "/b"
e2e_key Enter
e2e_wait_for "  Billing Name  6) BRAVO"
e2e_type "2"
e2e_wait_for "What's The New Entry For # 2 ?"
e2e_type "12 Mill Lane"
e2e_key Enter
e2e_wait_for "  Address       2) 12 Mill Lane"
e2e_key Enter
e2e_wait_for "P  To PRINT Addresses"
e2e_type "p"
e2e_wait_for "C  To Print Addresses CONTINUOUSLY"
e2e_type "c"
e2e_wait_for "Type The Name You Want To See Or Print"
e2e_type "/"
e2e_key Enter
e2e_wait_for "Print Phone #'s & Everything, E, Or Only Address, O ?"
e2e_type "o"
e2e_wait_for "*** SET PAPER, TURN ON PRINTER.  PRESS RETURN WHEN READY ***"
e2e_key Enter
e2e_wait_for "B  To Print BILLING Names Continuously"
e2e_key Enter
e2e_wait_for "X  To EXIT To The Operating System"
e2e_type "x"
status=$(e2e_wait_end)
[ "$status" = 0 ] || e2e_fail "ZORPADR ended with status $status"
e2e_assert_restored

expected=$E2E_WORK/expected.txt
line() { printf '%14s%-*s\r\n' '' "$2" "$1"; }
{
  line "ALPHA & Sons" 28; line "" 25; line "" 25; line "" 25; line "" 25
  printf ' \r\n \r\n'
  line "BRAVO & Sons" 28; line "12 Mill Lane" 25; line "" 25; line "" 25; line "" 25
  printf ' \r\n \r\n\f\r\n'
} >"$expected"
cmp "$expected" "$printer" || { diff <(cat -A "$expected") <(cat -A "$printer") >&2; e2e_fail "the printed addresses are not as expected"; }
[ "$(head -c 16 "$practice/B/ACME.KEY" | tail -c 4 | od -An -c | tr -d ' ')" = "003\0S" ] ||
  e2e_fail "the name file is not rewritten in order"
e2e_pass
