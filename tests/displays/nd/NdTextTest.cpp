/*
 * Checks the text items of the ND and the bearing pointers. Each test fills a small record, draws
 * an item on the fixture's canvas while the device context records, and then looks for exact
 * strings, colours and lines. Two formatting helpers are called directly, without a canvas. The
 * cases cover the edges where a value changes its format, turns to dashes or is not drawn.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/nd/NavPointer.h"
#include "displays/nd/NdTextItems.h"
#include "displays/nd/StandardHsi.h"
#include "platform/Gdi.h"

namespace {

using plat::DrawKind;
using plat::DrawRecord;

class NdTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_picture = plat::Picture(800, 800, CanvasColour::Black);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
    }
    DisplayBoxRecord Box(double width, double height, double left = 0, double top = 0)
    {
        DisplayBoxRecord b;
        b.width = width;
        b.height = height;
        b.left = left;
        b.top = top;
        b.scale = 1.0;
        b.canvas = &m_canvas;
        return b;
    }
    std::vector<DrawRecord> Texts()
    {
        std::vector<DrawRecord> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::Text)
                out.push_back(r);
        return out;
    }
    // Finds the first text with exactly this content and returns a copy held in m_found, which
    // tests also read directly for the colour. The next successful call overwrites it, while a
    // miss leaves the old record in place, so check for null before reading m_found.
    const DrawRecord* Text(const std::string& text)
    {
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::Text && r.text == text) {
                m_found = r;
                return &m_found;
            }
        return nullptr;
    }
    // The record is zeroed first, which ends a short ident, since only its letters are copied
    // without a terminator. The distance is in hundredths of a nautical mile.
    static NdNavaidRecord Navaid(int kind, uint8_t shown, const char* ident, uint16_t dme)
    {
        NdNavaidRecord n;
        std::memset(&n, 0, sizeof n);
        n.source = kind;
        n.inRange = shown;
        std::memcpy(n.ident, ident, std::strlen(ident));
        n.dme = dme;
        return n;
    }

    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
    DrawRecord m_found;
};

TEST_F(NdTextTest, DmeKeepsOneDecimalUpTo1999Hundredths)
{
    // The format changes on the raw value, not on the rounded one: 1999 is 19.99 and rounds to
    // 20.0, while 2000 loses its decimal. Results are padded to four characters, and 5 rounds up
    // from 0.05 to 0.1.
    struct Case {
        int hundredths;
        const char* text;
    } cases[] = {{1999, "20.0"}, {2000, "  20"}, {5, " 0.1"}, {12345, " 123"}};
    for (const Case& c : cases) {
        char text[12];
        DisplayRadioData::FormatDme(text, sizeof text, c.hundredths);
        EXPECT_STREQ(text, c.text) << c.hundredths;
    }
}

TEST_F(NdTextTest, RadioDataBySourceKindShownFlagAndColour)
{
    // Kind 1 is a VOR and kind 0 an ADF; kind 4 draws neither texts nor symbol, even with its flag
    // set. The colour is compared only in rows that have a label.
    struct Case {
        int kind;
        uint8_t shown;
        uint8_t alternative;
        const char* label; // null: no texts
        COLORREF colour;
        bool symbol;
    } cases[] = {
        {1, 1, 0, "VOR1", CanvasColour::White, true},
        {0, 1, 0, "ADF1", CanvasColour::Green, true},
        {1, 1, 1, "VOR1", CanvasColour::Magenta, true},
        {1, 0, 0, nullptr, CanvasColour::White, true}, // symbol without texts
        {4, 1, 0, nullptr, CanvasColour::White, false},
    };
    for (const Case& c : cases) {
        DisplayRadioData radio;
        RadioDataBox box;
        box.left = 40;
        box.top = 666;
        box.right = 75;
        box.bottom = 812;
        radio.Initialise(box);
        const NdNavaidRecord first = Navaid(c.kind, c.shown, "BNNXY", 1999);
        // The second source is empty, so all that is recorded belongs to the first.
        const NdNavaidRecord none = Navaid(4, 0, "", 0);
        RadioDataRecord r;
        r.canvas = &m_canvas;
        r.source1 = &first;
        r.source2 = &none;
        r.alternativeColour = c.alternative;
        m_dc.StartRecording();
        radio.Draw(r);
        if (c.label == nullptr) {
            EXPECT_TRUE(Texts().empty()) << c.kind << " " << int(c.shown);
        } else {
            ASSERT_NE(Text(c.label), nullptr) << c.label;
            // Must come before the next Text call, which replaces m_found.
            EXPECT_EQ(m_found.textColour, c.colour);
            EXPECT_NE(Text("BNNX"), nullptr) << "at most four ident characters";
            EXPECT_EQ(Text("20.0") != nullptr, c.kind == 1) << "DME for a VOR only";
            if (c.kind == 1) {
                ASSERT_NE(Text("NM"), nullptr);
                EXPECT_EQ(m_found.textColour, CanvasColour::White) << "NM stays white";
            }
        }
        // The symbol is recognised by any line or polyline, so the row without texts still counts
        // as drawn.
        int lines = 0;
        for (const auto& l : m_dc.Records())
            lines += l.kind == DrawKind::Polyline || l.kind == DrawKind::Line ? 1 : 0;
        EXPECT_EQ(lines > 0, c.symbol) << c.kind;
    }
}

TEST_F(NdTextTest, StationDataTextsAndCourseFormat)
{
    // Courses outside the range become dashes, 360 is kept as it is and small values are padded to
    // three digits.
    struct Case {
        int course;
        const char* text;
    } courses[] = {{361, "---"}, {-1, "---"}, {360, "360"}, {7, "007"}};
    for (const Case& c : courses) {
        char text[8];
        CStationData::FormatCourse(text, sizeof text, c.course);
        EXPECT_STREQ(text, c.text) << c.course;
    }
    CStationData station;
    station.InitialiseBox(Box(30, 12, 75, 0));
    StationRecord r;
    r.kind = 1;
    std::memcpy(r.ident, "IPAR", 4);
    r.course = 266;
    r.frequency = 110.35;
    m_dc.StartRecording();
    // The index counts from zero, so 1 is labelled ILS 2. The frequency is drawn as two texts,
    // 110. and 35.
    station.Update(1, r);
    ASSERT_NE(Text("ILS 2"), nullptr);
    ASSERT_NE(Text("110."), nullptr);
    EXPECT_EQ(m_found.textColour, CanvasColour::Magenta);
    EXPECT_NE(Text("35"), nullptr);
    EXPECT_NE(Text("266"), nullptr);
    EXPECT_NE(Text("IPAR"), nullptr);
    r.frequency = 0.5; // below one megahertz: the label only
    m_dc.StartRecording();
    station.Update(0, r);
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_NE(Text("ILS 1"), nullptr);
}

TEST_F(NdTextTest, ToWaypointDistanceBearingAndTime)
{
    // Distances are in tenths: 99 is 9.9, drawn as two texts. From 100 the tenth is dropped, not
    // rounded, so 99999 gives 9999. At 100000 the number no longer fits in four digits and amber
    // dashes take its place.
    struct Case {
        double distance;
        const char* whole;
        const char* tenths; // null: none
        COLORREF colour;
    } cases[] = {
        {99, "9", ".9", CanvasColour::Green},
        {100, "10", nullptr, CanvasColour::Green},
        {99999, "9999", nullptr, CanvasColour::Green},
        {100000, "----", nullptr, CanvasColour::Amber},
    };
    for (const Case& c : cases) {
        DisplayToWaypoint to;
        to.InitialiseBox(Box(25, 11, 71, 0));
        ToWaypointRecord r;
        std::memcpy(r.ident, "SOVAT", 5);
        std::memcpy(r.time, "1234", 4);
        r.bearing = 360;
        r.distance = c.distance;
        m_dc.StartRecording();
        to.Update(r);
        ASSERT_NE(Text(c.whole), nullptr) << c.distance;
        // Refers to the whole-number text found just above.
        EXPECT_EQ(m_found.textColour, c.colour) << c.distance;
        bool small = false;
        // The tenths are a text of their own, a point and one digit, so this shape shows whether
        // they were drawn.
        for (const auto& t : Texts())
            small = small || (t.text.size() == 2 && t.text[0] == '.');
        EXPECT_EQ(small, c.tenths != nullptr) << c.distance;
        if (c.tenths != nullptr) {
            EXPECT_NE(Text(c.tenths), nullptr);
        }
        EXPECT_NE(Text("359"), nullptr) << "the bearing is limited to 359";
        EXPECT_NE(Text("SOVAT"), nullptr);
        EXPECT_NE(Text("1234"), nullptr);
    }
}

TEST_F(NdTextTest, WindTextDirectionTurnedAndSpeedRightAligned)
{
    // The direction is turned by 180 degrees: 90 becomes 270, and 270 becomes 450, which wraps to
    // 090. A speed of 0 gives dashes just as an unusable airspeed does. The blanks are part of the
    // comparison.
    struct Case {
        int direction;
        int speed;
        int tasStatus;
        const char* text;
    } cases[] = {
        {90, 20, 0, "270       20"},
        {90, 0, 0, " - - -       - - - "},
        {90, 20, 6, " - - -       - - - "}, // no true airspeed: no wind
        {270, 105, 0, "090       105"},     // the sign blank stays before three digits
    };
    for (const Case& c : cases) {
        DisplayWind wind;
        wind.InitialiseBox(Box(28, 11));
        WindRecord r;
        r.groundSpeedStatus = 0;
        r.groundSpeed = 0.0F;
        r.tasStatus = c.tasStatus;
        r.headingStatus = 0;
        r.trackStatus = 0;
        r.windDirection = c.direction;
        r.windSpeed = c.speed;
        m_dc.StartRecording();
        wind.Update(r);
        // The brackets make the blanks of each text visible in the failure message.
        std::string all;
        for (const auto& t : Texts())
            all += "[" + t.text + "]";
        EXPECT_NE(Text(c.text), nullptr) << c.direction << "/" << c.speed << " " << all;
    }
}

TEST_F(NdTextTest, BearingPointersPointAtTheStationAndHideWithoutOne)
{
    // A station that is not shown has no pointer at all, unlike the radio data, which keeps its
    // symbol.
    struct Case {
        int kind;
        uint8_t shown;
        bool drawn;
    } cases[] = {{1, 1, true}, {0, 1, true}, {4, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        DisplayNavPointer pointer;
        NavPointerSetup s;
        s.longLength = 510;
        s.shortLength = 250;
        s.headLength = 35;
        s.headWidth = 38;
        pointer.Initialise(s);
        NdNavaidRecord first = Navaid(c.kind, c.shown, "BNN", 0);
        first.bearing = 40.0F;
        // Kind 4 gives the second pointer nothing to draw, so the lines counted are the first
        // one's.
        const NdNavaidRecord none = Navaid(4, 0, "", 0);
        NavPointerRecord r;
        r.canvas = &m_canvas;
        r.source1 = &first;
        r.source2 = &none;
        r.outerRadius = 304;
        r.innerRadius = 152;
        // Bearing 40 less heading 40 leaves 0, so the pointer stands upright and its stub starts
        // at (400, 96).
        r.heading = 40.0; // the station straight ahead
        r.centreX = 400;
        r.centreY = 400;
        m_dc.StartRecording();
        pointer.Update(r);
        int lines = 0;
        bool stubUp = false;
        for (const auto& l : m_dc.Records()) {
            if (l.kind != DrawKind::Line)
                continue;
            ++lines;
            // The outer stub runs down from the ring at the top.
            stubUp = stubUp || (l.points[0].x == 400 && l.points[0].y == 400 - 304);
        }
        EXPECT_EQ(lines > 0, c.drawn) << c.kind << " " << int(c.shown);
        EXPECT_EQ(stubUp, c.drawn) << c.kind;
    }
}

} // namespace
