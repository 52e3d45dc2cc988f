#!/usr/bin/env python3
"""tools/check-layers against a small tree of its own, written afresh for each case: the clean
tree passes, and each include planted against one rule of the table is refused, by file, line
and rule, and nothing else with it."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check-layers"

# Every layer, each including what it may: the ring, the form text, the core with its string
# and exception types, two back ends with their toolkits and entry headers, the shell, a test
# of the core and a test of one back end from that back end's own folder.
CLEAN = {
    "item_store/xlist.h": ["#pragma once", "#include <cstdint>"],
    "item_store/xlist.cpp": ['#include "item_store/xlist.h"', "#include <cassert>"],
    "vcl/unicode_string.h": ["#pragma once", "#include <string>"],
    "vcl/exception.h": ["#pragma once", '#include "vcl/unicode_string.h"'],
    "vcl/form_reader/form_tree.h": ['#include "vcl/unicode_string.h"'],
    "vcl/form_reader/parser.cpp": ['#include "vcl/exception.h"',
                                   '#include "vcl/form_reader/form_tree.h"', '#include "lexer.h"'],
    "vcl/form_reader/lexer.h": ["#include <string_view>"],
    "vcl/backend.h": ['#include "vcl/unicode_string.h"'],
    "vcl/winmain.h": ['#include "entry_types.h"'],
    "vcl/form.cpp": ['#include "vcl/backend.h"', '#include "vcl/form_reader/form_tree.h"'],
    "vcl/qt/entry/entry_types.h": ["#pragma once"],
    "vcl/qt/button.cpp": ['#include "vcl/backend.h"', "#include <QPushButton>",
                          "#include <QtWidgets/QWidget>", '#include "entry/entry_types.h"'],
    "vcl/web/element.h": ['#include "vcl/backend.h"', "#include <emscripten.h>"],
    "vcl/web/button.cpp": ['#include "element.h"', '#include "vcl/exception.h"'],
    "shell/main_window.cpp": ['#include "item_store/xlist.h"', '#include "vcl/form.cpp"',
                              '#include "vcl/winmain.h"'],
    "tests/vcl/form_test.cpp": ['#include "vcl/backend.h"', '#include "shared/helper.h"',
                                "#include <gtest/gtest.h>"],
    "tests/shared/helper.h": ["#pragma once"],
    "tests/shared/web/driver.cpp": ['#include "vcl/web/element.h"', '#include "shared/helper.h"'],
}

# (file, the include planted as its last line, what the check must say of it)
PLANTS = [
    ("item_store/xlist.cpp", '#include "vcl/unicode_string.h"',
     'item_store may not include "vcl/unicode_string.h" (string type)'),
    ("vcl/form_reader/parser.cpp", '#include "vcl/backend.h"',
     'form text may not include "vcl/backend.h" (core)'),
    ("vcl/form.cpp", '#include "vcl/web/element.h"',
     'core may not include "vcl/web/element.h" (back end web)'),
    ("vcl/form.cpp", "#include <QWidget>",
     "core may not include <QWidget> (the toolkit of back end qt)"),
    ("vcl/form.cpp", '#include "shell/main_window.cpp"',
     'core may not include "shell/main_window.cpp" (shell)'),
    ("vcl/form.cpp", '#include "item_store/xlist.h"',
     'core may not include "item_store/xlist.h" (item_store)'),
    ("vcl/web/button.cpp", "#include <windows.h>",
     "back end web may not include <windows.h> (the toolkit of back end win32)"),
    ("vcl/web/button.cpp", '#include "vcl/qt/entry/entry_types.h"',
     'back end web may not include "vcl/qt/entry/entry_types.h" (back end qt)'),
    ("vcl/form_reader/lexer.h", "#include <gtest/gtest.h>",
     "form text may not include <gtest/gtest.h> (not the standard library)"),
    ("vcl/form.cpp", '#include "form_window.h"',
     '"form_window.h" is no file of the tree (write its path from the top)'),
    ("tests/vcl/form_test.cpp", '#include "vcl/web/element.h"',
     '"vcl/web/element.h" is inside back end web: only its own tests may include it'),
]


def run_check(files):
    with tempfile.TemporaryDirectory(prefix="check-layers-") as root:
        for name, lines in files.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("".join(line + "\n" for line in lines), encoding="utf-8")
        done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True,
                              text=True, timeout=60)
    return done.returncode, done.stdout.splitlines()


class CheckLayers(unittest.TestCase):
    def test_the_clean_tree_passes(self):
        status, lines = run_check(CLEAN)
        self.assertEqual(lines, [f"check-layers: {len(CLEAN)} files, every include as the layer "
                                 "table allows"])
        self.assertEqual(status, 0)

    def test_each_planted_include_is_refused_by_file_line_and_rule(self):
        for file, include, message in PLANTS:
            with self.subTest(file=file, include=include):
                files = dict(CLEAN)
                files[file] = CLEAN[file] + [include]
                status, lines = run_check(files)
                self.assertEqual(lines, [f"{file}:{len(files[file])}: {message}",
                                         "check-layers: 1 include(s) against the layer table"])
                self.assertEqual(status, 1)

    def test_a_folder_outside_the_table_is_refused(self):
        files = dict(CLEAN)
        files["vcl/extra/thing.cpp"] = ['#include "vcl/backend.h"']
        status, lines = run_check(files)
        self.assertIn("vcl/extra/thing.cpp: in no layer of the table (a folder the check does "
                      "not know)", lines)
        self.assertEqual(status, 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
