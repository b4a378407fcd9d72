"""Tests of the include-layer check on the fixture tree tests/fixtures/layers:
a lower layer that includes a higher one, a library that reaches the window
half or a header of no library, a test that reaches past its library, and the
declarations of the table itself."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
FIXTURE = os.path.join(SOURCE, "tests", "fixtures", "layers")

sys.path.insert(0, os.path.join(SOURCE, "tools"))
import check_layers  # noqa: E402


def fixture_table():
    with open(os.path.join(FIXTURE, "layers.txt"), encoding="utf-8") as table:
        return table.read()


def check_with_table(text):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as table:
        table.write(text)
    try:
        return check_layers.check(table.name, FIXTURE)[0]
    finally:
        os.unlink(table.name)


class FixtureTreeTest(unittest.TestCase):
    def test_reports_each_wrong_include_with_file_and_line_and_nothing_else(self):
        problems, _ = check_layers.check(os.path.join(FIXTURE, "layers.txt"), FIXTURE)
        self.assertEqual(
            sorted(problems),
            sorted(
                [
                    "low/Low.cpp:2: lib_low includes base/Window.h of lib_base_ui, which it does not depend on",
                    "low/Low.cpp:3: includes docs/Note.h, which no library owns",
                    "low/Low.cpp:4: lib_low includes high/High.h of the higher layer lib_high",
                    "tests/low/LowTest.cpp:4: test_low includes high/High.h of lib_high, which it does not depend on",
                    "layer table: lib_high declares lib_base but includes none of its files",
                ]
            ),
        )

    def test_exit_status_fails_on_a_wrong_include(self):
        with contextlib.redirect_stdout(io.StringIO()) as out:
            status = check_layers.main(["--table", os.path.join(FIXTURE, "layers.txt"), "--root", FIXTURE])
        self.assertEqual(status, 1)
        self.assertIn("low/Low.cpp:4: ", out.getvalue())

    def test_declared_dependencies_allow_their_includes(self):
        # Declaring what the sources use (and dropping the unused dependency)
        # leaves only the header that no library owns and the upward include.
        text = fixture_table().replace("library\tlib_low\tlow/\tlib_base\n", "library\tlib_low\tlow/\tlib_base lib_base_ui\n")
        text = text.replace("lib_low lib_base_ui lib_base\n", "lib_low lib_base_ui\n")
        text = text.replace("tests/low/\tlib_low test_common", "tests/low/\tlib_low test_common lib_high")
        problems = check_with_table(text)
        self.assertEqual(
            sorted(problems),
            sorted(
                [
                    "low/Low.cpp:3: includes docs/Note.h, which no library owns",
                    "low/Low.cpp:4: lib_low includes high/High.h of the higher layer lib_high",
                ]
            ),
        )


class TableTest(unittest.TestCase):
    def test_a_dependency_on_a_higher_layer_is_refused(self):
        text = fixture_table().replace("library\tlib_low\tlow/\tlib_base\n", "library\tlib_low\tlow/\tlib_base lib_high\n")
        problems = check_with_table(text)
        self.assertIn("layer table: lib_low depends on lib_high, which is not below it in the layer order", problems)

    def test_a_library_without_a_place_in_the_order_is_refused(self):
        text = fixture_table().replace("order\tlib_base lib_base_ui lib_low lib_high", "order\tlib_base lib_base_ui lib_high")
        problems = check_with_table(text)
        self.assertIn("layer table: lib_low has no place in the layer order", problems)

    def test_a_dependency_that_owns_nothing_is_refused(self):
        text = fixture_table().replace("library\tlib_low\tlow/\tlib_base\n", "library\tlib_low\tlow/\tlib_base lib_gone\n")
        problems = check_with_table(text)
        self.assertIn("layer table: lib_low depends on lib_gone, which owns no part of the tree", problems)

    def test_a_file_of_the_window_half_belongs_to_it_not_to_its_folder(self):
        owners = check_layers.Owners(check_layers.read_table(os.path.join(FIXTURE, "layers.txt"))[1])
        self.assertEqual(owners.of("base/Window.h"), "lib_base_ui")
        self.assertEqual(owners.of("base/Draw.h"), "lib_base")
        self.assertIsNone(owners.of("docs/Note.h"))


if __name__ == "__main__":
    unittest.main()
