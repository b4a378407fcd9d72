"""Tests of the navigation data converter (tools/navdata/convert_navdata.py): a
world-size set that overflows the tables keeps every large airport and its
runways and reports what it left out; bad rows and files are reported by file
and line and cost nothing else; a failed run leaves the earlier database as it
was; true-north designators, airway regions and the intercept file."""

import contextlib
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
CONVERTER = os.path.join(SOURCE, "tools", "navdata", "convert_navdata.py")

sys.path.insert(0, HERE)
import navdata_world  # noqa: E402

sys.path.insert(0, os.path.dirname(CONVERTER))
import convert_navdata  # noqa: E402

OUTPUTS = convert_navdata.OUTPUT_FILES

# A small good set: every file has a few rows that convert.
GOOD = {
    "airports.csv": [
        "ident,name,lat,lon,elev_ft,longest_rwy_m",
        "EGLL,London Heathrow,51.4775,-0.461389,83,3902",
        "LFPG,Paris Charles de Gaulle,49.009722,2.547778,392,4215",
        "CYRB,Resolute Bay,74.716944,-94.969444,215,1981",
        "EDKA,Aachen Merzbruck,50.823182,6.186367,623,520",
    ],
    "runways.csv": [
        "airport,runway,lat,lon,true_course_deg,length_m,width_m,elev_ft,ils_ident,ils_freq_mhz,ils_course_true_deg,gs_angle_deg",
        "EGLL,09L,51.47750,-0.48500,89.67,3902,50,83,,,,",
        "EGLL,27R,51.47767,-0.43333,269.71,3902,50,83,IRR,110.30,269.71,3.0",
        "LFPG,08L,49.02474,2.52458,85.24,4215,45,392,,,,",
        "LFPG,26R,49.02653,2.56185,265.27,4215,45,392,GLE,119.00,265.30,3.0",
        "CYRB,17T,74.72600,-94.97200,172.00,1981,60,215,,,,",
        "CYRB,35T,74.70800,-94.96700,352.00,1981,60,215,,,,",
        "EDKA,07,50.82200,6.18000,70.00,520,20,623,,,,",
        "EDKA,25,50.82400,6.19000,250.00,520,20,623,,,,",
    ],
    "navaids.csv": [
        "kind,ident,name,lat,lon,freq,elev_ft,range_nm,variation_deg",
        "VOR,DVR,DOVER VOR-DME,51.162778,1.359722,114.95,0,130,0",
        "VOR,BPK,BROOKMANS PARK,51.749722,-0.106667,117.50,0,130,0",
        "NDB,EPM,EPSOM NDB,51.319167,-0.371667,316,0,25,0",
        "DME,DVR,DOVER DME,51.162778,1.359722,114.95,0,130,0",
    ],
    "fixes.csv": [
        "ident,lat,lon",
        "KONAN,51.131667,2.166667",
        "NURMO,49.350000,2.800000",
        "TIGER,51.033333,0.333333",
        "GERSA,47.900000,8.000000",
        "TULIP,52.450000,4.400000",
    ],
    "airways.csv": [
        "from,from_lat,from_lon,to,to_lat,to_lon,level,base_fl,top_fl,names",
        "KONAN,51.131667,2.166667,NURMO,49.350000,2.800000,2,245,460,UL610-UN1",
        "NURMO,49.350000,2.800000,GERSA,47.900000,8.000000,2,245,460,UL610",
        "TIGER,51.033333,0.333333,KONAN,51.131667,2.166667,2,245,460,UN1",
        "KONAN,51.131667,2.166667,TULIP,52.450000,4.400000,2,245,460,UN1",
    ],
}


def grid_lines():
    lines = ["quadrant,abs_lon_deg,abs_lat_deg,lat,lon,surface_type,variation_deg"]
    lines += [f"q,0,0,{lat},{lon},7,{0.05 * lon:.3f}" for lat in range(-80, 90, 10) for lon in range(-170, 180, 10)]
    return lines


def write_set(folder, files):
    os.makedirs(folder, exist_ok=True)
    for name, content in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content if isinstance(content, bytes) else ("\n".join(content) + "\n").encode("utf-8"))
    with open(os.path.join(folder, "grid.csv"), "w", encoding="utf-8") as f:
        f.write("\n".join(grid_lines()) + "\n")


