#!/bin/sh
# Opens the real window on a virtual display, clicks the rectangle in its middle, presses Space
# (which stands for a finger on it) and Escape, and checks what the program saw: a click or a
# key press as quick as xdotool's is still seen down by a tick. Usage:
# window_test.sh WINDOW_CHECK ASSETS
set -eu
case ${1:-} in
  --help | -h | "")
    echo "usage: window_test.sh WINDOW_CHECK ASSETS"
    echo "Opens window_check's window on a virtual display of its own (Xvfb), clicks and keys it"
    echo "with xdotool and checks what the program saw."
    [ -n "${1:-}" ] && exit 0 || exit 2 ;;
esac
program=$1
assets=$2
work=$(mktemp -d)
xvfb=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window test: $1" >&2
  echo "--- the program printed:" >&2
  cat "$work/out" >&2 2>/dev/null || true
  exit 1
}

# Waits up to five seconds for a line in the program's output (or for its Nth such line).
await() {
  for _ in $(seq 50); do
    [ "$(grep -c "$1" "$work/out" 2>/dev/null)" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  fail "no \"$1\""
}

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "the virtual display did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# Under the address sanitizer, the desktop's own libraries that SDL loads for a window leave
# allocations behind at exit that are none of ours; other faults are still reported.
# The tests run with the dummy video driver; this one needs the real one.
unset SDL_VIDEODRIVER
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
  "$program" "$assets" >"$work/out" 2>&1 &
app=$!
await ready
window=$(xdotool search --sync --name "window check" | head -n 1)

xdotool mousemove --window "$window" 480 320 click 1
await "touch ended"
xdotool mousemove --window "$window" 40 40 click 1  # outside: nothing
xdotool key space
await "touch ended" 2
xdotool mousemove --window "$window" 480 320 key Escape
await closed
wait "$app" || fail "the program failed"
app=""

expected="ready
touch began 480 320
a tick saw the touch down
touch ended 480 320
tap 1
touch began 480 320
a tick saw the touch down
touch ended 480 320
key back down
key back up
closed"
[ "$(cat "$work/out")" = "$expected" ] || fail "unexpected output"
echo "window test: the window opened and took a click and keys"
