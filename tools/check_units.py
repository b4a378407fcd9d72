#!/usr/bin/env python3
"""Unit-factor check: unit conversion factors are named in foundation/Units.h
and nowhere else.

Every C++ source of the tree (tests and benchmarks too) is read with its
comments and strings left out, and these are findings:

  - a number that is a known unit factor (feet per metre, knots per m/s,
    degrees per radian, pounds per kilogram, ...), written to any number of
    digits: within each factor's tolerance of its value;
  - degrees and radians converted through pi and 180 (M_PI / 180,
    180.0 / std::numbers::pi, ...);
  - a local constant whose name says it is a unit factor (kFeetToMetres,
    kKnotsPerMs, FT2M, ...), or one that only copies a factor of Units.h.

foundation/Units.h itself is exempt. Each finding is printed as file:line
with the name in Units.h to use; where the literal's value is not one that
Units.h holds, it says so: the value then gets its own name there, so the
computation keeps its bits.

The allow-list (tools/units_allow.txt) names the few numbers that are not
unit factors but fall within a factor's tolerance, and the conversions of
platform/, which lies below foundation/ and cannot include Units.h, each
with its reason:

    <file>  <the number or the pi / 180 as written>  <reason>

(tab-separated). An entry that no longer matches anything is a finding too.

Usage: check_units.py --root . [--allow tools/units_allow.txt]
Exits 1 when there is a finding.
"""

import argparse
import ast
import fractions
import math
import os
import re
import struct
import sys

SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".inl")
UNITS_HEADER = "foundation/Units.h"
DEFAULT_ALLOW = "tools/units_allow.txt"

# Known factors: what each converts, its value, and how far a written value
# may lie from it (relative) and still be that factor. The tolerances take in
# the usual roundings (3.2808, 0.5144456, 1851.6, 9.8065) and no more.
FACTORS = [
    ("metres per foot", 0.3048, 1e-5),
    ("feet per metre", 1 / 0.3048, 2e-5),
    ("metres per nautical mile", 1852.0, 5e-4),
    ("nautical miles per metre", 1 / 1852.0, 5e-4),
    ("feet per nautical mile", 1852.0 / 0.3048, 1e-4),
    ("nautical miles per foot", 0.3048 / 1852.0, 1e-4),
    ("kilometres per nautical mile", 1.852, 1e-5),
    ("nautical miles per kilometre", 1 / 1.852, 1e-4),
    ("metres per degree of arc", 60 * 1852.0, 1e-4),
    ("radians per nautical mile", math.pi / 180 / 60, 1e-4),
    ("metres per inch", 0.0254, 1e-6),
    ("millimetres per inch", 25.4, 1e-6),
    ("knots per metre per second", 3600 / 1852.0, 1e-4),
    ("metres per second per knot", 1852.0 / 3600, 1e-4),
    ("feet per minute per metre per second", 60 / 0.3048, 1e-4),
    ("metres per second per foot per minute", 0.3048 / 60, 1e-4),
    ("feet per minute per knot", 1852.0 / 0.3048 / 60, 1e-4),
    ("knots per foot per minute", 0.3048 * 60 / 1852.0, 1e-4),
    ("feet per second per knot", 1852.0 / 0.3048 / 3600, 1e-4),
    ("knots per foot per second", 0.3048 * 3600 / 1852.0, 1e-4),
    ("radians per degree", math.pi / 180, 1e-4),
    ("degrees per radian", 180 / math.pi, 1e-4),
    ("pounds per kilogram", 1 / 0.45359237, 1e-5),
    ("kilograms per pound", 0.45359237, 1e-4),
    ("hectopascals per inch of mercury", 33.8639, 2e-4),
    ("inches of mercury per hectopascal", 1 / 33.8639, 2e-4),
    ("pascals per inch of mercury", 3386.39, 2e-4),
    ("inches of mercury per pascal", 1 / 3386.39, 2e-4),
    ("litres per gallon", 3.785411784, 1e-4),
    ("gallons per litre", 1 / 3.785411784, 1e-4),
    ("standard gravity in m/s2", 9.80665, 5e-4),
    ("standard gravity in ft/s2", 9.80665 / 0.3048, 1e-4),
    ("pascals per psi", 6894.757, 1e-4),
    ("psi per pascal", 1 / 6894.757, 1e-4),
]

