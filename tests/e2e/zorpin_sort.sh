#!/usr/bin/env bash
# ZORPIN in a real terminal with a name file out of order: it hands the file
# to ZORPSORT with code 1, the sort puts it in order and starts ZORPIN again,
# whose opening menu comes back.
set -euo pipefail
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"

e2e_init
practice=$(e2e_practice practice B)
"${ZORP_ENTRY_PRACTICE:?ZORP_ENTRY_PRACTICE must name the practice writer}" "$practice" U SMITH BAKER JONES

e2e_start "$practice" "$(e2e_program ZORPIN)"
e2e_wait_for "PROGRAM TO ENTER YOUR BILLING DATA"
e2e_key Enter
e2e_wait_for "Billing Code File Name?"
e2e_type "acme"
e2e_key Enter
# ZORPSORT takes over and starts ZORPIN again: its title is back.
e2e_wait_for "PROGRAM TO ENTER YOUR BILLING DATA" 20
[ ! -e "$practice/FILENAME" ] || e2e_fail "FILENAME was not deleted by the sort"
names=$(for r in 1 2 3; do dd if="$practice/B/ACME.KEY" bs=1 skip=$((57 * r)) count=5 2>/dev/null; echo; done)
[ "$names" = "$(printf 'BAKER\nJONES\nSMITH')" ] || e2e_fail "names not in order: $names"
flag=$(dd if="$practice/B/ACME.KEY" bs=1 skip=14 count=1 2>/dev/null)
[ "$flag" = S ] || e2e_fail "order flag is \"$flag\""

# With the file in order the name is taken and the printed copy is asked.
e2e_key Enter
e2e_wait_for "Billing Code File Name?"
e2e_type "acme"
e2e_key Enter
e2e_wait_for "Do You Want A Printed Copy Of Your Input? Y/N"
e2e_type "n"
e2e_wait_for "Add This Data To Existing File?"
e2e_key Enter
e2e_wait_for "Billing Code File Name?"
e2e_key Enter
e2e_wait_for "RETURN  To Proceed"
e2e_type "x"
[ "$(e2e_wait_end)" = 0 ] || e2e_fail "ZORPIN did not end with status 0"
e2e_assert_restored
e2e_pass
