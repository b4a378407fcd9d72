#!/usr/bin/env python3
"""Convert the reference navigation data (CSV) into the trainer's database files.

Usage: convert_navdata.py <reference navdata folder> <magvar grid.csv> <output NavData folder>

Writes PSSAPT.dat, Runways.dat, pssvor.dat, pssndb.dat, FixData.dat, Airways.dat and
AirwaysIntercept.dat. Every record that cannot be written in the trainer's formats is
left out and counted; the counts are printed at the end.
"""

import csv
import math
import os
import re
import sys
import unicodedata

AIRAC_CYCLE = "1310"
HEADER_NOTE = "Converted from free navigation data (GPL v2 or later), cycle 2013.10; see NAVDATA-LICENCE.txt"

AIRPORT_CAPACITY = 19999
RUNWAY_CAPACITY = 39999
NAVAID_CAPACITY = 15000
FIX_CAPACITY = 289999
AIRWAY_BLOCK_POINTS = 200

skipped = {}


def skip(kind, why):
    key = f"{kind}: {why}"
    skipped[key] = skipped.get(key, 0) + 1


def ascii_text(text):
    """Plain printable ASCII: accents dropped, separators of the formats removed."""
    text = unicodedata.normalize("NFKD", text)
    text = text.encode("ascii", "ignore").decode("ascii")
    text = re.sub(r"[|;,\r\n\t]", " ", text)
    text = re.sub(r"[^\x20-\x7e]", "", text)
    return re.sub(r" +", " ", text).strip()


def is_ident(text, longest):
    return 1 <= len(text) <= longest and re.fullmatch(r"[A-Z0-9]+", text) is not None


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


class MagVarGrid:
    """Magnetic variation (east positive) from the 10-degree world grid, interpolated."""

    def __init__(self, path):
        self.corner = {}
        for row in read_csv(path):
            self.corner[(int(float(row["lat"])), int(float(row["lon"])))] = float(row["variation_deg"])

    def at(self, lat, lon):
        lat0 = max(-80, min(70, math.floor(lat / 10.0) * 10))
        lon0 = max(-170, min(160, math.floor(lon / 10.0) * 10))
        fy = (lat - lat0) / 10.0
        fx = (lon - lon0) / 10.0
        v00 = self.corner[(lat0, lon0)]
        v01 = self.corner[(lat0, lon0 + 10)]
        v10 = self.corner[(lat0 + 10, lon0)]
        v11 = self.corner[(lat0 + 10, lon0 + 10)]
        return (v00 * (1 - fx) * (1 - fy) + v01 * fx * (1 - fy)
                + v10 * (1 - fx) * fy + v11 * fx * fy)


