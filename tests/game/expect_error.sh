#!/usr/bin/env bash
# Runs one case of an error table: QDRUN MODULE CASE MESSAGE. The program gets CASE as
# its command line, in a fresh private TEMP, and must end with a runtime error (exit
# status 1) whose message on standard error is exactly MESSAGE.
set -u
qdrun=$1 module=$2 case=$3 message=$4
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env TEMP= timeout 60 "$qdrun" "$module" "$case" >/dev/null 2>"$err"
status=$?
fail=0
[ "$status" = 1 ] || { echo "FAIL: exit status $status, expected 1"; fail=1; }
# A debug run names the file and line first ("main.bas:12: message").
sed -E 's/^[^:]+:[0-9]+: //' "$err" | grep -qxF -- "$message" || { echo "FAIL: no message \"$message\""; fail=1; }
[ $fail = 0 ] || { echo "--- stderr"; head -c 2000 "$err"; }
exit $fail
