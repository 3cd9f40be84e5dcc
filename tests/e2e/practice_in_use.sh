#!/usr/bin/env bash
# Two programs on one practice in two real terminals: while one has the
# practice, the other, asked for the same billing code file name, shows the
# notice at column 15 and asks for the name again; once the first has ended
# (in the usual way, or killed with SIGKILL) the second gets the practice, and
# what each saves in turn the other reads.
set -euo pipefail
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"

e2e_init
practice=$(e2e_practice office B)
zorpcode=$(e2e_program ZORPCODE)
zorpsub=$(e2e_program ZORPSUB)

notice="              *** THAT BILLING CODE FILE IS IN USE BY ANOTHER PROGRAM ***"
code_prompt="              Billing Code File Name?    ░░░░░░░"
list_head="LINE #  CODE  DESCRIPTION                       RATE     CONV.    SUBTOT"

# ZORPCODE (or ZORPSUB) in the current terminal from its first screen to its
# billing code file name prompt, by the function key $2.
start_at_name() {
  e2e_start "$practice" "$1"
  e2e_wait_for "X  To EXIT To The Operating System"
  e2e_type "$2"
  e2e_wait_for "Billing Code File Name?"
}

# ZORPCODE in the current terminal at its name prompt, given ACME while another
# program has that practice: the screen holds the notice and the prompt again.
code_refused() {
  e2e_type "ACME"
  e2e_wait_for "Billing Code File Name?    ACME"
  e2e_key Enter
  e2e_wait_screen "$(printf '\n%s\n\n%s' "$notice" "$code_prompt")"
  e2e_assert_cursor 4 42
}

# ZORPCODE in the current terminal at its name prompt, given ACME and rate
# version 0.
code_open() {
  e2e_type "ACME"
  e2e_key Enter
  e2e_wait_for "Rate Version? -- 0 to 9?"
  e2e_type "0"
}

# The same for a display: the listing whose first line is $1.
code_listing() {
  code_open
  e2e_wait_for "$list_head"
  e2e_wait_for "$1"
}

# The same for a change: the change menu, then the screen of entry 1, which shows $1.
code_change_first() {
  code_open
  e2e_wait_for "NUMBER  Of Item You Want To Change"
  e2e_type "1"
  e2e_key Enter
  e2e_wait_for "$1"
}

ends_with() {
  local status
  status=$(e2e_wait_end)
  [ "$status" = "$1" ] || e2e_fail "$2 ended with status $status, not $1"
}

# The practice ACME: the billing code LTR and the subtotal category FEES, made
# by the two programs without a terminal (keys from standard input).
(cd "$practice" && printf 'SACME\rLTRLETTERS SENT\r45.00\r\r6P///XX' | "$zorpcode" >/dev/null 2>&1) ||
  e2e_fail "ZORPCODE could not set up the practice"
(cd "$practice" && printf 'SACME\rFEES\r.06\r+ SALES TAXES:\r///\r\rNX' | "$zorpsub" >/dev/null 2>&1) ||
  e2e_fail "ZORPSUB could not set up the practice"

# 1. Two ZORPCODE; each saves a change in turn, and the first ends in the usual way.
e2e_terminal one
start_at_name "$zorpcode" c
code_change_first "# 1  | Code: LTR | Rate: 45.00 | Conversion Factor: 1"

e2e_terminal two
start_at_name "$zorpcode" d
code_refused

e2e_terminal one
e2e_type "R"
e2e_wait_for "RATE ENTRY"
e2e_type "60.00"
e2e_key Enter
e2e_wait_for "# 1  | Code: LTR | Rate: 60.00 | Conversion Factor: 1"
e2e_key Enter
e2e_wait_for "( 1)    LTR   LETTERS SENT                     \$60.00     1.00    6P"
e2e_type "x"
e2e_wait_for "OK, DONE---"

# Saved, but still running: the practice stays the first program's.
e2e_terminal two
code_refused

e2e_terminal one
e2e_type "x"
ends_with 0 "the first ZORPCODE"
e2e_assert_restored

