"""A synthetic world-size navigation data set in the reference CSV form, for the
converter's tests and for timing it.

Usage: navdata_world.py <folder> [--full]

Writes airports.csv, runways.csv, navaids.csv, fixes.csv, airways.csv and grid.csv
(the magnetic-variation grid) into the folder. About 24,000 airports with 58,000
runway ends, more than the trainer's tables hold; a few large airports have idents
late in the alphabet. --full adds world-size navaid, fix and airway counts (slower)."""

import os
import random
import sys

# Large airports: three runways (six ends) of 3,000 m and more, with ILS.
LARGE_IDENTS = ("YSSY", "ZBAA", "WSSS", "VHHH", "UUEE", "VIDP", "ZSPD", "WIII", "YMML", "ZGGG",
                "VTBS", "WMKK", "ZUUU", "YBBN", "WADD", "VABB", "UAAA", "VOBL", "ZYTX", "YPPH")


def small_ident(i):
    """AAAA, AAAB, ...: 4-letter idents that never reach the large ones' first letters."""
    letters = []
    for _ in range(4):
        letters.append(chr(ord("A") + i % 26))
        i //= 26
    return "".join(reversed(letters))


def write_csv(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(",".join(header) + "\n")
        for row in rows:
            f.write(",".join(str(v) for v in row) + "\n")


def runway_ends(rng, apt, lat, lon, elev, pairs, length, ils):
    """`pairs` runways, each as its two ends."""
    rows = []
    for p in range(pairs):
        number = 1 + (p * 5 + rng.randrange(18)) % 18
        suffix = ("L", "R", "C")[p] if pairs > 1 else ""
        opposite_suffix = {"L": "R", "R": "L", "C": "C", "": ""}[suffix]
        for end, (num, sfx) in enumerate(((number, suffix), (number + 18, opposite_suffix))):
            course = (num * 10.0) % 360.0
            ils_cols = ["", "", "", ""]
            if ils and end == 0:
                ils_cols = [f"I{apt[1:]}"[:4], f"{108.1 + 0.2 * rng.randrange(19):.2f}", f"{course:.2f}", "3.0"]
            rows.append([apt, f"{num:02d}{sfx}", f"{lat + 0.001 * p:.8f}", f"{lon + 0.002 * end:.8f}",
                         f"{course:.2f}", f"{length:.0f}", "45", f"{elev:.0f}"] + ils_cols)
    return rows


def make_world(folder, airports=24000, navaids=3000, fixes=5000, airway_segments=2000, seed=44):
    """Writes the set; returns {"airports": n, "runway_ends": n, "large": {ident: ends}}."""
    rng = random.Random(seed)
    os.makedirs(folder, exist_ok=True)
    apt_rows, rwy_rows = [], []
    large = {}
    for i in range(airports):
        if i < len(LARGE_IDENTS):
            apt, pairs, length, ils, name = LARGE_IDENTS[i], 3, 3000 + rng.randrange(1000), True, "LARGE INTL"
        else:
            apt = small_ident(i)
            kind = rng.random()
            if kind < 0.2:
                pairs, length, ils, name = 2, 1500 + rng.randrange(1000), rng.random() < 0.3, "REGIONAL"
            elif kind < 0.23:
                pairs, length, ils, name = 1, 300 + rng.randrange(900), False, "[X] CLOSED FIELD"
            else:
                pairs, length, ils, name = 1, 300 + rng.randrange(900), False, "SMALL STRIP"
        lat = rng.uniform(-55.0, 70.0)
        lon = rng.uniform(-179.0, 179.0)
        elev = rng.uniform(0, 5000)
        ends = runway_ends(rng, apt, lat, lon, elev, pairs, length, ils)
        if apt in LARGE_IDENTS:
            large[apt] = [(r[0], r[1]) for r in ends]
        rwy_rows += ends
        apt_rows.append([apt, f"{name} {i}", f"{lat:.6f}", f"{lon:.6f}", f"{elev:.0f}", length])
    write_csv(os.path.join(folder, "airports.csv"),
              ["ident", "name", "lat", "lon", "elev_ft", "longest_rwy_m"], apt_rows)
    write_csv(os.path.join(folder, "runways.csv"),
              ["airport", "runway", "lat", "lon", "true_course_deg", "length_m", "width_m", "elev_ft",
               "ils_ident", "ils_freq_mhz", "ils_course_true_deg", "gs_angle_deg"], rwy_rows)

    nav_rows = []
    for i in range(navaids):
        kind = ("VOR", "NDB", "NDB", "DME")[i % 4]
        freq = f"{108.0 + 0.05 * rng.randrange(200):.2f}" if kind != "NDB" else str(200 + rng.randrange(1500))
        nav_rows.append([kind, small_ident(i)[1:], f"{kind} {i}", f"{rng.uniform(-60, 75):.6f}",
                         f"{rng.uniform(-180, 180):.6f}", freq, "0", 25 + rng.randrange(150), "0"])
    write_csv(os.path.join(folder, "navaids.csv"),
              ["kind", "ident", "name", "lat", "lon", "freq", "elev_ft", "range_nm", "variation_deg"], nav_rows)

    points = [(small_ident(i * 7 + 3)[:3] + "X" + str(i % 10), round(rng.uniform(-60, 75), 6),
               round(rng.uniform(-180, 180), 6)) for i in range(fixes)]
    write_csv(os.path.join(folder, "fixes.csv"), ["ident", "lat", "lon"],
              [[n, f"{la:.6f}", f"{lo:.6f}"] for n, la, lo in points])

    awy_rows = []
    per_airway = 20
    for s in range(airway_segments):
        a = points[(s * 3) % len(points)]
        b = points[(s * 3 + 1 + s % 5) % len(points)]
        if a[0] == b[0]:
            continue
        name = f"{'UL'[s % 2]}{(s // per_airway) % 1000}"
        awy_rows.append([a[0], f"{a[1]:.6f}", f"{a[2]:.6f}", b[0], f"{b[1]:.6f}", f"{b[2]:.6f}",
                         1 + s % 2, "050", "460", name])
    write_csv(os.path.join(folder, "airways.csv"),
              ["from", "from_lat", "from_lon", "to", "to_lat", "to_lon", "level", "base_fl", "top_fl", "names"],
              awy_rows)

    grid = [["q", 0, 0, lat, lon, 7, f"{0.05 * lon - 0.02 * lat:.3f}"]
            for lat in range(-80, 90, 10) for lon in range(-170, 180, 10)]
    write_csv(os.path.join(folder, "grid.csv"),
              ["quadrant", "abs_lon_deg", "abs_lat_deg", "lat", "lon", "surface_type", "variation_deg"], grid)
    return {"airports": airports, "runway_ends": len(rwy_rows), "large": large}


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        sys.exit(2)
    if len(sys.argv) == 3 and sys.argv[2] == "--full":
        info = make_world(sys.argv[1], navaids=17000, fixes=200000, airway_segments=80000)
    else:
        info = make_world(sys.argv[1])
    print(f"{info['airports']} airports, {info['runway_ends']} runway ends")
