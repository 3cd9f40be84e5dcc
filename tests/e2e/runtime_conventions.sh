#!/usr/bin/env bash
# The runtime conventions with the built programs: starting a program through
# the folder of the running executable (error 53 when it is not there), the
# terminal restored after SIGTERM and SIGHUP, no size check without a terminal,
# data files found whatever their letter case, the end of input.
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_init
code=$(e2e_program ZORPCODE)
age=$(e2e_program ZORPAGE)
e2e_program ZORP >/dev/null
dir=$(e2e_practice practice)

# Started through a symbolic link from the practice folder: M finds ZORP beside
# the real executable, not in the working folder.
ln -s "$code" "$dir/codes"
e2e_start "$dir" ./codes
e2e_wait_for "X  To EXIT To The Operating System"
e2e_type "m"
e2e_wait_for "THIS IS THE MAIN MENU OF YOUR BILLING PROGRAMS"
e2e_type "x"
status=$(e2e_wait_end)
[ "$status" = 0 ] || e2e_fail "main menu: exit status $status, expected 0"
e2e_assert_restored

# A copy of ZORPCODE alone in a folder: ZORP is not beside it.
lone=$(e2e_folder lone)
cp "$code" "$lone/ZORPCODE"
tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
e2e_start "$dir" "$lone/ZORPCODE"
e2e_wait_for "X  To EXIT To The Operating System"
e2e_type "m"
e2e_wait_for "*** THAT PROGRAM NOT ON THIS DISK ***"
e2e_assert_screen_has "D  To DISPLAY Your Billing Codes & Rates"
e2e_type "x"
status=$(e2e_wait_end)
[ "$status" = 0 ] || e2e_fail "lone copy: exit status $status, expected 0"
e2e_assert_restored

# Terminated while waiting for a key: the terminal is restored first.
for signal in TERM HUP; do
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
  e2e_start "$dir" "$age"
  e2e_wait_for "RETURN To PROCEED"
  e2e_signal ZORPAGE "$signal"
  status=$(e2e_wait_end)
  [ "$status" -gt 128 ] || e2e_fail "SIG$signal: exit status $status, expected a signal's"
  e2e_assert_restored
done

# Keys from a pipe on a terminal smaller than 80 by 25: no size message, the run goes on.
E2E_SIZE=70x20
tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
e2e_start "$dir" bash -c "printf x | $(printf '%q' "$age")"
status=$(e2e_wait_end)
[ "$status" = 0 ] || e2e_fail "piped keys on a small terminal: exit status $status, expected 0"
e2e_assert_screen_has "RETURN To PROCEED"
e2e_screen | grep -qF "too small" && e2e_fail "size notice without a terminal"

# Without a terminal: a set-up cut off by the end of input ends with status 1
# and leaves no file; a complete one writes the files, and a display finds them
# when only their letter case differs.
printf 'sACME\rLTRLETTERS SENT\r12' | (cd "$dir" && "$code") >/dev/null
status=$?
[ "$status" = 1 ] || e2e_fail "input ended: exit status $status, expected 1"
[ -z "$(ls -A "$dir/B")" ] || e2e_fail "input ended: files left: $(ls -A "$dir/B")"
printf 'sACME\rLTRLETTERS SENT\r12.5\r\r6P///xx' | (cd "$dir" && "$code") >/dev/null ||
  e2e_fail "set-up without a terminal failed"
[ -f "$dir/B/ACME0.CDE" ] && [ -f "$dir/B/ACME.TBL" ] || e2e_fail "set-up wrote: $(ls "$dir/B")"
mv "$dir/B/ACME0.CDE" "$dir/B/acme0.cde"
mv "$dir/B/ACME.TBL" "$dir/B/Acme.Tbl"
out=$(printf 'dACME\r0xx' | (cd "$dir" && "$code"))
grep -qF "( 1)    LTR   LETTERS SENT                     \$12.50     1.00    6P" <<<"$out" ||
  e2e_fail "display of the renamed files printed:
$out"
e2e_pass
