#!/usr/bin/env bash
# What a newcomer meets on the command line: qbc --help and its usage errors, qdrun's exit
# statuses, and a --debug executable naming the file and line of a runtime error.
# Usage: tools_test.sh BIN_DIR
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # check NAME EXPECTED_STATUS ACTUAL_STATUS FILE PATTERN...
  local name=$1 expected=$2 status=$3 file=$4
  shift 4
  [ "$status" = "$expected" ] || { echo "FAIL: $name: exit $status, expected $expected"; fail=1; }
  for pattern in "$@"; do
    grep -qF -- "$pattern" "$file" || { echo "FAIL: $name: no '$pattern' in:"; cat "$file"; fail=1; }
  done
}

"$bin/qbc" --help >"$work/out" 2>"$work/err"
check "qbc --help" 0 $? "$work/out" "usage: qbc" "-o OUTPUT" "-S " "--debug" "--as" "--time" "--describe NAME" "--help" "Exit status"
"$bin/qbc" --bogus x.bas >"$work/out" 2>"$work/err"
check "unknown option" 2 $? "$work/err" "qbc: unknown option '--bogus'" "usage: qbc"
"$bin/qbc" "$work/missing.bas" >"$work/out" 2>"$work/err"
check "missing program" 2 $? "$work/err" "cannot read the program" "usage: qbc"
"$bin/qbc" >"$work/out" 2>"$work/err"
check "no program" 2 $? "$work/err" "qbc: no program given"

# --describe: the signature from the runtime and the entry of the generated reference.
"$bin/qbc" --describe channelpitch >"$work/out" 2>"$work/err"
check "qbc --describe" 0 $? "$work/out" "ChannelPitch(channel, pitch)" "playback rate" "Module: audio"
"$bin/qbc" --describe LoadImage >"$work/out" 2>"$work/err"
check "qbc --describe LoadImage" 0 $? "$work/out" "LoadImage%(bmpfile$)" "See also: LoadAnimImage"
"$bin/qbc" --describe NoSuchCommand >"$work/out" 2>"$work/err"
check "qbc --describe unknown" 1 $? "$work/err" "qbc: no command is named 'NoSuchCommand'"

"$bin/qdrun" --help >"$work/out" 2>"$work/err"
check "qdrun --help" 0 $? "$work/out" "MODULE.qdm|PROGRAM.bas" "compiles a .bas program" "3 a program with compile errors"
printf 'x = 1 +\n' >"$work/bad.bas"
"$bin/qdrun" "$work/bad.bas" >"$work/out" 2>"$work/err"
check "qdrun compile errors" 3 $? "$work/err" "bad.bas:1:8: error: expected an expression"
printf 'not a module' >"$work/bad.qdm"
"$bin/qdrun" "$work/bad.qdm" >"$work/out" 2>"$work/err"
check "qdrun link failure" 2 $? "$work/err" ""

cat >"$work/fault.bas" <<'PROGRAM'
Type Thing
  Field v
End Type
Function peek(t.Thing)
  Return t\v
End Function
x = peek(Null)
PROGRAM
"$bin/qbc" --debug "$work/fault.bas" -o "$work/fault" 2>"$work/err" || { echo "FAIL: --debug -o"; cat "$work/err"; fail=1; }
SDL_VIDEODRIVER=dummy "$work/fault" >"$work/out" 2>"$work/err"
check "--debug executable" 0 $? "$work/err" "fault.bas:5: Object does not exist"
exit $fail
