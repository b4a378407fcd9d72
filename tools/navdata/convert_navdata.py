#!/usr/bin/env python3
"""Convert the reference navigation data (CSV) into the trainer's database files.

Usage: convert_navdata.py <reference navdata folder> <magvar grid.csv> <output NavData folder>

Writes PSSAPT.dat, Runways.dat, pssvor.dat, pssndb.dat, FixData.dat, Airways.dat and
AirwaysIntercept.dat. A row that cannot be used is skipped with a line naming its file,
its line number and why. When a table cannot hold every record, the most important
records are kept and the rest counted. The files are written into a temporary folder
and moved into place only when all of them were written, so a failed run leaves the
previous database as it was.

Exit status: 0 converted (bad rows are reported, not fatal), 1 nothing changed (an
input file could not be read or the output could not be written), 2 wrong arguments.
"""

import csv
import math
import os
import re
import shutil
import sys
import tempfile
import unicodedata

AIRAC_CYCLE = "1310"
HEADER_NOTE = "Converted from free navigation data (GPL v2 or later), cycle 2013.10; see NAVDATA-LICENCE.txt"

AIRPORT_CAPACITY = 19999
RUNWAY_CAPACITY = 39999
NAVAID_CAPACITY = 15000
FIX_CAPACITY = 289999
AIRWAY_BLOCK_POINTS = 200
INTERCEPT_POINTS = 10

OUTPUT_FILES = ("PSSAPT.dat", "Runways.dat", "pssvor.dat", "pssndb.dat", "FixData.dat",
                "Airways.dat", "AirwaysIntercept.dat")

NO_VARIATION = -999.9

# Frequency bands: VOR and localizer in MHz, NDB in kHz. The NDB band reaches
# down into the long waves: real beacons transmit below 190 kHz (some at
# 126-177 kHz); the bound only refuses what no beacon sends on.
VOR_BAND = (108.0, 117.95)
ILS_BAND = (108.1, 111.95)
NDB_BAND = (100.0, 1750.0)


class Fatal(Exception):
    """An input that cannot be read or an output that cannot be written: nothing changes."""


class BadRow(Exception):
    """One row that cannot be used; the message says why."""


class Report:
    """Skipped rows and files, each on its own line, and counts of what was left out."""

    def __init__(self, out=sys.stdout):
        self.out = out
        self.left_out = {}
        self.bad_rows = 0

    def bad_row(self, path, line_no, why):
        self.bad_rows += 1
        self.out.write(f"{path}:{line_no}: {why}: row skipped\n")

    def note(self, path, line_no, why):
        self.out.write(f"{path}:{line_no}: {why}\n")

    def bad_file(self, path, why):
        self.out.write(f"{path}: {why}\n")

    def count(self, kind, why, n=1):
        if n:
            key = f"{kind}: {why}"
            self.left_out[key] = self.left_out.get(key, 0) + n


def ascii_text(text):
    """Plain printable ASCII: accents dropped, separators of the formats removed."""
    text = unicodedata.normalize("NFKD", text)
    text = text.encode("ascii", "ignore").decode("ascii")
    text = re.sub(r"[|;,\r\n\t]", " ", text)
    text = re.sub(r"[^\x20-\x7e]", "", text)
    return re.sub(r" +", " ", text).strip()


IDENT = re.compile(r"[A-Z0-9]+")
CONTROL = re.compile(r"[\x00-\x08\x0b-\x1f\x7f]")


def is_ident(text, longest):
    return 1 <= len(text) <= longest and IDENT.fullmatch(text) is not None


def ident(row, key, longest, exact=None):
    text = row[key].strip().upper()
    if exact is not None and len(text) != exact:
        raise BadRow(f"{key} '{text[:20]}' is not {exact} letters or digits")
    if not is_ident(text, longest):
        raise BadRow(f"{key} '{text[:20]}' is not 1 to {longest} letters or digits")
    return text


