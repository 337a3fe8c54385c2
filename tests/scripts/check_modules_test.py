"""The module boundary check run on small trees: it passes on a sound one and names each fault."""

import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "scripts" / "check-modules"

GRAPH = """
[check]
scanned = ["lib", "app"]
include_dirs = ["app"]

[modules]
"lib/base" = []
"lib/shapes" = ["lib/base"]
"lib/views" = ["lib/shapes", "lib/base"]
"app/main" = ["lib/views"]
"""

# Every module's own header includes the modules below it, a detail header of its own, a header
# from outside the tree and, in app/, a header relative to an include folder.
SOUND_TREE = {
    "modules.toml": GRAPH,
    "lib/base/Id.h": "#pragma once\n#include <cstdint>\n",
    "lib/base/detail/Hash.h": '#include "lib/base/Id.h"\n',
    "lib/base/Id.cpp": '#include "lib/base/Id.h"\n#include "detail/Hash.h"\n',
    "lib/shapes/Circle.h": '#include "lib/base/Id.h"\n#include <fmt/format.h>\n',
    "lib/views/CircleView.h": '#include "lib/shapes/Circle.h"\n#include "lib/base/Id.h"\n',
    "app/main/Main.cpp": '#include "main/Options.h"\n#include "lib/views/CircleView.h"\n#include "gl.h"\n',
    "app/main/Options.h": "#pragma once\n",
}


def run_check(files, *options):
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(textwrap.dedent(text))
        return subprocess.run(
            [sys.executable, str(CHECK), "--root", str(root), *options], capture_output=True, text=True
        )


def tree_with(changes):
    files = dict(SOUND_TREE)
    files.update(changes)
    return files


class CheckModulesTest(unittest.TestCase):
    def test_a_tree_inside_its_graph_passes(self):
        result = run_check(SOUND_TREE)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("4 modules, no cycles", result.stdout)

    def test_each_fault_fails_the_check_and_is_named(self):
        cases = {
            "an include outside the graph": (
                {"lib/shapes/Circle.cpp": '#include "lib/shapes/Circle.h"\n\n#include "lib/views/CircleView.h"\n'},
                "lib/shapes/Circle.cpp:3: includes lib/views/CircleView.h, but lib/shapes may not depend on lib/views",
            ),
            "an include reached through an include folder": (
                {"lib/base/Log.cpp": '#include "main/Options.h"\n'},
                "lib/base/Log.cpp:1: includes app/main/Options.h, but lib/base may not depend on app/main",
            ),
            "another module's detail header": (
                {"lib/shapes/Square.cpp": '#include "lib/base/detail/Hash.h"\n'},
                "lib/shapes/Square.cpp:1: includes lib/base/detail/Hash.h, a detail header of lib/base",
            ),
            "a file in an undeclared folder": (
                {"lib/sounds/Beep.h": "#pragma once\n"},
                "lib/sounds/Beep.h: its folder lib/sounds is not a module of modules.toml",
            ),
            "a cycle in the graph": (
                {"modules.toml": GRAPH.replace('"lib/base" = []', '"lib/base" = ["lib/views"]')},
                "the modules form a cycle: lib/views -> lib/base -> lib/views",
            ),
            "a dependency on no module": (
                {"modules.toml": GRAPH.replace('"app/main" = ["lib/views"]', '"app/main" = ["lib/view"]')},
                "modules.toml: app/main depends on lib/view, which is not a module",
            ),
            "a module without a folder": (
                {"modules.toml": GRAPH + '"lib/gone" = []\n'},
                "modules.toml: module lib/gone has no folder",
            ),
        }
        for case, (changes, message) in cases.items():
            with self.subTest(case):
                result = run_check(tree_with(changes))
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stderr)

    def test_a_longer_cycle_is_shown_whole(self):
        graph = GRAPH.replace('"lib/base" = []', '"lib/base" = ["app/main"]')
        result = run_check(tree_with({"modules.toml": graph}))
        self.assertIn("the modules form a cycle: app/main -> lib/views -> lib/base -> app/main", result.stderr)

    def test_the_graph_of_the_include_lines_and_unused_declarations_are_shown(self):
        graph = GRAPH.replace('"app/main" = ["lib/views"]', '"app/main" = ["lib/views", "lib/base"]')
        result = run_check(tree_with({"modules.toml": graph}), "--graph", "--unused")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("app/main -> lib/views\n", result.stdout)
        self.assertIn("lib/views -> lib/base lib/shapes\n", result.stdout)
        self.assertNotIn("lib/base ->", result.stdout)
        self.assertIn("note: app/main declares lib/base but includes nothing of it", result.stdout)
        self.assertNotIn("note: lib/views", result.stdout)

if __name__ == "__main__":
    unittest.main()
