#!/usr/bin/env bash
# Runs one test program and checks it against the expectations written in its source:
#
#   <comment> host: qdrun | qdrun-far | launcher | exe   (default qdrun)
#   <comment> args: WORDS...                             (program arguments)
#   <comment> env: NAME=VALUE                            (repeatable; @MODULE_DIR@, @SOURCE_DIR@: the folders of the module and the source)
#   <comment> expect-exit: N                             (default 0)
#   <comment> expect-stdout: LINE                        (repeatable; stdout must be exactly these lines)
#   <comment> expect-sequence: LINE                      (repeatable; these stdout lines in this order, others between)
#   <comment> expect-stderr: TEXT                        (repeatable; each must appear in stderr)
#   <comment> reject-stderr: TEXT                        (repeatable; must not appear in stderr)
#   <comment> time-limit: SECONDS                        (default 60)
#
# <comment> is "#", "//" or ";". Usage: run_module_test.sh SOURCE MODULE BIN_DIR
# MODULE may be a .bas program, which qdrun compiles itself.
set -u
source_file=$1 module=$2 bin=$3

directive() { sed -n -E "s@^[[:space:]]*(#|//|;)[[:space:]]*$1:[[:space:]]?(.*)\$@\\2@p" "$source_file"; }

host=$(directive host | head -n1); host=${host:-qdrun}
exit_expected=$(directive expect-exit | head -n1); exit_expected=${exit_expected:-0}
args=$(directive args | head -n1)
env_settings=()
module_dir=$(cd "$(dirname "$module")" && pwd)
source_dir=$(cd "$(dirname "$source_file")" && pwd)
# @MODULE_DIR@ and @SOURCE_DIR@ in an env or args value stand for the folders of the
# built module and of the test's source.
expand() { local v=${1//@MODULE_DIR@/$module_dir}; printf '%s' "${v//@SOURCE_DIR@/$source_dir}"; }
while IFS= read -r line; do [ -n "$line" ] && env_settings+=("$(expand "$line")"); done < <(directive env)
args=$(expand "$args")

case $host in
  qdrun) cmd=("$bin/qdrun" "$module") ;;
  qdrun-far) cmd=("$bin/qdrun" --far --trace "$module") ;;
  qdrun-trace) cmd=("$bin/qdrun" --trace "$module") ;;
  launcher) cmd=("$bin/runtime" --module "$module") ;;
  exe) cmd=("${module%.qdm}") ;;
  *) echo "unknown host $host"; exit 2 ;;
esac

out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
# shellcheck disable=SC2086
# A long program may give its own limit ("; time-limit: SECONDS"); 60 seconds otherwise.
limit=$(directive time-limit | head -n1)
env "${env_settings[@]}" timeout "${limit:-60}" "${cmd[@]}" $args >"$out" 2>"$err"
status=$?

fail=0
report() { echo "FAIL: $*"; fail=1; }
[ "$status" = "$exit_expected" ] || report "exit status $status, expected $exit_expected"
if directive expect-stdout | grep -q . || [ "$(directive expect-stdout-empty)" != "" ]; then
  diff <(directive expect-stdout) "$out" >/dev/null || { report "stdout differs:"; diff <(directive expect-stdout) "$out" | head -20; }
fi
if directive expect-sequence | grep -q .; then
  rest=$(cat "$out")
  while IFS= read -r line; do
    found=$(printf '%s\n' "$rest" | grep -nxF -- "$line" | head -n1 | cut -d: -f1)
    if [ -z "$found" ]; then report "stdout lacks, in order: $line"; break; fi
    rest=$(printf '%s\n' "$rest" | tail -n +$((found + 1)))
  done < <(directive expect-sequence)
fi
while IFS= read -r text; do
  [ -z "$text" ] && continue
  grep -qF -- "$text" "$err" || report "stderr lacks: $text"
done < <(directive expect-stderr)
while IFS= read -r text; do
  [ -z "$text" ] && continue
  grep -qF -- "$text" "$err" && report "stderr has: $text"
done < <(directive reject-stderr)
if [ $fail -ne 0 ]; then
  echo "--- stdout"; head -c 2000 "$out"; echo "--- stderr"; head -c 2000 "$err"
fi
exit $fail
