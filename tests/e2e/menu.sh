#!/usr/bin/env bash
# The main menu in a real terminal: scripts/run on an empty practice folder,
# the data drive set through E and S, ZORPCODE and ZORPMRG started from the
# menu and left with M, the end with X; the terminal is restored and DISKDRVE
# holds the chosen letter.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
bin=${ZORP_BIN:?ZORP_BIN names the folder of the built programs}

work=$(mktemp -d)
practice=$work/practice
sock=zorp-menu-$$
session=menu
cleanup() { tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmux -L "$sock" capture-pane -p -t "$session" >&2 || true
  exit 1
}
screen() { tmux -L "$sock" capture-pane -p -t "$session"; }
# Waits until a screen line equals $1 (trailing blanks dropped), $2 tenths of a second at most.
wait_line() {
  local i
  for i in $(seq 1 "${2:-100}"); do
    screen | sed 's/ *$//' | grep -qxF -- "$1" && return 0
    sleep 0.1
  done
  fail "never saw the line [$1]"
}
keys() { tmux -L "$sock" send-keys -t "$session" -l -- "$1"; }
enter() { tmux -L "$sock" send-keys -t "$session" Enter; }

col15() { printf '%14s%s' '' "$1"; }
menu_title=$(col15 "THIS IS THE MAIN MENU OF YOUR BILLING PROGRAMS")

# The pane runs scripts/run between two snapshots of the terminal settings.
cat >"$work/pane.sh" <<EOF
stty -g >"$work/stty.before"
ZORP_PRACTICE="$practice" ZORP_BUILD_DIR="$bin/.." "$top/scripts/run"
echo \$? >"$work/status"
stty -g >"$work/stty.after"
echo "MENU ENDED"
exec sleep 600
EOF
tmux -L "$sock" -f /dev/null new-session -d -s "$session" -x 80 -y 25 "bash $work/pane.sh"

# First use: the practice is prepared and the menu shows all its lines
# (scripts/run may have a build to bring up to date first).
wait_line "$menu_title" 1200
for line in "I  To ENTER Your Billing Data" "A  To Keep Your Client ADDRESSES" \
            "C  To Set Your Billing CODES & Rates" "S  To Set Your SUBTOTAL Categories" \
            "G  To AGE Your Bills" "F  To Merge Several Bill FILES Into One" \
            "R  To Make Your REPORTS" "P  To PRINT Your Bills & Reports" \
            "L  To Print Your LEDGER Cards" "E  For The SET-UP Choices" \
            "X  To EXIT To The Operating System"; do
  wait_line "$(col15 "$line")"
done
[ "$(od -An -c "$practice/DISKDRVE" | tr -s ' ')" = " B \r \n 032" ] || fail "first DISKDRVE"

# E: the set-up choices with the drive prepared by scripts/run; S sets drive F.
keys e
wait_line "$(col15 "SET-UP CHOICES")"
wait_line "$(col15 "Data Drive In Use:  B:")"
keys s
wait_line "$(col15 "Type The Letter Of Your Data Drive, A To L,")"
keys z
wait_line "$(col15 "*** THE DATA DRIVE MUST BE A LETTER FROM A TO L ***")"
keys f
wait_line "$(col15 "Data Drive In Use:  F:")"
[ -d "$practice/F" ] || fail "drive folder F not made"
enter
wait_line "$menu_title"

# C starts ZORPCODE; its M comes back to the menu.
keys c
wait_line "$(col15 "THIS IS THE FILE TO SET THE BILLING CODES")"
wait_line "$(col15 "M  To Go To The MAIN Menu")"
keys m
wait_line "$menu_title"

# F starts ZORPMRG; its M comes back to the menu.
keys f
wait_line "       This Is The Program Used to ADD Several Of Your Data"
wait_line "$(col15 "M  To Go To The MAIN Menu.")"
keys m
wait_line "$menu_title"

# X ends: status 0, the terminal as it was, the cursor shown.
keys x
wait_line "MENU ENDED"
[ "$(cat "$work/status")" = 0 ] || fail "status $(cat "$work/status")"
cmp -s "$work/stty.before" "$work/stty.after" || fail "terminal settings not restored"
[ "$(tmux -L "$sock" display -p -t "$session" '#{cursor_flag}')" = 1 ] || fail "cursor hidden"
screen | grep -qF "THIS IS THE MAIN MENU" && fail "menu left on the screen"

# DISKDRVE holds the chosen letter, CR LF and byte 26.
[ "$(od -An -c "$practice/DISKDRVE" | tr -s ' ')" = " F \r \n 032" ] || fail "DISKDRVE: $(od -An -c "$practice/DISKDRVE")"
echo "PASS"