def run_converter(ref, out):
    result = subprocess.run([sys.executable, CONVERTER, ref, os.path.join(ref, "grid.csv"), out],
                            capture_output=True, text=True, timeout=300)
    return result.returncode, result.stdout, result.stderr


def read_outputs(out):
    files = {}
    for name in OUTPUTS:
        path = os.path.join(out, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                files[name] = f.read()
        else:
            files[name] = os.path.isdir(path) and "a folder" or None
    return files


def read_folder(folder):
    files = {}
    for name in os.listdir(folder):
        if os.path.isfile(os.path.join(folder, name)):
            with open(os.path.join(folder, name), "rb") as f:
                files[name] = f.read()
    return files


def data_lines(out, name):
    with open(os.path.join(out, name), encoding="ascii") as f:
        lines = f.read().splitlines()
    return [line for line in lines[1:] if not line.startswith(";")]


def left_out(stdout, kind, why):
    """The count of a 'left out' report line; 0 when there is none."""
    m = re.search(rf"^left out: {re.escape(kind)}: {re.escape(why)}[^\n]*: (\d+)$", stdout, re.M)
    return int(m.group(1)) if m else 0


class TempTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="navdata_")
        self.addCleanup(shutil.rmtree, self.tmp, True)


class WorldSizeTest(TempTest):
    def test_keeps_every_large_airport_with_its_runways_and_counts_what_it_left_out(self):
        ref, out = os.path.join(self.tmp, "world"), os.path.join(self.tmp, "NavData")
        info = navdata_world.make_world(ref)
        self.assertGreater(info["airports"], convert_navdata.AIRPORT_CAPACITY)
        self.assertGreater(info["runway_ends"], convert_navdata.RUNWAY_CAPACITY)
        status, stdout, stderr = run_converter(ref, out)
        self.assertEqual(status, 0, stderr)
        self.assertNotIn("Traceback", stdout + stderr)

        airports = [line.split("|")[0] for line in data_lines(out, "PSSAPT.dat")]
        runways = [tuple(line.split(",")[:2]) for line in data_lines(out, "Runways.dat")]
        self.assertEqual(len(airports), convert_navdata.AIRPORT_CAPACITY)
        self.assertLessEqual(len(runways), convert_navdata.RUNWAY_CAPACITY)
        for apt, ends in info["large"].items():
            self.assertIn(apt, airports)
            for end in ends:
                self.assertIn(end, runways)
        # The order the readers' searches need: airports by ident, runways by airport.
        self.assertEqual(airports, sorted(airports))
        self.assertEqual(runways, sorted(runways))

        kept = set(airports)
        dropped_airports = info["airports"] - len(kept)
        self.assertEqual(left_out(stdout, "airport", "beyond table capacity"), dropped_airports)
        with open(os.path.join(ref, "runways.csv"), encoding="utf-8") as f:
            source_ends = [line.split(",")[0] for line in f.read().splitlines()[1:]]
        of_dropped = sum(1 for a in source_ends if a not in kept)
        of_kept = len(source_ends) - of_dropped
        self.assertEqual(left_out(stdout, "runway", "airport left out for table capacity"), of_dropped)
        self.assertEqual(left_out(stdout, "runway", "beyond table capacity"), of_kept - len(runways))
        # Airports lose all their runways or none: a runway needs its far end.
        per_airport = {}
        for a in source_ends:
            per_airport[a] = per_airport.get(a, 0) + 1
        written = {}
        for a, _ in runways:
            written[a] = written.get(a, 0) + 1
        self.assertEqual({a: per_airport[a] for a in written}, written)


