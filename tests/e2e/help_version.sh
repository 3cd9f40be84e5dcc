#!/usr/bin/env bash
# --help and --version: every program of the build (each file in bin/, so that
# a new program is covered as soon as it is built) and scripts/run answer in
# an empty folder with status 0 and create no file; another first word is no
# option, and the program runs as without it.
source "${ZORP_E2E_LIB:-$(dirname "$0")/lib.sh}"
e2e_init
top=$(cd "$(dirname "$0")/../.." && pwd)
version=$(cat "$top/VERSION")
empty=$(e2e_folder empty)
export ZORP_DRIVES=$empty ZORP_PRINTER=$empty/PRINTER.TXT

# $1 the command's name in its answers; then the command.
check_options() {
  local name=$1 out status
  shift
  out=$(cd "$empty" && "$@" --help </dev/null)
  status=$?
  [ "$status" = 0 ] || e2e_fail "$name --help: status $status"
  [[ "$out" == "$name: "* ]] || e2e_fail "$name --help does not start with its name: $out"
  local word
  for word in DISKDRVE ZORP_DRIVES ZORP_PRINTER "$top/README.md" "suite $version."; do
    grep -qF -- "$word" <<<"$out" || e2e_fail "$name --help does not mention $word: $out"
  done
  awk 'length($0) > 100 { exit 1 }' <<<"$out" || e2e_fail "$name --help has an overlong line"
  out=$(cd "$empty" && "$@" --version </dev/null)
  status=$?
  [ "$status" = 0 ] || e2e_fail "$name --version: status $status"
  [ "$out" = "$name (ZORP billing suite) $version" ] || e2e_fail "$name --version printed: $out"
  [ -z "$(ls -A "$empty")" ] || e2e_fail "$name created: $(ls -A "$empty")"
}

programs=0
for program in "${ZORP_BIN:?}"/*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  check_options "$(basename "$program")" "$program"
  programs=$((programs + 1))
done
[ "$programs" -gt 0 ] || e2e_fail "no program in $ZORP_BIN"
ZORP_BUILD_DIR=$empty/build ZORP_PRACTICE=$empty/practice check_options scripts/run "$top/scripts/run"

# Any other first word: the main menu as always (here without a terminal).
out=$(cd "$empty" && printf 'x' | "$ZORP_BIN/ZORP" --other 2>&1)
status=$?
[ "$status" = 0 ] || e2e_fail "ZORP --other: status $status: $out"
grep -qF "THIS IS THE MAIN MENU OF YOUR BILLING PROGRAMS" <<<"$out" || e2e_fail "ZORP --other printed: $out"

e2e_pass
