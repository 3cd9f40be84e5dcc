#!/usr/bin/env bash
# The demo practice DEMO: scripts/demo/prepare on an empty folder gives the
# trial balance print file and the printed bills of the expected texts
# (tests/e2e/demo_expected/), and every program finds its files in it; a
# folder that exists is refused and left as it is; a step that does not reach
# its screens, or shows a refused reply, stops the preparation naming the step
# and leaves no folder behind. scripts/run makes the demo only for a new
# practice folder, and not with ZORP_DEMO=0 or ZORP_DRIVES set; in a terminal
# it shows the main menu afterwards, whose G ages DEMO.
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"
set -e
top=$(cd "$(dirname "$0")/../.." && pwd)
expected=$top/tests/e2e/demo_expected
prepare=$top/scripts/demo/prepare
e2e_init
for program in ZORP ZORPSUB ZORPCODE ZORPADR ZORPIN ZORPRPTP ZORPMRG ZORPAGE; do
  e2e_program "$program" >/dev/null
done

# Compares a made file with its expected text; shows the difference.
same_as_expected() {
  cmp -s "$1" "$expected/$2" && return 0
  diff <(tr -d '\r' <"$expected/$2") <(tr -d '\r' <"$1") >&2 || true
  e2e_fail "$1 differs from demo_expected/$2"
}
# Every file below a folder with its checksum, to see that nothing changed.
tree_sum() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# The preparation on an empty folder, bills and trial balance as expected.
practice=$E2E_WORK/made/practice
"$prepare" "$practice" "$ZORP_BIN" 2>"$E2E_WORK/errors" ||
  { cat "$E2E_WORK/errors" >&2; e2e_fail "the preparation failed"; }
same_as_expected "$practice/B/DEMO.AGG" DEMO.AGG
same_as_expected "$practice/PRINTER.TXT" PRINTER.TXT
for file in DISKDRVE B/DEMO.TOT B/DEMO.LST B/DEMO0.CDE B/DEMO1.CDE B/DEMO.TBL B/DEMO.KEY \
  B/DEMO.ADD B/DEMO.AGE B/DEMO.BHD B/OCT26.BIL B/NOV26A.BIL B/NOV26B.BIL B/NOV26.BIL B/NOV26.DSC; do
  [ -s "$practice/$file" ] || e2e_fail "the demo has no $file"
done
[ "$(ls -A "$E2E_WORK/made")" = practice ] || e2e_fail "left beside it: $(ls -A "$E2E_WORK/made")"
[ ! -e "$practice/.screen" ] && [ ! -e "$practice/.errors" ] || e2e_fail "the screen record is left in the practice"

