#!/usr/bin/env bash
# Builds everything and runs every test. Optional argument: the preset
# (default, debug or asan).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
preset="${1:-default}"
tools/setup.sh test
cmake --preset "$preset" -DCATRACKS_BUILD_TESTS=ON >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"

# A short run of every fuzz target (they build with their own sanitizers).
if [ "$preset" != "asan" ]; then tools/fuzz.sh 5; fi

# The tests that open a real window skip without a display; run them once more
# under a virtual one. (Not under the sanitizers: the X and GL libraries leak.)
if [ "$preset" != "asan" ] && command -v xvfb-run >/dev/null; then
  tools/xvfb-run-tests.sh "build/$preset/tests/engine/sdl/engine_sdl_tests" --gtest_filter='Window*'
  tools/xvfb-run-tests.sh "build/$preset/tests/render/render_tests" --gtest_filter='Window*'
fi
