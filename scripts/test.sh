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
