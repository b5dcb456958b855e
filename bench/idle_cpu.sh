#!/bin/sh
# Processor time of the game in a window while it idles on its title screen, then while it is
# minimised (suspended), over SECONDS each:   bench/idle_cpu.sh BUILD_DIR [SECONDS]
# DISPLAY must name a display (Xvfb serves); xdotool minimises the window.
set -eu
case ${1:-} in
  --help | -h | "")
    echo "usage: bench/idle_cpu.sh BUILD_DIR [SECONDS]"
    echo "Processor time of the game idling on its title screen, then minimised, over SECONDS (10)"
    echo "each; DISPLAY must name a display, and xdotool minimises the window."
    [ -n "${1:-}" ] && exit 0 || exit 2 ;;
esac
build=$1
seconds=${2:-10}
data=$(mktemp -d)
SDL_AUDIODRIVER=dummy "$build/rooftop" --data "$data" >/dev/null 2>&1 &
game=$!
trap 'kill $game 2>/dev/null; rm -rf "$data"' EXIT
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
measure() {
  before=$(cpu)
  sleep "$seconds"
  after=$(cpu)
  echo "$1: $(( (after - before) * 1000 / ticks )) ms of processor time in $seconds s"
}
sleep 5  # past the loading card, onto the title
measure "on the title screen"
window=$(xdotool search --sync --pid $game | head -1)
xdotool windowminimize "$window"
sleep 1
measure "minimised (suspended)"
