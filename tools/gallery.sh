#!/usr/bin/env bash
# The screen gallery: builds the gallery program and renders every screen and
# dialog state in English and Chinese, from a new, a mid-game and a late-game
# player and every guide of the tutorial, into a folder of PNGs with one
# contact sheet (index.html) and the layout check's findings (findings.txt). The folder is the first argument
# (default: gallery); the rest go to the program (--only TEXT, --lang en|ch).
# With --docs it also refreshes the copy of the main screens in docs/screens/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
docs=0
if [[ "${1:-}" == "--docs" ]]; then
  docs=1
  shift
fi
out="${1:-gallery}"
[[ $# -gt 0 ]] && shift
tools/setup.sh test
cmake --preset default >/dev/null
cmake --build --preset default --target gallery
docs_args=()
[[ $docs == 1 ]] && docs_args=(--docs docs/screens)
build/default/tools/gallery/gallery --out "$out" "${docs_args[@]}" "$@"
