/*
 * Places single tapes on an 800 x 800 off-screen picture, draws them with chosen values and reads
 * labels, symbols, colours and positions from the recorded calls. A tape has to be placed before
 * it can draw; the scale rules are tested on a bare tape, the rest on the heading, speed and
 * altitude tapes fed with a PfdOutputRecord. Most tests use a new tape for each case. The speed
 * tape keeps the time since lift-off between draws, so the marker and low-speed tests draw one
 * tape several times in a fixed order of ground, lift-off and flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/pfd/AltitudeTape.h"
#include "displays/pfd/Tape.h"
#include "foundation/Units.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/PictureCanvasFixture.h"

namespace {

using plat::DrawKind;
using plat::DrawRecord;
using namespace CanvasColour;

// A vertical tape with the base tick and label operations, for the scale rules.
class PlainTape : public CTape {
public:
    PlainTape() : CTape("test", "test") {}
    // The base class is initialised first, and the test's own scale is then set over it.
    void OnInitialise() override
    {
        CTape::OnInitialise();
        TapeScale s;
        // A range of 80 over a tape 450 pixels high gives 5.625 pixels for each unit of value,
        // with a label at each 20 and a tick at each 10.
        s.Range = 80;
        s.LabelStep = 20;
        s.TickStep = 10;
        s.LabelMinimum = 0;
        s.FirstTickMinimum = 500;
        s.MajorTickPercent = 40;
        s.MinorTickPercent = 20;
        s.LabelDigits = 3;
        SetScale(s);
        SetTicksOnRight();
        // The limits are narrower than the scale settings at the lower end: LabelMinimum allows 0,
        // but no label below 30 is drawn.
        SetValueLimits(30, 500);
    }
};

class TapeTest : public PictureCanvasTest<800, 800> {
protected:
    // Sizes and offsets are in box units of 8 pixels at scale 1. A tape of 11.25 x 56.25 placed at
    // 20, 40 therefore covers x 160 to 250 and y 320 to 770.
    void Place(CTape& tape, double width, double height, bool vertical, double scale = 1.0)
    {
        DisplayBoxRecord b;
        b.width = width;
        b.height = height;
        b.left = 20;
        b.top = 40;
        b.scale = scale;
        b.canvas = &m_canvas;
        b.options[1] = vertical ? 1 : 0;
        tape.InitialiseBox(b);
    }
    // Texts drawn, with the font height they were drawn in.
    std::vector<std::pair<std::string, long>> Texts() const
    {
        std::vector<std::pair<std::string, long>> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::Text)
                out.emplace_back(r.text, r.fontHeight);
        return out;
    }
    static std::vector<std::string> Strings(const std::vector<std::pair<std::string, long>>& texts)
    {
        std::vector<std::string> out;
        for (const auto& t : texts)
            out.push_back(t.first);
        return out;
    }
};

TEST_F(TapeTest, VerticalTapeLabelsStayWithinTheValueLimits)
{
    // At 140 the labels reach 40 to either side, both ends included. At 30 the labels 0 and 20 are
    // missing because they lie below the lower limit, and at 480 the 520 is missing because it
    // lies above 500.
    struct Case {
        double value;
        std::vector<std::string> labels;
    } cases[] = {
        {30, {" 40", " 60", " 80"}},
        {140, {" 100", " 120", " 140", " 160", " 180"}},
        {480, {" 440", " 460", " 480", " 500"}},
    };
    for (const Case& c : cases) {
        PlainTape tape;
        Place(tape, 11.25, 56.25, true);
        m_dc.StartRecording();
        tape.DrawTape(c.value);
        m_dc.StopRecording();
        EXPECT_EQ(Strings(Texts()), c.labels) << c.value;
    }
}

TEST_F(TapeTest, LabelColoursOutsideThePaletteTurnRed)
{
    PlainTape tape;
    // Grey is not accepted as a label colour and turns into red instead of leaving the earlier
    // colour in place; magenta is accepted as it is.
    tape.SetLabelColour(Grey);
    EXPECT_EQ(tape.GetLabelColour(), Red);
    tape.SetLabelColour(Magenta);
    EXPECT_EQ(tape.GetLabelColour(), Magenta);
}

TEST_F(TapeTest, TapeWithoutSizeOrScaleDrawsNothing)
{
    struct Case {
        double height;
        double scale;
    } cases[] = {{0.0, 1.0}, {56.25, 0.0}};
    for (const Case& c : cases) {
        PlainTape tape;
        Place(tape, 11.25, c.height, true, c.scale);
        CHeadingTape heading;
        // The heading tape lies flat, so its long side is its width. In the second case its width
        // is 0 along with the scale.
        Place(heading, c.height == 0.0 ? 56.25 : 0.0, c.height, false, c.scale);
        CSpeedTape speed;
        Place(speed, 11.25, c.height, true, c.scale);
        CAltitudeTape altitude;
        Place(altitude, 9, c.height, true, c.scale);
        // The values are valid and on the scale, so an empty recording can be put down to the
        // missing size or scale.
        PfdOutputRecord r{};
        r.heading = 90;
        r.cas = 80;
        r.altitude = 1000;
        m_dc.StartRecording();
        tape.DrawTape(100);
        heading.Draw(r);
        speed.Draw(r, 0.0);
        altitude.Draw(r);
        m_dc.StopRecording();
        EXPECT_TRUE(m_dc.Records().empty()) << c.height << " " << c.scale;
    }
}

TEST_F(TapeTest, HeadingLabelsAndTheirSizes)
{
    // The tape spans 50 degrees, 25 to either side. Heading 355 covers 330 to 380, which holds
    // 340, 350, 360 and 370, shown as "34", "35", "36" and "01". The large font appears on "00"
    // and "09", while "36" stays small.
    struct Case {
        float heading;
        std::vector<std::string> labels; // left to right
        std::vector<bool> bigFont;
    } cases[] = {
        {355, {"34", "35", "36", "01"}, {false, false, false, false}},
        // At 4 degrees "34" is inside; at 5 it would stand exactly on the left edge, which is left out.
        {4, {"34", "35", "00", "01", "02"}, {false, false, true, false, false}},
        {90, {"07", "08", "09", "10", "11"}, {false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        CHeadingTape tape;
        Place(tape, 56.25, 7.5, false);
        PfdOutputRecord r{};
        r.heading = c.heading;
        // 999 is the drift that the PFD data writes when heading or track is invalid.
        r.driftAngle = 999;
        m_dc.StartRecording();
        tape.Draw(r);
        m_dc.StopRecording();
        // Each label once, ordered by x (the one at the tape's base value comes twice).
        std::vector<std::pair<int, std::pair<std::string, long>>> byX;
        for (const auto& d : m_dc.Records())
            if (d.kind == DrawKind::Text) {
                // Keeps the first occurrence of each text, so the doubled base label does not
                // upset the count or the order.
                bool seen = false;
                for (const auto& b : byX)
                    seen |= b.second.first == d.text;
                if (!seen)
                    byX.push_back({d.points[0].x, {d.text, d.fontHeight}});
            }
        std::sort(byX.begin(), byX.end());
        std::vector<std::string> labels;
        // The exact font heights are not fixed by the test. One height is picked up for each size,
        // then each label is held against the height of its group.
        long smallHeight = 0, bigHeight = 0;
        for (const auto& b : byX)
            labels.push_back(b.second.first);
        EXPECT_EQ(labels, c.labels) << c.heading;
        // Has to stop the test on a mismatch, because the loops below index bigFont by the
        // position of the label found.
        ASSERT_EQ(byX.size(), c.bigFont.size()) << c.heading;
        for (size_t i = 0; i < byX.size(); ++i)
            (c.bigFont[i] ? bigHeight : smallHeight) = byX[i].second.second;
        for (size_t i = 0; i < byX.size(); ++i)
            EXPECT_EQ(byX[i].second.second, c.bigFont[i] ? bigHeight : smallHeight) << c.heading << " " << i;
        // The case at 355 has no large label, so there is nothing to compare. Absolute values are
        // used because a GDI font height may be negative.
        if (bigHeight != 0) {
            EXPECT_NE(std::abs(bigHeight), std::abs(smallHeight)) << c.heading;
        }
    }
}

TEST_F(TapeTest, HeadingPositionsWrapAndGoOffScale)
{
    CHeadingTape tape;
    Place(tape, 56.25, 7.5, false);
    const RECT w = tape.GetStoredRect();
    const int width = w.right - w.left;
    const int centre = w.left + width / 2;
    // 20 of the 50 degrees on a width of 450 pixels are 180 pixels from the centre. From 350 to 10
    // the shorter way is 20 to the right, across north. A difference of 30 exceeds the 25 on
    // either side and is off the scale, and exactly 180 counts as right, not left.
    struct Case {
        double shown, heading;
        CHeadingTape::Place place;
        int x; // when on the scale
    } cases[] = {
        {350, 10, CHeadingTape::Place::On, centre + static_cast<int>(20.0 / 50 * width)},
        {10, 350, CHeadingTape::Place::On, centre - static_cast<int>(20.0 / 50 * width)},
        {100, 130, CHeadingTape::Place::OffRight, 0},
        {100, 70, CHeadingTape::Place::OffLeft, 0},
        {0, 180, CHeadingTape::Place::OffRight, 0}, // 180 stays 180
    };
    for (const Case& c : cases) {
        int x = 0;
        EXPECT_EQ(tape.Position(c.shown, c.heading, &x), c.place) << c.shown << " " << c.heading;
        // The x is checked only for a heading on the scale; the zeros in the other cases are
        // fillers.
        if (c.place == CHeadingTape::Place::On) {
            EXPECT_EQ(x, c.x) << c.shown << " " << c.heading;
        }
    }
}

TEST_F(TapeTest, InvalidHeadingShowsTheFlagAndKeepsTheSelectedHeading)
{
    CHeadingTape tape;
    Place(tape, 56.25, 7.5, false);
    tape.SetTitle("HDG");
    PfdOutputRecord r{};
    r.headingInvalid = 1;
    r.headingBugForced = 1;
    r.fcuSelectedHeading = 40; // off the scale right of heading 0
    r.latDeviationStatus = 1;
    m_dc.StartRecording();
    tape.Draw(r);
    m_dc.StopRecording();
    std::vector<std::string> red, cyan;
    // A text that is not red goes into the cyan list, so the exact comparison below also catches
    // stray texts of other colours. The selected heading has three digits, "040", unlike the two
    // of the tape's labels.
    for (const auto& d : m_dc.Records())
        if (d.kind == DrawKind::Text)
            (d.textColour == Red ? red : cyan).push_back(d.text);
    EXPECT_EQ(red, std::vector<std::string>{"HDG"});
    EXPECT_EQ(cyan, std::vector<std::string>{"040"});
}

TEST_F(TapeTest, SpeedTapeTargetMachAndOverspeed)
{
    // The tape shows 40 kt to either side. A target 39 kt above gets the triangle, one 41 kt above
    // gets its number instead. Likewise a maximum of 210 at 200 kt gives a red strip and 245 does
    // not. Labels carry a leading space, so " 100" is a scale label and cannot be confused with a
    // target written as "100".
    struct Case {
        const char* name;
        double cas;     // kt
        double target;  // kt
        int machX1000;  // target Mach
        bool available; // FCU speed target
        double vmax;    // kt
        int machStatus;
        std::vector<std::string> mustShow;
        std::vector<std::string> mustNotShow;
        bool triangle;
        bool overspeed;
    } cases[] = {
        {"slow", 19.4, 100, 0, true, 350, 0, {" 40", " 60", " 80"}, {" 20", " 100"}, false, false},
        {"target 39 above", 200, 239, 0, true, 245, 1, {}, {"239"}, true, false},
        {"target 41 above", 200, 241, 0, true, 210, 0, {"241"}, {}, false, true},
        {"Mach target", 280, 200, 780, true, 330, 0, {"0.78"}, {}, false, false},
        {"no FCU target", 200, 210, 0, false, 330, 0, {"SEL SPD"}, {}, false, false},
        {"fast", 583, 250, 0, true, 600, 0, {" 500"}, {" 520"}, false, false},
    };
    for (const Case& c : cases) {
        CSpeedTape tape;
        Place(tape, 11.25, 56.25, true);
        PfdOutputRecord r{};
        // The record holds speeds in metres per second while the cases are in knots, hence the
        // division; the target speed stays in whole knots.
        r.cas = static_cast<float>(c.cas / kKnotsPerMetrePerSecond);
        r.targetSpeed = static_cast<int16_t>(c.target);
        // The target Mach is in thousandths: 780 shows as "0.78" and takes the place of the speed
        // target of 200. With 0 the speed target counts.
        r.targetMachX1000 = static_cast<int16_t>(c.machX1000);
        r.fcuSpeedTargetAvailable = c.available ? 1 : 0;
        r.maxSpeed = static_cast<float>(c.vmax / kKnotsPerMetrePerSecond);
        r.machStatus = c.machStatus;
        r.mach = 0.35f;
        r.speedTrendHidden = 1;
        m_dc.StartRecording();
        tape.Draw(r, 0.0);
        m_dc.StopRecording();
        const auto texts = Strings(Texts());
        auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
        for (const auto& t : c.mustShow)
            EXPECT_TRUE(has(t)) << c.name << ": " << t;
        for (const auto& t : c.mustNotShow)
            EXPECT_FALSE(has(t)) << c.name << ": " << t;
        // The Mach readout drops the leading zero, which sets it apart from a Mach target, and it
        // disappears when machStatus is not 0.
        EXPECT_EQ(has(".350"), c.machStatus == 0) << c.name;
        bool triangle = false, overspeed = false;
        for (const auto& d : m_dc.Records()) {
            // On this tape a cyan line means the target triangle, and a red filled rectangle means
            // the overspeed strip. The speed trend is hidden above to keep its drawing out of the
            // picture.
            triangle |= d.kind == DrawKind::Line && d.penColour == Cyan;
            overspeed |= d.kind == DrawKind::FillRect && d.brushColour == Red;
        }
        EXPECT_EQ(triangle, c.triangle) << c.name;
        EXPECT_EQ(overspeed, c.overspeed) << c.name;
    }
}

TEST_F(TapeTest, SpeedTapeShownSpeedIsLimitedToTheScale)
{
    // The shown speed is in knots and is held between 30 and 500: 19.4 becomes 30 and 583 becomes
    // 500, while 250 passes unchanged.
    struct Case {
        double cas, shown;
    } cases[] = {{19.4, 30}, {583, 500}, {250, 250}};
    for (const Case& c : cases) {
        CSpeedTape tape;
        Place(tape, 11.25, 56.25, true);
        PfdOutputRecord r{};
        r.cas = static_cast<float>(c.cas / kKnotsPerMetrePerSecond);
        tape.Draw(r, 0.0);
        EXPECT_NEAR(tape.GetShownSpeed(), c.shown, 0.01) << c.cas;
    }
}

TEST_F(TapeTest, InvalidSpeedShowsTheFlags)
{
    CSpeedTape tape;
    Place(tape, 11.25, 56.25, true);
    tape.SetTitle("SPD");
    PfdOutputRecord r{};
    r.casInvalid = 1;
    m_dc.StartRecording();
    tape.Draw(r, 0.0);
    m_dc.StopRecording();
    // The vector is compared whole, so no scale label may appear and the order of drawing counts.
    // "SEL SPD" is there because the zeroed record has no FCU speed target.
    EXPECT_EQ(Strings(Texts()), (std::vector<std::string>{"SPD", "SEL SPD", "MACH"}));
}

TEST_F(TapeTest, SpeedMarkersFollowSimulatedTimeSinceLiftOff)
{
    // Markers in m/s near 160 kt: marker 1 at 150 kt, 2 at 155, 3 at 170.
    auto record = [](bool onGround, double m1, double m2, double m3) {
        PfdOutputRecord r{};
        r.cas = static_cast<float>(160 / kKnotsPerMetrePerSecond);
        r.onGround = onGround ? 1 : 0;
        r.speedMarker1 = static_cast<float>(m1 / kKnotsPerMetrePerSecond);
        r.speedMarker2 = static_cast<float>(m2 / kKnotsPerMetrePerSecond);
        r.speedMarker3 = static_cast<float>(m3 / kKnotsPerMetrePerSecond);
        // A negative speed switches this marker off. With the trend hidden and no Mach readout,
        // few texts besides the markers are left on the tape.
        r.vfeNext = -1;
        r.maxSpeed = 350 / kKnotsPerMetrePerSecond;
        r.speedTrendHidden = 1;
        r.machStatus = 1;
        r.fcuSpeedTargetAvailable = 1;
        r.targetSpeed = 160;
        return r;
    };
    auto symbols = [&](CSpeedTape& tape, const PfdOutputRecord& r, double t) {
        m_dc.StartRecording();
        tape.Draw(r, t);
        m_dc.StopRecording();
        std::string out;
        // Picks out the marker texts in the order they are drawn. The flight marker "O " differs
        // from the ground marker "O" by a trailing space alone, so it is turned into "#" to make
        // the two visible in the expected strings.
        for (const auto& text : Strings(Texts()))
            if (text == "1" || text == "O" || text == "F" || text == "S" || text == "O ")
                out += text == "O " ? "#" : text;
        return out;
    };
    // One tape serves the whole test, because the lift-off time and the latched markers under test
    // live in it between draws.
    CSpeedTape tape;
    Place(tape, 11.25, 56.25, true);
    // A first flight latches flight markers, then the aircraft lands.
    EXPECT_EQ(symbols(tape, record(true, 150, 155, 170), 0.0), "1O");
    EXPECT_EQ(symbols(tape, record(false, 150, 155, 170), 10.0), "1O"); // lift-off
    // Two seconds after the lift-off at 10.0 the flight markers have replaced the ground ones; the
    // return to the ground at 100.0 brings "1O" back at once.
    EXPECT_EQ(symbols(tape, record(false, 150, 155, 170), 12.0), "#FS");
    EXPECT_EQ(symbols(tape, record(true, 150, 155, 170), 100.0), "1O");

    // Second flight: paints do not advance the timer, only simulated time does.
    EXPECT_EQ(symbols(tape, record(false, 150, 155, 170), 200.0), "1O");
    // A hundred paints at the same simulated time must leave the timer at 200.5 - 200.0 = 0.5 s. A
    // timer that counted paints would have run on.
    for (int i = 0; i < 100; ++i)
        symbols(tape, record(false, 150, 155, 170), 200.5);
    EXPECT_NEAR(tape.GetLiftOffTimer(), 0.5, 1e-9);
    EXPECT_EQ(symbols(tape, record(false, 150, 155, 170), 200.5), "1O");
    // Between 1 and 2 s: no ground markers and no stale flight markers.
    EXPECT_EQ(symbols(tape, record(false, 150, 155, 170), 201.5), "");
    // Exactly two seconds after lift-off is already enough for the flight markers.
    EXPECT_EQ(symbols(tape, record(false, 150, 155, 170), 202.0), "#FS");
}

TEST_F(TapeTest, LowSpeedStripsAfterLiftOff)
{
    // Window: x 160..250, y 320..770; the speed 160 kt at y 545, 5.625 pixels per knot.
    constexpr int kRight = 250, kTop = 320, kBottom = 770;
    // The window holds 120 to 200 kt. A third speed of 130 is 30 kt below 160, or 168.75 pixels,
    // so its strip starts at 545 + 168. At 201 it is held at the top edge, and at 110 nothing red
    // is drawn. A first speed below 120 suppresses the strips, while one above 200 does not. The
    // second set is absent at 5 s and present at 12 s after lift-off.
    struct Case {
        const char* name;
        bool valid;
        bool alternate; // the second speed set
        double seconds; // after lift-off
        double a, b, c; // kt
        int amberLines;
        bool amberPole;
        bool redBlackPole;
        int redTop; // top of the red strip or pole; -1 none
    } cases[] = {
        {"not valid", false, false, 5, 140, 0, 130, 0, false, false, -1},
        {"just after lift-off", true, false, 1.5, 140, 0, 130, 0, false, false, -1},
        {"alpha strip and stall pole", true, false, 5, 140, 0, 130, 2, false, true, 545 + 168},
        {"first speed below the scale", true, false, 5, 100, 0, 90, 0, false, false, -1},
        {"first speed above the scale", true, false, 5, 210, 0, 150, 2, false, true, 545 + 56},
        {"third speed below the scale", true, false, 5, 140, 0, 110, 2, false, false, -1},
        {"third speed above the scale", true, false, 5, 205, 0, 201, 2, false, true, kTop},
        {"second set before 10 s", true, true, 5, 150, 140, 130, 0, false, false, -1},
        {"second set", true, true, 12, 150, 140, 130, 3, true, false, 545 + 168},
        {"second set, third below", true, true, 12, 150, 140, 110, 3, true, false, -1},
    };
    for (const Case& c : cases) {
        CSpeedTape tape;
        Place(tape, 11.25, 56.25, true);
        PfdOutputRecord r{};
        r.cas = static_cast<float>(160 / kKnotsPerMetrePerSecond);
        // No maximum speed is shown, so a red rectangle at the right edge can be taken for the
        // low-speed strip. The negative marker speeds below keep the markers away too.
        r.maxSpeedStatus = 1;
        r.speedTrendHidden = 1;
        r.machStatus = 1;
        r.speedMarker1 = r.speedMarker2 = r.speedMarker3 = r.vfeNext = -1;
        r.charSpeedsValid = c.valid ? 1 : 0;
        r.charSpeedAltSet = c.alternate ? 1 : 0;
        r.charSpeed1 = static_cast<float>(c.a / kKnotsPerMetrePerSecond);
        r.charSpeed2 = static_cast<float>(c.b / kKnotsPerMetrePerSecond);
        r.charSpeed3 = static_cast<float>(c.c / kKnotsPerMetrePerSecond);
        // The first two draws go from ground to air at the same time, 100.0, which puts the
        // lift-off exactly there. The recorded third draw is then the given number of seconds
        // after it; without the draw on the ground there would be no lift-off to count from.
        r.onGround = 1;
        tape.Draw(r, 100.0);
        r.onGround = 0;
        tape.Draw(r, 100.0);
        m_dc.StartRecording();
        tape.Draw(r, 100.0 + c.seconds);
        m_dc.StopRecording();
        int amberLines = 0, redTop = -1;
        bool amberPole = false, blackRight = false;
        for (const auto& d : m_dc.Records()) {
            // The strips stand just right of the window: amber lines have to begin at or beyond
            // its right edge, and filled rectangles have to start exactly on it.
            if (d.kind == DrawKind::Line && d.penColour == Amber && d.points[0].x >= kRight)
                ++amberLines;
            if (d.kind != DrawKind::FillRect || d.rect.left != kRight)
                continue;
            amberPole |= d.brushColour == Amber;
            blackRight |= d.brushColour == Black;
            // A pole may be made of several rectangles; the first red one drawn gives the top that
            // is compared.
            if (d.brushColour == Red && redTop < 0)
                redTop = d.rect.top;
            if (d.brushColour != Black) {
                EXPECT_LE(d.rect.bottom, kBottom) << c.name;
            }
        }
        EXPECT_EQ(amberLines, c.amberLines) << c.name;
        EXPECT_EQ(amberPole, c.amberPole) << c.name;
        // Black beside the window counts as part of the red and black pole only when there is no
        // amber pole in the same picture.
        EXPECT_EQ(blackRight && !c.amberPole, c.redBlackPole) << c.name;
        // One pixel of tolerance covers the fraction lost when 168.75 is cut to 168. For -1 the
        // same tolerance still tells a missing strip from a drawn one, whose top lies at 320 or
        // below it on the screen.
        EXPECT_NEAR(redTop, c.redTop, 1) << c.name;
    }
}

} // namespace