# Words of names, by what they measure: a name that turns one word of a
# group into another of the same group is a unit factor's name.
UNIT_WORDS = {
    "length": "feet foot ft metre metres meter meters m nm nautical_mile nautical_miles mile miles "
    "km kilometre kilometres inch inches",
    "speed": "knot knots kt kts ms mps metre_per_second metres_per_second meter_per_second "
    "meters_per_second metre_second metres_second feet_per_minute foot_per_minute ft_per_min ft_per_minute fpm "
    "feet_per_second ft_per_sec fps kmh",
    "angle": "deg degree degrees rad radian radians",
    "mass": "lb lbs pound pounds kg kgs kilogram kilograms",
    "pressure": "hpa hectopascal hectopascals mb mbar millibar millibars inhg inch_hg inches_hg "
    "inch_of_mercury inches_of_mercury inch inches pa pascal pascals psi",
    "volume": "gallon gallons gal litre litres liter liters",
}

NUMBER = re.compile(r"(?<![\w.])((?:\d[\d']*\.?[\d']*|\.\d[\d']*)(?:[eE][+-]?\d+)?)([fFlLuU]*)(?![\w.])")
PI = r"(?:M_PI|std::numbers::pi|numbers::pi|kPi|3\.14159\d*)"
HALF_TURN = r"180(?:\.0*)?[fF]?"
PI_OVER_180 = re.compile(
    rf"{PI}\s*\)?\s*/\s*\(?\s*{HALF_TURN}(?![\w.])"  # pi / 180
    rf"|(?<![\w.]){HALF_TURN}\s*\)?\s*/\s*\(?\s*{PI}(?!\w)"  # 180 / pi
    rf"|/\s*{HALF_TURN}\s*\*\s*{PI}(?!\w)"  # / 180 * pi
)
DECLARATION = re.compile(
    r"\b(constexpr|const)\s+(?:(?:static|inline|unsigned|signed|long|short)\s+)*"
    r"(?:double|float|int|long|auto)\s+(\w+)\s*(?:=|\{)\s*([^;]*);"
)
MORE_DECLARATORS = re.compile(r",\s*(\w+)\s*=")
DEFINE = re.compile(r"^\s*#\s*define\s+(\w+)\b[ \t]*(.*)$")
UNITS_CONSTANT = re.compile(r"\binline\s+constexpr\s+(?:double|float)\s+(\w+)\s*=\s*([^;]+);")


def as_float(value):
    """The float nearest a double (the compiler's static_cast<float>)."""
    return struct.unpack("f", struct.pack("f", value))[0]


def float_literal(written):
    """The float a literal such as 3.28084f stands for: the decimal rounded
    once, straight to float, ties to even (a positive literal)."""
    exact = fractions.Fraction(written.replace("'", ""))
    bits = struct.unpack("I", struct.pack("f", as_float(float(exact))))[0]
    nearby = [bits + step for step in (-1, 0, 1) if bits + step >= 0]

    def distance(candidate):
        value = struct.unpack("f", struct.pack("I", candidate))[0]
        return (abs(fractions.Fraction(value) - exact), candidate & 1)

    return struct.unpack("f", struct.pack("I", min(nearby, key=distance)))[0]


