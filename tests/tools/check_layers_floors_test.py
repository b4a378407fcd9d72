"""Tests of the floors of the include-layer check on the fixture tree
tests/fixtures/layer_floors: a ground floor, a models floor with two single
models and a group (plan below perf), a pages floor above, and one tolerated
crossing from perf up to the pages."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
FIXTURE = os.path.join(SOURCE, "tests", "fixtures", "layer_floors")
TABLE = os.path.join(FIXTURE, "layers.txt")

sys.path.insert(0, os.path.join(SOURCE, "tools"))
import check_layers  # noqa: E402

# The fixture's three wrong includes: one to a sibling, one up a floor, one to
# a later member of the group.
SIBLING_INCLUDE = (
    "eng/Eng.cpp:2: lib_eng (floor models) includes fm/Fm.h of lib_fm (floor models): "
    "libraries on one floor never depend on each other"
)
UPWARD_INCLUDE = "fm/Fm.cpp:2: lib_fm (floor models) includes page/Page.h of lib_page (floor pages), which is above it"
GROUP_INCLUDE = (
    "plan/Plan.cpp:2: lib_plan (floor models, group fmc) includes perf/Perf.h of lib_perf (floor models, group fmc), "
    "which comes after it in the group fmc"
)


def fixture_table():
    with open(TABLE, encoding="utf-8") as table:
        return table.read()


def check_with_table(text):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as table:
        table.write(text)
    try:
        return check_layers.check(table.name, FIXTURE)[0]
    finally:
        os.unlink(table.name)


def with_deps(text, library, deps):
    """The table with the dependency list of one library replaced."""
    lines = text.splitlines(keepends=True)
    for index, line in enumerate(lines):
        fields = line.rstrip("\n").split("\t")
        if fields[:2] == ["library", library]:
            lines[index] = "\t".join(fields[:3] + [deps]) + "\n"
            return "".join(lines)
    raise AssertionError(f"no library {library} in the table")


class FloorIncludeTest(unittest.TestCase):
    def test_reports_includes_of_a_sibling_a_higher_floor_and_a_later_group_member(self):
        # perf includes the earlier plan of its group and, through the
        # crossing, the pages; page includes two libraries of the floor below.
        problems = check_with_table(fixture_table())
        self.assertEqual(sorted(problems), sorted([SIBLING_INCLUDE, UPWARD_INCLUDE, GROUP_INCLUDE]))

    def test_exit_status_fails_and_floors_are_drawn_top_first(self):
        with contextlib.redirect_stdout(io.StringIO()) as out:
            status = check_layers.main(["--table", TABLE, "--root", FIXTURE, "--floors"])
        self.assertEqual(status, 1)
        lines = out.getvalue().splitlines()
        floors = [line.split()[:2] for line in lines if line[:3].strip().isdigit()]
        self.assertEqual(floors, [["4", "programs"], ["3", "pages"], ["2", "models"], ["1", "base"]])
        self.assertIn("lib_fm lib_eng [fmc: lib_plan < lib_perf]", out.getvalue())
        self.assertIn("    lib_perf -> lib_page", lines)
        self.assertIn(SIBLING_INCLUDE, lines)


class FloorTableTest(unittest.TestCase):
    CASES = [
        (
            "a sibling",
            "lib_eng",
            "lib_base lib_fm",
            "layer table: lib_eng (floor models) depends on lib_fm (floor models): "
            "libraries on one floor never depend on each other",
        ),
        (
            "a member of a sibling group",
            "lib_eng",
            "lib_base lib_plan",
            "layer table: lib_eng (floor models) depends on lib_plan (floor models, group fmc): "
            "libraries on one floor never depend on each other",
        ),
        (
            "a library beside the group, from inside it",
            "lib_perf",
            "lib_plan lib_page lib_fm",
            "layer table: lib_perf (floor models, group fmc) depends on lib_fm (floor models): "
            "libraries on one floor never depend on each other",
        ),
        (
            "a higher floor",
            "lib_fm",
            "lib_base lib_page",
            "layer table: lib_fm (floor models) depends on lib_page (floor pages), which is above it",
        ),
        (
            "a later member of its group",
            "lib_plan",
            "lib_base lib_perf",
            "layer table: lib_plan (floor models, group fmc) depends on lib_perf (floor models, group fmc), "
            "which comes after it in the group fmc",
        ),
    ]

    def test_a_dependency_that_is_not_below_is_refused_naming_both_floors(self):
        for what, library, deps, expected in self.CASES:
            with self.subTest(what):
                self.assertIn(expected, check_with_table(with_deps(fixture_table(), library, deps)))

    def test_the_declared_dependency_does_not_excuse_the_include(self):
        # Declaring the sibling moves the fault from the include to the table.
        problems = check_with_table(with_deps(fixture_table(), "lib_eng", "lib_base lib_fm"))
        self.assertNotIn(SIBLING_INCLUDE, problems)
        self.assertEqual(len(problems), 3)

    def test_only_the_listed_crossing_is_tolerated(self):
        text = fixture_table().replace("crossing\tlib_perf\tlib_page\n", "")
        self.assertIn(
            "layer table: lib_perf (floor models, group fmc) depends on lib_page (floor pages), which is above it",
            check_with_table(text),
        )

    def test_a_crossing_that_no_longer_crosses_asks_to_be_removed(self):
        cases = [
            ("the dependency is gone", with_deps(fixture_table(), "lib_perf", "lib_plan"), "lib_perf -> lib_page"),
            (
                "the dependency stands within the floors",
                fixture_table().replace("crossing\tlib_perf\tlib_page\n", "crossing\tlib_perf\tlib_page lib_plan\n"),
                "lib_perf -> lib_plan",
            ),
        ]
        for what, text, crossing in cases:
            with self.subTest(what):
                problems = check_with_table(text)
                self.assertIn(f"layer table: the crossing {crossing} is no longer needed; remove it", problems)
                self.assertEqual(len([p for p in problems if p.startswith("layer table: the crossing")]), 1)

    def test_every_library_stands_in_exactly_one_place(self):
        cases = [
            ("on no floor", ("\tlib_fm lib_eng fmc\n", "\tlib_fm fmc\n"), "layer table: lib_eng has no place on any floor"),
            (
                "on two floors",
                ("floor\tpages\tlib_page\n", "floor\tpages\tlib_page lib_eng\n"),
                "layer table: lib_eng stands in two places of the floors",
            ),
            (
                "in a group and beside it",
                ("\tlib_fm lib_eng fmc\n", "\tlib_fm lib_eng lib_perf fmc\n"),
                "layer table: lib_perf stands in two places of the floors",
            ),
            (
                "in a group on no floor",
                ("\tlib_fm lib_eng fmc\n", "\tlib_fm lib_eng\n"),
                "layer table: lib_plan has no place on any floor",
            ),
        ]
        for what, (old, new), expected in cases:
            with self.subTest(what):
                text = fixture_table()
                self.assertIn(old, text)
                self.assertIn(expected, check_with_table(text.replace(old, new)))

    def test_a_table_with_both_an_order_and_floors_is_refused(self):
        problems = check_with_table("order\tlib_base\n" + fixture_table())
        self.assertTrue(any(p.endswith(": gives both an order and floors") for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
