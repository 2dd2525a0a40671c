#!/usr/bin/env bash
# Builds everything and runs every test. Optional argument: the preset
# (default, debug or asan).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
preset="${1:-default}"
tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
