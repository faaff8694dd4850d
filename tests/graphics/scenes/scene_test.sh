#!/usr/bin/env bash
# Runs a program headless on a fixed clock, captures its N-th frame and compares it with
# the reference PNG. Usage: scene_test.sh QDRUN MODULE FRAME REFERENCE COMPARE
set -u
qdrun=$1 module=$2 frame=$3 reference=$4 compare=$5
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
QUENDEL_CAPTURE=$dir QUENDEL_CLOCK=fixed:20 QUENDEL_MAX_FRAMES=$frame "$qdrun" "$module" >/dev/null 2>"$dir/stderr"
shot=$(printf '%s/frame_%06d.png' "$dir" "$frame")
[ -f "$shot" ] || { echo "FAIL: no frame $frame captured"; cat "$dir/stderr"; exit 1; }
"$compare" "$shot" "$reference" 3 || { echo "FAIL: $shot differs from $reference"; exit 1; }
