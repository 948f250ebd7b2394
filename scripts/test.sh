#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the debug build, then the sanitizer
# build (with a monkey run of the whole game).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
for preset in debug asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
# The whole game under the sanitizers, driven by the monkey: a crash, a failed assertion or a
# sanitizer report fails the run.
monkey_log=build/asan/monkey.log
if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ./build/asan/src/app/bellhop --headless --monkey "${MONKEY_EVENTS:-50000}" --seed 1 \
  --trace /dev/null 2>"$monkey_log" ||
  grep -qE "ERROR: [A-Za-z]+Sanitizer|runtime error:" "$monkey_log"; then
  tail -n 80 "$monkey_log"
  echo "the monkey run failed (its standard error: $monkey_log)" >&2
  exit 1
fi
