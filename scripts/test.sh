#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the debug build, then the sanitizer
# build (with a monkey run of the whole game).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Every C++ file as .clang-format lays it out.
bash scripts/check-format.sh
jobs=$(nproc)
for preset in debug asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
# The whole game under the sanitizers, driven by the monkey, then a short run over each screen
# opened directly, the three party kinds taking turns: a crash, a failed assertion or a
# sanitizer report fails the run.
bellhop=./build/asan/src/app/bellhop
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A picture a screen names with neither a file nor a manifest line stops the run with its name.
export BELLHOP_STRICT_SIZES=1
monkey() { # LOG ARGS...: runs the program, fails the test command on a bad end
  local log=$1
  shift
  if ! "$bellhop" --headless --trace /dev/null "$@" 2>"$log" ||
    grep -qE "ERROR: [A-Za-z]+Sanitizer|runtime error:|no size for " "$log"; then
    tail -n 80 "$log" >&2
    echo "the monkey run failed (its standard error: $log)" >&2
    exit 1
  fi
}
monkey build/asan/monkey.log --monkey "${MONKEY_EVENTS:-50000}" --seed 1
parties=("1 4 1 1" "2 1 2 4" "3 2 2 2") # whichlevelSelect charcterSelction Which_Room Which_bed
screens=$(echo screens | "$bellhop" --headless --trace /dev/null | grep -o '"names":\[[^]]*' |
  grep -oE '[A-Za-z_0-9]+' | tail -n +2)
n=0
for screen in $screens; do
  read -r kind lead room bed <<<"${parties[n % 3]}"
  n=$((n + 1))
  script=build/asan/monkey_$screen.txt
  printf 'set whichlevelSelect %s\nset charcterSelction %s\nset Which_Room %s\nset Which_bed %s\n' \
    "$kind" "$lead" "$room" "$bed" >"$script"
  printf 'push %s\nmonkey %s\n' "$screen" "${SCREEN_MONKEY_EVENTS:-5000}" >>"$script"
  out=build/asan/monkey_$screen.out
  monkey "build/asan/monkey_$screen.log" --script "$script" --seed "$n" >"$out"
  if ! grep -q '"q":"push".*"ok":true' "$out"; then
    cat "$out" >&2
    echo "the monkey could not open $screen" >&2
    exit 1
  fi
done
echo "monkey: the whole game and $n screens"
# Every parser of outside input under the fuzzer, briefly.
bash scripts/fuzz.sh 10
