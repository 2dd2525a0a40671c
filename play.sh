#!/usr/bin/env bash
# Builds and starts the game. Arguments go to catracks (see ./play.sh --help).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target catracks
exec build/default/app/catracks "$@"
