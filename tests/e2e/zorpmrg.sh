#!/usr/bin/env bash
# ZORPMRG in a real terminal: one merge of two old bill files into a new one,
# typed at the screen, and the merged bill and narrative files byte for byte.
set -euo pipefail
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"

# 2-byte integers, the 8-byte reals used here, and one 42-byte entry record.
i16() {
  local v=$(($1 & 0xffff))
  printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $((v >> 8)))"
}
real() {
  case $1 in
    1) printf '\x00\x00\x00\x00\x00\x00\x00\x81' ;;
    2.5) printf '\x00\x00\x00\x00\x00\x00\x20\x82' ;;
    60) printf '\x00\x00\x00\x00\x00\x00\x70\x86' ;;
    100) printf '\x00\x00\x00\x00\x00\x00\x48\x87' ;;
  esac
}
# rec NUMBER DATE NAME QUANTITY CODE DOLLARS NARRATIVE
rec() { i16 "$1"; printf '%-8s%-12s' "$2" "$3"; real "$4"; i16 "$5"; real "$6"; i16 "$7"; }
line64() { printf '%-64s' "$1"; }
blanks() { printf "%$1s" ''; }
zeros() { head -c "$1" /dev/zero; }

e2e_init
practice=$(e2e_practice office B)
{
  i16 3; blanks 40
  rec 2 83-01-05 ACME 2.5 7 100 2
  rec 3 83-01-06 BAKER 1 65 60 0
  rec -100 83-01-06 '||||||||.|||' 1 0 60 8218
} >"$practice/A/JAN.BIL"
{ i16 2; blanks 62; line64 "JAN LINE"; } >"$practice/A/JAN.DSC"
{
  i16 2; blanks 40
  rec -2 83-02-01 CHARLIE 1 3 60 2
  rec -100 83-02-01 '||||||||.|||' 1 0 60 8218
} >"$practice/A/FEB.BIL"
{ i16 2; blanks 62; line64 "FEB LINE"; } >"$practice/A/FEB.DSC"
cp "$practice/A/JAN.BIL" "$E2E_WORK/JAN.BIL.before"
cp "$practice/A/FEB.DSC" "$E2E_WORK/FEB.DSC.before"

e2e_start "$practice" "$(e2e_program ZORPMRG)"
e2e_wait_for "RETURN  To CONTINUE"
e2e_key Enter
e2e_wait_for "Want To Save Your  NEW  File?"
e2e_assert_cursor 8 17
cell=$'\xe2\x96\x91'  # the template cell, code 176, in UTF-8
e2e_assert_row 8 "                $cell $cell$cell$cell$cell$cell$cell$cell$cell"
e2e_type "b:new"
e2e_key Enter
e2e_wait_for "Of The  OLD  File You Want To Add To This New File?"
e2e_type "A:JAN"
e2e_key Enter
e2e_wait_for "OK, DONE.  WANT TO DO ANOTHER?"
e2e_type "A:FEB"
e2e_key Enter
for _ in $(seq 1 100); do
  [ "$(head -c 2 "$practice/B/NEW.BIL" | od -An -tx1 | tr -d ' ')" = 0400 ] && break
  sleep 0.1
done
e2e_wait_for "OK, DONE.  WANT TO DO ANOTHER?"
e2e_assert_row 2 "   OK, DONE.  WANT TO DO ANOTHER?"
e2e_key Enter
e2e_wait_for "RETURN  To CONTINUE"
e2e_type "x"
[ "$(e2e_wait_end)" = 0 ] || e2e_fail "ZORPMRG did not end with status 0"
e2e_assert_restored

{
  i16 4; zeros 40
  rec 2 83-01-05 ACME 2.5 7 100 2
  rec 3 83-01-06 BAKER 1 65 60 0
  rec -4 83-02-01 CHARLIE 1 3 60 3
} >"$E2E_WORK/NEW.BIL.expected"
{ i16 3; blanks 62; line64 "JAN LINE"; line64 "FEB LINE"; } >"$E2E_WORK/NEW.DSC.expected"
cmp "$practice/B/NEW.BIL" "$E2E_WORK/NEW.BIL.expected" || e2e_fail "NEW.BIL differs"
cmp "$practice/B/NEW.DSC" "$E2E_WORK/NEW.DSC.expected" || e2e_fail "NEW.DSC differs"
cmp "$practice/A/JAN.BIL" "$E2E_WORK/JAN.BIL.before" || e2e_fail "JAN.BIL changed"
cmp "$practice/A/FEB.DSC" "$E2E_WORK/FEB.DSC.before" || e2e_fail "FEB.DSC changed"
e2e_pass
