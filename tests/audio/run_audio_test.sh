#!/usr/bin/env bash
# Runs one audio test program (see run_module_test.sh for its directives), then checks
# the audio it captured (the QUENDEL_AUDIO_OUT file of its env directive) against its
#   // audio: SEGMENT FROM TO CHANNEL FEATURE MIN MAX
# lines with wavprobe. Usage: run_audio_test.sh SOURCE MODULE BIN_DIR WAVPROBE
set -u
source_file=$1 module=$2 bin=$3 wavprobe=$4
here=$(dirname "$0")
"$here/../support/run_module_test.sh" "$source_file" "$module" "$bin" || exit 1
capture=$(sed -n -E 's@^[[:space:]]*//[[:space:]]*env:[[:space:]]*QUENDEL_AUDIO_OUT=(.*)$@\1@p' "$source_file" | head -n1)
[ -z "$capture" ] && exit 0
sed -n -E 's@^[[:space:]]*//[[:space:]]*audio:[[:space:]]*(.*)$@\1@p' "$source_file" | "$wavprobe" "$capture"
