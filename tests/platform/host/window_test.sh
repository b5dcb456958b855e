#!/bin/sh
# Opens the real window on a virtual display, clicks the rectangle in its middle, presses Space
# (which stands for a finger on it) and Escape, and checks what the program saw: a click or a
# key press as quick as xdotool's is still seen down by a tick. Between the two, the focus is
# taken away and the waiting window resized: its picture must be its whole frame at the new size,
# with no tick run meanwhile. Usage:
# window_test.sh WINDOW_CHECK ASSETS WINDOW_PICTURE
set -eu
case ${1:-} in
  --help | -h | "")
    echo "usage: window_test.sh WINDOW_CHECK ASSETS WINDOW_PICTURE"
    echo "Opens window_check's window on a virtual display of its own (Xvfb), clicks and keys it"
    echo "with xdotool and checks what the program saw; resizes it while it waits without the"
    echo "focus and checks its picture with window_picture. KEEP=DIR keeps the pictures there."
    [ -n "${1:-}" ] && exit 0 || exit 2 ;;
esac
program=$1
assets=$2
picture=$3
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
# The colours of window_check's frame: its background and the rectangle over its middle third
# (360 to 600 by 260 to 380 of 960 x 640).
background="26 26 51"
rectangle="230 153 26"

# Checks, for up to five seconds, that the window's picture is W x H with the given colour at
# each point (within 3 in each channel): its frame whole at that size, not a piece of an older one.
expect_picture() {
  size=$1
  shift
  for _ in $(seq 50); do
    "$picture" "$window" $(printf '%s\n' "$@" | cut -d= -f1) >"$work/picture" 2>&1 || true
    if [ "$(head -n 1 "$work/picture")" = "size $size" ] && matches "$@"; then
      [ -n "${KEEP:-}" ] && "$picture" "$window" --save "$KEEP/window-${size% *}.png" >/dev/null
      return 0
    fi
    sleep 0.1
  done
  cat "$work/picture" >&2
  [ -n "${KEEP:-}" ] && "$picture" "$window" --save "$KEEP/window-${size% *}.png" >/dev/null
  fail "the waiting window's picture at $size is not its frame (wanted: $*)"
}
matches() {
  for point in "$@"; do
    want=$(eval echo "\$${point#*=}")
    got=$(grep "^${point%=*} " "$work/picture" | cut -d' ' -f2-)
    echo "$got $want" | awk '{ for (i = 1; i <= 3; i++) { d = $i - $(i + 3); if (d > 3 || d < -3) exit 1 } }' ||
      return 1
  done
}

# Away (the focus given to no window), the game waits; resized meanwhile, larger and smaller, it
# shows its frame whole. It is moved to the corner first, so that all of it stays on the screen.
xdotool windowfocus 0
await suspended
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" 1200 800
expect_picture "1200 800" 600,400=rectangle 720,460=rectangle 420,300=background 1100,700=background
xdotool windowsize --sync "$window" 480 320
expect_picture "480 320" 240,160=rectangle 290,185=rectangle 170,120=background 460,300=background
xdotool windowsize --sync "$window" 960 640
xdotool windowfocus --sync "$window"
await resumed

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
suspended
resumed after 0 ticks
key back down
key back up
closed"
[ "$(cat "$work/out")" = "$expected" ] || fail "unexpected output"
echo "window test: the window opened and took a click and keys"
