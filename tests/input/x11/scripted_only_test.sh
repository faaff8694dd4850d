#!/usr/bin/env bash
# While a script plays, it is the only keyboard and mouse, and the window's focus does not
# matter: under X, xdotool moves the real pointer into the window, clicks and types, and
# takes the focus away (unmapping the window, which would pause a full screen); each run
# must log exactly what the same script logs without a display.
# Usage: scripted_only_test.sh BIN_DIR PROGRAM.bas SCRIPT
set -u
bin=$1 program=$2 script=$3
if [ -z "${DISPLAY:-}" ]; then echo "no X display: run under Xvfb (scripts/test does)"; exit 1; fi
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.out "$work"/*.err; do [ -f "$f" ] && { echo "--- $f"; head -30 "$f"; }; done; exit 1; }

SDL_VIDEODRIVER=offscreen QUENDEL_INPUT=$script timeout 60 "$bin/qdrun" "$program" >"$work/expected.out" 2>"$work/expected.err" \
  || fail "the run without a display failed"
grep -qx "frame 11: 50 60 0 0" "$work/expected.out" || fail "the script's first move is not in the log"

for mode in window full; do
  arg=; [ $mode = full ] && arg=full
  QUENDEL_INPUT=$script "$bin/qdrun" "$program" $arg >"$work/$mode.out" 2>"$work/$mode.err" & pid=$!
  for _ in $(seq 100); do id=$(xdotool search --name '^Quendel scripted input$' 2>/dev/null | head -n1); [ -n "$id" ] && break; sleep 0.05; done
  [ -n "$id" ] || fail "no window"
  xdotool mousemove --window "$id" 10 10 click 1 2>/dev/null
  xdotool windowfocus "$id" key a 2>/dev/null
  sleep 0.3
  xdotool mousemove --window "$id" 200 150 mousedown 1 2>/dev/null
  sleep 0.3
  xdotool mouseup 1 windowunmap "$id" 2>/dev/null
  sleep 0.3
  xdotool windowmap "$id" 2>/dev/null
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "the $mode run did not end (paused by the focus?)"
  wait "$pid"; status=$?; pid=
  [ $status -eq 0 ] || fail "the $mode run exited $status"
  # Script positions are window coordinates, which a full screen scales to the display:
  # there the frames and the button and key states must agree.
  keep='{print}'; [ $mode = full ] && keep='{print $1, $2, $5, $6}'
  diff <(awk "$keep" "$work/expected.out") <(awk "$keep" "$work/$mode.out") >/dev/null \
    || { diff "$work/expected.out" "$work/$mode.out" | head; fail "the $mode run saw other input than its script"; }
done
echo "scripted input alone reached the program, in a window and in full screen"
