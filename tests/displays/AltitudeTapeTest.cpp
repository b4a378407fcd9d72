/*
 * Draws the altitude tape from hand-made output records and checks the result through the recorded
 * drawing calls and the pixels left on the canvas. Record turns feet into the metres of the
 * display record, and Draw brackets one frame with recording and returns its texts in drawing
 * order. The recorded calls stay in the device context afterwards, which lets the ground test look
 * for fills of a colour. Tests that need bitmaps install a resolver before handing the tape its
 * resource ids and clear it again themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "common/TempFolder.h"
#include "displays/pfd/AltitudeTape.h"
#include "foundation/Units.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/PictureCanvasFixture.h"

namespace {

using plat::DrawKind;
using namespace CanvasColour;

class AltitudeTapeTest : public PictureCanvasTest<800, 800> {
protected:
    void SetUp() override
    {
        PictureCanvasTest::SetUp();
        DisplayBoxRecord b;
        b.width = 11.25;
        b.height = 56.25;
        b.left = 40;
        b.top = 20;
        b.scale = 1.0;
        b.canvas = &m_canvas;
        b.options[1] = 1;
        m_tape.InitialiseBox(b);
    }
    static PfdOutputRecord Record(double feet, int targetHundreds, const char* baro)
    {
        PfdOutputRecord r{};
        r.altitude = static_cast<float>(feet / kFeetPerMetre);
        // The target is held in hundreds of feet, so 370 stands for 37000 ft.
        r.targetAltitude = static_cast<int16_t>(targetHundreds);
        r.radioAltitudeStatus = 1; // no radio height: no ground strip
        r.groundElevation = -10000.0F;
        // At most four characters are copied, without a terminator. The record starts zeroed, so a
        // shorter setting such as STD is followed by zero.
        std::memcpy(r.baroText, baro, std::min<size_t>(std::strlen(baro), 4));
        return r;
    }
    std::vector<std::string> Draw(const PfdOutputRecord& r)
    {
        m_dc.StartRecording();
        m_tape.Draw(r);
        m_dc.StopRecording();
        std::vector<std::string> out;
        for (const auto& rec : m_dc.Records())
            if (rec.kind == DrawKind::Text)
                out.push_back(rec.text);
        return out;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& t)
    {
        // Whole strings are compared, so padding counts: " 370  " with its blanks is a different
        // text from "370".
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }

    CAltitudeTape m_tape;
};

TEST_F(AltitudeTapeTest, TargetTextsByBaroSettingAndPlace)
{
    // The target's place on the scale and the baro setting together choose the text. Target 370
    // reads FL370 or 37000 when far above the aircraft, and 370 or 37000 when beside it.
    struct Case {
        double feet;
        int target;
        const char* baro;
        const char* shown; // the target text drawn
    } cases[] = {
        {10000, 370, "STD", "FL370"},   // far above, standard setting: flight level
        {10000, 370, "1013", " 37000"}, // far above, QNH: feet
        {37000, 370, "STD", " 370  "},  // on the scale, standard: hundreds beside the symbol
        {37000, 370, "1013", " 37000"}, // on the scale, QNH: feet
        {10000, 50, "1013", " 5000"},   // below the scale
    };
    for (const Case& c : cases) {
        const std::vector<std::string> texts = Draw(Record(c.feet, c.target, c.baro));
        std::string all;
        // The brackets make leading and trailing blanks visible in the failure message.
        for (const auto& t : texts)
            all += "[" + t + "]";
        EXPECT_TRUE(Has(texts, c.shown)) << c.feet << " " << c.target << " " << c.baro << " " << all;
    }
}

TEST_F(AltitudeTapeTest, BaroSettingTexts)
{
    std::vector<std::string> texts = Draw(Record(3000, 100, "1013"));
    EXPECT_TRUE(Has(texts, "1013"));
    EXPECT_TRUE(Has(texts, "QNH"));
    EXPECT_FALSE(Has(texts, "STD"));
    // A setting that is neither a number nor STD, such as xxxx, must show as standard too.
    for (const char* standard : {"STD", "Std", "xxxx"}) {
        texts = Draw(Record(3000, 100, standard));
        EXPECT_TRUE(Has(texts, "STD")) << standard;
        EXPECT_FALSE(Has(texts, "QNH")) << standard;
    }
}

TEST_F(AltitudeTapeTest, LabelOfTheTargetHundredsIsLeftToTheTarget)
{
    // Target 0 lies far from 5000 ft, so both labels appear. With target 50 the label 050 would
    // sit under the target's own text and is left out, while its neighbour 045 stays.
    std::vector<std::string> texts = Draw(Record(5000, 0, "1013"));
    EXPECT_TRUE(Has(texts, "050"));
    EXPECT_TRUE(Has(texts, "045"));
    texts = Draw(Record(5000, 50, "1013"));
    EXPECT_FALSE(Has(texts, "050"));
    EXPECT_TRUE(Has(texts, "045"));
}

TEST_F(AltitudeTapeTest, NegOnlyBelowZero)
{
    // The three letters are drawn as separate texts, and zero itself counts as not negative.
    struct Case {
        double feet;
        bool neg;
    } cases[] = {{-100, true}, {-500, true}, {0, false}, {100, false}};
    for (const Case& c : cases) {
        const std::vector<std::string> texts = Draw(Record(c.feet, 100, "1013"));
        EXPECT_EQ(Has(texts, "N") && Has(texts, "E") && Has(texts, "G"), c.neg) << c.feet;
    }
}

TEST_F(AltitudeTapeTest, InvalidAltitudeShowsTheFlagAndTheTargetOnly)
{
    m_tape.SetTitle("ALT");
    PfdOutputRecord r = Record(3000, 370, "1013");
    r.altitudeInvalid = 1;
    const std::vector<std::string> texts = Draw(r);
    std::string all;
    for (const auto& t : texts)
        all += "[" + t + "]";
    EXPECT_TRUE(Has(texts, "ALT")) << all;
    EXPECT_TRUE(Has(texts, " 37000"));
    EXPECT_FALSE(Has(texts, "QNH"));
    // 030 would be the scale label at the aircraft's own 3000 ft, so its absence shows that the
    // scale is gone, although the record still holds a usable height.
    EXPECT_FALSE(Has(texts, "030"));
}

// At the trainer's scale the drums read the 40-pixel strip and show whole
// digits in their cells.
TEST_F(AltitudeTapeTest, DrumsShowTheDigitsAtTheTapesScale)
{
    plat::SetBitmapResourceResolver([](UINT id) {
        return std::string(KESTRO_PICTURE_DIR) + (id == kAltitudeDigits40 ? "/AltitudeDigits40.bmp" : "/none.bmp");
    });
    // The id given is that of the 16-pixel strip, while the resolver has a real file only for the
    // 40-pixel one. The drums can therefore show digits only if the tape chooses the strip by its
    // scale.
    m_tape.SetDrumBitmap(kAltitudeDigits16);
    Draw(Record(12345, 100, "1013"));
    // Clearing the resolver before the assertions means that a failed one cannot leave it behind
    // for another test.
    plat::SetBitmapResourceResolver({});
    for (int i = 0; i < 3; ++i) {
        const CAltDigit& drum = m_tape.GetDrum(i);
        ASSERT_TRUE(drum.IsReady());
        EXPECT_EQ(drum.GetFirstColour(), RGB(0, 255, 0)) << i;
        const RECT& cell = drum.GetCell();
        int green = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                green += m_dc.GetPixel(x, y) == RGB(0, 255, 0) ? 1 : 0;
        EXPECT_GT(green, 20) << "drum " << i;
    }
}

// The last two digits come from the strip rows of the remainder below the
// hundred; amber below the minimum descent altitude, green again above it.
TEST_F(AltitudeTapeTest, LastTwoDigitsAndAmberBelowMinimum)
{
    TempFolder folder("alttape");
    plat::Picture strip(13, 151);
    for (int y = 0; y < 151; ++y)
        for (int x = 0; x < 13; ++x)
            strip.SetPixel(x, y, RGB(y, 1, 0x40));
    const std::string path = folder.File("strip.bmp");
    ASSERT_TRUE(plat::SavePicture(strip, path));
    plat::SetBitmapResourceResolver([&](UINT id) { return id == 134 ? path : std::string(); });
    m_tape.SetStripBitmap(134);
    // The lambda refers to the local path, so it is removed once the strip has been handed over
    // and before the path goes out of scope.
    plat::SetBitmapResourceResolver({});
    const RECT& w = m_tape.GetTwoDigitWindow();
    const int centre = (w.top + w.bottom) / 2;
    // The middle row is 100 less half the remainder below the hundred: 20 ft gives 100 - 10 = 90
    // and 80 ft gives 60. Below zero it runs the other way, so -40 ft gives 120. Odd remainders
    // fall between rows, hence the tolerance of one.
    struct Case {
        double feet;
        int row; // strip row at the window's middle
    } cases[] = {{5001, 100}, {5020, 90}, {5080, 60}, {5099, 50}, {-40, 120}};
    for (const Case& c : cases) {
        Draw(Record(c.feet, 100, "1013"));
        const COLORREF at = m_dc.GetPixel(w.left + 1, centre);
        EXPECT_NEAR(GetRValue(at), c.row, 1) << c.feet;
        EXPECT_EQ(GetBValue(at), 0x40) << c.feet;
    }
    PfdOutputRecord low = Record(500, 100, "1013");
    // 200 m is about 656 ft, above the aircraft at 500 ft; the 100 m used further down is about
    // 328 ft, below it. In the cases above mda is 0, and even -40 ft keeps the strip's own
    // colours.
    low.mda = 200.0F; // metres, above the aircraft
    Draw(low);
    EXPECT_TRUE(m_tape.AreDigitsAmber());
    // Recolouring replaces the row-number colour of the strip, so this pixel no longer tells its
    // row.
    EXPECT_EQ(m_dc.GetPixel(w.left + 1, centre), RGB(0xFB, 0x8D, 0x2D));
    low.mda = 100.0F;
    Draw(low);
    EXPECT_FALSE(m_tape.AreDigitsAmber());
}

// Fills of a colour drawn by the last draw.
TEST_F(AltitudeTapeTest, GroundAreaAndRadioHeightStrip)
{
    auto fills = [&](COLORREF colour) {
        std::vector<RECT> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::FillRect && r.brushColour == colour)
                out.push_back(r.rect);
        return out;
    };
    // Red is the low byte, so this is red 0x82, green 0x3F, blue 0x08.
    constexpr COLORREF kBrown = 0x083F82;
    struct Case {
        double feet, groundFeet, radioFeet;
        int radioStatus;
        bool ground, strip;
    } cases[] = {
        {1000, 800, 200, 0, true, true},     // ground and radio height within the window
        {1000, 2000, 200, 0, true, true},    // ground above the window: brown from the top
        {1000, 300, 700, 0, false, false},   // ground below the window; radio height beyond 500 ft
        {1000, -5000, 200, 1, false, false}, // no ground shown; radio height invalid
    };
    for (const Case& c : cases) {
        PfdOutputRecord r = Record(c.feet, 100, "1013");
        r.groundElevation = static_cast<float>(c.groundFeet / kFeetPerMetre);
        r.radioAltitude = static_cast<float>(c.radioFeet / kFeetPerMetre);
        // This replaces the status 1 that Record sets to keep the radio height strip out of the
        // other tests.
        r.radioAltitudeStatus = c.radioStatus;
        Draw(r);
        EXPECT_EQ(!fills(kBrown).empty(), c.ground) << c.feet << " " << c.groundFeet;
        EXPECT_EQ(!fills(Red).empty(), c.strip) << c.feet << " " << c.radioFeet;
    }
}

} // namespace
