#!/usr/bin/env python3
"""Writes environment/MagneticVariationGrid.h from a world grid in CSV form.

Usage: convert_grid.py GRID_CSV [OUTPUT_HEADER]

The CSV has one line per corner: quadrant, absolute longitude, absolute
latitude, signed latitude, signed longitude, surface type, variation (degrees,
east positive). The rows in FIXED_ROWS are the grid's reference rows and are
kept exactly as given. Their variations also go to the corners that other
quadrants share with them (the longitude-0 row is shared by the two northern
and by the two southern quadrants, the latitude-0 column by the two eastern
and by the two western ones), so that the field stays continuous across the
equator and the prime meridian. A surface type belongs to the cell beyond its
corner, so shared corners keep their own.
"""
import csv
import os
import sys

QUADRANTS = ["north-east", "north-west", "south-west", "south-east"]
ROWS = 18  # absolute longitude 0, 10, ..., 170
COLUMNS = 9  # absolute latitude 0, 10, ..., 80

# (quadrant, absolute longitude, [(surface type, variation) for latitude 0..80]).
FIXED_ROWS = [
    ("north-east", 0, [(5, -5.922), (11, -3.008), (11, -1.387), (11, -0.563), (5, -0.466), (5, -1.224), (5, -2.758), (5, -4.408), (10, -5.496)]),
    ("north-east", 10, [(9, -2.731), (11, -0.73), (11, 0.519), (11, 1.353), (5, 1.802), (6, 1.859), (8, 1.737), (5, 1.891), (5, 2.388)]),
    ("north-west", 70, [(9, -8.568), (5, -9.832), (5, -11.113), (5, -12.653), (5, -14.824), (7, -18.526), (10, -25.615), (10, -38.842), (10, -57.209)]),
    ("south-west", 0, [(5, -5.922), (5, -10.917), (5, -17.898), (5, -23.184), (5, -23.252), (5, -21.16), (5, -19.654), (5, -19.628), (10, -22.154)]),
    ("south-east", 140, [(5, 3.207), (5, 4.704), (11, 6.048), (11, 7.655), (5, 9.831), (5, 13.065), (5, 22.124), (10, -177.726), (10, -170.232)]),
]

# Quadrants that share the longitude-0 row, and those that share the latitude-0 column.
SAME_ROW_0 = {"north-east": "north-west", "north-west": "north-east", "south-west": "south-east", "south-east": "south-west"}
SAME_COLUMN_0 = {"north-east": "south-east", "south-east": "north-east", "north-west": "south-west", "south-west": "north-west"}


def read_grid(path):
    grid = {q: [[None] * COLUMNS for _ in range(ROWS)] for q in QUADRANTS}
    with open(path, newline="") as f:
        for r in csv.DictReader(f):
            q = r["quadrant"]
            j = int(r["abs_lon_deg"]) // 10
            i = int(r["abs_lat_deg"]) // 10
            grid[q][j][i] = (int(r["surface_type"]), float(r["variation_deg"]))
    for q in QUADRANTS:
        for j in range(ROWS):
            for i in range(COLUMNS):
                if grid[q][j][i] is None:
                    sys.exit(f"missing corner {q} lon {10 * j} lat {10 * i}")
    return grid


def set_variation(grid, q, j, i, variation):
    grid[q][j][i] = (grid[q][j][i][0], variation)


def set_cell(grid, q, j, i, cell):
    grid[q][j][i] = cell
    if j == 0:
        set_variation(grid, SAME_ROW_0[q], 0, i, cell[1])
    if i == 0:
        set_variation(grid, SAME_COLUMN_0[q], j, 0, cell[1])
        if j == 0:
            set_variation(grid, SAME_COLUMN_0[SAME_ROW_0[q]], 0, 0, cell[1])


def apply_fixed_rows(grid):
    for q, lon, cells in FIXED_ROWS:
        for i, cell in enumerate(cells):
            set_cell(grid, q, lon // 10, i, cell)


def check_shared_corners(grid):
    for q in QUADRANTS:
        for i in range(COLUMNS):
            assert grid[q][0][i][1] == grid[SAME_ROW_0[q]][0][i][1], (q, i)
        for j in range(ROWS):
            assert grid[q][j][0][1] == grid[SAME_COLUMN_0[q]][j][0][1], (q, j)


def write_header(grid, path, source):
    lines = [
        "// The world grid of magnetic variation and surface type, 10 by 10 degrees (generated: do not edit).",
        "//",
        "// Written by tools/magvar/convert_grid.py from " + source + ": the variation is",
        "// the World Magnetic Model (WMM2015 coefficients) evaluated for 2011-01-01, the",
        "// surface type a coarse guess from airport density (see tools/magvar/README.md);",
        "// the converter's reference rows are kept exactly as given.",
        "#pragma once",
        "",
        "// One corner of the grid.",
        "struct MagVarCell {",
        "    int surfaceType;",
        "    double variation; // degrees, east positive",
        "};",
        "",
        "// Quadrants north-east, north-west, south-west, south-east; rows of absolute",
        "// longitude 0, 10, ..., 170; columns of absolute latitude 0, 10, ..., 80.",
        "inline constexpr int kMagVarQuadrants = 4;",
        "inline constexpr int kMagVarRows = %d;" % ROWS,
        "inline constexpr int kMagVarColumns = %d;" % COLUMNS,
        "// clang-format off",
        "inline constexpr MagVarCell kMagVarGrid[kMagVarQuadrants][kMagVarRows][kMagVarColumns] = {",
    ]
    for q in QUADRANTS:
        lines.append("    { // " + q)
        for j in range(ROWS):
            cells = ", ".join("{%d, %s}" % (t, repr(v)) for t, v in grid[q][j])
            lines.append("        {%s}, // %d" % (cells, 10 * j))
        lines.append("    },")
    lines.append("};")
    lines.append("// clang-format on")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "flightmodel", "MagneticVariationGrid.h")
    grid = read_grid(sys.argv[1])
    check_shared_corners(grid)
    apply_fixed_rows(grid)
    check_shared_corners(grid)
    write_header(grid, out, "reference/magvar/grid.csv")


if __name__ == "__main__":
    main()
