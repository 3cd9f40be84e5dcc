#!/usr/bin/env bash
# ZORPAGE in a real terminal: a small practice with three clients (one owing
# this period only, one in credit, one owing from the oldest period with a
# payment now), the report written to B:ACME.AGG and compared line by line,
# the end with X and the terminal restored; neither data file is changed.
set -euo pipefail
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"

e2e_init
practice=$(e2e_practice practice B)
zorpage=$(e2e_program ZORPAGE)

# Writes N bytes of code 0.
zeros() { head -c "$1" /dev/zero; }
# 8-byte reals of the suite.
real_100() { printf '\0\0\0\0\0\0\x48\x87'; }
real_50() { printf '\0\0\0\0\0\0\x48\x86'; }
real_minus_30() { printf '\0\0\0\0\0\0\xf0\x85'; }
# A number text in an 8-byte field.
field() { printf '%-8s' "$1"; }

# Name file: header and one 57-byte record per name (address 2, ageing record $2).
name_record() {
  printf '%-12s\x02\0' "$1"
  zeros 8
  printf '%-32s' ''
  printf "\\x$(printf '%02x' "$2")\\0"
  printf '0'
}
{
  printf '%-12s\x04\0S ' ' 4'
  zeros 6
  printf '\0%-31s' ''
  zeros 3
  name_record ADAMS 3
  name_record BROWN 4
  name_record SMITH 5
} >"$practice/B/ACME.KEY"

# Ageing file: header (last record 5, 3 in use, slot 1), the dates of slots
# 1 to 4 (12-31-86, 9-30-86, 10-31-86, 11-30-86), then the balance records.
{
  field ' 5'; field ' 3'; field ' 1'; zeros 72
  field ' 12'; field ' 9'; field ' 10'; field ' 11'
  field ' 31'; field ' 30'; field ' 31'; field ' 30'
  field ' 86'; field ' 86'; field ' 86'; field ' 86'
  # ADAMS: 50.00 charged in the current period.
  zeros 32; real_50; zeros 56
  # BROWN: 30.00 paid with nothing owing, a credit balance.
  zeros 64; real_minus_30; zeros 24
  # SMITH: 100.00 brought through all periods, 50.00 charged and 30.00 paid now.
  real_100; real_100; real_100; real_100; real_50; zeros 24; real_minus_30; zeros 24
} >"$practice/B/ACME.AGE"

[ "$(stat -c %s "$practice/B/ACME.KEY")" = 228 ] || e2e_fail "name file fixture size"
[ "$(stat -c %s "$practice/B/ACME.AGE")" = 480 ] || e2e_fail "ageing file fixture size"
cp "$practice/B/ACME.AGE" "$E2E_WORK/ageing.before"
cp "$practice/B/ACME.KEY" "$E2E_WORK/names.before"

e2e_start "$practice" "$zorpage"
e2e_wait_for "This Is The Program To Age Your Bills"
e2e_wait_for "RETURN To PROCEED"
e2e_key Enter
e2e_wait_for "Billing Code File Name?"
e2e_type "acme"
e2e_key Enter
e2e_wait_for "*** DONE ***"
e2e_assert_row 2 "$(printf '%28s' '')*** DONE ***"
e2e_wait_for "RETURN To PROCEED"
e2e_type "x"
status=$(e2e_wait_end)
[ "$status" = 0 ] || e2e_fail "ZORPAGE ended with status $status"
e2e_assert_restored

cmp -s "$practice/B/ACME.AGE" "$E2E_WORK/ageing.before" || e2e_fail "the ageing file was changed"
cmp -s "$practice/B/ACME.KEY" "$E2E_WORK/names.before" || e2e_fail "the name file was changed"
report="$practice/B/ACME.AGG"
[ -f "$report" ] || e2e_fail "no print file"
[ "$(tail -c 1 "$report" | od -An -tx1 | tr -d ' ')" = 1a ] || e2e_fail "no end mark"
grep -qv $'\r$' <(head -c -1 "$report") && e2e_fail "a line does not end with CR LF"

zero='         $0.00'
cat >"$E2E_WORK/expected" <<EOF
 
                 Accounts Receivable Ageing Trial Balance
 
                 Total Due    12-31-86      11-30-86      10-31-86      09-30-86        Prior
 
ADAMS             \$50.00        \$50.00$zero$zero$zero$zero
SMITH            \$120.00        \$50.00$zero$zero$zero        \$70.00
 
TOTAL:           \$170.00       \$100.00$zero$zero$zero        \$70.00
$(printf '\f')
EOF
head -c -1 "$report" | tr -d '\r' >"$E2E_WORK/actual"
diff "$E2E_WORK/expected" "$E2E_WORK/actual" >&2 || e2e_fail "the print file differs"

e2e_pass
