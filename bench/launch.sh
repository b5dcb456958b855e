#!/bin/sh
# Launch to the first presented frame (the loading card) of a built game in a window, N times:
#   bench/launch.sh BUILD_DIR [N]      (DISPLAY must name a display, Xvfb serves)
set -eu
case ${1:-} in
  --help | -h | "")
    echo "usage: bench/launch.sh BUILD_DIR [N]"
    echo "Launch to the first presented frame (the loading card) of the built game, N times (10);"
    echo "DISPLAY must name a display."
    [ -n "${1:-}" ] && exit 0 || exit 2 ;;
esac
build=$1
runs=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
shim=$(mktemp -d)
trap 'rm -rf "$shim"' EXIT
cc -O2 -shared -fPIC -o "$shim/first_frame.so" "$here/first_frame.c" -ldl
data=$(mktemp -d)
for i in $(seq "$runs"); do
  start=$(date +%s.%N)
  end=$(SDL_AUDIODRIVER=dummy LD_PRELOAD="$shim/first_frame.so" "$build/rooftop" --data "$data" 2>&1 |
    sed -n 's/^first frame at //p')
  echo "$start $end" | awk '{printf "launch to first frame: %.0f ms\n", ($2 - $1) * 1000}'
done
rm -rf "$data"
