#!/usr/bin/env bash
# A real window under X: it opens at the start-up size with the program's title, and
# closing it ends a program that waits in Delay at once and silently. With a close
# prompt, Cancel keeps the program running and OK ends it. When the display server does
# not answer, the program runs without a window and says so.
# Usage: window_test.sh BIN_DIR MODULE_DIR XCLOSE
set -u
bin=$1 modules=$2 xclose=$3
if [ -z "${DISPLAY:-}" ]; then echo "no X display: run under Xvfb (scripts/test does)"; exit 1; fi
fail() { echo "FAIL: $*"; echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"; exit 1; }
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT

wait_for_window() {  # title -> window id
  for _ in $(seq 100); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_for_exit() {  # seconds
  for _ in $(seq $(($1 * 10))); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

# 1. Plain close.
"$bin/qdrun" "$modules/core_window_window.qdm" >"$out" 2>"$err" & pid=$!
id=$(wait_for_window "Quendel window test") || fail "no window titled 'Quendel window test'"
geometry=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "400x300" ] || fail "window is $geometry, expected 400x300"
"$xclose" "Quendel window test" || fail "xclose found no window"
wait_for_exit 10 || fail "program still running 10 s after the window was closed"
wait "$pid"; status=$?; pid=
[ $status -eq 0 ] || fail "exit status $status"
grep -q "window open" "$out" || fail "program did not run"
grep -q "delay ran out" "$out" && fail "Delay was not cut short"
grep -q "Program has ended" "$err" && fail "a closed window must end the program silently"

# 2. Close prompt: Escape cancels, Return confirms. The prompt is a second window
# with the program's title as its caption.
prompt_window() {  # main window id -> prompt window id
  main=$(printf '0x%x' "$1")
  for _ in $(seq 100); do
    box=$(xwininfo -root -tree | awk '/"Quendel prompt test":/ {print $1}' | grep -vx "$main" | head -n1)
    [ -n "$box" ] && { echo "$box"; return 0; }
    sleep 0.1
  done
  return 1
}
"$bin/qdrun" "$modules/core_window_window_prompt.qdm" >"$out" 2>"$err" & pid=$!
id=$(wait_for_window "Quendel prompt test") || fail "no window titled 'Quendel prompt test'"
"$xclose" "Quendel prompt test"
box=$(prompt_window "$id") || fail "no close prompt appeared"
xdotool key --window "$box" Escape
sleep 1
kill -0 "$pid" 2>/dev/null || fail "Cancel ended the program"
"$xclose" "Quendel prompt test"
sleep 0.5
box=$(prompt_window "$id") || fail "no close prompt appeared the second time"
xdotool key --window "$box" Return
wait_for_exit 10 || fail "OK did not end the program"
wait "$pid"; status=$?; pid=
[ $status -eq 0 ] || fail "exit status $status after OK"

# 3. Nothing listens at display :4321.
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:4321 timeout 30 "$bin/qdrun" "$modules/core_window_no_server.qdm" \
  >"$out" 2>"$err" || fail "the program failed without a display server"
grep -qx "ran without a window" "$out" || fail "the program did not run without a display server"
grep -qx "The display server at :4321 did not answer; the program runs without a window" "$err" \
  || fail "no word of the display server that did not answer"
echo "window test passed"
