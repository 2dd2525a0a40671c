#!/usr/bin/env bash
# The whole-game exploration: three explorers (seeds 1 to 3, each in its own
# process) play the shipped game from a new game by what is drawn for
# CATRACKS_EXPLORE_HOURS game hours after the tutorial (default 24), then
# docs/coverage.md is written from their records: what each reached, the game
# time it took and the moves that led there, and what the game never shows
# by design. The records and the saves the explorers left at each restart stay
# in the folder given as the first argument (default: build/default/explore).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
out="${1:-build/default/explore}"
hours="${CATRACKS_EXPLORE_HOURS:-24}"
cmake --preset default >/dev/null
cmake --build --preset default --target explorer_tests
rm -rf "$out"
mkdir -p "$out"
started=$(date +%s)
pids=()
for seed in 1 2 3; do
  CATRACKS_EXPLORE_HOURS="$hours" CATRACKS_EXPLORE_OUT="$out" \
    build/default/tests/explorer/explorer_tests --gtest_filter="Seeds/Explore.*/seed$seed" >"$out/seed$seed.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
wall=$(( $(date +%s) - started ))
grep -h "^explore:" "$out"/seed*.log || true
python3 tools/coverage_table.py --wall "$wall" --out docs/coverage.md "$out"/seed*.tsv
[[ $status == 0 ]] || echo "an explorer failed: see $out/seed*.log" >&2
exit $status
