#!/usr/bin/env bash
# Builds and runs every benchmark and prints one table: each figure beside the
# reference it is read against (tools/bench_table.py), the game's start-up and
# data load in fresh processes, and its peak memory while drawing. Uses the "bench" preset (Release, benchmarks on, tests
# off) in build/bench. Extra arguments go to every benchmark program, for
# example: tools/bench.sh --benchmark_min_time=0.1
# Unless they set --benchmark_repetitions, each benchmark runs five times,
# its runs interleaved at random with those of the others in its program, and
# the table reads the median: a figure and its reference then meet the same
# spells of a busy machine.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=build/bench
results="$build/results"
tools/setup.sh test
mkdir -p "$build"
if ! cmake --preset bench >"$build/configure.log" 2>&1; then
  cat "$build/configure.log" >&2
  exit 1
fi
rm -rf "$results"
mkdir -p "$results"

args=("$@")
if [[ " $* " != *" --benchmark_repetitions="* ]]; then
  args+=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true)
fi

# Every bench_*.cpp is a program; one that does not build is skipped with a
# note, so the others still give their figures. The game is built for its
# memory figure.
skipped=()
for source in bench/bench_*.cpp; do
  name="$(basename "$source" .cpp)"
  if ! cmake --build --preset bench --target "$name" >"$results/$name.build.log" 2>&1; then
    skipped+=(--skipped "$name=does not build yet (see $results/$name.build.log)")
    continue
  fi
  echo "running $name" >&2
  if ! "$build/bench/$name" --benchmark_format=json "${args[@]}" >"$results/$name.json" 2>"$results/$name.log"; then
    skipped+=(--skipped "$name=failed (see $results/$name.log)")
    rm -f "$results/$name.json"
  fi
done

# The game, a bare process with its libraries and the once-per-process data
# load are built for the rows timed as whole processes: the start-up, the
# load once and peak memory. The data load is built apart, so that its row
# does not depend on the others building. The gallery writes the late-game
# save; it is built with the tests, so in the default preset (without it that
# one row says it failed to run).
game=()
if cmake --build --preset bench --target data_once >"$results/data_once.build.log" 2>&1; then
  game=(--data-once "$build/bench/data_once")
else
  skipped+=(--skipped "data_once=does not build (see $results/data_once.build.log), no figure of the load once")
fi
if cmake --build --preset bench --target catracks bare_sdl >"$results/catracks.build.log" 2>&1; then
  game+=(--game "$build/app/catracks" --bare "$build/bench/bare_sdl")
  if cmake --preset default >"$results/gallery.build.log" 2>&1 &&
     cmake --build --preset default --target gallery >>"$results/gallery.build.log" 2>&1; then
    game+=(--gallery build/default/tools/gallery/gallery)
  fi
else
  skipped+=(--skipped "catracks=does not build (see $results/catracks.build.log), no start-up or memory figure")
fi

shopt -s nullglob
python3 tools/bench_table.py "${skipped[@]}" "${game[@]}" "$results"/*.json
