// Panel readouts (digit windows), the ring index and the progress bar.
#include <string>

#include "cockpit/ControlFixture.h"
#include "cockpit/ListManager.h"
#include "cockpit/LoadBitMap.h"
#include "cockpit/PanelDisplay.h"
#include "cockpit/ProgressBarClass.h"
#include "cockpit/RingIndex.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"

namespace {
// Each name here must also stand in EntryOfFile's table, or its image is painted in the colour of
// entry -1 and no test can tell what it shows.
const char* const kFiles[] = {"zero", "one", "two", "three", "four",  "five", "six",    "seven", "eight", "nine",
                              "s",    "t",   "d",   "dash",  "blank", "o",    "plus",   "point", "Q1",    "Q2",
                              "Q3",   "Q4",  "u",   "L",     "R",     "W",    "N",      "E",     "H",     "BigT",
                              "K",    "C",   "G",   "I",     "A",     "P",    "zeropnt"};
// Entry colours: the table entry number in the red channel.
COLORREF EntryColour(int entry)
{
    // The offset of 100 keeps entry 0 apart from an unpainted black pixel: entry 13 paints red
    // 113, and Shown takes the 100 off again to read 13.
    return RGB(100 + entry, 7, 7);
}
int EntryOfFile(const std::string& name)
{
    for (int e = 0; e < CDisplaySegment::kEntries; ++e) {
        static const char* const table[CDisplaySegment::kEntries] = {
            "zero", "one",   "two", "three", "four",  "five", "six", "seven", "eight", "nine", "s", "t",     "d",
            "dash", "blank", "o",   "plus",  "point", "Q1",   "Q2",  "Q3",    "Q4",    "u",    "L", "R",     "W",
            "N",    "E",     "H",   "BigT",  "K",     "C",    "G",   "I",     nullptr, "A",    "P", nullptr, "zeropnt"};
        // Entries 34 and 37 have no file and are null. Comparing a std::string with a null pointer
        // is undefined, so the null test has to come first.
        if (table[e] != nullptr && name == table[e])
            return e;
    }
    return -1;
}
// A dialog with one control of the given kind at the origin.
plat::DialogTemplate OneControl(int id, plat::ControlKind kind, int cx, int cy)
{
    plat::ControlTemplate control;
    control.id = id;
    control.kind = kind;
    control.cx = cx;
    control.cy = cy;
    plat::DialogTemplate t;
    t.controls.push_back(control);
    return t;
}
} // namespace

// Fixture for the readouts: the digit images are one flat colour each, so a single pixel tells
// which table entry a cell shows.
class ReadoutTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The table belongs to the class and not to one readout, so entries loaded by one test
        // would still be there for the next. It is dropped before and after each test.
        CDisplaySegment::ResetTable();
    }
    void TearDown() override
    {
        CDisplaySegment::ResetTable();
        ControlTest::TearDown();
    }
    // Writes a 12 by 20 image for each name and leaves out the one called `skip`, to stage a
    // missing file. Call it before the first Initialise, because a table once loaded is not read
    // again.
    void MakeTable(const char* skip = nullptr)
    {
        for (const char* f : kFiles) {
            if (skip != nullptr && std::string(f) == skip)
                continue;
            MakeImage(std::string("DigitalDisplay/") + f + ".bmp", 12, 20, EntryColour(EntryOfFile(f)));
        }
    }
    PanelDisplayRecord Record(int count)
    {
        PanelDisplayRecord r;
        r.count = count;
        r.folder = m_folder.c_str();
        // Origin plus offset puts the first cell at (40 + 10, 20 + 10) = (50, 30), the corner
        // Shown counts from, so the two must change together.
        r.originX = 40;
        r.originY = 20;
        r.offsetX = 10;
        r.offsetY = 10;
        r.scale = 1.0;
        return r;
    }
    // Entry shown in cell i of a row that starts at (50, 30), 12 pixels per cell.
    int Shown(int i) const
    {
        // Samples a pixel well inside the cell: for cell 2, x = 50 + 24 + 6 = 80, and y lies 10
        // below the top of an image 20 high. Black there means nothing was drawn.
        const COLORREF c = m_dc.GetPixel(50 + i * 12 + 6, 40);
        if (c == 0)
            return -1;
        return GetRValue(c) - 100;
    }
};

// A count of 0 is refused, while one that is too large is cut to 49 and still succeeds. The cells
// are then 0 to 48, and asking for cell 49 gives null.
TEST_F(ReadoutTest, CellCountLimits)
{
    MakeTable();
    CPanelDisplay none;
    EXPECT_FALSE(none.Initialise(Record(0)));
    CPanelDisplay many;
    EXPECT_TRUE(many.Initialise(Record(60)));
    EXPECT_EQ(many.GetCellCount(), 49);
    EXPECT_NE(many.GetCell(48), nullptr);
    EXPECT_EQ(many.GetCell(49), nullptr);
}

