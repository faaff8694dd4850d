#!/usr/bin/env bash
# The particle benchmark: writes the test archive (tests/game/make_fixtures.py), compiles
# particles_bench.bas with qbc and runs it on the real clock.   run.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/../../tests/game/make_fixtures.py" "$bin/velmar" "$work/fixtures"
cp "$work/fixtures/assets.vlm" "$work/DATAS.VLM"
quendelpath="$here/../../game" "$bin/qbc" "$here/particles_bench.bas" -o "$work/particles_bench.qdm"
BENCH_DIR=$work LP_NUM_THREADS=2 "$bin/qdrun" "$work/particles_bench.qdm" 2>/dev/null | grep -v '^VLM'
