#!/usr/bin/env bash
# Compiler benchmarks: each program in Quendel Basic (compiled by qbc, run by qdrun) and
# in C (gcc -O2); both time their own kernel and print "ms N result R". Prints each
# ratio (best of three runs each), their median, geometric mean and worst, then the compile speed of a generated
# 100,000-line program, whole pipeline (front end, code generation, assembler, module
# image, writing the file).
#   run.sh BIN_DIR          (RUNS=N: best of N runs instead of three, for a busy machine)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runs=${RUNS:-3}
best() {  # best time of $runs runs of a command printing "ms N result R"
  local b=999999 r
  for _ in $(seq "$runs"); do
    r=$("$@" 2>/dev/null | awk '/^ms /{print $2 " " $4}')
    [ -n "$r" ] || { echo "failed: $*" >&2; exit 1; }
    t=${r% *}; result=${r#* }
    [ "$t" -lt "$b" ] && b=$t
  done
  echo "$b $result"
}

ratios=()
printf '%-12s %8s %8s %7s\n' program "C ms" "qbc ms" ratio
for name in fib sieve nbody mandelbrot strings objects sort; do
  gcc -O2 -o "$work/$name" "$here/$name.c" -lm
  "$bin/qbc" "$here/$name.bas" -o "$work/$name.qdm"
  read -r c cres < <(best "$work/$name")
  read -r q qres < <(best "$bin/qdrun" "$work/$name.qdm")
  [ "$cres" = "$qres" ] || { echo "$name: results differ: C $cres, qbc $qres" >&2; exit 1; }
  [ "$c" -gt 0 ] || c=1
  ratio=$(awk -v q="$q" -v c="$c" 'BEGIN{printf "%.2f", q / c}')
  ratios+=("$ratio")
  printf '%-12s %8d %8d %6sx\n' "$name" "$c" "$q" "$ratio"
done
median=$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}')
geomean=$(printf '%s\n' "${ratios[@]}" | awk '{s += log($1)} END{printf "%.2f", exp(s / NR)}')
worst=$(printf '%s\n' "${ratios[@]}" | sort -g | tail -n1)
echo "median ratio: ${median}x; geometric mean: ${geomean}x; worst: ${worst}x (target: mean at most 1.3x, none above 2x)"

# A program of 100,000 lines: functions of arithmetic, loops, strings and objects.
awk 'BEGIN {
  print "Type Rec"; print "  Field a, b#, c$"; print "End Type"; print "Global total"
  n = 4
  for (f = 0; n < 99990; f++) {
    print "Function work" f "(x, y# = 1.5)"; n++
    for (k = 0; k < 20; k++) {
      print "  Local v" k " = x * " k " + " f " Mod 7"
      print "  If v" k " > 10 Then total = total + v" k " Else y = y * 0.5 + v" k
      print "  s$ = \"item\" + v" k " + Str(y)"
      print "  r.Rec = New Rec : r\\a = v" k " : r\\c = s"
      print "  For i = 1 To 3 : total = total + i * v" k " : Next"
      n += 5
    }
    print "  Delete Each Rec"; print "  Return total + y"; print "End Function"; n += 3
  }
  print "DebugLog work0(1)"
}' > "$work/big.bas"
lines=$(wc -l < "$work/big.bas")
# Best of three, wall clock of the whole process; the stages of the best run as
# qbc --time reports them.
best_total=999999
for _ in 1 2 3; do
  start=$(date +%s.%N)
  "$bin/qbc" --time "$work/big.bas" -o "$work/big.qdm" 2> "$work/time.log"
  end=$(date +%s.%N)
  total=$(awk -v s="$start" -v e="$end" 'BEGIN{print e - s}')
  if awk -v a="$total" -v b="$best_total" 'BEGIN{exit !(a < b)}'; then best_total=$total; cp "$work/time.log" "$work/best.log"; fi
done
sed 's/^qbc: /  /' "$work/best.log"
awk -v l="$lines" -v t="$best_total" 'BEGIN{printf "compile: %d lines in %.2f s, %.0f lines/s (target: at least 200000)\n", l, t, l / t}'