def strip_code(text):
    """The text with comments, strings and character literals blanked out,
    lines kept where they were."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("".join("\n" if ch == "\n" else " " for ch in text[i:end]))
            i = end
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            # A raw string R"(...)" runs to its own closing delimiter.
            if c == '"' and i > 0 and text[i - 1] == "R":
                open_paren = text.find("(", i)
                delimiter = ")" + text[i + 1 : open_paren] + '"'
                end = text.find(delimiter, open_paren)
                end = n if end < 0 else end + len(delimiter)
            else:
                end = i + 1
                while end < n and text[end] != c and text[end] != "\n":
                    end += 2 if text[end] == "\\" else 1
                end = min(end + 1, n)
            out.append(" " + "".join("\n" if ch == "\n" else " " for ch in text[i + 1 : end - 1]) + " ")
            i = end
        else:
            out.append(c)
            i += 1
    return "".join(out)


def name_words(name):
    """A name as its lower-case words: kKnotsPerMs -> knots_per_ms, FT2M -> ft_2_m."""
    if name.startswith("k") and len(name) > 1 and name[1].isupper():
        name = name[1:]
    parts = re.findall(r"[A-Z]+(?=[A-Z][a-z]|\d|_|$)|[A-Z]?[a-z]+|[A-Z]+|\d+", name)
    return "_" + "_".join(part.lower() for part in parts) + "_"


def factor_name_pattern():
    groups = []
    for words in UNIT_WORDS.values():
        alternatives = "|".join(sorted(words.split(), key=len, reverse=True))
        groups.append(rf"_(?:{alternatives})_(?:to|per|2|in)_(?:{alternatives})_")
    return re.compile("|".join(groups))


FACTOR_NAME = factor_name_pattern()


def evaluate(expression, names):
    """The value of a constant's initializer made of numbers, names and
    + - * / (), as the compiler folds it; None for anything else."""
    expression = re.sub(r"\b(?:std::numbers::pi|M_PI)\b", "3.141592653589793", expression)
    expression = re.sub(r"(\d[\d.]*(?:[eE][+-]?\d+)?)[fFlL]\b", r"\1", expression)
    expression = re.sub(r"\bstatic_cast<\s*double\s*>", "", expression)
    try:
        tree = ast.parse(expression.strip(), mode="eval")
    except SyntaxError:
        return None

    def value(node):
        if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)):
            return float(node.value)
        if isinstance(node, ast.Name) and node.id in names:
            return names[node.id]
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, (ast.USub, ast.UAdd)):
            inner = value(node.operand)
            return None if inner is None else (-inner if isinstance(node.op, ast.USub) else inner)
        if isinstance(node, ast.BinOp) and isinstance(node.op, (ast.Add, ast.Sub, ast.Mult, ast.Div)):
            left, right = value(node.left), value(node.right)
            if left is None or right is None:
                return None
            if isinstance(node.op, ast.Add):
                return left + right
            if isinstance(node.op, ast.Sub):
                return left - right
            if isinstance(node.op, ast.Mult):
                return left * right
            return left / right if right else None
        return None

    return value(tree.body)


def read_units(root):
    """The constants of Units.h: name -> value."""
    names = {}
    path = os.path.join(root, UNITS_HEADER)
    if not os.path.isfile(path):
        return names
    with open(path, encoding="utf-8") as header:
        for match in UNITS_CONSTANT.finditer(strip_code(header.read())):
            found = evaluate(match.group(2), names)
            if found is not None:
                names[match.group(1)] = found
    return names


def factor_of(value):
    for what, reference, tolerance in FACTORS:
        if value > 0 and abs(value - reference) <= tolerance * reference:
            return what, reference, tolerance
    return None


class Advice:
    """What to write in place of a value, from the constants of Units.h."""

    def __init__(self, units):
        self.units = units

    def family(self, reference, tolerance):
        return [name for name, value in self.units.items() if abs(value - reference) <= tolerance * reference]

    def for_value(self, value, single=None):
        """single: the float a literal with suffix f stands for."""
        found = factor_of(abs(value))
        same = [name for name, held in self.units.items() if held == abs(value)]
        sign = "-" if value < 0 else ""
        if single is not None:
            same_float = [name for name, held in self.units.items() if as_float(held) == single]
            same_float.sort(key=lambda name: name not in same)
            if same_float:
                return f"use {sign}static_cast<float>({same_float[0]})"
        if same:
            return f"use {sign}{same[0]}"
        if found is None:
            return "name it in foundation/Units.h"
        what, reference, tolerance = found
        family = self.family(reference, tolerance)
        held = ", ".join(f"{name} = {self.units[name]!r}" for name in family)
        if held:
            return f"{what}, a value Units.h does not hold ({held}): name this one there for what it is"
        return f"{what}: name it in foundation/Units.h"


def read_allow(path):
    entries = []
    problems = []
    if not path or not os.path.isfile(path):
        return entries, problems
    with open(path, encoding="utf-8") as allow:
        for number, line in enumerate(allow, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 3 or not fields[2].strip():
                problems.append(f"{path}:{number}: an entry needs file, number and reason, tab-separated")
                continue
            entries.append([fields[0], fields[1], number, False])
    return entries, problems


# The fake trees of the checkers' own tests are not the project's sources.
SKIPPED_FOLDERS = ("tests/fixtures",)


def source_files(root):
    for folder, subfolders, names in os.walk(root):
        # Hidden folders and build folders (those with a CMakeCache.txt) are not sources.
        relative = os.path.relpath(folder, root).replace(os.sep, "/")
        subfolders[:] = sorted(
            sub
            for sub in subfolders
            if not sub.startswith(".")
            and not os.path.isfile(os.path.join(folder, sub, "CMakeCache.txt"))
            and os.path.normpath(os.path.join(relative, sub)).replace(os.sep, "/") not in SKIPPED_FOLDERS
        )
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def check_text(path, text, units, advice, allow):
    problems = []
    code = strip_code(text)
    lines = code.split("\n")
    line_starts = [0]
    for line in lines:
        line_starts.append(line_starts[-1] + len(line) + 1)

    def line_of(offset):
        low, high = 0, len(line_starts) - 1
        while low < high - 1:
            middle = (low + high) // 2
            if line_starts[middle] <= offset:
                low = middle
            else:
                high = middle
        return low + 1

    def allowed(written):
        found = [entry for entry in allow if entry[0] == path and entry[1] == written]
        for entry in found:
            entry[3] = True
        return bool(found)

    for match in PI_OVER_180.finditer(code):
        written = " ".join(match.group(0).split())
        if allowed(written):
            continue
        name = "kDegreesPerRadian" if re.match(rf"\s*{HALF_TURN}", match.group(0)) else "kRadiansPerDegree"
        problems.append(f"{path}:{line_of(match.start())}: {written}: use {name}")

    for match in NUMBER.finditer(code):
        written, suffix = match.group(1), match.group(2)
        if "'" in written and not re.fullmatch(r"\d+(?:'\d+)*(?:\.\d*)?", written):
            continue
        try:
            value = float(written.replace("'", ""))
        except ValueError:
            continue
        if factor_of(value) is None:
            continue
        if allowed(written + suffix):
            continue
        single = float_literal(written) if suffix.lower().startswith("f") else None
        problems.append(f"{path}:{line_of(match.start())}: {written + suffix}: {advice.for_value(value, single)}")

    declarations = []
    for match in DECLARATION.finditer(code):
        constant = match.group(1) == "constexpr"
        declarations.append((match.group(2), match.group(3), match.start(), constant))
        for more in MORE_DECLARATORS.finditer(match.group(3)):
            declarations.append((more.group(1), "", match.start(), constant))
    for number, line in enumerate(lines, 1):
        define = DEFINE.match(line)
        if define:
            declarations.append((define.group(1), define.group(2), line_starts[number - 1], True))
    names = dict(units)
    for name, initializer, offset, constant in sorted(declarations, key=lambda entry: entry[2]):
        # Constants only: constexpr, or named as constants are (kName, NAME).
        if not (constant or re.match(r"k[A-Z0-9]|[A-Z][A-Z0-9_]*$", name)):
            continue
        initializer = initializer.split(",")[0].strip()
        copies = re.fullmatch(r"-?\s*(?:static_cast<\s*float\s*>\s*\()?(?:\w+\s*::\s*)*(\w+)\)?", initializer)
        value = evaluate(initializer, names) if initializer else None
        if value is not None and name not in units:
            names[name] = value
        where = f"{path}:{line_of(offset)}"
        if FACTOR_NAME.search(name_words(name)):
            hint = advice.for_value(value) if value else "use the factor of foundation/Units.h"
            problems.append(f"{where}: {name} is a unit factor: {hint}")
        elif copies and copies.group(1) in units:
            problems.append(f"{where}: {name} copies {copies.group(1)}: use it by its own name")
        elif (
            value is not None
            and factor_of(abs(value))
            and not NUMBER.fullmatch(initializer.lstrip("-+ "))
            and not any(word in units for word in re.findall(r"\w+", initializer))
        ):
            problems.append(f"{where}: {name} is a unit factor ({factor_of(abs(value))[0]}): {advice.for_value(value)}")
    return problems


def check(root, allow_path=None):
    units = read_units(root)
    advice = Advice(units)
    allow, problems = read_allow(allow_path)
    if not units:
        problems.append(f"{UNITS_HEADER}: not found or holds no factor")
    count = 0
    for path in source_files(root):
        if path == UNITS_HEADER:
            continue
        count += 1
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            problems += check_text(path, source.read(), units, advice, allow)
    for entry in allow:
        if not entry[3]:
            problems.append(f"{allow_path}:{entry[2]}: {entry[0]} has no {entry[1]} any more: drop the entry")
    return problems, count


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--allow", help=f"the allow-list (default: {DEFAULT_ALLOW} of the tree)")
    args = parser.parse_args(argv)
    allow = args.allow if args.allow is not None else os.path.join(args.root, DEFAULT_ALLOW)
    problems, count = check(args.root, allow)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_units: {len(problems)} unit factor(s) outside {UNITS_HEADER}")
        return 1
    print(f"check_units: {count} files, every unit factor from {UNITS_HEADER}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