def number(row, key, lo, hi):
    text = row[key].strip()
    try:
        value = float(text)
    except ValueError:
        raise BadRow(f"{key} '{text[:20]}' is not a number") from None
    if not math.isfinite(value):
        raise BadRow(f"{key} '{text[:20]}' is not a finite number")
    if not lo <= value <= hi:
        raise BadRow(f"{key} {text[:20]} outside {lo:g} to {hi:g}")
    return value


def latitude(row, key="lat"):
    return number(row, key, -90.0, 90.0)


def longitude(row, key="lon"):
    return number(row, key, -180.0, 180.0)


def read_rows(report, path, columns):
    """The usable rows of a CSV file as (line number, {column: text}).

    Every line is checked on its own, so one broken line (binary junk, a cut-off
    row, stray bytes that are not UTF-8) costs that line only."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise Fatal(f"{path}: cannot be read: {e.strerror or e}") from None
    lines = data.split(b"\n")
    if not data.strip():
        report.bad_file(path, "empty file: nothing converted from it")
        return
    try:
        header_text = lines[0].rstrip(b"\r").decode("utf-8").lstrip("\ufeff")
        header = [h.strip().lower() for h in next(csv.reader([header_text]))]
    except (UnicodeDecodeError, csv.Error, StopIteration):
        header = []
    missing = [c for c in columns if c not in header]
    if missing:
        report.bad_file(path, f"line 1 is not a header with the columns {', '.join(columns)} "
                              f"(missing {', '.join(missing)}): file skipped")
        return
    rows = 0
    for line_no, raw in enumerate(lines[1:], start=2):
        raw = raw.rstrip(b"\r")
        if not raw.strip():
            continue
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError:
            # Older data sets write names in Latin-1; junk is caught below.
            text = raw.decode("latin-1")
        if CONTROL.search(text):
            report.bad_row(path, line_no, "control characters in the row")
            continue
        try:
            fields = next(csv.reader([text], strict=True))
        except csv.Error as e:
            report.bad_row(path, line_no, f"not a CSV row ({e})")
            continue
        if len(fields) != len(header):
            what = "cut short" if len(fields) < len(header) else "too long"
            report.bad_row(path, line_no, f"row {what}: {len(fields)} fields, the header has {len(header)}")
            continue
        rows += 1
        yield line_no, dict(zip(header, fields))
    if rows == 0:
        report.bad_file(path, "no data rows")


class MagVarGrid:
    """Magnetic variation (east positive) from the 10-degree world grid, interpolated."""

    def __init__(self, report, path):
        self.corner = {}
        for line_no, row in read_rows(report, path, ("lat", "lon", "variation_deg")):
            try:
                lat = latitude(row)
                lon = longitude(row)
                var = number(row, "variation_deg", -180.0, 180.0)
            except BadRow as e:
                report.bad_row(path, line_no, str(e))
                continue
            self.corner[(int(lat), int(lon))] = var

    def at(self, lat, lon):
        lat0 = max(-80, min(70, math.floor(lat / 10.0) * 10))
        lon0 = max(-170, min(160, math.floor(lon / 10.0) * 10))
        fy = (lat - lat0) / 10.0
        fx = (lon - lon0) / 10.0
        try:
            v00 = self.corner[(lat0, lon0)]
            v01 = self.corner[(lat0, lon0 + 10)]
            v10 = self.corner[(lat0 + 10, lon0)]
            v11 = self.corner[(lat0 + 10, lon0 + 10)]
        except KeyError:
            return NO_VARIATION  # the reader's "no variation known"
        return (v00 * (1 - fx) * (1 - fy) + v01 * fx * (1 - fy)
                + v10 * (1 - fx) * fy + v11 * fx * fy)


# Regions of the airway files, as coarse latitude-longitude boxes (south, north,
# west, east); the first box that holds a point names its region.
REGION_BOXES = (
    ("USA", 51.0, 72.0, -180.0, -129.0),   # Alaska
    ("USA", 18.0, 23.0, -161.0, -154.0),   # Hawaii
    ("CAN", 49.0, 90.0, -141.0, -50.0),
    ("CAN", 45.0, 49.0, -75.0, -50.0),     # Quebec and the Maritimes
    ("LAM", 14.0, 31.5, -118.0, -106.5),   # northern Mexico
    ("LAM", 14.0, 29.5, -106.5, -101.0),
    ("LAM", 14.0, 26.0, -101.0, -97.0),
    ("LAM", 20.0, 27.3, -79.3, -72.0),     # Bahamas
    ("USA", 24.0, 49.0, -125.0, -66.0),
    ("LAM", 7.0, 32.0, -120.0, -77.0),
    ("LAM", 12.5, 32.0, -77.0, -58.0),     # Caribbean
    ("SAM", -60.0, 13.0, -93.0, -30.0),
    ("AFR", -40.0, 36.0, -30.0, -1.7),     # north-west Africa and the islands off it
    ("AFR", -40.0, 37.3, -1.7, 11.7),      # Algeria, Tunisia
    ("AFR", -40.0, 34.0, 11.7, 34.2),      # Libya, Egypt
    ("AFR", -40.0, 22.0, 34.2, 38.8),      # Sudan
    ("AFR", -40.0, 15.0, 38.8, 43.3),      # Horn of Africa
    ("AFR", -40.0, 12.0, 43.3, 60.0),      # east Africa and the Indian Ocean islands
    ("EUR", 34.0, 72.0, -32.0, 30.0),
    ("EUR", 60.0, 90.0, -50.0, 30.0),      # Greenland, Svalbard
    ("EUR", 34.0, 42.2, 26.0, 45.0),       # Turkey, Cyprus
    ("EEU", 40.0, 90.0, 30.0, 87.0),
    ("EEU", 50.0, 90.0, 87.0, 180.0),      # Siberia
    ("EEU", 60.0, 90.0, -180.0, -168.0),
    ("MES", 12.0, 40.0, 34.2, 63.0),
    ("PAC", -11.0, 90.0, 63.0, 180.0),
    ("SPA", -90.0, 0.0, 110.0, 180.0),
    ("SPA", -90.0, 0.0, -180.0, -100.0),
)


def region_of(lat, lon):
    for name, south, north, west, east in REGION_BOXES:
        if south <= lat < north and west <= lon < east:
            return name
    # Open ocean: the region of the nearest coasts, roughly.
    if lon < -100.0 or lon >= 141.0:
        return "SPA" if lat < 0.0 else "PAC"
    if lon < -30.0:
        return "SAM" if lat < 0.0 else ("CAN" if lat >= 45.0 else "USA")
    if lon < 63.0:
        return "AFR" if lat < 0.0 else "EUR"
    return "PAC"


def write_lines(path, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        for line in lines:
            f.write(line + "\n")


def runway_designator(text):
    """Two digits and an optional L, R, C or B, or a true-north designator such as 13T."""
    text = text.strip().upper()
    m = re.fullmatch(r"(\d{1,2})([LRCBT]?)", text)
    if not m or not 1 <= int(m.group(1)) <= 36:
        return None
    return f"{int(m.group(1)):02d}{m.group(2)}"


def read_runways(report, ref):
    """Usable runway rows: (airport, runway, ILS ident, length, ILS MHz, course, lat, lon,
    threshold elevation m, glide slope)."""
    path = os.path.join(ref, "runways.csv")
    rows = []
    columns = ("airport", "runway", "lat", "lon", "true_course_deg", "length_m", "elev_ft",
               "ils_ident", "ils_freq_mhz", "gs_angle_deg")
    for line_no, r in read_rows(report, path, columns):
        try:
            apt = ident(r, "airport", 4, exact=4)
            rwy = runway_designator(r["runway"])
            if rwy is None:
                report.count("runway", "designator not a runway number")
                raise BadRow(f"runway '{r['runway'].strip()[:20]}' is not a runway designator")
            lat, lon = latitude(r), longitude(r)
            course = number(r, "true_course_deg", 0.0, 360.0) % 360.0
            length = number(r, "length_m", 0.0, 20000.0)
            elev_m = number(r, "elev_ft", -1500.0, 30000.0) * 0.3048
        except BadRow as e:
            report.bad_row(path, line_no, str(e))
            continue
        ils, freq, gs = "RNV", 0.0, 999.0
        ils_text = r["ils_ident"].strip().upper()
        if ils_text and r["ils_freq_mhz"].strip():
            try:
                if not is_ident(ils_text, 4):
                    raise BadRow(f"ILS ident '{ils_text[:20]}' is not 1 to 4 letters or digits")
                freq = number(r, "ils_freq_mhz", *ILS_BAND)
                gs = number(r, "gs_angle_deg", 1.0, 10.0) if r["gs_angle_deg"].strip() else 3.0
                ils = ils_text
            except BadRow as e:
                report.note(path, line_no, f"{e}: runway kept without ILS")
                report.count("ILS", "bad ident, frequency or glide slope (runway kept without ILS)")
                ils, freq, gs = "RNV", 0.0, 999.0
        # A runway without an ILS still needs every field: the reader skips short lines.
        rows.append((apt, rwy, ils, length, freq, course, lat, lon, elev_m, gs))
    return rows


def airport_rank(airport, runways):
    """Sort key, most important first: open fields before closed ones and heliports,
    glider and seaplane bases; then fields with an ILS; then the longest runway; then
    the number of runway ends."""
    ident_, name, longest = airport
    ends = runways.get(ident_, ())
    special = re.match(r"\[[A-Z]\]", name) is not None
    closed = name.startswith("[X]")
    has_ils = any(rw[4] > 0.0 for rw in ends)
    longest = max([longest] + [rw[3] for rw in ends])
    return (closed, special, not has_ils, -longest, -len(ends), ident_)


def convert_airports(report, ref, grid, runways_by_airport, out):
    path = os.path.join(ref, "airports.csv")
    rows = []
    dropped = []
    for line_no, r in read_rows(report, path, ("ident", "name", "lat", "lon", "elev_ft", "longest_rwy_m")):
        try:
            ident_ = ident(r, "ident", 4, exact=4)
            lat, lon = latitude(r), longitude(r)
            elev = number(r, "elev_ft", -1500.0, 30000.0)
            longest = number(r, "longest_rwy_m", 0.0, 20000.0) if r["longest_rwy_m"].strip() else 0.0
        except BadRow as e:
            report.bad_row(path, line_no, str(e))
            continue
        name = ascii_text(r["name"]).upper()[:49] or ident_
        rows.append((ident_, lat, lon, elev, grid.at(lat, lon), name, longest))
    if len(rows) > AIRPORT_CAPACITY:
        ranked = sorted(range(len(rows)),
                        key=lambda i: airport_rank((rows[i][0], rows[i][5], rows[i][6]), runways_by_airport))
        keep = set(ranked[:AIRPORT_CAPACITY])
        dropped = [rows[i] for i in ranked[AIRPORT_CAPACITY:]]
        rows = [a for i, a in enumerate(rows) if i in keep]
        longest = max(max([a[6]] + [rw[3] for rw in runways_by_airport.get(a[0], ())]) for a in dropped)
        report.count("airport", f"beyond table capacity, least important left out "
                                f"(longest runway among them {longest:.0f} m)", len(dropped))
    rows.sort(key=lambda a: a[0])
    lines = [f"Airport database; {HEADER_NOTE}",
             "; $Version$ = 1",
             "; ident|latitude|longitude|elevation ft|magnetic variation deg (east +)|name"]
    for ident_, lat, lon, elev, var, name, _ in rows:
        lines.append(f"{ident_}|{lat:.6f}|{lon:.6f}|{elev:.0f}|{var:.1f}|{name}")
    write_lines(os.path.join(out, "PSSAPT.dat"), lines)
    return {a[0]: a for a in rows}, {a[0] for a in dropped}


def convert_runways(report, runways, airports, dropped_airports, out):
    by_airport = {}
    for rw in runways:
        if rw[0] in dropped_airports:
            report.count("runway", "airport left out for table capacity")
            continue
        if rw[0] not in airports:
            report.count("runway", "airport not in airport file")
            continue
        by_airport.setdefault(rw[0], []).append(rw)
    total = sum(len(v) for v in by_airport.values())
    if total > RUNWAY_CAPACITY:
        # Whole airports, most important first: a runway needs its opposite end.
        ranked = sorted(by_airport, key=lambda a: airport_rank((a, airports[a][5], airports[a][6]), by_airport))
        room = RUNWAY_CAPACITY
        left_airports = left_ends = 0
        for apt in ranked:
            if len(by_airport[apt]) <= room:
                room -= len(by_airport[apt])
            else:
                left_airports += 1
                left_ends += len(by_airport.pop(apt))
        report.count("runway", f"beyond table capacity: the runways of {left_airports} least important "
                               f"airports left out (the airports are kept)", left_ends)
    rows = sorted((rw for v in by_airport.values() for rw in v), key=lambda x: (x[0], x[1]))
    lines = [f"Runway database; {HEADER_NOTE}",
             "; airport,runway,ILS ident,length m,ILS MHz,true course deg,latitude,longitude,threshold elevation m,glide slope deg"]
    for apt, rwy, ils, length, freq, course, lat, lon, elev, gs in rows:
        lines.append(f"{apt},{rwy},{ils},{length:.0f},{freq:.2f},{course:.2f},{lat:.8f},{lon:.8f},{elev:.1f},{gs:.2f}")
    write_lines(os.path.join(out, "Runways.dat"), lines)
    return rows


def convert_navaids(report, ref, out):
    path = os.path.join(ref, "navaids.csv")
    recs = []
    for line_no, r in read_rows(report, path, ("kind", "ident", "name", "lat", "lon", "freq", "range_nm")):
        kind = r["kind"].strip().upper()
        try:
            if kind not in ("VOR", "NDB", "DME"):
                raise BadRow(f"kind '{kind[:20]}' is not VOR, NDB or DME")
            if kind == "DME":
                report.count("DME", "stand-alone DMEs have no database file")
                continue
            ident_ = ident(r, "ident", 4)
            lat, lon = latitude(r), longitude(r)
            freq = number(r, "freq", *(VOR_BAND if kind == "VOR" else NDB_BAND))
            reach = number(r, "range_nm", 0.0, 10000.0) if r["range_nm"].strip() else 0.0
        except BadRow as e:
            report.bad_row(path, line_no, str(e))
            continue
        name = ascii_text(r["name"]).upper()[:25]
        recs.append((kind, (ident_, lat, lon, freq, name), reach))
    if len(recs) > NAVAID_CAPACITY:
        # VORs before NDBs, the longest reach first; the files keep reading order.
        ranked = sorted(range(len(recs)), key=lambda i: (recs[i][0] != "VOR", -recs[i][2], recs[i][1][0], i))
        keep = set(ranked[:NAVAID_CAPACITY])
        for kind in ("VOR", "NDB"):
            n = sum(1 for i in ranked[NAVAID_CAPACITY:] if recs[i][0] == kind)
            report.count(kind, "beyond table capacity, shortest reach left out", n)
        recs = [r for i, r in enumerate(recs) if i in keep]
    vors = [r[1] for r in recs if r[0] == "VOR"]
    ndbs = [r[1] for r in recs if r[0] == "NDB"]
    for name, items, unit in (("pssvor.dat", vors, "MHz"), ("pssndb.dat", ndbs, "kHz")):
        lines = [f"{'VOR' if name == 'pssvor.dat' else 'NDB'} database; {HEADER_NOTE}",
                 f";AIRAC cycle: {AIRAC_CYCLE} (data cycle 2013.10)",
                 f"; ident latitude longitude frequency ({unit}) ;name"]
        for ident_, lat, lon, freq, nm in items:
            lines.append(f"{ident_} {lat:.6f} {lon:.6f} {freq:.2f} ;{nm}")
        write_lines(os.path.join(out, name), lines)
    return vors + ndbs


def convert_fixes(report, ref, airway_nodes, out):
    path = os.path.join(ref, "fixes.csv")
    rows = []
    for line_no, r in read_rows(report, path, ("ident", "lat", "lon")):
        try:
            rows.append((ident(r, "ident", 9), latitude(r), longitude(r)))
        except BadRow as e:
            report.bad_row(path, line_no, str(e))
    if len(rows) > FIX_CAPACITY:
        # Fixes on airways first, then five-letter names (en-route points), then the rest.
        def rank(f):
            on_airway = node_key(*f) in airway_nodes
            return (not on_airway, re.fullmatch(r"[A-Z]{5}", f[0]) is None, f[0], -f[1], f[2])
        ranked = sorted(rows, key=rank)
        report.count("fix", "beyond table capacity, fixes off airways left out first",
                     len(rows) - FIX_CAPACITY)
        rows = ranked[:FIX_CAPACITY]
    rows.sort(key=lambda f: (-round(f[1], 6), f[0]))
    lines = [f"FIXNAME|LATITUDE|LONGITUDE   {HEADER_NOTE}; north to south"]
    for ident_, lat, lon in rows:
        lines.append(f"{ident_}|{lat:.6f}|{lon:.6f}")
    write_lines(os.path.join(out, "FixData.dat"), lines)
    return rows


def node_key(ident_, lat, lon):
    return (ident_, round(lat, 6), round(lon, 6))


def airway_chains(edges):
    """Split one airway's segments into simple chains, each in travel order."""
    adj = {}
    for a, b, lvl in edges:
        adj.setdefault(a, []).append((b, lvl))
        adj.setdefault(b, []).append((a, lvl))
    used = set()
    chains = []

    def walk(start, first):
        chain = [(start, first[1])]
        prev, cur, lvl = start, first[0], first[1]
        used.add(frozenset((prev, cur)))
        chain.append((cur, lvl))
        while len(adj[cur]) == 2:
            nxt = [n for n in adj[cur] if frozenset((cur, n[0])) not in used]
            if not nxt:
                break
            prev, (cur, lvl) = cur, nxt[0]
            used.add(frozenset((prev, cur)))
            chain.append((cur, lvl))
        return chain

    starts = sorted((n for n in adj if len(adj[n]) != 2), key=lambda n: (-n[1], n[2], n[0]))
    for s in starts:
        for nb in sorted(adj[s], key=lambda n: (-n[0][1], n[0][2], n[0][0])):
            if frozenset((s, nb[0])) not in used:
                chains.append(walk(s, nb))
    # Closed loops have no end: start them anywhere.
    for s in sorted(adj, key=lambda n: (-n[1], n[2], n[0])):
        for nb in adj[s]:
            if frozenset((s, nb[0])) not in used:
                chains.append(walk(s, nb))
    return chains