TEST_F(ReadoutTest, CellsDrawOnlyWhenTheirCharacterChanges)
{
    MakeTable();
    CPanelDisplay window;
    ASSERT_TRUE(window.Initialise(Record(5)));
    EXPECT_TRUE(window.SetDisplay("123", &m_dc));
    EXPECT_EQ(Shown(0), 1);
    EXPECT_EQ(Shown(1), 2);
    EXPECT_EQ(Shown(2), 3);
    EXPECT_EQ(Shown(3), -1); // cells beyond the text are untouched
    // Recording starts after the first draw, so the records hold only what the later texts cause.
    // Going from "123" to "1-3" alters the middle cell alone, hence one record.
    m_dc.StartRecording();
    EXPECT_TRUE(window.SetDisplay("123", &m_dc));
    EXPECT_TRUE(m_dc.Records().empty());
    EXPECT_TRUE(window.SetDisplay("1-3", &m_dc));
    EXPECT_EQ(m_dc.Records().size(), 1u);
    EXPECT_EQ(Shown(1), 13);
    // The at sign is every cell's starting character: not drawn.
    m_dc.ClearRecords();
    // The at sign has an entry and an image of its own, so nothing is drawn only because cell 3
    // still holds its starting character. No earlier text in this test may reach that cell.
    EXPECT_TRUE(window.SetDisplay("1-3@", &m_dc));
    EXPECT_TRUE(m_dc.Records().empty());
}

TEST_F(ReadoutTest, CharacterTable)
{
    // Several characters share an entry: D and O show the zero, B the eight, and M, F, x and J
    // fall to the blank, 14.
    struct Case {
        char c;
        int entry;
    } cases[] = {{'0', 0},  {'9', 9},  {'D', 0},  {'O', 0},  {'B', 8},  {'S', 10}, {'t', 11}, {'d', 12}, {'-', 13},
                 {'o', 15}, {'+', 16}, {'.', 17}, {'#', 18}, {'%', 19}, {'^', 20}, {'&', 21}, {'U', 22}, {'L', 23},
                 {'T', 29}, {'A', 35}, {'P', 36}, {'@', 38}, {'M', 14}, {'F', 14}, {' ', 14}, {'x', 14}, {'J', 14}};
    for (const auto& c : cases)
        EXPECT_EQ(CDisplaySegment::EntryOf(c.c), c.entry) << c.c;

    MakeTable();
    CPanelDisplay window;
    ASSERT_TRUE(window.Initialise(Record(5)));
    window.SetDisplay("MF DB", &m_dc);
    // The blank is painted like any other image, so these cells read 14, where an undrawn cell
    // would read -1.
    EXPECT_EQ(Shown(0), 14);
    EXPECT_EQ(Shown(1), 14);
    EXPECT_EQ(Shown(2), 14);
    EXPECT_EQ(Shown(3), 0);
    EXPECT_EQ(Shown(4), 8);
}

TEST_F(ReadoutTest, ErrorsAreReported)
{
    CPanelDisplay window;
    EXPECT_FALSE(window.SetDisplay("1", &m_dc));
    EXPECT_NE(std::string(window.GetErrorText()).find("Object Not Initialise"), std::string::npos);

    MakeTable("plus");
    CPanelDisplay missing;
    EXPECT_FALSE(missing.Initialise(Record(3)));
    // The reports are joined so that the checks hold whichever of the two readouts carries the
    // load error.
    const std::string report = window.Report().GetReport() + missing.Report().GetReport();
    EXPECT_NE(report.find("CDisplaySegment::LoadBitMap"), std::string::npos);
    EXPECT_NE(report.find("plus.bmp"), std::string::npos);
    // The table counts as loaded; a later readout works with the entries it has.
    CPanelDisplay later;
    EXPECT_TRUE(later.Initialise(Record(3)));
    EXPECT_TRUE(later.SetDisplay("+1", &m_dc));
    EXPECT_EQ(Shown(0), -1); // the missing image draws nothing
    EXPECT_EQ(Shown(1), 1);
    // This readout has cells 0 to 2, so position 5 is refused.
    EXPECT_FALSE(later.SetDisplayNumber('1', &m_dc, 5));
}

// ---- Ring index -----------------------------------------------------------------------------

TEST(RingIndexTest, SlotsCountAndStartThroughTwoWraps)
{
    RingIndex ring;
    ring.SetCapacity(4);
    // Values after each call to Next. With capacity 4 the count stops at 3, because one slot is
    // kept out of the history. The start stays at 0 up to the fifth call, then moves on with each
    // call: 1, 2, 3 and again 1, 2.
    struct Step {
        int slot, count, start;
    } steps[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {0, 3, 0},
                 {1, 3, 1}, {2, 3, 2}, {3, 3, 3}, {0, 3, 1}, {1, 3, 2}};
    int call = 1;
    for (const auto& s : steps) {
        EXPECT_EQ(ring.Next(), s.slot) << "call " << call;
        EXPECT_EQ(ring.GetCount(), s.count) << "call " << call;
        EXPECT_EQ(ring.GetStart(), s.start) << "call " << call;
        ++call;
    }
    // Reset restarts the slots and the count but keeps the capacity, so the ring can be used again
    // without another SetCapacity.
    ring.Reset();
    EXPECT_EQ(ring.Next(), 0);
    EXPECT_EQ(ring.GetCount(), 0); // a restarted history starts empty
    EXPECT_EQ(ring.GetCapacity(), 4);
    EXPECT_EQ(ring.Next(), 1);
}