class CapacityByImportanceTest(TempTest):
    """Tables made small so that a hand-sized set overflows every one of them."""

    def convert_with(self, files, **capacities):
        ref, out = os.path.join(self.tmp, "ref"), os.path.join(self.tmp, "NavData")
        write_set(ref, files)
        saved = {k: getattr(convert_navdata, k) for k in capacities}
        for k, v in capacities.items():
            setattr(convert_navdata, k, v)
        self.addCleanup(lambda: [setattr(convert_navdata, k, v) for k, v in saved.items()])
        text = io.StringIO()
        convert_navdata.convert(ref, os.path.join(ref, "grid.csv"), out, convert_navdata.Report(text))
        return out, text.getvalue()

    def test_airports_rank_ils_and_long_runways_before_strips_and_closed_fields(self):
        files = dict(GOOD)
        files["airports.csv"] = GOOD["airports.csv"] + ["ZZZZ,[X] Closed Base,50.0,7.0,300,3500"]
        out, report = self.convert_with(files, AIRPORT_CAPACITY=3)
        # EGLL has an ILS (LFPG's is out of band); LFPG and CYRB have the longest
        # runways of the rest; the closed field goes first although its runway is
        # the longest of all.
        self.assertEqual([line.split("|")[0] for line in data_lines(out, "PSSAPT.dat")], ["CYRB", "EGLL", "LFPG"])
        self.assertEqual(left_out(report, "airport", "beyond table capacity"), 2)
        self.assertEqual(left_out(report, "runway", "airport left out for table capacity"), 2)

    def test_runways_go_by_whole_airports_and_fill_the_room_left(self):
        out, report = self.convert_with(GOOD, RUNWAY_CAPACITY=5)
        # EGLL and LFPG (two ends each) fit; CYRB's two do not fit into the one
        # place left, and neither do EDKA's.
        self.assertEqual(sorted({line.split(",")[0] for line in data_lines(out, "Runways.dat")}), ["EGLL", "LFPG"])
        self.assertEqual(left_out(report, "runway", "beyond table capacity"), 4)

    def test_navaids_keep_vors_then_the_longest_reach_in_reading_order(self):
        files = dict(GOOD)
        files["navaids.csv"] = GOOD["navaids.csv"] + ["NDB,FAR,FAR NDB,50.0,1.0,400,0,200,0"]
        out, report = self.convert_with(files, NAVAID_CAPACITY=3)
        self.assertEqual([line.split()[0] for line in data_lines(out, "pssvor.dat")], ["DVR", "BPK"])
        self.assertEqual([line.split()[0] for line in data_lines(out, "pssndb.dat")], ["FAR"])
        self.assertEqual(left_out(report, "NDB", "beyond table capacity"), 1)
        self.assertEqual(left_out(report, "VOR", "beyond table capacity"), 0)

    def test_fixes_on_airways_come_first_and_stay_north_to_south(self):
        files = dict(GOOD)
        files["fixes.csv"] = GOOD["fixes.csv"] + ["AAAAA,60.0,1.0", "AB12,55.0,1.0"]
        out, report = self.convert_with(files, FIX_CAPACITY=5)
        names = [line.split("|")[0] for line in data_lines(out, "FixData.dat")]
        self.assertEqual(names, ["TULIP", "KONAN", "TIGER", "NURMO", "GERSA"])
        self.assertEqual(left_out(report, "fix", "beyond table capacity"), 2)