def read_airways(report, ref):
    """Airway segments by airway name: {name: {"edges": {key: (a, b, level)}, "fl": (base, top)}}."""
    path = os.path.join(ref, "airways.csv")
    by_name = {}
    columns = ("from", "from_lat", "from_lon", "to", "to_lat", "to_lon", "level", "base_fl", "top_fl", "names")
    for line_no, r in read_rows(report, path, columns):
        try:
            a = node_key(ident(r, "from", 9), latitude(r, "from_lat"), longitude(r, "from_lon"))
            b = node_key(ident(r, "to", 9), latitude(r, "to_lat"), longitude(r, "to_lon"))
            if a == b:
                raise BadRow("segment of zero length")
            fl = []
            for key in ("base_fl", "top_fl"):
                text = r[key].strip() or "0"
                if not re.fullmatch(r"\d{1,3}", text):
                    raise BadRow(f"{key} '{text[:20]}' is not a flight level 0 to 999")
                fl.append(text)
            names = [n.strip().upper() for n in r["names"].split("-")]
            bad = [n for n in names if not is_ident(n, 9)]
            if bad:
                raise BadRow(f"airway name '{bad[0][:20]}' is not 1 to 9 letters or digits")
        except BadRow as e:
            report.bad_row(path, line_no, str(e))
            continue
        lvl = "hi" if r["level"].strip() == "2" else "lo"
        for name in names:
            by_name.setdefault(name, {"edges": {}, "fl": tuple(fl)})
            key = frozenset((a, b))
            if key not in by_name[name]["edges"]:
                by_name[name]["edges"][key] = (a, b, lvl)
    return by_name