# The key scripts of data entry are those their tables give (make-entry-keys,
# a tool of python3, named with its arguments in each script it made).
if command -v python3 >/dev/null; then
  made=0
  for script in "$top"/scripts/demo/*.keys; do
    command=$(sed -n 's/^# Made by: make-entry-keys //p' "$script")
    [ -n "$command" ] || continue
    # shellcheck disable=SC2086  # the arguments as written in the script
    (cd "$top/scripts/demo" && ./make-entry-keys $command) | cmp -s - "$script" ||
      e2e_fail "$(basename "$script") is not what make-entry-keys $command makes"
    made=$((made + 1))
  done
  [ "$made" = 3 ] || e2e_fail "$made key scripts made by make-entry-keys, not 3"
fi

# Every program finds the demo's files: each one's keys (to the end of input)
# and a text its screen shows with them, run in a copy of the practice.
cp -a "$practice" "$E2E_WORK/copy"
finds=(
  "ZORPCODE|DDEMO\r1|( 3)    CON   CONSULTATION                    \$165.00"
  "ZORPSUB|DDEMO\r|( 7 )  OFFICE SUPPLIES AND POSTAGE     .06      + SALES TAXES:"
  "ZORPADR|\rDEMO\rL/\r|  Present Bal   8)    \$808.44"
  "ZORPIN|\rDEMO\rNYNOV26\rB|   Your Last Entry Was #  74 :"
  "ZORPRPTP|\rDEMO\rBB:NOV26\rC|A  To Print The Bills Of ALL Clients"
  "ZORPMRG|\rB:TRY\rB:OCT26\r|   OK, DONE.  WANT TO DO ANOTHER?"
  "ZORPAGE|\rDEMO\r|*** DONE ***"
)
for case in "${finds[@]}"; do
  IFS='|' read -r program keys text <<<"$case"
  (cd "$E2E_WORK/copy" && "$ZORP_BIN/$program" < <(printf '%b' "$keys") >"$E2E_WORK/screen" 2>/dev/null) || true
  grep -q -F -- "$text" "$E2E_WORK/screen" ||
    { tail -n 20 "$E2E_WORK/screen" >&2; e2e_fail "$program did not show \"$text\""; }
done

# A folder that exists is refused and left as it is.
before=$(tree_sum "$practice")
if "$prepare" "$practice" "$ZORP_BIN" 2>"$E2E_WORK/errors"; then e2e_fail "an existing folder was prepared"; fi
grep -q "exists; it is left as it is" "$E2E_WORK/errors" || e2e_fail "no notice: $(cat "$E2E_WORK/errors")"
[ "$(tree_sum "$practice")" = "$before" ] || e2e_fail "the existing practice was changed"

# A broken step stops the preparation, naming the step, and leaves nothing.
# Each case: the key script changed, the sed change, the message expected.
broken_cases=(
  "30-clients|s/^#expect: Previous Bal:      7)    \$250.00/#expect: Previous Bal:      7)    \$251.00/|demo: step 30-clients: ZORPADR did not show \"Previous Bal:      7)    \$251.00\""
  "40-october|s/^#never: \\*\\*\\* TOO LONG \\*\\*\\*/#never: --- Wait ---/|demo: step 40-october: ZORPIN showed \"--- Wait ---\""
  "50-october-bills|\$d|demo: step 50-october-bills: ZORPRPTP ended with status 1"
)
for case in "${broken_cases[@]}"; do
  IFS='|' read -r step change message <<<"$case"
  keys=$E2E_WORK/keys-$step
  mkdir -p "$keys"
  cp "$top"/scripts/demo/*.keys "$keys/"
  sed -i "$change" "$keys/$step.keys"
  ! cmp -s "$keys/$step.keys" "$top/scripts/demo/$step.keys" || e2e_fail "case $step changes nothing"
  target=$E2E_WORK/broken-$step/practice
  if ZORP_DEMO_KEYS=$keys "$prepare" "$target" "$ZORP_BIN" 2>"$E2E_WORK/errors"; then
    e2e_fail "the broken step $step passed"
  fi
  grep -q -F -- "$message" "$E2E_WORK/errors" || e2e_fail "case $step: $(tail -n 3 "$E2E_WORK/errors")"
  [ -z "$(ls -A "$E2E_WORK/broken-$step")" ] || e2e_fail "case $step left $(ls -A "$E2E_WORK/broken-$step")"
done

# scripts/run without a terminal: which first runs make the demo.
run_menu() { printf 'X' | env ZORP_BUILD_DIR="$ZORP_BIN/.." "$@" "$top/scripts/run" >/dev/null 2>"$E2E_WORK/errors" ||
  { cat "$E2E_WORK/errors" >&2; e2e_fail "scripts/run failed ($*)"; }; }
run_menu ZORP_PRACTICE="$E2E_WORK/plain" ZORP_DEMO=0
[ -f "$E2E_WORK/plain/DISKDRVE" ] && [ -d "$E2E_WORK/plain/B" ] || e2e_fail "ZORP_DEMO=0: no drive B"
[ -z "$(ls -A "$E2E_WORK/plain/B")" ] || e2e_fail "ZORP_DEMO=0 made files: $(ls "$E2E_WORK/plain/B")"
mkdir "$E2E_WORK/drives"
run_menu ZORP_PRACTICE="$E2E_WORK/elsewhere" ZORP_DRIVES="$E2E_WORK/drives"
[ -d "$E2E_WORK/drives/B" ] && [ -z "$(ls -A "$E2E_WORK/drives/B")" ] || e2e_fail "ZORP_DRIVES: drive B not as before"
[ ! -e "$E2E_WORK/elsewhere/B" ] || e2e_fail "ZORP_DRIVES: a drive B in the practice folder"
before=$(tree_sum "$practice")
run_menu ZORP_PRACTICE="$practice"
[ "$(tree_sum "$practice")" = "$before" ] || e2e_fail "scripts/run changed an existing practice"

run_menu ZORP_PRACTICE="$E2E_WORK/new"
[ "$(cat "$E2E_WORK/errors")" = "scripts/run: preparing the demo practice DEMO in $E2E_WORK/new ...
  categories  codes  rates-version-1  clients  october  october-bills  november-a  november-b  merge-november  november-bills  trial-balance" ] ||
  e2e_fail "the steps shown: $(cat "$E2E_WORK/errors")"
same_as_expected "$E2E_WORK/new/B/DEMO.AGG" DEMO.AGG

# In a terminal: the main menu after the demo is made; G ages DEMO into B:DEMO.AGG.
E2E_ENV=("ZORP_PRACTICE=$E2E_WORK/first" "ZORP_BUILD_DIR=$ZORP_BIN/..")
e2e_start "$E2E_WORK" "$top/scripts/run"
e2e_wait_for "THIS IS THE MAIN MENU OF YOUR BILLING PROGRAMS" 60
rm "$E2E_WORK/first/B/DEMO.AGG"
e2e_type G
e2e_wait_for "This Is The Program To Age Your Bills"
e2e_key Enter
e2e_wait_for "Billing Code File Name"
e2e_type DEMO
e2e_key Enter
e2e_wait_for "*** DONE ***"
same_as_expected "$E2E_WORK/first/B/DEMO.AGG" DEMO.AGG
e2e_type M
e2e_wait_for "THIS IS THE MAIN MENU OF YOUR BILLING PROGRAMS"
e2e_type X
[ "$(e2e_wait_end)" = 0 ] || e2e_fail "the main menu did not end well"
e2e_pass
