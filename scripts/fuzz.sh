#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for SECONDS (default 60), seeded from tests/data. A finding is left in
# build/fuzz/findings and fails the run; fix it and keep its input under tests/data/fuzz/TARGET,
# where the tests replay it.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_BUILD_JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

# Seeds of each target: its own folder under tests/data/fuzz, and the test files of its kind.
seeds() {
  case $1 in
    manifest_line) cat tests/data/manifest/*.txt assets/manifest/*.txt ;;
    png_header) ls tests/data/*.png ;;
    sound_length) ls tests/data/*.wav tests/data/*.mp3 ;;
    particle_plist) ls tests/data/*.plist ;;
    skeleton_json) ls tests/data/*.json ;;
    skeleton_atlas) ls tests/data/*.atlas ;;
  esac
}

targets=(script_line manifest_line png_header sound_length particle_plist skeleton_json
  skeleton_atlas banner_height)
mkdir -p build/fuzz/findings
failed=()
start=$SECONDS
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  mkdir -p "$corpus"
  [ -d "tests/data/fuzz/$t" ] && cp tests/data/fuzz/"$t"/* "$corpus"/
  if [ "$t" = manifest_line ]; then
    # One line a seed.
    n=0
    while IFS= read -r line; do
      n=$((n + 1))
      printf '%s' "$line" >"$corpus/line_$n"
    done < <(seeds "$t")
  else
    while IFS= read -r f; do cp "$f" "$corpus"/; done < <(seeds "$t")
  fi
  echo "fuzz: $t for ${seconds}s"
  if ! ./build/fuzz/fuzz/fuzz_"$t" "$corpus" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$t-" \
    >"build/fuzz/$t.log" 2>&1; then
    tail -n 40 "build/fuzz/$t.log" >&2
    failed+=("$t")
  fi
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "build/fuzz/$t.log" |
    sed "s/^/fuzz: $t /" || true
done
echo "fuzz: ${#targets[@]} targets, $((SECONDS - start))s of fuzzing"
if ((${#failed[@]})); then
  echo "fuzz: findings in ${failed[*]} (inputs in build/fuzz/findings)" >&2
  exit 1
fi
