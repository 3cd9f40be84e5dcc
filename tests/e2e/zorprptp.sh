#!/usr/bin/env bash
# ZORPRPTP in a real terminal, started from the main menu with P: the bills of
# B:SEP83 printed to the printer file, the bill file posted to the ageing file
# and a new period started; the end with X and the terminal restored.
set -euo pipefail
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"

e2e_init
practice=$(e2e_practice practice B)
"${ZORP_REPORT_PRACTICE:?ZORP_REPORT_PRACTICE must name the practice writer}" "$practice" ||
  e2e_fail "the practice could not be written"

E2E_ENV=("ZORP_PRINTER=$E2E_WORK/printer.txt")
e2e_start "$practice" "$(e2e_program ZORP)"
e2e_wait_for "P  To PRINT Your Bills & Reports"
e2e_type "p"
e2e_wait_for "This Is The Program To PRINT Your Bills"
e2e_key Enter
e2e_wait_for "Billing Code File Name?"
e2e_type "acme"
e2e_key Enter
e2e_wait_for "FILES: B:ACME"

# B: every client's bill on continuous paper.
e2e_type "b"
e2e_wait_for "Of Your Bill File?"
e2e_type "b:sep83"
e2e_key Enter
e2e_wait_for "S  For Single Sheet Or C  For Continuous Paper ?"
e2e_type "c"
e2e_wait_for "A  To Print The Bills Of ALL Clients"
e2e_type "a"
e2e_key Enter
e2e_wait_for "PRESS RETURN WHEN YOUR PRINTER IS ON"
e2e_key Enter
e2e_wait_for "*** 3 BILLS PRINTED.  TOTAL: \$349.50 ***"
e2e_assert_screen_has "GHOST"
e2e_key Enter
e2e_wait_for "FILES: B:ACME"

# T: the bill file posted.
e2e_type "t"
e2e_wait_for "Of Your Bill File?"
e2e_type "B:SEP83"
e2e_key Enter
e2e_wait_for "Post B:SEP83 To The Period Ending 9-30-83 ? Y/N"
e2e_type "y"
e2e_wait_for "*** 3 CLIENTS POSTED TO THE PERIOD ENDING 9-30-83 ***"
e2e_key Enter
e2e_wait_for "FILES: B:ACME"

# N: the period ending 10-31-83 started.
e2e_type "n"
e2e_wait_for "Ending Date Of The NEW Period?"
e2e_type "10-31-83"
e2e_key Enter
e2e_wait_for "Start The New Period Ending 10-31-83 ? Y/N"
e2e_type "y"
e2e_wait_for "--- NEW PERIOD ENDING 10-31-83 STARTED ---"
e2e_key Enter
e2e_wait_for "FILES: B:ACME"
e2e_type "x"
[ "$(e2e_wait_end)" = 0 ] || e2e_fail "ZORPRPTP did not end with status 0"
e2e_assert_restored

printed="$E2E_WORK/printer.txt"
[ "$(grep -c $'^\f\r$' "$printed")" = 3 ] || e2e_fail "the printer file does not hold three bills"
grep -q "NEW BALANCE                                  \$169.50"$'\r' "$printed" ||
  e2e_fail "SMITH's new balance is not printed"
# The ageing header: the current slot moved from 2 to 3, the trust's new record counted.
header=$(head -c 24 "$practice/B/ACME.AGE")
[ "$header" = " 5       3       3      " ] || e2e_fail "ageing header is [$header]"
e2e_pass
