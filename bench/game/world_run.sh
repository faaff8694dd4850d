#!/usr/bin/env bash
# The world benchmark: compiles world_bench.bas with qbc and runs it on the real clock in
# a folder holding the game's archive.   world_run.sh BIN_DIR ARCHIVE
set -euo pipefail
bin=$(cd "$1" && pwd)
archive=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$archive" "$work/DATAS.VLM"
quendelpath="$here/../../game" "$bin/qbc" "$here/world_bench.bas" -o "$work/world_bench.qdm"
BENCH_DIR=$work LP_NUM_THREADS=2 "$bin/qdrun" "$work/world_bench.qdm" 2>/dev/null | grep -v '^VLM\|^world: '