def block_region(block):
    """The region that holds most of the block's points (the first of equals)."""
    votes = {}
    for (_, lat, lon), _ in block:
        r = region_of(lat, lon)
        votes[r] = votes.get(r, 0) + 1
    return max(votes, key=lambda r: votes[r])


def convert_airways(report, by_name, out):
    blocks_by_name = {}
    for name in sorted(by_name):
        chains = airway_chains(list(by_name[name]["edges"].values()))
        blocks = []
        for ch in chains:
            # Long chains are cut into blocks that share their joining point.
            i = 0
            while i < len(ch) - 1:
                blocks.append(ch[i:i + AIRWAY_BLOCK_POINTS])
                i += AIRWAY_BLOCK_POINTS - 1
        blocks_by_name[name] = [(block_region(b), b) for b in blocks]
    # Blocks of one airway must not follow each other, or the reader would join them:
    # write every airway's first block, then every second block, and so on.
    order = []
    leftover = []
    rounds = max((len(b) for b in blocks_by_name.values()), default=0)
    for k in range(rounds):
        names = [n for n in sorted(blocks_by_name) if len(blocks_by_name[n]) > k]
        if order and names and order[-1][0] == names[0]:
            if len(names) > 1:
                names[0], names[1] = names[1], names[0]
        for n in names:
            if order and order[-1][0] == n:
                leftover.append((n, *blocks_by_name[n][k]))
                continue
            order.append((n, *blocks_by_name[n][k]))
    # Blocks of an airway with more blocks than the rounds could separate go
    # between two blocks of other airways, the first such place in the file.
    for entry in leftover:
        for i in range(len(order) + 1):
            before = order[i - 1][0] if i > 0 else None
            after = order[i][0] if i < len(order) else None
            if entry[0] not in (before, after):
                order.insert(i, entry)
                break
        else:
            report.count("airway block", "could not be separated from the block before (left out)")
    lines = [f"REGION,AIRWAY,SEQ,WAYPOINT,LATITUDE,LONGITUDE,BASE FL,TOP FL,POINTS,LEVEL   {HEADER_NOTE}"]
    for name, region, block in order:
        base, top = by_name[name]["fl"]
        for seq, (node, lvl) in enumerate(block, start=1):
            ident_, lat, lon = node
            lines.append(f"{region},{name},{seq},{ident_},{lat:.6f},{lon:.6f},{base},{top},{len(block)},{lvl}")
    write_lines(os.path.join(out, "Airways.dat"), lines)

    # Intercepts: where two airways share points, every shared point of the first
    # airway's blocks in one region, nearest to the destination chosen by the reader.
    # Where they share more points than a line holds (mostly a pair of airways that
    # run together), no line is written rather than a point that may be far off.
    regions_at = {}  # (airway, node) -> regions of the airway's blocks through the node
    at_node = {}
    for name, region, block in order:
        for node, _ in block:
            regions_at.setdefault((name, node), set()).add(region)
            at_node.setdefault(node, set()).add(name)
    points = {}
    for node in sorted(at_node, key=lambda n: (-n[1], n[2], n[0])):
        names = sorted(at_node[node])
        for x in names:
            for y in names:
                if x != y:
                    for region in regions_at[(x, node)]:
                        points.setdefault((x, y, region), []).append(node)
    ilines = ["VERSION = 2   airway|region|-|crossing airway|-|point|latitude|longitude (up to ten points)   "
              + HEADER_NOTE]
    for (x, y, region), nodes in sorted(points.items()):
        if len(nodes) > INTERCEPT_POINTS:
            report.count("airway intercept", f"more than {INTERCEPT_POINTS} shared points in one region "
                                             "(the airways run together; no line written)")
            continue
        text = "|".join(f"{i}|{lat:.6f}|{lon:.6f}" for i, lat, lon in nodes)
        ilines.append(f"{x}|{region}|CROSSES|{y}|AT|{text}")
    write_lines(os.path.join(out, "AirwaysIntercept.dat"), ilines)
    return order