def write_lines(path, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        for line in lines:
            f.write(line + "\n")


def convert_airports(ref, grid, out):
    rows = []
    for r in read_csv(os.path.join(ref, "airports.csv")):
        ident = r["ident"].strip().upper()
        if not is_ident(ident, 4) or len(ident) != 4:
            skip("airport", "ident not 4 letters or digits")
            continue
        try:
            lat, lon, elev = float(r["lat"]), float(r["lon"]), float(r["elev_ft"])
        except ValueError:
            skip("airport", "bad number")
            continue
        name = ascii_text(r["name"]).upper()[:49] or ident
        rows.append((ident, lat, lon, elev, grid.at(lat, lon), name))
    rows.sort(key=lambda a: a[0])
    if len(rows) > AIRPORT_CAPACITY:
        skip("airport", "beyond table capacity")
        rows = rows[:AIRPORT_CAPACITY]
    lines = [f"Airport database; {HEADER_NOTE}",
             "; $Version$ = 1",
             "; ident|latitude|longitude|elevation ft|magnetic variation deg (east +)|name"]
    for ident, lat, lon, elev, var, name in rows:
        lines.append(f"{ident}|{lat:.6f}|{lon:.6f}|{elev:.0f}|{var:.1f}|{name}")
    write_lines(os.path.join(out, "PSSAPT.dat"), lines)
    return {a[0]: a for a in rows}


def runway_designator(text):
    text = text.strip().upper()
    m = re.fullmatch(r"(\d{1,2})([LRCB]?)", text)
    if not m or not 1 <= int(m.group(1)) <= 36:
        return None
    return f"{int(m.group(1)):02d}{m.group(2)}"


def convert_runways(ref, airports, out):
    rows = []
    for r in read_csv(os.path.join(ref, "runways.csv")):
        apt = r["airport"].strip().upper()
        rwy = runway_designator(r["runway"])
        if apt not in airports:
            skip("runway", "airport not in airport file")
            continue
        if rwy is None:
            skip("runway", "designator not a runway number")
            continue
        try:
            lat, lon = float(r["lat"]), float(r["lon"])
            course = float(r["true_course_deg"]) % 360.0
            length = float(r["length_m"])
            elev_m = float(r["elev_ft"]) * 0.3048
        except ValueError:
            skip("runway", "bad number")
            continue
        ils = r["ils_ident"].strip().upper()
        freq, gs = 0.0, 999.0
        if ils and r["ils_freq_mhz"].strip():
            if not is_ident(ils, 4):
                skip("runway", "ILS ident not 1 to 4 letters or digits (runway kept without ILS)")
                ils = ""
            else:
                freq = float(r["ils_freq_mhz"])
                gs = float(r["gs_angle_deg"]) if r["gs_angle_deg"].strip() else 3.0
        if not ils or freq == 0.0:
            # A runway without an ILS still needs every field: the reader skips short lines.
            ils, freq, gs = "RNV", 0.0, 999.0
        rows.append((apt, rwy, ils, length, freq, course, lat, lon, elev_m, gs))
    rows.sort(key=lambda x: (x[0], x[1]))
    if len(rows) > RUNWAY_CAPACITY:
        skip("runway", "beyond table capacity")
        rows = rows[:RUNWAY_CAPACITY]
    lines = [f"Runway database; {HEADER_NOTE}",
             "; airport,runway,ILS ident,length m,ILS MHz,true course deg,latitude,longitude,threshold elevation m,glide slope deg"]
    for apt, rwy, ils, length, freq, course, lat, lon, elev, gs in rows:
        lines.append(f"{apt},{rwy},{ils},{length:.0f},{freq:.2f},{course:.2f},{lat:.8f},{lon:.8f},{elev:.1f},{gs:.2f}")
    write_lines(os.path.join(out, "Runways.dat"), lines)
    return rows


def convert_navaids(ref, out):
    vors, ndbs = [], []
    for r in read_csv(os.path.join(ref, "navaids.csv")):
        kind = r["kind"].strip().upper()
        if kind not in ("VOR", "NDB"):
            continue
        ident = r["ident"].strip().upper()
        if not is_ident(ident, 4):
            skip(kind, "ident not 1 to 4 letters or digits")
            continue
        try:
            lat, lon, freq = float(r["lat"]), float(r["lon"]), float(r["freq"])
        except ValueError:
            skip(kind, "bad number")
            continue
        name = ascii_text(r["name"]).upper()[:25]
        (vors if kind == "VOR" else ndbs).append((ident, lat, lon, freq, name))
    if len(vors) + len(ndbs) > NAVAID_CAPACITY:
        skip("navaid", "beyond table capacity")
        ndbs = ndbs[:max(0, NAVAID_CAPACITY - len(vors))]
    for name, recs, unit in (("pssvor.dat", vors, "MHz"), ("pssndb.dat", ndbs, "kHz")):
        lines = [f"{'VOR' if name == 'pssvor.dat' else 'NDB'} database; {HEADER_NOTE}",
                 f";AIRAC cycle: {AIRAC_CYCLE} (data cycle 2013.10)",
                 f"; ident latitude longitude frequency ({unit}) ;name"]
        for ident, lat, lon, freq, nm in recs:
            lines.append(f"{ident} {lat:.6f} {lon:.6f} {freq:.2f} ;{nm}")
        write_lines(os.path.join(out, name), lines)
    # The list the trainer builds: VOR file, then NDB file, sorted by latitude,
    # highest first, equal latitudes in reading order.
    merged = [(v, 3) for v in vors] + [(n, 1) for n in ndbs]
    order = sorted(range(len(merged)), key=lambda i: (-round(merged[i][0][1], 6), i))
    return [(merged[i][0], merged[i][1]) for i in order]


def convert_fixes(ref, out):
    rows = []
    for r in read_csv(os.path.join(ref, "fixes.csv")):
        ident = r["ident"].strip().upper()
        if not is_ident(ident, 9):
            skip("fix", "name not 1 to 9 letters or digits")
            continue
        try:
            lat, lon = float(r["lat"]), float(r["lon"])
        except ValueError:
            skip("fix", "bad number")
            continue
        rows.append((ident, lat, lon))
    rows.sort(key=lambda f: (-round(f[1], 6), f[0]))
    if len(rows) > FIX_CAPACITY:
        skip("fix", "beyond table capacity")
        rows = rows[:FIX_CAPACITY]
    lines = [f"FIXNAME|LATITUDE|LONGITUDE   {HEADER_NOTE}; north to south"]
    for ident, lat, lon in rows:
        lines.append(f"{ident}|{lat:.6f}|{lon:.6f}")
    write_lines(os.path.join(out, "FixData.dat"), lines)
    return rows


def node_key(ident, lat, lon):
    return (ident, round(lat, 6), round(lon, 6))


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


def convert_airways(ref, out):
    by_name = {}
    for r in read_csv(os.path.join(ref, "airways.csv")):
        try:
            a = node_key(r["from"].strip().upper(), float(r["from_lat"]), float(r["from_lon"]))
            b = node_key(r["to"].strip().upper(), float(r["to_lat"]), float(r["to_lon"]))
        except ValueError:
            skip("airway segment", "bad number")
            continue
        if not is_ident(a[0], 9) or not is_ident(b[0], 9) or a == b:
            skip("airway segment", "bad point name or zero length")
            continue
        lvl = "hi" if r["level"].strip() == "2" else "lo"
        fl = (r["base_fl"].strip() or "0", r["top_fl"].strip() or "0")
        for name in r["names"].split("-"):
            name = name.strip().upper()
            if not is_ident(name, 9):
                skip("airway segment", "airway name not 1 to 9 letters or digits")
                continue
            by_name.setdefault(name, {"edges": {}, "fl": fl})
            key = frozenset((a, b))
            if key not in by_name[name]["edges"]:
                by_name[name]["edges"][key] = (a, b, lvl)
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
        blocks_by_name[name] = blocks
    # Blocks of one airway must not follow each other, or the reader would join them:
    # write every airway's first block, then every second block, and so on.
    order = []
    rounds = max(len(b) for b in blocks_by_name.values())
    for k in range(rounds):
        names = [n for n in sorted(blocks_by_name) if len(blocks_by_name[n]) > k]
        if order and names and order[-1][0] == names[0]:
            if len(names) > 1:
                names[0], names[1] = names[1], names[0]
        for n in names:
            if order and order[-1][0] == n:
                skip("airway block", "could not be separated from the block before (left out)")
                continue
            order.append((n, blocks_by_name[n][k]))
    lines = [f"REGION,AIRWAY,SEQ,WAYPOINT,LATITUDE,LONGITUDE,BASE FL,TOP FL,POINTS,LEVEL   {HEADER_NOTE}"]
    for name, block in order:
        base, top = by_name[name]["fl"]
        for seq, (node, lvl) in enumerate(block, start=1):
            ident, lat, lon = node
            lines.append(f"EUR,{name},{seq},{ident},{lat:.6f},{lon:.6f},{base},{top},{len(block)},{lvl}")
    write_lines(os.path.join(out, "Airways.dat"), lines)

    # Published intercepts: every pair of airways that share a point, both ways round.
    at_node = {}
    for name in sorted(by_name):
        for a, b, _ in by_name[name]["edges"].values():
            for n in (a, b):
                at_node.setdefault(n, set()).add(name)
    pairs = {}
    for node in sorted(at_node, key=lambda n: (-n[1], n[2], n[0])):
        names = sorted(at_node[node])
        for x in names:
            for y in names:
                if x != y and (x, y) not in pairs:
                    pairs[(x, y)] = node
    ilines = ["VERSION = 1   airway|region|-|crossing airway|-|point|latitude|longitude   " + HEADER_NOTE]
    for (x, y), node in sorted(pairs.items()):
        ident, lat, lon = node
        ilines.append(f"{x}|EUR|CROSSES|{y}|AT|{ident}|{lat:.6f}|{lon:.6f}")
    write_lines(os.path.join(out, "AirwaysIntercept.dat"), ilines)
    return by_name, order


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    ref, grid_path, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    grid = MagVarGrid(grid_path)
    airports = convert_airports(ref, grid, out)
    runways = convert_runways(ref, airports, out)
    navaids = convert_navaids(ref, out)
    fixes = convert_fixes(ref, out)
    airways, blocks = convert_airways(ref, out)
    print(f"airports {len(airports)}, runways {len(runways)}, navaids {len(navaids)}, "
          f"fixes {len(fixes)}, airways {len(airways)} in {len(blocks)} blocks")
    for key in sorted(skipped):
        print(f"left out: {key}: {skipped[key]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
