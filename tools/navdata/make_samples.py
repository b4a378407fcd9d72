#!/usr/bin/env python3
"""Write the sample procedure files and company routes from the converted database.

Usage: make_samples.py <data folder>

Reads NavData/*.dat (written by convert_navdata.py) and writes NavData/SID.dat,
NavData/STAR.dat, NavData/MAPP.dat and Routes/*.Flp. The procedures below are
written by hand from the real runways and fixes of the database; positions,
courses and database indices are taken from the database so that every file
agrees with it.
"""

import heapq
import math
import os
import sys

R = 6378137.0


def dist_nm(a, b):
    p1, p2 = math.radians(a[0]), math.radians(b[0])
    dl = math.radians(b[1] - a[1])
    h = math.sin((p2 - p1) / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * R * math.asin(math.sqrt(h)) / 1852.0


def course_deg(a, b):
    p1, p2 = math.radians(a[0]), math.radians(b[0])
    dl = math.radians(b[1] - a[1])
    y = math.sin(dl) * math.cos(p2)
    x = math.cos(p1) * math.sin(p2) - math.sin(p1) * math.cos(p2) * math.cos(dl)
    return math.degrees(math.atan2(y, x)) % 360.0


class Database:
    def __init__(self, data):
        nav = os.path.join(data, "NavData")
        self.airports = {}
        for line in open(os.path.join(nav, "PSSAPT.dat")).read().splitlines()[1:]:
            if line.startswith(";"):
                continue
            f = line.split("|")
            self.airports[f[0]] = (float(f[1]), float(f[2]), float(f[4]))
        self.runways = {}
        for line in open(os.path.join(nav, "Runways.dat")).read().splitlines()[1:]:
            if line.startswith(";"):
                continue
            f = line.split(",")
            self.runways.setdefault(f[0], {})[f[1]] = (float(f[6]), float(f[7]), float(f[5]), float(f[9]) * 3.280839895)
        # Navaid list as the trainer builds it: VOR file, NDB file, sorted by latitude.
        recs = []
        for name in ("pssvor.dat", "pssndb.dat"):
            for line in open(os.path.join(nav, name)).read().splitlines()[1:]:
                if line.startswith(";"):
                    continue
                f = line.split()
                recs.append((f[0], float(f[1]), float(f[2])))
        order = sorted(range(len(recs)), key=lambda i: (-recs[i][1], i))
        self.navaids = [recs[i] for i in order]
        self.fixes = []
        for line in open(os.path.join(nav, "FixData.dat")).read().splitlines()[1:]:
            f = line.split("|")
            self.fixes.append((f[0], float(f[1]), float(f[2])))
        self.graph = {}
        prev = None
        for line in open(os.path.join(nav, "Airways.dat")).read().splitlines()[1:]:
            f = line.split(",")
            node = (f[3], float(f[4]), float(f[5]))
            if prev and prev[0] == f[1] and int(f[2]) == prev[1] + 1:
                self.graph.setdefault(prev[2], []).append((node, f[1]))
                self.graph.setdefault(node, []).append((prev[2], f[1]))
            prev = (f[1], int(f[2]), node)

    def point(self, ident, near):
        """The database point of that ident nearest to a position: (ident, lat, lon, index)."""
        best = None
        for i, (n, lat, lon) in enumerate(self.navaids):
            if n == ident:
                d = dist_nm(near, (lat, lon))
                if best is None or d < best[0]:
                    best = (d, (n, lat, lon, i))
        for i, (n, lat, lon) in enumerate(self.fixes):
            if n == ident:
                d = dist_nm(near, (lat, lon))
                if best is None or d < best[0] - 0.01:
                    best = (d, (n, lat, lon, 20000 + i))
        if best is None or best[0] > 300:
            raise SystemExit(f"no point {ident} near {near}")
        return best[1]

    def route(self, start, end):
        """Airway route from start to end: [(point, airway)], fewest airway changes first."""
        s = next(n for n in self.graph if n[0] == start[0] and dist_nm(n[1:], start[1:3]) < 1)
        e = next(n for n in self.graph if n[0] == end[0] and dist_nm(n[1:], end[1:3]) < 1)
        heap = [(0.0, 0, s, None)]
        done = set()
        cost_of = {(s, None): 0.0}
        back = {}
        tick = 0
        while heap:
            cost, _, node, awy = heapq.heappop(heap)
            if (node, awy) in done:
                continue
            done.add((node, awy))
            if node == e:
                path = []
                key = (node, awy)
                while key in back:
                    path.append(key)
                    key = back[key]
                path.reverse()
                return path
            for nxt, a in self.graph.get(node, []):
                if len(a) < 3 or a[0].isdigit():
                    continue
                c = cost + dist_nm(node[1:], nxt[1:]) + (25.0 if awy not in (None, a) else 0.0)
                if c < cost_of.get((nxt, a), 1e18):
                    cost_of[(nxt, a)] = c
                    back[(nxt, a)] = (node, awy)
                    tick += 1
                    heapq.heappush(heap, (c, tick, nxt, a))
        raise SystemExit(f"no airway route from {start[0]} to {end[0]}")


def leg_line(seq, proc, ident, pos, kind, path, turn, course, sign, alt, speed=0):
    lat, lon = pos if pos else (99.0, 999.0)
    fields = [str(seq), proc, "0", ident, f"{lat:.6f}", f"{lon:.6f}", kind, path, turn,
              f"{int(round(course)) % 360:03d}", "0", "0", str(speed), "0", "0", "0", sign, alt, "0", "0"]
    return ",".join(fields)


def procedure(db, apt, name, runway_token, second, legs, star):
    """legs: (path, ident or None, turn, sign, altitude text). Courses are worked out
    from the database positions, magnetic with the airport's variation."""
    lat, lon, var = db.airports[apt]
    lines = [f"[{apt}/{name}/{runway_token}/{second}]"]
    prev = None
    last_course = 0
    if runway_token.startswith("RW"):
        rw = runway_token[2:4]
        ends = db.runways[apt]
        rwy = next(v for k, v in sorted(ends.items()) if k.startswith(rw))
        prev = (rwy[0], rwy[1])
        rwy_course = rwy[2]
    else:
        rwy_course = 0
    for seq, (path, ident, turn, sign, alt) in enumerate(legs, start=1):
        if ident is None:
            course = (rwy_course - var) if seq == 1 else 0
            lines.append(leg_line(seq, name, "CA", None, "ALT", path, turn, course, sign, alt))
            continue
        p = db.point(ident, (lat, lon))
        pos = (p[1], p[2])
        if path.startswith("H"):
            # A hold's course is its inbound course: that of the leg that led to the fix.
            course = last_course
        else:
            course = (course_deg(prev, pos) - var) if prev else 0
        last_course = course
        lines.append(leg_line(seq, name, p[0], pos, "FIX", path, turn, course, sign, alt))
        prev = pos
    lines.append("")
    return lines


SIDS = [
    # airport, name, runway token, transition, legs
    ("EGLL", "DVR1F", "RW27B", "DVR", [("CA", None, "N", "+", "1000"), ("DF", "EPM", "L", "@", "0"),
                                        ("TF", "DET", "N", "+", "6000"), ("TF", "DVR", "N", "@", "0")]),
    ("EGLL", "DVR1G", "RW09B", "DVR", [("CA", None, "N", "+", "1000"), ("DF", "BIG", "R", "+", "4000"),
                                        ("TF", "DET", "N", "+", "6000"), ("TF", "DVR", "N", "@", "0")]),
    ("EGLL", "CPT1F", "RW27B", "CPT", [("CA", None, "N", "+", "1000"), ("DF", "WOD", "N", "+", "4000"),
                                        ("TF", "CPT", "N", "+", "6000")]),
    ("EGLL", "CPT1G", "RW09B", "CPT", [("CA", None, "N", "+", "1000"), ("DF", "OCK", "R", "+", "4000"),
                                        ("TF", "CPT", "N", "+", "6000")]),
    ("EGLL", "BPK1F", "RW27B", "BPK", [("CA", None, "N", "+", "1000"), ("DF", "BNN", "R", "+", "5000"),
                                        ("TF", "BPK", "N", "+", "6000")]),
    ("EGLL", "BPK1G", "RW09B", "BPK", [("CA", None, "N", "+", "1000"), ("DF", "BPK", "L", "+", "6000")]),
    ("LFPG", "MTD1A", "RW26B", "MTD", [("CA", None, "N", "+", "1500"), ("DF", "PON", "R", "+", "5000"),
                                        ("TF", "MTD", "N", "+", "FL100")]),
    ("LFPG", "MTD1B", "RW27B", "MTD", [("CA", None, "N", "+", "1500"), ("DF", "PON", "R", "+", "5000"),
                                        ("TF", "MTD", "N", "+", "FL100")]),
    ("LFPG", "MTD1C", "RW08B", "MTD", [("CA", None, "N", "+", "1500"), ("DF", "MTD", "L", "+", "FL100")]),
    ("LFPG", "MTD1D", "RW09B", "MTD", [("CA", None, "N", "+", "1500"), ("DF", "MTD", "L", "+", "FL100")]),
    ("LFPG", "BSN1A", "RW26B", "BSN", [("CA", None, "N", "+", "1500"), ("DF", "CLM", "L", "+", "5000"),
                                        ("TF", "BSN", "N", "+", "FL100")]),
    ("LFPG", "BSN1B", "RW27B", "BSN", [("CA", None, "N", "+", "1500"), ("DF", "CLM", "L", "+", "5000"),
                                        ("TF", "BSN", "N", "+", "FL100")]),
    ("LFPG", "BSN1C", "RW08B", "BSN", [("CA", None, "N", "+", "1500"), ("DF", "BSN", "R", "+", "FL100")]),
    ("LFPG", "BSN1D", "RW09B", "BSN", [("CA", None, "N", "+", "1500"), ("DF", "BSN", "R", "+", "FL100")]),
]

STARS = [
    ("EGLL", "BIG1E", "ALL", "BIG", [("IF", "TIGER", "N", "-", "FL150"), ("TF", "BIG", "N", "@", "7000"),
                                      ("HM", "BIG", "R", "+", "7000")]),
    ("EGLL", "OCK1E", "ALL", "OCK", [("IF", "SFD", "N", "-", "FL150"), ("TF", "OCK", "N", "@", "7000"),
                                      ("HM", "OCK", "R", "+", "7000")]),
    ("EGLL", "LAM1A", "ALL", "LAM", [("IF", "GILDA", "N", "-", "FL150"), ("TF", "LAM", "N", "@", "7000"),
                                      ("HM", "LAM", "L", "+", "7000")]),
    ("EGLL", "BNN1A", "ALL", "BNN", [("IF", "CPT", "N", "-", "FL150"), ("TF", "BNN", "N", "@", "7000"),
                                      ("HM", "BNN", "R", "+", "7000")]),
    ("LFPG", "KOPO1W", "ALL", "KOPOR", [("IF", "NURMO", "N", "-", "FL150"), ("TF", "KOPOR", "N", "-", "FL110"),
                                         ("TF", "PON", "N", "+", "5000"), ("HM", "PON", "R", "+", "5000")]),
    ("LFPG", "CTL1E", "ALL", "CTL", [("IF", "KOTUN", "N", "-", "FL150"), ("TF", "CTL", "N", "-", "FL110"),
                                      ("HM", "CTL", "L", "+", "FL110")]),
]

MAPPS = [
    ("EGLL", "MA27L", "RW27L", "WOD", [("CF", "WOD", "L", "+", "3000"), ("HM", "WOD", "R", "+", "3000")]),
    ("EGLL", "MA27R", "RW27R", "WOD", [("CF", "WOD", "L", "+", "3000"), ("HM", "WOD", "R", "+", "3000")]),
    ("EGLL", "MA09L", "RW09L", "BIG", [("CF", "BIG", "R", "+", "3000"), ("HM", "BIG", "R", "+", "3000")]),
    ("EGLL", "MA09R", "RW09R", "BIG", [("CF", "BIG", "R", "+", "3000"), ("HM", "BIG", "R", "+", "3000")]),
]
for _rw, _fix, _turn in (("08L", "CTL", "R"), ("08R", "CTL", "R"), ("09L", "CTL", "L"), ("09R", "CTL", "L"),
                         ("26L", "PON", "L"), ("26R", "PON", "L"), ("27L", "PON", "R"), ("27R", "PON", "R")):
    MAPPS.append(("LFPG", "MA" + _rw, "RW" + _rw, _fix, [("CF", _fix, _turn, "+", "4000"), ("HM", _fix, "R", "+", "4000")]))

ROUTES = [
    # origin, destination, route name, first point, last point, flight level, flight number, cost index
    ("EGLL", "LFPG", "DVR1", "DVR", "NURMO", 290, "KST01", 30),
    ("LFPG", "EGLL", "MTD1", "MTD", "TIGER", 270, "KST02", 30),
    ("EGLL", "EHAM", "BPK1", "BPK", "TULIP", 250, "KST11", 25),
    ("LFPG", "LSZH", "BSN1", "BSN", "GERSA", 330, "KST21", 35),
]

# Routes flown point to point, without airways (the alternates of LFPG):
# origin, destination, route name, points, flight level, flight number, cost index
DIRECT_ROUTES = [
    ("LFPG", "LFPO", "TSU1", ["PON", "TSU"], 100, "KST31", 30),
    ("LFPG", "LFPO", "MLN1", ["MLN"], 100, "KST32", 30),
]


def route_header(org, dst, name, text, fl, flt, ci):
    return [f"Summary={org}|{' '.join(text)}|{dst}|",
            "Version=2",
            f"Route={org}_{dst}_{name}",
            f"Origin={org}",
            f"Destination={dst}",
            f"CrzAlt=FL{fl}",
            f"FltNumber={flt}",
            f"CostIndex={ci}"]


def write(path, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    data = sys.argv[1]
    db = Database(data)
    nav = os.path.join(data, "NavData")
    for fname, procs, star in (("SID.dat", SIDS, False), ("STAR.dat", STARS, True), ("MAPP.dat", MAPPS, True)):
        lines = [f"{fname[:-4]} procedures of the sample airports (not for real-world navigation)", ""]
        for apt, name, rw, second, legs in procs:
            lines += procedure(db, apt, name, rw, second, legs, star)
        write(os.path.join(nav, fname), lines)
    routes = os.path.join(data, "Routes")
    os.makedirs(routes, exist_ok=True)
    for org, dst, name, first, last, fl, flt, ci in ROUTES:
        o, d = db.airports[org], db.airports[dst]
        p1 = db.point(first, o[:2])
        p2 = db.point(last, d[:2])
        path = db.route(p1, p2)
        text = [p1[0]]
        awy = None
        for node, a in path:
            if a != awy:
                text.append(a)
            elif len(text) > 1:
                text.pop()
            text.append(node[0])
            awy = a
        lines = route_header(org, dst, name, text, fl, flt, ci) + [f"Name={p1[0]}|Index={p1[3]}"]
        for node, a in path:
            p = db.point(node[0], (node[1], node[2]))
            if dist_nm((p[1], p[2]), node[1:]) > 0.5:
                raise SystemExit(f"{node} not in the point database")
            lines.append(f"Name={p[0]}|Index={p[3]}|Lat={p[1]:.6f}|Long={p[2]:.6f}|Airway={a}")
        write(os.path.join(routes, f"{org}_{dst}_{name}.Flp"), lines)
        print(f"{org}_{dst}_{name}: {' '.join(text)}")
    for org, dst, name, points, fl, flt, ci in DIRECT_ROUTES:
        near = db.airports[org][:2]
        lines = route_header(org, dst, name, points, fl, flt, ci)
        for ident in points:
            p = db.point(ident, near)
            lines.append(f"Name={p[0]}|Index={p[3]}")
            near = (p[1], p[2])
        write(os.path.join(routes, f"{org}_{dst}_{name}.Flp"), lines)
        print(f"{org}_{dst}_{name}: {' '.join(points)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
