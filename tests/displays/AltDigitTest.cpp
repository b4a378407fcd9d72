/*
 * Checks how an altitude drum copies digit rows from a vertical strip bitmap into its cell, by
 * reading back the pixels it leaves on an in-memory screen. Artificial strips carry their row
 * number as a colour, which turns a drawn pixel into the strip row it came from, while the real
 * pictures serve the tests on glyphs and colours. A test first installs one of the two resolvers,
 * because a drum finds its bitmap by id while it is set up, then configures the drum, draws an
 * altitude and inspects the cell. The roll parameters for a scale decide which strip is used.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/TempFolder.h"
#include "displays/pfd/AltDigit.h"
#include "platform/Gdi.h"

namespace {

constexpr COLORREF kGreen = RGB(0, 255, 0);
// A COLORREF holds red in its low byte, so this is red 0xFB, green 0x8D, blue 0x2D.
constexpr COLORREF kAmber = 0x2D8DFB;

// Strips whose every row carries its own row number, so that a drawn cell
// tells which rows of the strip it was copied from.
plat::Picture RowNumberStrip(int height)
{
    plat::Picture p(4, height);
    // The strips have more than 256 rows, so the row number needs two channels: row 300 becomes
    // red 44 and green 1, which SourceRow turns back into 44 + 256. Blue 0x40 tells a strip pixel
    // from the black screen.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 4; ++x)
            p.SetPixel(x, y, RGB(y & 0xFF, y >> 8, 0x40));
    return p;
}

class AltDigitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = plat::Picture(200, 400, RGB(0, 0, 0));
        m_dc.CreatePictureDC(m_screen);
        m_canvas.AttachDeviceContext(&m_dc);
    }
    // The resolver is kept outside the fixture and may hold this fixture's address, so it is
    // removed before the fixture goes away.
    void TearDown() override { plat::SetBitmapResourceResolver({}); }

    void UseRowNumberStrips()
    {
        // Each height is 17 digits of the strip's pitch: 17 * 16 = 272, 17 * 24 = 408 and 17 * 40
        // = 680.
        const std::map<unsigned, int> heights = {
            {kAltitudeDigits16, 272}, {kAltitudeDigits24, 408}, {kAltitudeDigits40, 680}};
        for (const auto& [id, height] : heights)
            ASSERT_TRUE(plat::SavePicture(RowNumberStrip(height), Path(id)));
        plat::SetBitmapResourceResolver([this](UINT id) { return Path(id); });
    }
    static std::string RealStrip(unsigned id)
    {
        const char* file = id == kAltitudeDigits40   ? "AltitudeDigits40.bmp"
                           : id == kAltitudeDigits24 ? "AltitudeDigits24.bmp"
                                                     : "AltitudeDigits.bmp";
        return std::string(KESTRO_PICTURE_DIR) + "/" + file;
    }
    void UseRealStrips()
    {
        plat::SetBitmapResourceResolver([](UINT id) { return RealStrip(id); });
    }
    std::string Path(unsigned id) const { return m_folder.Path() + "/strip" + std::to_string(id) + ".bmp"; }

    // A drum at `scale` for the digit of `divisor` feet, its cell at x 10..33.
    void Build(CAltDigit& drum, double scale, double divisor)
    {
        // The geometry carries a pointer to the roll parameters, so they are kept in the fixture
        // and outlive this call. The next Build overwrites them; finish with one drum before
        // building another.
        m_roll = AltitudeRollFor(scale);
        drum.SetBitmapId(m_roll.resource);
        drum.LoadBitmap(&m_dc);
        drum.SetCanvas(&m_canvas);
        AltDigitGeometry g;
        g.cell = RECT{10, 100, 33, 140};
        g.scale = scale;
        g.divisor = divisor;
        g.roll = &m_roll;
        drum.SetGeometry(g, 0, 0);
    }
    // The strip row copied to screen row y of the cell; -1 when not a strip row.
    int SourceRow(int y) const
    {
        const COLORREF c = m_dc.GetPixel(11, y);
        if (GetBValue(c) != 0x40)
            return -1;
        return GetRValue(c) + 256 * GetGValue(c);
    }

    TempFolder m_folder{"altdigit"};
    // Members are destroyed in reverse order, so the canvas goes before the device context whose
    // address it was given.
    plat::Picture m_screen;
    CDC m_dc;
    BaseDisplay m_canvas;
    AltRollParameters m_roll;
};

TEST_F(AltDigitTest, RollTableGivesAStripOfItsOwnPitchAtEveryScale)
{
    // The scales bracket the changes of strip: from 16 to 24 pixels between 0.45 and 0.61, and
    // from 24 to 40 between 0.9 and 0.95.
    struct Case {
        double scale;
        unsigned resource;
        int pixels;
        double base;
    } cases[] = {
        {0.2, kAltitudeDigits16, 16, 12.65}, {0.3, kAltitudeDigits16, 16, 12.65}, {0.45, kAltitudeDigits16, 16, 12.65},
        {0.61, kAltitudeDigits24, 24, 12.5}, {0.9, kAltitudeDigits24, 24, 12.5},  {0.95, kAltitudeDigits40, 40, 12.55},
        {1.5, kAltitudeDigits40, 40, 12.55},
    };
    for (const Case& c : cases) {
        const AltRollParameters p = AltitudeRollFor(c.scale);
        EXPECT_EQ(p.resource, c.resource) << c.scale;
        EXPECT_EQ(p.pixelsPerDigit, c.pixels) << c.scale;
        EXPECT_DOUBLE_EQ(p.base, c.base) << c.scale;
        EXPECT_DOUBLE_EQ(p.offset, 0.2);
        EXPECT_DOUBLE_EQ(p.rollZone, 20.0);
        EXPECT_TRUE(p.vertical);
    }
}

TEST_F(AltDigitTest, DrumCopiesTheRowsOfItsPosition)
{
    UseRowNumberStrips();
    // The expected row is 200 less 16 for each digit of position. For 1999 ft on the hundreds drum
    // the value is 19.99; its roll starts at 1 - 20 / 100 = 0.8, so the fraction 0.99 is 0.19 /
    // 0.2 = 0.95 through the roll. Position 9.95 gives 200 - 159.2, which is row 41 after
    // rounding.
    struct Case {
        double feet;
        double divisor;
        int row; // first strip row copied, 16-pixel strip
    } cases[] = {
        {0, 100, 200},     // position 0: the lower 0
        {100, 100, 184},   // position 1
        {900, 100, 56},    // position 9: the upper 9
        {1990, 100, 48},   // hundreds half way from 9 to 0 (9.5)
        {1990, 1000, 176}, // thousands 1.5: the fraction 0.99 is past the roll start 0.98
        {1999, 100, 41},   // 9.95
        {12345, 10000, 184}, {12345, 1000, 168}, {12345, 100, 152}, // 1, 2, 3 with no roll
        {9995, 10000, 188},                                         // ten-thousands rolling from 0 towards 1 (0.75)
        {-150, 100, 216},                                           // a negative digit copies from lower in the strip
    };
    for (const Case& c : cases) {
        CAltDigit drum;
        Build(drum, 0.45, c.divisor);
        drum.Draw(c.feet);
        EXPECT_EQ(SourceRow(drum.GetCell().top), c.row) << c.feet << " ft / " << c.divisor;
    }
}

TEST_F(AltDigitTest, LowestAltitudeStaysInsideTheStripAtEveryScale)
{
    UseRowNumberStrips();
    for (double scale : {0.2, 0.45, 0.6, 0.75, 0.9, 1.0, 1.5, 2.5}) {
        for (double divisor : {100.0, 1000.0, 10000.0}) {
            for (double feet : {-190.0, 49999.0}) {
                CAltDigit drum;
                Build(drum, scale, divisor);
                drum.Draw(feet);
                const RECT& cell = drum.GetCell();
                const int top = SourceRow(cell.top);
                const int bottom = SourceRow(cell.bottom - 1);
                EXPECT_GE(top, 0) << scale << " " << divisor << " " << feet;
                // The bottom edge of a RECT is exclusive, hence the last row is bottom - 1. Top
                // and bottom differing by exactly the cell height shows that the rows were copied
                // one to one and that the copy did not run off the strip, where SourceRow would
                // give -1.
                EXPECT_EQ(bottom, top + (cell.bottom - cell.top) - 1) << scale << " " << divisor << " " << feet;
            }
        }
    }
}

// The same altitude at three item scales shows the same whole digits: each
// drum's cell holds the strip's glyph of its digit, wherever the scale puts
// the strip's pitch.
TEST_F(AltDigitTest, SameDigitsAtEveryPitch)
{
    UseRealStrips();
    struct Drum {
        double divisor;
        int digit;
    } drums[] = {{10000, 1}, {1000, 2}, {100, 3}};
    for (double scale : {0.45, 0.75, 1.0}) {
        const AltRollParameters roll = AltitudeRollFor(scale);
        const plat::Picture strip = plat::LoadPicture(RealStrip(roll.resource));
        ASSERT_FALSE(strip.IsNull());
        const int pitch = roll.pixelsPerDigit;
        // The glyph is ten sixteenths of the pitch: 10, 15 and 25 pixels. Multiplying first keeps
        // the integer division exact.
        const int digitHeight = 10 * pitch / 16;
        for (const Drum& d : drums) {
            CAltDigit drum;
            Build(drum, scale, d.divisor);
            // None of the three drums rolls at 12345 ft: the remainders 2345, 345 and 45 lie below
            // the roll starts 9980, 980 and 80, so each cell shows one whole digit.
            drum.Draw(12345);
            const RECT& cell = drum.GetCell();
            // The first green row is the top of the glyph; the break leaves only the column loop,
            // and the test on first ends the row loop. It stays -1 when the cell has no green.
            int first = -1;
            for (int y = cell.top; y < cell.bottom && first < 0; ++y)
                for (int x = 0; x < strip.Width(); ++x)
                    if (m_dc.GetPixel(cell.left + x, y) == kGreen) {
                        first = y;
                        break;
                    }
            ASSERT_GE(first, cell.top) << scale << " digit " << d.digit;
            EXPECT_LE(first + digitHeight, cell.bottom) << scale << " digit " << d.digit << " cut off";
            // Digit d is centred 13 - d pitches down the strip. For digit 3 at pitch 16 that is
            // row 160, and the glyph starts at 160 - 5 = 155.
            const int glyphTop = pitch * (13 - d.digit) - digitHeight / 2;
            for (int k = 0; k < digitHeight; ++k)
                for (int x = 0; x < strip.Width(); ++x)
                    ASSERT_EQ(m_dc.GetPixel(cell.left + x, first + k), strip.GetPixel(x, glyphTop + k))
                        << scale << " digit " << d.digit << " row " << k << " column " << x;
        }
    }
}

TEST_F(AltDigitTest, RecolourTurnsTheDigitsAndLeavesBlack)
{
    UseRealStrips();
    CAltDigit drum;
    Build(drum, 0.45, 100);
    EXPECT_EQ(drum.GetFirstColour(), kGreen);
    drum.Recolour(kAmber);
    EXPECT_EQ(drum.GetFirstColour(), kAmber);
    drum.Draw(0);
    bool amber = false, green = false, black = false;
    const RECT& cell = drum.GetCell();
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.left + 9; ++x) {
            // The comparisons are exact, so a single pixel left in the old green fails the test.
            const COLORREF c = m_dc.GetPixel(x, y);
            amber |= c == kAmber;
            green |= c == kGreen;
            black |= c == RGB(0, 0, 0);
        }
    EXPECT_TRUE(amber);
    EXPECT_FALSE(green);
    EXPECT_TRUE(black);
}

TEST_F(AltDigitTest, DrawsNothingUntilReadyOrWithoutACell)
{
    UseRowNumberStrips();
    // Each case takes away one thing a drum needs and leaves the others in place.
    struct Case {
        const char* what;
        unsigned resource;
        bool canvas;
        double scale;
    } cases[] = {
        {"no resource", 0, true, 0.45},
        {"no canvas", kAltitudeDigits16, false, 0.45},
        {"zero scale", kAltitudeDigits16, true, 0.0},
    };
    for (const Case& c : cases) {
        CAltDigit drum;
        drum.SetBitmapId(c.resource);
        drum.LoadBitmap(&m_dc);
        drum.SetCanvas(c.canvas ? &m_canvas : nullptr);
        // The parameters come from a usable scale in each case, so the zero scale reaches the drum
        // through its geometry alone.
        AltRollParameters roll = AltitudeRollFor(0.45);
        AltDigitGeometry g{RECT{10, 100, 33, 140}, c.scale, 100, &roll};
        drum.SetGeometry(g, 0, 0);
        // Recording starts after the set-up, so the list holds only what Draw itself puts out.
        m_dc.StartRecording();
        drum.Draw(500);
        m_dc.StopRecording();
        EXPECT_TRUE(m_dc.Records().empty()) << c.what;
    }
}

} // namespace
