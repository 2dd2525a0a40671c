#!/usr/bin/env bash
# Runs a test program under a virtual X display, so the tests that open a real
# window run too (they skip themselves without a display).
#   tools/xvfb-run-tests.sh [test-program] [gtest arguments...]
# Default program: the SDL back end's tests of the default preset's build.
# Needs the Debian packages xvfb and xauth (tools/packages-test.txt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/default/tests/engine/sdl/engine_sdl_tests}"
[[ $# -gt 0 ]] && shift
if [[ ! -x "$program" ]]; then
  echo "no test program at $program; build first (cmake --build --preset default)" >&2
  exit 2
fi
# No sound card in a virtual session; SDL's dummy driver still runs the mixer.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# -noreset: an X server resets when its last client leaves, and a window
# opened during the reset finds no display; the tests open one after another.
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp -noreset" "$program" "$@"
