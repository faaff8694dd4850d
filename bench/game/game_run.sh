#!/usr/bin/env bash
# The game benchmark: compiles game_bench.bas with qbc and runs it on the real clock in a
# folder holding the real DATAS.VLM, both players holding forward and player 1 turning
# now and then.   game_run.sh BIN_DIR ARCHIVE
set -euo pipefail
bin=$(cd "$1" && pwd)
archive=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$archive" "$work/DATAS.VLM"
quendelpath="$here/../../game" "$bin/qbc" "$here/game_bench.bas" -o "$work/game_bench.qdm"
{
  echo "1 key down 200"
  echo "1 key down 17"
  for f in $(seq 100 200 1500); do echo "$f key down 203"; echo "$((f + 40)) key up 203"; done
} > "$work/input"
cd "$work"
QUENDEL_INPUT="$work/input" LP_NUM_THREADS=2 "$bin/qdrun" "$work/game_bench.qdm" 2>/dev/null | grep '^two-player game frame'
