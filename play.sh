#!/usr/bin/env bash
# Builds and starts the game. Arguments go to catracks (see ./play.sh --help).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/setup.sh
# Playing needs no test libraries: without GoogleTest the build leaves the
# tests out (./test.sh installs it and builds them in the same folder).
tests=OFF
if dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q "install ok installed"; then tests=ON; fi
cmake --preset default -DCATRACKS_BUILD_TESTS=$tests >/dev/null
cmake --build --preset default --target catracks
exec build/default/app/catracks "$@"
