"""Tests of the block writer check on small trees written into a scratch
folder: which source patterns count as writes, which as reads, and how the
writer table and the exceptions are held to."""

import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))

sys.path.insert(0, os.path.join(SOURCE, "tools"))
import check_sim_writers  # noqa: E402

# name: (registry, writers)
FIELDS = {
    "Speed": ("model", ["model/"]),
    "Panel": ("model", ["model/"]),
    "Doors": ("model", ["model/"]),
    "Label": ("model", ["model/"]),
    "Pedals": ("model", ["outside"]),
}
DECLARATIONS = """
    struct PanelRecord {
        uint8_t lamps[4];
        int count;
        uint8_t Lamp(int i) const { return lamps[i]; }
        uint8_t* Bytes() { return lamps; }
    };
    inline constexpr SimField<double> Speed{8};
    inline constexpr SimRecord<PanelRecord> Panel{16};
    inline constexpr SimArray<uint8_t, 4> Doors{40};
    inline constexpr SimText<16> Label{48};
    inline constexpr SimField<double> Pedals{64};
    inline constexpr auto FrontDoor = Doors[0];
"""
# A header every snippet's file includes: a function with a writable
# parameter, one with a const one, and a view of a record.
HELPERS = """
    void Fill(PanelRecord& out);
    void Show(const PanelRecord& in);
    PanelRecord& View(PanelRecord& r);
    int Count(const char* text);
"""


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(textwrap.dedent(text))


class Tree:
    """A scratch tree: simdata/ declares the fields, model/ writes them, a
    test sets one too, and other/Use.cpp holds the snippet under test (after
    one include line)."""

    def __init__(self, snippet):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        write_tree(
            self.root,
            {
                "simdata/Fields.h": DECLARATIONS,
                "model/Model.cpp": "void Step(SimBlock& sim) { sim.Set(Speed, 1.0); }\n",
                "other/Helpers.h": HELPERS,
                "other/Use.cpp": '#include "other/Helpers.h"\n' + textwrap.dedent(snippet),
                "tests/other/UseTest.cpp": "void Fixture(SimBlock& sim) { sim.Set(Speed, 2.0); }\n",
            },
        )

    def __enter__(self):
        return self

    def __exit__(self, *args):
        self.folder.cleanup()

    def written(self):
        """The fields other/Use.cpp writes, sorted."""
        fields = dict(FIELDS)
        for name, parent in check_sim_writers.element_names(self.root, fields).items():
            fields[name] = fields[parent]
        writes, _, _ = check_sim_writers.scan(self.root, fields)
        return sorted({w.field for w in writes if w.path == "other/Use.cpp"})

    def check(self, exceptions=None):
        return check_sim_writers.check(self.root, FIELDS, exceptions or {})[0]


class WritePatternTest(unittest.TestCase):
    # Each snippet writes exactly the fields listed.
    WRITES = [
        ("setter", "void F(SimBlock& sim) { sim.Set(Speed, 2.0); }", ["Speed"]),
        ("text setter", 'void F(SimBlock* sim) { sim->SetText(Label, "A"); }', ["Label"]),
        ("subscript assigned", "void F(SimBlock& sim) { sim[Speed] += 1.0; }", ["Speed"]),
        ("array element", "void F(SimBlock& sim, int i) { sim.Set(Doors[i], uint8_t{1}); }", ["Doors"]),
        ("element name", "void F(SimBlock& sim) { sim.Set(FrontDoor, uint8_t{1}); }", ["FrontDoor"]),
        ("record member assigned", "void F(SimBlock& sim) { sim.Record(Panel).lamps[2] = 1; }", ["Panel"]),
        ("record member stepped", "void F(SimBlock& sim) { ++sim.Record(Panel).count; }", ["Panel"]),
        ("reference bound", "void F(SimBlock& sim) { auto& p = sim.Record(Panel); p.count = 0; }", ["Panel"]),
        ("pointer kept", "struct K { PanelRecord* m_p; void F(SimBlock& s) { m_p = &s.Record(Panel); } };", ["Panel"]),
        (
            "pointer returned from a conditional",
            "PanelRecord* F(SimBlock& s, bool a) { return a ? &s.Record(Panel) : nullptr; }",
            ["Panel"],
        ),
        ("bytes kept", "void F(SimBlock& s) { uint8_t* b = s.Record(Panel).Bytes(); b[0] = 1; }", ["Panel"]),
        ("memcpy into", 'void F(SimBlock& s) { std::memcpy(s.TextBuffer(Label), "AB", 2); }', ["Label"]),
        ("cast to writable", "void F(SimBlock& s) { *reinterpret_cast<int*>(&s.Record(Panel)) = 0; }", ["Panel"]),
        ("writable parameter", "void F(SimBlock& s) { Fill(s.Record(Panel)); }", ["Panel"]),
        ("view then written", "void F(SimBlock& s) { View(s.Record(Panel)).count = 0; }", ["Panel"]),
        (
            "through a table",
            """
            const SimField<uint8_t> kFlags[] = {Doors[0], Doors[1]};
            void F(SimBlock& s) { for (SimField<uint8_t> f : kFlags) s.Set(f, uint8_t{0}); }
            """,
            ["Doors"],
        ),
        (
            "through a parameter",
            """
            void Put(SimBlock& s, SimField<double> field) { s[field] = 0.0; }
            void F(SimBlock& s) { Put(s, Speed); }
            """,
            ["Speed"],
        ),
        (
            "through a lambda's parameter",
            """
            void F(SimBlock& s) {
                auto put = [&](SimField<double> field, double v) { s.Set(field, v); };
                put(Pedals, 0.5);
            }
            """,
            ["Pedals"],
        ),
    ]
    # Each snippet only reads.
    READS = [
        ("getter", "double F(const SimBlock& s) { return s.Get(Speed); }"),
        ("subscript read", "bool F(SimBlock& s) { return s[Speed] == 1.0; }"),
        ("const reference", "int F(SimBlock& s) { const PanelRecord& p = s.Record(Panel); return p.count; }"),
        ("copy", "PanelRecord F(SimBlock& s) { PanelRecord p = s.Record(Panel); p.count = 0; return p; }"),
        ("member read into a local", "int F(SimBlock& s) { int n = s.Record(Panel).count; n = 2; return n; }"),
        ("const method", "bool F(SimBlock& s) { auto lit = s.Record(Panel).Lamp(1); return lit != 0; }"),
        ("const parameter", "void F(SimBlock& s) { Show(s.Record(Panel)); }"),
        ("memcpy out of", "void F(SimBlock& s, char* out) { std::memcpy(out, s.TextBuffer(Label), 2); }"),
        ("const pointer", "int F(SimBlock& s) { return Count(s.TextBuffer(Label)); }"),
        ("const pointer kept", "struct K { const PanelRecord* m_p; void F(SimBlock& s) { m_p = &s.Record(Panel); } };"),
        ("field compared", "bool F(SimField<double> f) { return f.offset == Speed.offset; }"),
        ("another class's setter", "void F(Latch& l) { l.Set(true); }"),
    ]

    def test_writes(self):
        for name, snippet, fields in self.WRITES:
            with self.subTest(name), Tree(snippet) as tree:
                self.assertEqual(tree.written(), fields)

    def test_reads(self):
        for name, snippet in self.READS:
            with self.subTest(name), Tree(snippet) as tree:
                self.assertEqual(tree.written(), [])


