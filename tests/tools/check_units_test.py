"""Tests of the unit-factor check on a small tree written for each test: a
literal factor, a local constant named as a factor, a copy of a factor, pi
over 180, Units.h itself exempt, numbers in comments and strings, thresholds
that are no factor, and the allow-list."""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))

sys.path.insert(0, os.path.join(SOURCE, "tools"))
import check_units  # noqa: E402

UNITS = """\
#pragma once
inline constexpr double kFeetPerMetre = 3.280839895;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kMetresPerFootReciprocal = 1.0 / kFeetPerMetre;
inline constexpr double kMetresPerSecondPerKnot = 0.5144456333854638;
inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double TimesPiOver180(double degrees) { return degrees * M_PI / 180.0; }
"""

MODEL = """\
#include "foundation/Units.h"
constexpr double kFeetToMetres = 0.3048;
constexpr double kKnot = kMetresPerSecondPerKnot;
constexpr double k50Ft = 15.24;          // 50 ft, a threshold
constexpr double kExtraFuelPerNm = 35.0; // kg
double Altitude(double feet) { return feet * 0.3048000000012192; }
double Flight(double metres) { return metres * 3.2808399; }
float Cabin(float metres) { return metres * 3.28084f; }
double Angle(double degrees) { return degrees * M_PI / 180.0; }
// 0.3048 in a comment, and in a string: "1.94384"
double Slope(double fpm, double knots) { const double feetPerNm = fpm / knots; return feetPerNm; }
double Latitude() { return -33.87; }
"""


class UnitCheckTree(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.write("foundation/Units.h", UNITS)
        self.write("models/Model.cpp", MODEL)

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)

    def check(self, allow=""):
        self.write("allow.txt", allow)
        return check_units.check(self.root, os.path.join(self.root, "allow.txt"))[0]

    def test_each_factor_outside_units_h_with_its_line_and_the_name_to_use(self):
        self.assertEqual(
            sorted(self.check()),
            sorted(
                [
                    "models/Model.cpp:2: 0.3048: use kMetresPerFoot",
                    "models/Model.cpp:2: kFeetToMetres is a unit factor: use kMetresPerFoot",
                    "models/Model.cpp:3: kKnot copies kMetresPerSecondPerKnot: use it by its own name",
                    "models/Model.cpp:6: 0.3048000000012192: use kMetresPerFootReciprocal",
                    "models/Model.cpp:7: 3.2808399: feet per metre, a value Units.h does not hold "
                    "(kFeetPerMetre = 3.280839895): name this one there for what it is",
                    "models/Model.cpp:8: 3.28084f: use static_cast<float>(kFeetPerMetre)",
                    "models/Model.cpp:9: M_PI / 180.0: use kRadiansPerDegree",
                    "models/Model.cpp:12: 33.87: hectopascals per inch of mercury: name it in foundation/Units.h",
                ]
            ),
        )

    def test_written_forms_of_a_factor_are_found(self):
        cases = [
            ("3.2808", "feet per metre"),
            ("1852", "metres per nautical mile"),
            ("1851.6", "metres per nautical mile"),
            ("0.5144456", "metres per second per knot"),
            ("57.2958", "degrees per radian"),
            ("9.8065", "standard gravity"),
            ("196.848", "feet per minute per metre per second"),
            ("2.20462", "pounds per kilogram"),
        ]
        for written, what in cases:
            with self.subTest(written=written):
                self.write("models/Model.cpp", f"double F(double x) {{ return x * {written}; }}\n")
                (problem,) = self.check()
                self.assertTrue(problem.startswith(f"models/Model.cpp:1: {written}: "), problem)
                self.assertIn(what, problem)

    def test_factor_names_pi_forms_and_defines_are_found(self):
        cases = [
            "constexpr double kDegToRad = 0.0174532925;",
            "constexpr double kDeg = std::numbers::pi / 180.0;",
            "const double deg = 180.0 / M_PI;",
            "#define FT2M 0.3048",
            "static constexpr float kPascalToPsi = 1.0f / 6894.757f;",
            "constexpr float kFeetPerMinutePerMetreSecond = 196.848f;",
            "constexpr float kFoot = static_cast<float>(kMetresPerFoot);",
        ]
        for declaration in cases:
            with self.subTest(declaration=declaration):
                self.write("models/Model.cpp", declaration + "\n")
                self.assertTrue(self.check(), declaration)

    def test_units_h_comments_strings_and_build_folders_are_not_read(self):
        self.write("models/Model.cpp", '// 0.3048\nconst char* kText = "1.94384 and 57.29577951308232";\n')
        self.write("build/default/CMakeCache.txt", "")
        self.write("build/default/Generated.cpp", "double x = 0.3048;\n")
        self.assertEqual(self.check(), [])

    def test_allow_list_lets_its_number_pass_and_reports_a_stale_entry(self):
        allow = "# not factors\nmodels/Model.cpp\t33.87\ta latitude\nmodels/Gone.cpp\t57.3\tno longer there\n"
        problems = self.check(allow)
        self.assertFalse([p for p in problems if "33.87" in p])
        stale = f"{os.path.join(self.root, 'allow.txt')}:3: models/Gone.cpp has no 57.3 any more: drop the entry"
        self.assertIn(stale, problems)

    def test_allow_list_entry_needs_a_reason(self):
        problems = self.check("models/Model.cpp\t33.87\n")
        self.assertTrue(any("an entry needs file, number and reason" in p for p in problems))
        self.assertTrue(any(": 33.87: " in p for p in problems))

    def test_exit_status_and_summary(self):
        self.write("models/Model.cpp", "double x = 0.3048;\n")
        with contextlib.redirect_stdout(io.StringIO()) as out:
            status = check_units.main(["--root", self.root, "--allow", ""])
        self.assertEqual(status, 1)
        self.assertIn("models/Model.cpp:1: 0.3048: use kMetresPerFoot", out.getvalue())
        self.write("models/Model.cpp", "double x = 2.0 * kMetresPerFoot;\n")
        with contextlib.redirect_stdout(io.StringIO()) as out:
            status = check_units.main(["--root", self.root, "--allow", ""])
        self.assertEqual(status, 0)
        self.assertIn("every unit factor from foundation/Units.h", out.getvalue())


if __name__ == "__main__":
    unittest.main()