class BadRowsTest(TempTest):
    # file, bad row, what the report must say about it
    CASES = [
        ("airports.csv", "QQQQ,Cut Short,51.0", "cut short"),
        ("airports.csv", "QQQQ,Letters,abc,1.0,100,900", "lat 'abc' is not a number"),
        ("airports.csv", "QQQQ,Not A Number,nan,1.0,100,900", "not a finite number"),
        ("airports.csv", "QQQQ,North Of The Pole,91.0,1.0,100,900", "lat 91.0 outside"),
        ("airports.csv", "QQQQ,Negative Length,50.0,1.0,100,-900", "longest_rwy_m -900 outside"),
        ("airports.csv", "QQQQQ,Long Ident,50.0,1.0,100,900", "is not 4 letters or digits"),
        ("airports.csv", "QQQQ,Extra,50.0,1.0,100,900,more", "too long"),
        ("runways.csv", "EGLL,27L,51.46,-0.43,269.7,-3900,50,83,,,,", "length_m -3900 outside"),
        ("runways.csv", "EGLL,27L,51.46,-0.43,inf,3900,50,83,,,,", "not a finite number"),
        ("runways.csv", "EGLL,27L,51.46,-0.43,269.7,3900", "cut short"),
        ("navaids.csv", "VOR,QQQ,BAD BAND,51.0,1.0,99.00,0,130,0", "freq 99.00 outside 108 to 117.95"),
        ("navaids.csv", "NDB,QQQ,BAD BAND,51.0,1.0,2500,0,25,0", "freq 2500 outside 100 to 1750"),
        ("navaids.csv", "NDB,QQQ,BAD BAND,51.0,1.0,99,0,25,0", "freq 99 outside 100 to 1750"),
        ("navaids.csv", "VOR,QQQQQ,LONG IDENT,51.0,1.0,113.00,0,130,0", "is not 1 to 4 letters or digits"),
        ("navaids.csv", "TACAN,QQQ,ODD KIND,51.0,1.0,113.00,0,130,0", "is not VOR, NDB or DME"),
        ("fixes.csv", "QQQQQ,-inf,1.0", "not a finite number"),
        ("fixes.csv", "QQQQQ,50.0,181.0", "lon 181.0 outside"),
        ("fixes.csv", "QQQQQQQQQQ,50.0,1.0", "is not 1 to 9 letters or digits"),
        ("airways.csv", "KONAN,51.1,2.1,NURMO,49.3,2.8,2,245,460,UL610-TOOLONGNAME", "is not 1 to 9"),
        ("airways.csv", "KONAN,51.1,2.1,NURMO,49.3,2.8,2,2x5,460,UL610", "base_fl '2x5'"),
        ("airways.csv", b"\x00\xff\xfe\x01KONAN\x9c\x00,,,", "control characters"),
        ("airways.csv", b"\xff\xfe\x9c\xb0,\xa0\xa1,,,,,,,,", "is not 1 to 9 letters or digits"),
        ("fixes.csv", b"QQ\x00QQ,50.0,1.0", "control characters"),
    ]

    @classmethod
    def setUpClass(cls):
        cls.clean_dir = tempfile.mkdtemp(prefix="navdata_clean_")
        write_set(os.path.join(cls.clean_dir, "ref"), GOOD)
        status, _, stderr = run_converter(os.path.join(cls.clean_dir, "ref"), os.path.join(cls.clean_dir, "out"))
        assert status == 0, stderr
        cls.clean = read_outputs(os.path.join(cls.clean_dir, "out"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.clean_dir, True)

    def convert(self, files):
        ref, out = os.path.join(self.tmp, "ref"), os.path.join(self.tmp, "out")
        shutil.rmtree(ref, True)
        shutil.rmtree(out, True)
        write_set(ref, files)
        status, stdout, stderr = run_converter(ref, out)
        self.assertEqual(status, 0, stderr)
        self.assertNotIn("Traceback", stdout + stderr)
        return ref, out, stdout

    def test_each_bad_row_is_reported_by_file_and_line_and_every_good_row_converted(self):
        for name, bad, why in self.CASES:
            with self.subTest(file=name, row=bad):
                files = dict(GOOD)
                lines = [line.encode("utf-8") for line in GOOD[name]]
                # Third line of the file: between good rows.
                lines.insert(2, bad if isinstance(bad, bytes) else bad.encode("utf-8"))
                files[name] = b"\n".join(lines) + b"\n"
                ref, out, stdout = self.convert(files)
                reported = [line for line in stdout.splitlines() if line.startswith(os.path.join(ref, name) + ":3:")]
                self.assertEqual(len(reported), 1, stdout)
                self.assertIn(why, reported[0])
                self.assertEqual(read_outputs(out), self.clean)

    def test_long_wave_beacons_below_190_khz_are_kept(self):
        files = dict(GOOD)
        files["navaids.csv"] = GOOD["navaids.csv"] + ["NDB,LW,LONG WAVE NDB,60.0,10.0,126,0,25,0",
                                                      "NDB,LX,LONG WAVE NDB,61.0,11.0,177.5,0,25,0"]
        _, out, stdout = self.convert(files)
        self.assertNotIn("row skipped", stdout)
        lines = data_lines(out, "pssndb.dat")
        self.assertIn("LW 60.000000 10.000000 126.00 ;LONG WAVE NDB", lines)
        self.assertIn("LX 61.000000 11.000000 177.50 ;LONG WAVE NDB", lines)

    def test_a_bad_ils_keeps_its_runway_without_ils(self):
        # The good set's LFPG 26R has a localizer frequency outside the band.
        _, out, stdout = self.convert(GOOD)
        self.assertRegex(stdout, r"runways\.csv:5: ils_freq_mhz 119\.00 outside 108\.1 to 111\.95: runway kept without ILS")
        self.assertIn("LFPG,26R,RNV,4215,0.00,265.27,", "\n".join(data_lines(out, "Runways.dat")))

    def test_empty_header_only_and_junk_files_are_reported_and_the_rest_converted(self):
        junk = bytes(range(256)) * 8
        cases = [
            ("navaids.csv", b"", "empty file", ("pssvor.dat", "pssndb.dat")),
            ("fixes.csv", GOOD["fixes.csv"][0].encode() + b"\n", "no data rows", ("FixData.dat",)),
            ("airways.csv", junk, "is not a header", ("Airways.dat", "AirwaysIntercept.dat")),
            ("airports.csv", b"ident,name,lat\nEGLL,x,1\n", "missing lon", ("PSSAPT.dat", "Runways.dat")),
        ]
        for name, content, why, emptied in cases:
            with self.subTest(file=name):
                files = dict(GOOD)
                files[name] = content
                ref, out, stdout = self.convert(files)
                self.assertRegex(stdout, rf"(?m)^{re.escape(os.path.join(ref, name))}: .*{why}")
                got = read_outputs(out)
                for f in OUTPUTS:
                    if f in emptied:
                        self.assertEqual(data_lines(out, f), [], f)
                    else:
                        self.assertEqual(got[f], self.clean[f], f)


class AllOrNothingTest(TempTest):
    def test_a_run_that_fails_partway_leaves_the_earlier_database_as_it_was(self):
        ref, out = os.path.join(self.tmp, "ref"), os.path.join(self.tmp, "NavData")
        write_set(ref, GOOD)
        self.assertEqual(run_converter(ref, out)[0], 0)
        with open(os.path.join(out, "SID.dat"), "w") as f:
            f.write("procedures written by another tool\n")
        # The last file cannot be replaced: a folder stands in its place.
        os.remove(os.path.join(out, "AirwaysIntercept.dat"))
        os.mkdir(os.path.join(out, "AirwaysIntercept.dat"))
        before = read_folder(out)
        files = dict(GOOD)
        files["airports.csv"] = GOOD["airports.csv"] + ["EHAM,Amsterdam Schiphol,52.308613,4.763889,-11,3800"]
        write_set(ref, files)
        status, stdout, stderr = run_converter(ref, out)
        self.assertEqual(status, 1)
        self.assertNotIn("Traceback", stdout + stderr)
        self.assertIn("unchanged", stderr)
        self.assertEqual(read_folder(out), before)
        self.assertEqual([n for n in os.listdir(self.tmp) if n.startswith(".navdata")], [])

    def test_a_missing_input_file_changes_nothing(self):
        ref, out = os.path.join(self.tmp, "ref"), os.path.join(self.tmp, "NavData")
        write_set(ref, GOOD)
        self.assertEqual(run_converter(ref, out)[0], 0)
        before = read_outputs(out)
        os.remove(os.path.join(ref, "fixes.csv"))
        status, stdout, stderr = run_converter(ref, out)
        self.assertEqual(status, 1)
        self.assertIn("fixes.csv: cannot be read", stderr)
        self.assertNotIn("Traceback", stdout + stderr)
        self.assertEqual(read_outputs(out), before)


class DetailsTest(TempTest):
    def setUp(self):
        super().setUp()
        self.ref, self.out = os.path.join(self.tmp, "ref"), os.path.join(self.tmp, "NavData")

    def convert(self, files):
        write_set(self.ref, files)
        with contextlib.redirect_stdout(io.StringIO()):
            convert_navdata.convert(self.ref, os.path.join(self.ref, "grid.csv"), self.out,
                                    convert_navdata.Report(io.StringIO()))

    def test_a_latin_1_name_is_read_and_its_accents_dropped(self):
        files = dict(GOOD)
        files["airports.csv"] = ("\n".join(GOOD["airports.csv"]) + "\n").encode() + \
            b"LSZH,Z\xfcrich,47.464722,8.549167,1416,3700\n"
        self.convert(files)
        self.assertIn("LSZH|47.464722|8.549167|1416|0.4|ZURICH", data_lines(self.out, "PSSAPT.dat"))

    def test_true_north_designators_are_kept(self):
        self.convert(GOOD)
        self.assertEqual([line.split(",")[1] for line in data_lines(self.out, "Runways.dat") if line.startswith("CYRB")],
                         ["17T", "35T"])

    def test_airways_carry_the_region_they_lie_in(self):
        files = dict(GOOD)
        files["fixes.csv"] = GOOD["fixes.csv"] + ["ALPHA,40.0,-100.0", "BRAVO,41.0,-95.0",
                                                  "CHARL,-33.0,151.0", "DELTA,-35.0,149.0"]
        files["airways.csv"] = GOOD["airways.csv"] + [
            "ALPHA,40.0,-100.0,BRAVO,41.0,-95.0,2,180,450,J60",
            "CHARL,-33.0,151.0,DELTA,-35.0,149.0,2,180,450,H65",
        ]
        self.convert(files)
        regions = {line.split(",")[1]: line.split(",")[0] for line in data_lines(self.out, "Airways.dat")}
        self.assertEqual(regions, {"UL610": "EUR", "UN1": "EUR", "J60": "USA", "H65": "SPA"})

    def test_intercepts_list_every_shared_point_of_a_region_for_the_reader_to_choose(self):
        files = dict(GOOD)
        # UN2 runs from TIGER along UL610: they share three points.
        files["airways.csv"] = GOOD["airways.csv"] + [
            "TIGER,51.033333,0.333333,KONAN,51.131667,2.166667,1,050,240,UN2",
            "KONAN,51.131667,2.166667,NURMO,49.350000,2.800000,1,050,240,UN2",
            "NURMO,49.350000,2.800000,GERSA,47.900000,8.000000,1,050,240,UN2",
        ]
        self.convert(files)
        with open(os.path.join(self.out, "AirwaysIntercept.dat"), encoding="ascii") as f:
            lines = f.read().splitlines()
        self.assertTrue(lines[0].replace(" ", "").startswith("VERSION=2"))
        self.assertIn("UL610|EUR|CROSSES|UN2|AT|KONAN|51.131667|2.166667|NURMO|49.350000|2.800000|"
                      "GERSA|47.900000|8.000000", lines)

    def test_every_segment_is_written_when_one_airway_has_more_blocks_than_the_rest(self):
        # UN1 branches at KONAN into three blocks; the two other airways have one
        # each, so its blocks must be spread between theirs.
        files = dict(GOOD)
        files["airways.csv"] = GOOD["airways.csv"] + ["TULIP,52.450000,4.400000,GERSA,47.900000,8.000000,2,245,460,UM3"]
        self.convert(files)
        written = set()
        prev = None
        for line in data_lines(self.out, "Airways.dat"):
            f = line.split(",")
            if prev and prev[1] == f[1] and int(f[2]) == int(prev[2]) + 1:
                written.add((f[1], frozenset((prev[3], f[3]))))
            prev = f
        wanted = {("UL610", frozenset(("KONAN", "NURMO"))), ("UL610", frozenset(("NURMO", "GERSA"))),
                  ("UN1", frozenset(("KONAN", "NURMO"))), ("UN1", frozenset(("TIGER", "KONAN"))),
                  ("UN1", frozenset(("KONAN", "TULIP"))), ("UM3", frozenset(("TULIP", "GERSA")))}
        self.assertEqual(written, wanted)

    def test_airways_that_share_more_points_than_a_line_holds_get_no_line(self):
        names = [f"P{i:04d}" for i in range(12)]
        fixes = [f"{n},{50.0 - 0.1 * i:.6f},1.000000" for i, n in enumerate(names)]
        legs = [f"{names[i]},{50.0 - 0.1 * i:.6f},1.000000,{names[i + 1]},{49.9 - 0.1 * i:.6f},1.000000,"
                f"1,050,240,L9-UL9" for i in range(11)]
        files = dict(GOOD)
        files["fixes.csv"] = GOOD["fixes.csv"] + fixes
        files["airways.csv"] = GOOD["airways.csv"] + legs
        write_set(self.ref, files)
        text = io.StringIO()
        convert_navdata.convert(self.ref, os.path.join(self.ref, "grid.csv"), self.out, convert_navdata.Report(text))
        with open(os.path.join(self.out, "AirwaysIntercept.dat"), encoding="ascii") as f:
            body = f.read()
        self.assertNotIn("L9|EUR|CROSSES|UL9|", body)
        self.assertNotIn("UL9|EUR|CROSSES|L9|", body)
        self.assertEqual(left_out(text.getvalue(), "airway intercept", "more than 10 shared points"), 2)


if __name__ == "__main__":
    unittest.main()