class CheckTest(unittest.TestCase):
    SECOND_WRITER = "void F(SimBlock& sim) {\n    sim.Record(Panel).count = 3;\n}\n"

    def test_a_write_outside_the_writers_is_reported_with_file_and_line(self):
        with Tree(self.SECOND_WRITER) as tree:
            self.assertEqual(
                tree.check(),
                ["other/Use.cpp:3: writes Panel (record member assigned), which only model/ may write"],
            )

    def test_the_writers_own_writes_reads_and_the_tests_pass(self):
        with Tree("double F(const SimBlock& s) { return s.Get(Speed); }") as tree:
            self.assertEqual(tree.check(), [])

    def test_a_field_written_outside_the_tree_refuses_every_writer(self):
        with Tree("void F(SimBlock& sim) { sim.Set(Pedals, 0.5); }") as tree:
            self.assertEqual(tree.check(), ["other/Use.cpp:2: writes Pedals (Set), which only outside may write"])

    def test_an_exception_lets_its_file_write_and_a_stale_one_is_reported(self):
        with Tree(self.SECOND_WRITER) as tree:
            exceptions = {("Panel", "other/Use.cpp"): "why", ("Speed", "other/Use.cpp"): "no longer"}
            self.assertEqual(tree.check(exceptions), ["exceptions: other/Use.cpp no longer writes Speed; drop the line"])

    def test_writer_names_must_be_folders_of_the_tree(self):
        with Tree("") as tree:
            fields = dict(FIELDS, Label=("model", ["modle/"]), Pedals=("model", ["outside", "model/"]))
            self.assertEqual(
                check_sim_writers.writer_problems(tree.root, fields),
                [
                    "writer table: model::Label names modle/, which is no folder or file of the tree",
                    "writer table: model::Pedals is written outside and by outside model/",
                ],
            )

    def test_exception_lines_name_fields_a_file_and_the_reason(self):
        with tempfile.NamedTemporaryFile("w", suffix=".tsv", delete=False) as table:
            table.write("# comment\nPanel Speed\tother/Use.cpp\tthe reason\nDoors\tother/Use.cpp\n")
        try:
            exceptions, problems = check_sim_writers.read_exceptions(table.name)
        finally:
            os.unlink(table.name)
        self.assertEqual(set(exceptions), {("Panel", "other/Use.cpp"), ("Speed", "other/Use.cpp")})
        self.assertEqual(len(problems), 1)
        self.assertIn(":3: ", problems[0])

    def test_exit_status_fails_on_a_second_writer(self):
        with Tree(self.SECOND_WRITER) as tree:
            table = os.path.join(tree.root, "writers.tsv")
            with open(table, "w", encoding="utf-8") as out:
                out.write("registry\tname\twriters\n")
                for name, (registry, writers) in FIELDS.items():
                    out.write(f"{registry}\t{name}\t{' '.join(writers)}\n")
            empty = os.path.join(tree.root, "none.tsv")
            with open(empty, "w", encoding="utf-8"):
                pass
            args = ["--root", tree.root, "--table", table, "--exceptions", empty]
            with contextlib.redirect_stdout(io.StringIO()) as out:
                status = check_sim_writers.main(args)
            self.assertEqual(status, 1)
            self.assertIn("other/Use.cpp:3: writes Panel", out.getvalue())


if __name__ == "__main__":
    unittest.main()