def replace_files(new_dir, out):
    """Moves the finished files into the output folder, all or none."""
    backup = tempfile.mkdtemp(prefix=".navdata-old-", dir=os.path.dirname(os.path.abspath(out)))
    done = []
    try:
        for name in OUTPUT_FILES:
            target = os.path.join(out, name)
            if os.path.lexists(target):
                shutil.copy2(target, os.path.join(backup, name))
            os.replace(os.path.join(new_dir, name), target)
            done.append(name)
    except OSError as e:
        for name in reversed(done):
            target = os.path.join(out, name)
            saved = os.path.join(backup, name)
            if os.path.exists(saved):
                os.replace(saved, target)
            else:
                os.remove(target)
        raise Fatal(f"{out}: cannot replace {e.filename or ''}: {e.strerror or e}") from None
    finally:
        shutil.rmtree(backup, ignore_errors=True)


def convert(ref, grid_path, out, report):
    if not os.path.isdir(ref):
        raise Fatal(f"{ref}: not a folder")
    try:
        os.makedirs(out, exist_ok=True)
        work = tempfile.mkdtemp(prefix=".navdata-new-", dir=os.path.dirname(os.path.abspath(out)))
    except OSError as e:
        raise Fatal(f"{out}: cannot write there: {e.strerror or e}") from None
    try:
        grid = MagVarGrid(report, grid_path)
        runways = read_runways(report, ref)
        runways_by_airport = {}
        for rw in runways:
            runways_by_airport.setdefault(rw[0], []).append(rw)
        by_name = read_airways(report, ref)
        airway_nodes = {n for w in by_name.values() for e in w["edges"].values() for n in e[:2]}
        airports, dropped_airports = convert_airports(report, ref, grid, runways_by_airport, work)
        runway_rows = convert_runways(report, runways, airports, dropped_airports, work)
        navaids = convert_navaids(report, ref, work)
        fixes = convert_fixes(report, ref, airway_nodes, work)
        blocks = convert_airways(report, by_name, work)
        replace_files(work, out)
    except OSError as e:
        raise Fatal(f"{e.filename or out}: cannot be written: {e.strerror or e}") from None
    finally:
        shutil.rmtree(work, ignore_errors=True)
    report.out.write(f"airports {len(airports)}, runways {len(runway_rows)}, navaids {len(navaids)}, "
                     f"fixes {len(fixes)}, airways {len(by_name)} in {len(blocks)} blocks\n")
    for key in sorted(report.left_out):
        report.out.write(f"left out: {key}: {report.left_out[key]}\n")
    if report.bad_rows:
        report.out.write(f"rows skipped: {report.bad_rows}\n")


def main(argv):
    if len(argv) != 4:
        print(__doc__)
        return 2
    ref, grid_path, out = argv[1:4]
    try:
        convert(ref, grid_path, out, Report())
    except Fatal as e:
        print(f"{e}\nnothing converted; the database in {out} is unchanged", file=sys.stderr)
        return 1
    except Exception as e:  # a fault of the converter: say so in one line, change nothing
        print(f"converter fault ({type(e).__name__}: {e})\nnothing converted; the database in {out} "
              "is unchanged", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