TEST(RingIndexTest, TrackNames)
{
    CListManager track;
    track.SetCapacity(1000);
    track.Reset();
    EXPECT_EQ(track.GetNext(), 0);
    for (int i = 1; i < 1000; ++i)
        EXPECT_EQ(track.GetNext(), i);
    // After 1000 calls the oldest is still 0. The call that returns slot 0 again leaves it there,
    // and the one that returns slot 1 moves it to 1, with the count held at 999, one below the
    // capacity.
    EXPECT_EQ(track.GetOldest(), 0);
    EXPECT_EQ(track.GetNext(), 0);
    EXPECT_EQ(track.GetNext(), 1);
    EXPECT_EQ(track.GetOldest(), 1);
    EXPECT_EQ(track.GetCount(), 999);
}

// ---- Progress bar -----------------------------------------------------------------------------

TEST(ProgressBarTest, PercentOfDoneItems)
{
    const plat::DialogTemplate t = OneControl(1001, plat::ControlKind::Progress, 100, 10);
    CDialog dialog(t);
    ASSERT_TRUE(dialog.Create(t));
    auto* control = dynamic_cast<CProgressCtrl*>(dialog.GetDlgItem(1001));
    ASSERT_NE(control, nullptr);
    control->SetRange32(0, 100);
    // A position that none of the calls below would produce, so a call that must leave the bar
    // alone can be recognised.
    control->SetPos(7);

    ProgressBarClass bar(&dialog, control);
    bar.SetProgress(0, 5);
    EXPECT_EQ(control->GetPos(), 7);
    // The total comes first and the done items second: 2 of 8 is 25, and 2 of 3 is 66 because the
    // fraction is dropped. A total of 0 has no percentage and leaves the position as it was.
    bar.SetProgress(8, 2);
    EXPECT_EQ(control->GetPos(), 25);
    bar.SetProgress(3, 2);
    EXPECT_EQ(control->GetPos(), 66);
    bar.SetProgress(0.0, 1.0);
    EXPECT_EQ(control->GetPos(), 66);
    bar.SetProgress(4.0, 1.0);
    EXPECT_EQ(control->GetPos(), 25);

    ProgressBarClass detached;
    detached.SetProgress(8, 2); // nothing to drive, no crash
    EXPECT_FALSE(detached.IsAttached());
    dialog.DestroyWindow();
}

// ---- Resource bitmaps in picture controls ---------------------------------------------------

TEST_F(ControlTest, ResourceBitmapIntoAPictureControl)
{
    MakeImage("Lamp129.bmp", 16, 16, RGB(1, 2, 3));
    const std::string path = m_folder + "/Lamp129.bmp";
    // The resolver stays installed beyond this test unless it is cleared, which is done at the
    // end. The path is captured by value, so the function does not depend on a local variable.
    plat::SetBitmapResourceResolver([path](UINT id) { return id == 129 ? path : std::string(); });

    const plat::DialogTemplate t = OneControl(1040, plat::ControlKind::Picture, 20, 20);
    CDialog dialog(t);
    ASSERT_TRUE(dialog.Create(t));
    auto* control = dynamic_cast<CStatic*>(dialog.GetDlgItem(1040));
    ASSERT_NE(control, nullptr);

    // The count is shared by all loaders, so the test compares against its value before and not
    // against a fixed number.
    const int before = Zelk_LoadBitMap::LoadCount();
    {
        Zelk_LoadBitMap loader(&dialog, 1040, 129);
        EXPECT_TRUE(loader.IsLoaded());
        EXPECT_NE(control->GetBitmap(), nullptr);
        EXPECT_TRUE(loader.SetPicture(129)); // same id: not loaded again
        EXPECT_EQ(Zelk_LoadBitMap::LoadCount(), before + 1);
        EXPECT_FALSE(loader.SetPicture(130)); // no such resource
        EXPECT_NE(loader.Report().GetReport().find("Bitmap resource not found"), std::string::npos);
    }
    EXPECT_NE(control->GetBitmap(), nullptr); // stays after the loader is gone

    Zelk_LoadBitMap noDialog(nullptr, 1040, 129);
    EXPECT_NE(noDialog.Report().GetReport().find("No Dialog Pointer"), std::string::npos);
    Zelk_LoadBitMap noId(&dialog, 0, 129);
    EXPECT_NE(noId.Report().GetReport().find("Id Ref is invalid"), std::string::npos);

    plat::SetBitmapResourceResolver(nullptr);
    dialog.DestroyWindow();
    // The control keeps showing the bitmap after its loader is gone, so the bitmaps are released
    // only once the dialog is destroyed.
    Zelk_LoadBitMap::ReleaseAll();
}
