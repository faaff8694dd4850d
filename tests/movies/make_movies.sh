#!/usr/bin/env bash
# Movie fixtures, made from ffmpeg's test sources:
#   clock.mp4      160x120, 10 frames a second for 2 seconds; frame N is one colour with
#                  red 12*N and blue 255-12*N, so a program can read which frame it drew;
#                  a 440 Hz tone as its sound track. The index is at the front of the
#                  file, so a copy cut short still opens.
#   vga.mp4        640x480 at 30 frames a second for 10 seconds, for the benchmark
#   truncated.mp4  the first 40% of clock.mp4
#   corrupt.mp4    clock.mp4 with every byte after its first third replaced by text
#   empty.mp4      no bytes
set -euo pipefail
out=$1
mkdir -p "$out"
ff() { ffmpeg -nostdin -loglevel error -y "$@"; }
ff -f lavfi -i "color=c=black:s=160x120:r=10:d=2,format=yuv444p,geq=r='12*N':g='40':b='255-12*N',format=yuv420p" \
   -f lavfi -i "sine=frequency=440:duration=2" -c:v mpeg4 -q:v 2 -c:a aac -movflags +faststart -shortest "$out/clock.mp4"
ff -f lavfi -i "testsrc=size=640x480:rate=30:duration=10" -c:v mpeg4 -q:v 4 "$out/vga.mp4"
size=$(stat -c %s "$out/clock.mp4")
head -c $((size * 4 / 10)) "$out/clock.mp4" > "$out/truncated.mp4"
keep=$((size / 3))
{ head -c $keep "$out/clock.mp4"; head -c $((size - keep)) < <(yes 'Quendel movie garbage'); } > "$out/corrupt.mp4"
: > "$out/empty.mp4"
