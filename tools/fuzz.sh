#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build/fuzz, runs every target for a few
# seconds at the same time and prints how many inputs each one ran.
#
#   tools/fuzz.sh [seconds per target, default 5] [--reseed]
#
# Each target starts from its seeds in fuzz/corpus/<target>/ (read only) and
# keeps what it finds in build/fuzz/corpus/<target>/. A target that crashes
# leaves its input in build/fuzz/crashes/ and makes the script fail; replay
# it with: build/fuzz/fuzz/fuzz_<target> <input> (CATRACKS_FUZZ_LOG=1 shows the log).
# --reseed first writes the seeds again from the game's own writer and the
# shipped files (fuzz/make_seeds.cpp).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=5
reseed=0
for arg in "$@"; do
  case "$arg" in
    --reseed) reseed=1 ;;
    ''|*[!0-9]*) echo "usage: tools/fuzz.sh [seconds per target] [--reseed]" >&2; exit 2 ;;
    *) seconds="$arg" ;;
  esac
done

targets=(save_file default_rack config_tables host_message date_reply gift_code prefs_file settings_file headless_input templates scenes save_load png_file)
build=build/fuzz

tools/setup.sh test
mkdir -p "$build"
if ! cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCATRACKS_BUILD_FUZZ=ON -DCATRACKS_BUILD_TESTS=OFF -DCATRACKS_BUILD_BENCH=OFF >"$build/configure.log" 2>&1; then
  cat "$build/configure.log" >&2
  exit 1
fi
if ! cmake --build "$build" --target fuzz_all >"$build/build.log" 2>&1; then
  cat "$build/build.log" >&2
  exit 1
fi

if [ "$reseed" -eq 1 ]; then
  "$build/fuzz/fuzz_seeds" fuzz/corpus
fi

mkdir -p "$build/crashes" "$build/logs"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$t-" "$build/corpus/$t" "fuzz/corpus/$t" \
      >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
printf '%-16s %12s %9s  %s\n' "fuzz target" "runs" "seconds" "result"
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    result="clean"
  else
    result="FAILED (exit $status): see $build/logs/$t.log"
    failed=1
  fi
  printf '%-16s %12s %9s  %s\n' "$t" "${runs:-?}" "$seconds" "$result"
done

if [ "$failed" -ne 0 ]; then
  for t in "${targets[@]}"; do
    if grep -qE '^(==[0-9]+==ERROR|SUMMARY|fuzz property broken)' "$build/logs/$t.log"; then
      echo "---- $t" >&2
      grep -E 'ERROR|SUMMARY|fuzz property broken|Test unit written' "$build/logs/$t.log" >&2 || true
    fi
  done
  exit 1
fi
