#!/usr/bin/env bash
# ZORPADR in a real terminal, started from the main menu: a new practice's
# address and name files opened, two names added that share one address, the
# module left with M (the name file rewritten in order), and the files
# checked byte for byte.
set -euo pipefail
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"

e2e_init
e2e_program ZORPADR >/dev/null
practice=$(e2e_practice office B)

e2e_start "$practice" "$(e2e_program ZORP)"
e2e_wait_for "A  To Keep Your Client ADDRESSES"
e2e_type "a"
e2e_wait_for "CUSTOMER ADDRESS MODULE"
e2e_key Enter
e2e_wait_for "Billing Code File Name:"
e2e_assert_cursor 9 39  # on the first of the seven template cells
e2e_type "acme"
e2e_key Enter
e2e_wait_for "*** ADDRESS FILE B:ACME NOT FOUND. ***"
e2e_type "o"
e2e_wait_for "*** YOUR FILE B:ACME.KEY NOT FOUND ***"
e2e_type "o"
e2e_wait_for "Billing Name You Wish To Add?"
e2e_type "smith"
e2e_key Enter
e2e_wait_for "For Billing Name:  SMITH"
e2e_type "Smith & Co"
e2e_key Enter
e2e_wait_for "Name:              1) Smith & Co"
e2e_type "2"
e2e_wait_for "What's The Entry For No. 2"
e2e_type "1 High St"
e2e_key Enter
e2e_wait_for "Address:           2) 1 High St"
e2e_type "x"
e2e_wait_for "Billing Name You Wish To Add?"
e2e_type "smith.tax"
e2e_key Enter
e2e_wait_for "C To Copy Address, D For Different Address, RETURN To Skip?"
e2e_assert_screen_has "  Name:         1) Smith & Co"
e2e_type "c"
e2e_wait_for "For Billing Name:  SMITH.TAX"
e2e_key Enter
e2e_type "x"
e2e_wait_for "Billing Name You Wish To Add?"
e2e_key Enter
e2e_wait_for "A  To ADD New Names & Addresses"
e2e_type "m"
e2e_wait_for "A  To Keep Your Client ADDRESSES"  # the main menu again, after the rewrite
e2e_type "x"
status=$(e2e_wait_end)
[ "$status" = 0 ] || e2e_fail "the main menu ended with status $status"
e2e_assert_restored

expected=$E2E_WORK/expected
# Name file: header " 3", last record 3, "S"; SMITH then SMITH.TAX, both on
# address record 2, with balance records 4 and 5.
name_record() {  # name, ageing record
  printf '%-12s\002\000\000\000\000\000\000\000\000\000%32s' "$1" ''
  printf "\\$(printf '%03o' "$2")\\000"
  printf '0'
}
{
  printf ' 3%10s\003\000S ' ''
  head -c 41 /dev/zero
  name_record SMITH 4
  name_record SMITH.TAX 5
} >"$expected.KEY"
cmp "$expected.KEY" "$practice/B/ACME.KEY" || e2e_fail "ACME.KEY is not as expected"
{
  printf '%-28s%-25s%-25s%-25s%-25s' ' 2' ' 1' ' 0' ' 0' ' 0'
  printf '%-28s%-25s%-25s%-25s%-25s' 'Smith & Co' '1 High St' '' '' ''
} >"$expected.ADD"
cmp "$expected.ADD" "$practice/B/ACME.ADD" || e2e_fail "ACME.ADD is not as expected"
[ "$(head -c 16 "$practice/B/ACME.AGE")" = " 5       3      " ] ||
  e2e_fail "the ageing header does not count two balance records"
[ "$(stat -c %s "$practice/B/ACME.AGE")" = $((96 * 6)) ] || e2e_fail "ACME.AGE is not six records"
e2e_pass
