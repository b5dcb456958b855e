#!/usr/bin/env bash
# Every program and script answers --help and -h at once with its usage, and does nothing else:
# it exits with 0, prints a usage on standard output within a few seconds, and writes no file,
# neither in the source tree nor in its working, home or temporary folder.
#   help_test.sh SOURCE_DIR BUILD_DIR PROGRAM...
# The scripts are found in the source tree by one rule: a program starts with a #! line and has
# the run bit, and a file that is no program has neither (a Python module is imported, not run).
# A file with only one of the two fails, so a new script is held to the same.
set -euo pipefail
case ${1:-} in
  --help | -h)
    echo "usage: help_test.sh SOURCE_DIR BUILD_DIR PROGRAM..."
    echo "Checks that each program given, and each script of the source tree, answers --help and -h."
    exit 0 ;;
esac
root=$(realpath "$1")
build=$(realpath "$2")
shift 2
programs=()
for program in "$@"; do
  programs+=("$(realpath "$program")")
done

# Long enough for a program to start on a loaded machine, far too short for any build or run.
answer_within=10

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/cwd" "$scratch/home" "$scratch/tmp"

if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git -C "$root" ls-files)
else
  mapfile -t files < <(cd "$root" && find . -path ./.git -prune -o -type f -print | sed 's|^\./||')
fi
failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

commands=()
for file in "${files[@]}"; do
  path=$root/$file
  [[ -f $path && ! -L $path ]] || continue
  if [[ $(head -c 2 "$path") == "#!" ]]; then
    if [[ -x $path ]]; then
      commands+=("$path")
    else
      fail "$file starts with #! but has no run bit"
    fi
  elif [[ -x $path ]]; then
    fail "$file has the run bit but no #! line"
  fi
done
commands+=("${programs[@]}")

stamp=$scratch/stamp
for command in "${commands[@]}"; do
  if [[ $command == *.py ]] && ! command -v python3 >/dev/null; then
    echo "skipped (no python3): $command"
    continue
  fi
  for flag in --help -h; do
    touch "$stamp"
    sleep 0.01  # a file written at once is newer than the stamp
    status=0
    (cd "$scratch/cwd" && HOME=$scratch/home TMPDIR=$scratch/tmp XDG_DATA_HOME=$scratch/home \
      timeout "$answer_within" "$command" "$flag" >"$scratch/out" 2>"$scratch/err" </dev/null) ||
      status=$?
    what="${command#"$root"/} $flag"
    if [[ $status -eq 124 ]]; then
      fail "$what did not answer within $answer_within s"
    elif [[ $status -ne 0 ]]; then
      fail "$what exited with $status: $(head -3 "$scratch/err")"
    elif ! grep -qi 'usage' "$scratch/out"; then
      fail "$what printed no usage on standard output"
    fi
    written=$(find "$scratch/cwd" "$scratch/home" "$scratch/tmp" -mindepth 1 -print -quit)
    [[ -z $written ]] || fail "$what wrote $written"
    changed=$(find "$root" \( -path "$build" -o -path "$root/.git" -o -name __pycache__ \) -prune \
      -o -type f -newer "$stamp" -print -quit)
    [[ -z $changed ]] || fail "$what wrote ${changed#"$root"/}"
    rm -rf "${scratch:?}"/cwd/* "${scratch:?}"/home/* "${scratch:?}"/tmp/* "${scratch:?}"/home/.[!.]* 2>/dev/null || true
  done
done
echo "${#commands[@]} programs and scripts checked, $failures failures"
[[ $failures -eq 0 ]]
