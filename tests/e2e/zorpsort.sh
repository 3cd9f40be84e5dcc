#!/usr/bin/env bash
# ZORPSORT in a real terminal: a practice whose name file is out of order and
# a hand-off with code 4; the sort replaces the name file, deletes FILENAME and
# starts the program of the code, here a stub ZORPAGE beside ZORPSORT that
# leaves a marker file.
set -euo pipefail
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"

e2e_init
practice=$(e2e_practice practice B)
bin=$(e2e_folder bin)
cp "$(e2e_program ZORPSORT)" "$bin/ZORPSORT"
cat >"$bin/ZORPAGE" <<'STUB'
#!/bin/sh
pwd >ZORPAGE.STARTED
echo "STUB ZORPAGE STARTED"
STUB
chmod +x "$bin/ZORPAGE"

# A name record of 57 bytes: name, address record, four summary records,
# 'RE' line, ageing record, rate version.
name_record() { printf '%-12s\002\000\000\000\000\000\000\000\000\000%-32s\003\0000' "$1" "RE $1"; }
{
  printf '%-12s\004\000U \000\000\000\000\000\000%-32s\000\000\000' " 4" ""
  name_record CLARK
  name_record ADAMS
  name_record BAKER
} >"$practice/B/ACME.KEY"
[ "$(wc -c <"$practice/B/ACME.KEY")" -eq 228 ] || e2e_fail "the name file fixture is not 4 records"
printf 'ACME\r\n4\r\n\032' >"$practice/FILENAME"

e2e_start "$practice" "$bin/ZORPSORT"
e2e_wait_for "STUB ZORPAGE STARTED" 20
e2e_assert_row 1 " --- NEW FILE WRITTEN ---"
[ "$(e2e_wait_end)" = 0 ] || e2e_fail "the stub did not end normally"
[ -f "$practice/ZORPAGE.STARTED" ] || e2e_fail "the stub left no marker"
[ "$(cat "$practice/ZORPAGE.STARTED")" = "$practice" ] || e2e_fail "the stub ran in another folder"
[ ! -e "$practice/FILENAME" ] || e2e_fail "FILENAME was not deleted"
[ ! -e "$practice/B/ABCABCAB" ] || e2e_fail "the intermediate file was left"
[ ! -e "$practice/B/TMPFLE" ] || e2e_fail "the temporary file was left"

names=$(for r in 1 2 3; do dd if="$practice/B/ACME.KEY" bs=1 skip=$((57 * r)) count=5 2>/dev/null; echo; done)
[ "$names" = "$(printf 'ADAMS\nBAKER\nCLARK')" ] || e2e_fail "names not in order: $names"
flag=$(dd if="$practice/B/ACME.KEY" bs=1 skip=14 count=1 2>/dev/null)
[ "$flag" = S ] || e2e_fail "order flag is \"$flag\""
e2e_assert_restored
e2e_pass
