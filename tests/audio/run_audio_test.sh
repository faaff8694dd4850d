#!/usr/bin/env bash
# Runs one audio test program (see run_module_test.sh for its directives), then checks
# the audio it captured (the QUENDEL_AUDIO_OUT file of its env directive) against its
#   // audio: SEGMENT FROM TO CHANNEL FEATURE MIN MAX
# lines with wavprobe. With "// repeat: N" the program runs N times and every run must
# pass and capture the same bytes. The comment may be "//", "#" or ";".
# Usage: run_audio_test.sh SOURCE MODULE BIN_DIR WAVPROBE
set -u
source_file=$1 module=$2 bin=$3 wavprobe=$4
here=$(dirname "$0")
directive() { sed -n -E "s@^[[:space:]]*(#|//|;)[[:space:]]*$1:[[:space:]]?(.*)\$@\\2@p" "$source_file"; }
capture=$(directive env | sed -n -E 's@^QUENDEL_AUDIO_OUT=(.*)$@\1@p' | head -n1)
runs=$(directive repeat | head -n1); runs=${runs:-1}
first=$(mktemp)
trap 'rm -f "$first"' EXIT
for ((run = 1; run <= runs; ++run)); do
  "$here/../support/run_module_test.sh" "$source_file" "$module" "$bin" || exit 1
  [ -z "$capture" ] && continue
  if [ "$run" = 1 ]; then cp "$capture" "$first"
  else cmp "$first" "$capture" || { echo "FAIL: run $run captured other audio than run 1"; exit 1; }
  fi
done
[ -z "$capture" ] && exit 0
directive audio | "$wavprobe" "$capture"