e2e_terminal two
code_listing "( 1)    LTR   LETTERS SENT                     \$60.00     1.00    6P"
e2e_type "x"
e2e_wait_for "C  To CHANGE Or Add To Your List"
e2e_type "c"
e2e_wait_for "Billing Code File Name?"
code_change_first "# 1  | Code: LTR | Rate: 60.00 | Conversion Factor: 1"
e2e_type "D"
e2e_wait_for "For Line #  1  ?"
e2e_type "LETTERS AND CALLS"
e2e_key Enter
e2e_wait_for "Description: LETTERS AND CALLS | Subtotal Cat: 6P"
e2e_key Enter
e2e_wait_for "( 1)    LTR   LETTERS AND CALLS                \$60.00     1.00    6P"

# Now the second has the practice: the first, started again, is refused.
e2e_terminal one
start_at_name "$zorpcode" d
code_refused

e2e_terminal two
e2e_type "x"
e2e_wait_for "OK, DONE---"
e2e_type "x"
ends_with 0 "the second ZORPCODE"
e2e_assert_restored

e2e_terminal one
code_listing "( 1)    LTR   LETTERS AND CALLS                \$60.00     1.00    6P"
e2e_type "x"
e2e_wait_for "C  To CHANGE Or Add To Your List"
e2e_type "x"
ends_with 0 "ZORPCODE started again"
[ ! -e "$practice/B/ACME.LCK" ] || e2e_fail "a lock file outlived the programs that ended"

# 2. ZORPSUB has the practice, saves a change and is killed; ZORPCODE waits for it.
e2e_terminal one
start_at_name "$zorpsub" d
e2e_type "ACME"
e2e_key Enter
e2e_wait_for " ( 1 )  FEES                            .06      + SALES TAXES:"

e2e_terminal two
start_at_name "$zorpcode" c
code_refused

e2e_terminal one
e2e_type "1"
e2e_wait_for "M  To Change Multiplying Factor"
e2e_type "M"
e2e_wait_for "What's The New Entry?"
e2e_type ".08"
e2e_key Enter
e2e_wait_for "( 1 )  Sub. Desc.: FEES                            | Mult. By: .08"
e2e_key Enter
e2e_wait_for " ( 1 )  FEES                            .08      + SALES TAXES:"
e2e_key Enter
e2e_wait_for "Create/Re-Create Ledger Card Headings? Y/N"
e2e_type "n"
e2e_wait_for "Saving Your List As B:ACME.LST"
e2e_wait_for "X  To EXIT To The Operating System"
e2e_signal ZORPSUB KILL
ends_with 137 "the killed ZORPSUB"
# The killed program could not remove its lock file; the file alone blocks nobody.
[ -e "$practice/B/ACME.LCK" ] || e2e_fail "the killed ZORPSUB left no lock file to step over"

e2e_terminal two
code_change_first "Description: LETTERS AND CALLS | Subtotal Cat: 6P"
e2e_type "S"
e2e_wait_for "SUBTOTAL ENTRY"
e2e_type "?"
e2e_wait_for " ( 1 )  FEES                            .08      + SALES TAXES:"
e2e_type "1p"
e2e_wait_for "Description: LETTERS AND CALLS | Subtotal Cat: 1P"
e2e_key Enter
e2e_wait_for "( 1)    LTR   LETTERS AND CALLS                \$60.00     1.00    1P"
e2e_type "x"
e2e_wait_for "OK, DONE---"

e2e_terminal one
start_at_name "$zorpcode" d
code_refused

e2e_terminal two
e2e_type "x"
ends_with 0 "ZORPCODE after the killed ZORPSUB"
[ ! -e "$practice/B/ACME.LCK" ] || e2e_fail "a lock file outlived the programs that ended"

expected=$E2E_WORK/expected
{
  printf 'LTR\r\n60.00\r\n'
  for n in $(seq 2 65); do printf '|||\r\n0\r\n'; done
  printf '\032'
} >"$expected"
cmp "$expected" "$practice/B/ACME0.CDE" || e2e_fail "ACME0.CDE differs"

e2e_terminal one
code_listing "( 1)    LTR   LETTERS AND CALLS                \$60.00     1.00    1P"
e2e_type "x"
e2e_wait_for "C  To CHANGE Or Add To Your List"
e2e_type "x"
ends_with 0 "ZORPCODE at the end"
e2e_pass
