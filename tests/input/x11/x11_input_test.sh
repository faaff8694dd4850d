#!/usr/bin/env bash
# Real X events and scripted events give the same results. The echo program runs in a
# 200x150 scaled window stretched to 400x300 under X; xdotool types and clicks into it
# while the run is recorded. The recording is then replayed without a display, and
# both runs must log the same lines and capture the same frames.
# Usage: x11_input_test.sh BIN_DIR MODULE
set -u
bin=$1 module=$2
if [ -z "${DISPLAY:-}" ]; then echo "no X display: run under Xvfb (scripts/test does)"; exit 1; fi
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT
fail() { echo "FAIL: $*"; for f in live.out live.err replay.out replay.err input.rec; do [ -f "$work/$f" ] && { echo "--- $f"; head -40 "$work/$f"; }; done; exit 1; }

mkdir "$work/live" "$work/replay"
QUENDEL_RECORD="$work/input.rec" QUENDEL_CAPTURE="$work/live" "$bin/qdrun" "$module" >"$work/live.out" 2>"$work/live.err" & pid=$!
for _ in $(seq 100); do id=$(xdotool search --name '^Quendel input test$' 2>/dev/null | head -n1); [ -n "$id" ] && break; sleep 0.1; done
[ -n "$id" ] || fail "no window"
xdotool windowsize "$id" 400 300
sleep 0.5
xdotool windowfocus --sync "$id" 2>/dev/null || true
sleep 0.3
xdotool mousemove --window "$id" 200 100; sleep 0.3
xdotool click --window "$id" 1; sleep 0.3
xdotool keydown --window "$id" a; sleep 0.3
xdotool keyup --window "$id" a; sleep 0.2
xdotool key --window "$id" Left; sleep 0.2
xdotool click --window "$id" 4; sleep 0.3
xdotool mousemove --window "$id" 398 298; sleep 0.3
xdotool key --window "$id" Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid"; status=$?; pid=
[ $status -eq 0 ] || fail "live run exited $status"

grep -qx "mouse 100 50" "$work/live.out" || fail "client (200,100) in a 2x scaled window is not (100,50)"
grep -qx "click 100 50" "$work/live.out" || fail "no click at (100,50)"
grep -qx "key 97" "$work/live.out" || fail "no 'a'"
grep -qx "key 31" "$work/live.out" || fail "Left did not give 31"
grep -qx "wheel 1" "$work/live.out" || fail "one wheel notch did not give 1"
grep -qx "mouse 199 149" "$work/live.out" || fail "the mouse is not clamped to the display"
grep -qx "done" "$work/live.out" || fail "Escape did not end the program"

# The recording replayed without a display: the same lines, the same pictures.
SDL_VIDEODRIVER=offscreen QUENDEL_INPUT="$work/input.rec" QUENDEL_CAPTURE="$work/replay" \
  timeout 60 "$bin/qdrun" "$module" >"$work/replay.out" 2>"$work/replay.err" || fail "replay run failed"
diff "$work/live.out" "$work/replay.out" >/dev/null || { diff "$work/live.out" "$work/replay.out" | head; fail "the replay logged other lines"; }
live_frames=$(ls "$work/live" | wc -l)
[ "$live_frames" -gt 0 ] || fail "no frames captured"
for f in "$work/live"/*.png; do
  cmp -s "$f" "$work/replay/$(basename "$f")" || fail "frame $(basename "$f") differs between the live run and its replay"
done
echo "x11 input test passed: $live_frames frames identical"
