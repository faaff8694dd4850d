#!/usr/bin/env bash
# The menu benchmark: compiles menu_bench.bas with qbc and runs it on the real clock in a
# folder holding the real DATAS.VLM.   menu_run.sh BIN_DIR ARCHIVE
set -euo pipefail
bin=$(cd "$1" && pwd)
archive=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$archive" "$work/DATAS.VLM"
quendelpath="$here/../../game" "$bin/qbc" "$here/menu_bench.bas" -o "$work/menu_bench.qdm"
cd "$work"
LP_NUM_THREADS=2 "$bin/qdrun" "$work/menu_bench.qdm" 2>/dev/null | grep '^menu frame'
