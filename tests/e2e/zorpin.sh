#!/usr/bin/env bash
# ZORPIN in a real terminal, started from the main menu: three entries for two
# clients, a previous balance, one entry fixed, "///"; then ZORPMRG merges the
# bill file into a new one and ZORPAGE ages the previous balance entered.
set -euo pipefail
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"

e2e_init
practice=$(e2e_practice practice B)
"${ZORP_ENTRY_PRACTICE:?ZORP_ENTRY_PRACTICE must name the practice writer}" "$practice" S BAKER JONES SMITH

e2e_start "$practice" "$(e2e_program ZORP)"
e2e_wait_for "I  To ENTER Your Billing Data"
e2e_type i
e2e_wait_for "PROGRAM TO ENTER YOUR BILLING DATA"
e2e_key Enter
e2e_wait_for "Billing Code File Name?"
e2e_type "acme"
e2e_key Enter
e2e_wait_for "Do You Want A Printed Copy Of Your Input? Y/N"
e2e_type "n"
e2e_wait_for "Add This Data To Existing File?"
e2e_type "n"
e2e_wait_for "DRIVE To Save Your NEW Data?"
e2e_type "b"
e2e_wait_for "File Name For These NEW Bills?"
e2e_type "jan84"
e2e_key Enter
e2e_wait_for "Beginning Date For These Bills?"
e2e_type "8-1-83"
e2e_key Enter
e2e_wait_for "Ending Date For These Bills?"
e2e_type "8-31-83"
e2e_key Enter

# SMITH: a date, 2.5LTR with a narrative, then 150PY/; a previous balance of 100.
e2e_wait_for "BILLING NAME?"
e2e_type "smith"
e2e_key Enter
e2e_wait_for "Entry:    _"
e2e_type "d"
e2e_wait_for "DATE?  (ex. 8-15-83) ?"
e2e_type "8-15-83"
e2e_key Enter
e2e_wait_for "Date:       8-15-83"
e2e_type "2.5ltr"
e2e_key Enter
e2e_wait_for "Dollars:    \$100.00"
e2e_type "n"
e2e_wait_for "NARRATIVE DESCRIPTION?"
e2e_type "LETTER TO THE BANK"
e2e_key Enter
e2e_wait_for "Narrative:  LETTER TO THE BANK"
e2e_type "150py/"
e2e_key Enter
e2e_wait_for "Previous Entry Saved As Entry # 2"
e2e_type "p"
e2e_wait_for "Press SPACE Or RETURN When Done"
e2e_type "1"
e2e_wait_for "New Amount For No. 1"
e2e_type "100"
e2e_key Enter
e2e_wait_for "Balance Owed Prior To 8-31-83 Bill:       100.00"
e2e_key Enter
e2e_wait_for "Previous Balance For SMITH"
e2e_key Enter
# JONES: one entry.
e2e_wait_for "BILLING NAME?"
e2e_type "jones"
e2e_key Enter
e2e_wait_for "Name:       JONES"
e2e_type "3ltr"
e2e_key Enter
e2e_wait_for "Dollars:    \$120.00"
e2e_key Enter
# FIX 4: JONES's entry gets 55 dollars.
e2e_wait_for "BILLING NAME?"
e2e_type "fix 4"
e2e_key Enter
e2e_wait_for "Entry #:  4"
e2e_type "\$"
e2e_wait_for "New Dollar Amount?"
e2e_type "55"
e2e_key Enter
e2e_wait_for "Dollars Charged:      \$55.00"
e2e_key Enter
e2e_wait_for "Number Of Entry You Want To Change?"
e2e_key Enter
e2e_wait_for "BILLING NAME?"
e2e_type "///"
e2e_key Enter
e2e_wait_for "*** DONE ***"
e2e_type "m"

# ZORPMRG: B:JAN84 into a new bill file B:AUG.
e2e_wait_for "F  To Merge Several Bill FILES Into One"
e2e_type f
e2e_wait_for "RETURN  To CONTINUE"
e2e_key Enter
e2e_wait_for "Want To Save Your  NEW  File?"
e2e_type "b:aug"
e2e_key Enter
e2e_wait_for "Of The  OLD  File You Want To Add To This New File?"
e2e_type "b:jan84"
e2e_key Enter
e2e_wait_for "OK, DONE.  WANT TO DO ANOTHER?"
e2e_key Enter
e2e_wait_for "RETURN  To CONTINUE"
e2e_type "m"

# ZORPAGE: the trial balance shows SMITH's 100.00.
e2e_wait_for "G  To AGE Your Bills"
e2e_type g
e2e_wait_for "RETURN To PROCEED"
e2e_key Enter
e2e_wait_for "Billing Code File Name?"
e2e_type "acme"
e2e_key Enter
e2e_wait_for "*** DONE ***"
e2e_wait_for "RETURN To PROCEED"
e2e_type "x"
[ "$(e2e_wait_end)" = 0 ] || e2e_fail "the run did not end with status 0"
e2e_assert_restored

bil="$practice/B/JAN84.BIL"
[ "$(head -c 2 "$bil" | od -An -tx1 | tr -d ' ')" = 0400 ] || e2e_fail "the bill header does not count 3 entries"
dollars4=$(dd if="$bil" bs=1 skip=$((3 * 42 + 32)) count=8 2>/dev/null | od -An -tx1 | tr -d ' \n')
[ "$dollars4" = 0000000000005c86 ] || e2e_fail "entry 4 does not hold the fixed 55 dollars: $dollars4"
entries() { head -c $((4 * 42)) "$1" | tail -c +43; }
cmp -s <(entries "$bil") <(entries "$practice/B/AUG.BIL") || e2e_fail "the merged entries differ"
cmp -s "$practice/B/JAN84.DSC" "$practice/B/AUG.DSC" || e2e_fail "the merged narratives differ"
grep -q "LETTER TO THE BANK" "$practice/B/AUG.DSC" || e2e_fail "the narrative is missing"
grep -q "SMITH" "$practice/B/ACME.AGG" || e2e_fail "SMITH is not aged"
grep -q "100.00" "$practice/B/ACME.AGG" || e2e_fail "the previous balance is not aged"
e2e_pass
