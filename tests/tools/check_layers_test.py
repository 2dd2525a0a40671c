#!/usr/bin/env python3
"""The layer check catches an include that climbs the library graph in every
spelling the compiler takes, and lets the allowed ones through."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"

CMAKE = {
    "engine/CMakeLists.txt": "add_library(engine STATIC a.cpp)\n",
    "framework/CMakeLists.txt": "add_library(framework STATIC f.cpp)\ntarget_link_libraries(framework PUBLIC engine)\n",
}


def run(files):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for rel, text in {**CMAKE, "engine/a.h": "", "framework/f.h": "", **files}.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(text, encoding="utf-8")
        done = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
        return done.returncode, done.stdout


class Spellings(unittest.TestCase):
    def test_an_upward_include_is_caught_in_every_spelling(self):
        for spelled in ('"framework/f.h"', "<framework/f.h>", '"../framework/f.h"', '"./../framework/f.h"',
                        "  #  include   <framework/f.h>", '"../../framework/f.h"'):
            line = spelled if "include" in spelled else f"#include {spelled}"
            with self.subTest(line=line):
                code, out = run({"engine/sub/x.cpp" if "../../" in spelled else "engine/x.cpp": line + "\n"})
                self.assertEqual(code, 1, out)
                self.assertIn("engine includes", out)

    def test_downward_and_neighbour_includes_pass(self):
        for line in ('#include "engine/a.h"', "#include <engine/a.h>", '#include "../engine/a.h"',
                     '#include "f.h"', "#include <string>", '#include "SDL.h"'):
            with self.subTest(line=line):
                code, out = run({"framework/y.cpp": line + "\n"})
                self.assertEqual(code, 0, out)


# The four game folders over the shared dialogs: each its own library.
GAME_CMAKE = {
    "data/CMakeLists.txt": "add_library(data STATIC d.cpp)\ntarget_link_libraries(data PUBLIC framework)\n",
    "dialogs/CMakeLists.txt": "target_link_libraries(dialogs PUBLIC data)\n",
    "game/CMakeLists.txt": "target_link_libraries(game PUBLIC dialogs)\n",
    **{f"{sub}/CMakeLists.txt": f"target_link_libraries({sub} PUBLIC game)\n" for sub in ("decoration", "shop", "story")},
    **{f"{folder}/x.h": "" for folder in ("data", "dialogs", "game", "decoration", "shop", "story")},
}


class GameFolders(unittest.TestCase):
    def test_an_include_up_or_across_the_game_folders_is_caught(self):
        for includer, spelled in (("game/flow/x.cpp", '"shop/x.h"'), ("game/x.cpp", "<story/x.h>"),
                                  ("dialogs/x.cpp", '"../game/x.h"'), ("shop/x.cpp", '"story/x.h"'),
                                  ("story/x.cpp", '"../decoration/x.h"'), ("decoration/x.cpp", "<shop/x.h>")):
            with self.subTest(includer=includer, spelled=spelled):
                code, out = run({**GAME_CMAKE, includer: f"#include {spelled}\n"})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{includer.split('/')[0]} includes", out)

    def test_includes_down_the_game_folders_pass(self):
        for includer, spelled in (("story/x.cpp", '"game/x.h"'), ("shop/x.cpp", '"dialogs/x.h"'),
                                  ("decoration/x.cpp", '"../data/x.h"'), ("game/hud/x.cpp", "<dialogs/x.h>"),
                                  ("dialogs/x.cpp", '"data/x.h"')):
            with self.subTest(includer=includer, spelled=spelled):
                code, out = run({**GAME_CMAKE, includer: f"#include {spelled}\n"})
                self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
