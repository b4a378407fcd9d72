/*
 * Checks the attitude indicator and its sphere by drawing single frames and counting or locating
 * the recorded lines, arcs, chords and texts. Pen colour and width tell the symbols apart, so the
 * helpers filter by them and the records are prepared to keep other symbols of the same pen away.
 * Expected coordinates are worked out from the fixture's fixed box on the canvas. Some state
 * passes from frame to frame, namely the yaw bar's slide, the bird's position and the sphere's
 * chevrons, so the order of the draws matters in the tests that use it. The last tests set up
 * their own device context instead of the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/pfd/AttitudeIndicator.h"
#include "foundation/Units.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/PictureCanvasFixture.h"

namespace {

using plat::DrawKind;
using plat::DrawRecord;
using namespace CanvasColour;

class AttitudeIndicatorTest : public PictureCanvasTest<800, 800> {
protected:
    void SetUp() override
    {
        PictureCanvasTest::SetUp();
        DisplayBoxRecord b;
        // The sizes are percentages of the 800-pixel canvas: 56.25 gives a width of 450, and 17.75
        // and 20.5 place the corner at 142, 164. The centre is therefore 142 + 225 = 367 and 164 +
        // 225 = 389, the figures used in the expected coordinates below.
        b.width = 56.25;
        b.height = 56.25;
        b.left = 17.75;
        b.top = 20.5;
        b.scale = 1.0;
        b.canvas = &m_canvas;
        m_adi.InitialiseBox(b);
    }
    static PfdOutputRecord Level()
    {
        PfdOutputRecord r{};
        // A bar value of 90 means that no pitch bar is to be drawn; zero would be a valid command.
        r.fdPitchBar = 90;
        return r;
    }
    void Draw(const PfdOutputRecord& r)
    {
        m_dc.StartRecording();
        m_adi.Draw(r);
        m_dc.StopRecording();
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::Text)
                out.push_back(r.text);
        return out;
    }
    int Count(DrawKind kind, COLORREF pen) const
    {
        int n = 0;
        for (const auto& r : m_dc.Records())
            n += r.kind == kind && r.penColour == pen;
        return n;
    }
    // Lines come back in drawing order with their end points in the order drawn. Tests index into
    // this list, so a change in drawing order shows up there.
    std::vector<DrawRecord> Lines(COLORREF pen, int width) const
    {
        std::vector<DrawRecord> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::Line && r.penColour == pen && r.penWidth == width)
                out.push_back(r);
        return out;
    }
    // A record for the guidance symbols: without protections, so that the only
    // green drawn is guidance (bank-limit and pitch-limit marks turn amber and
    // yellow).
    static PfdOutputRecord Guidance()
    {
        PfdOutputRecord r{};
        r.rollStatus = 3;
        r.fdPitchBar = 5;
        r.fdRollBar = -3;
        r.fdYawBar = 2;
        r.stickPitchOrValue = 50;
        r.stickRollOrValue = 50;
        r.trkFpaSelected = 1;
        r.flightPathAngle = 2;
        r.driftAngle = 1;
        return r;
    }
    // The guidance box at this fixture's size (W 450, centre 367, 389).
    static constexpr int kBoxLeft = 225, kBoxRight = 509, kBoxTop = 229, kBoxBottom = 549;
    // White wide lines beyond the roll scale's eight marks and twelve arc segments.
    int StickLines() const { return static_cast<int>(Lines(White, 5).size()) - 20; }

    Adi m_adi;
};

TEST_F(AttitudeIndicatorTest, UnusableAttitudeShowsOnlyTheFlag)
{
    // Status 6 or a pitch of 39 degrees either way leaves only the flag, whereas status 4 adds its
    // text to an instrument that is still drawn. A pitch bar of 99 brings up the FD flag as well.
    struct Case {
        int status;
        float pitch;
        float fdPitchBar;
        std::vector<std::string> texts; // empty: the full instrument
    } cases[] = {
        {6, 2.0f, 90, {"ATT"}},        {0, 39.0f, 90, {"ATT"}},      {0, -39.0f, 90, {"ATT"}},
        {0, 45.0f, 99, {"ATT", "FD"}}, {4, 5.0f, 90, {"CHECK ATT"}},
    };
    for (const Case& c : cases) {
        PfdOutputRecord r = Level();
        r.pitchStatus = c.status;
        r.pitch = c.pitch;
        r.fdPitchBar = c.fdPitchBar;
        Draw(r);
        std::vector<std::string> texts;
        for (const auto& t : Texts())
            if (t == "ATT" || t == "FD" || t == "CHECK ATT")
                texts.push_back(t);
        EXPECT_EQ(texts, c.texts) << c.pitch;
        // Chords with a black pen come from the sphere, so their presence tells whether it was
        // drawn.
        const bool sphere = Count(DrawKind::Chord, Black) > 0;
        EXPECT_EQ(sphere, c.texts.size() == 1 && c.texts[0] == "CHECK ATT") << c.pitch;
    }
    // Just inside the limit the whole instrument is drawn.
    PfdOutputRecord r = Level();
    r.pitch = 38.9f;
    Draw(r);
    EXPECT_GT(Count(DrawKind::Chord, Black), 0);
}

TEST_F(AttitudeIndicatorTest, HorizonSitsAtTwiceThePitchOnTheSphere)
{
    const int w = m_adi.GetWidthPixels();
    const int cy = m_adi.GetCentre().y;
    struct Case {
        float pitch;
    } cases[] = {{0.0f}, {10.0f}, {-5.0f}, {15.0f}};
    for (const Case& c : cases) {
        PfdOutputRecord r = Level();
        r.pitch = c.pitch;
        Draw(r);
        // The sphere shows double the pitch, and screen y grows downwards, so nose up lowers the
        // horizon. At 10 degrees, 225 * sin 20 is 76.95, cut to 76, and the horizon is at 389 + 76
        // = 465. At -5 degrees it is 389 - 39 = 350.
        const int expected = cy + static_cast<int>((w / 2) * std::sin(2.0 * c.pitch * kRadiansPerDegree));
        EXPECT_EQ(m_adi.GetSphere()->GetHorizonY(), expected) << c.pitch;
    }
}

TEST_F(AttitudeIndicatorTest, PitchLabelsFollowTheScale)
{
    PfdOutputRecord r = Level();
    r.pitch = 15.0f;
    Draw(r);
    int tens = 0, twenties = 0;
    for (const auto& t : Texts()) {
        tens += t == " 10";
        twenties += t == " 20";
    }
    EXPECT_EQ(tens, 2); // both sides of the 20-degree sphere line
    EXPECT_EQ(twenties, 2);
}

TEST_F(AttitudeIndicatorTest, BankLimitMarksByProtections)
{
    // Roll status 0 stands for working protections and gives green marks; 3 gives amber ones. The
    // count of four must move as a whole from one colour to the other.
    for (int status : {0, 3}) {
        PfdOutputRecord r = Level();
        r.rollStatus = status;
        Draw(r);
        EXPECT_EQ(Count(DrawKind::Line, Green), status == 0 ? 4 : 0) << status;
        EXPECT_EQ(Count(DrawKind::Line, Amber), status == 0 ? 0 : 4) << status;
    }
}

TEST_F(AttitudeIndicatorTest, ModeBitsChooseTheGuidanceSymbols)
{
    // The combinations settle which symbol wins. Bit 1 brings up the flag and no guidance, 128
    // takes away the crossbars and the path director but not the bird, yaw bar or stick symbols,
    // and 16 beats 32. With no bits set the bird appears in the air and nothing on the ground.
    struct Case {
        int bits;
        bool onGround;
        bool fd;
        int crossbars;  // green 4-pixel lines
        int wideGreen;  // director, yaw bar and bird lines
        int stickLines; // brackets and cross
        int birds;      // green circles
    } cases[] = {
        {1 | 2, false, true, 0, 0, 0, 0},    {2, false, false, 2, 0, 0, 0},
        {2 | 128, false, false, 0, 0, 0, 0}, {2 | 128 | 32 | 64, false, false, 0, 4, 16, 0},
        {16 | 32, false, false, 2, 0, 0, 0}, {8, false, false, 0, 5 + 3, 0, 1},
        {8 | 128, false, false, 0, 3, 0, 1}, {4 | 2, false, false, 0, 0, 0, 0},
        {4, false, false, 0, 3, 0, 1},       {32, false, false, 0, 4, 0, 0},
        {64, true, false, 0, 0, 16, 0},      {0, false, false, 0, 3, 0, 1},
        {0, true, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PfdOutputRecord r = Guidance();
        r.fdModeBits = static_cast<int16_t>(c.bits);
        r.onGround = c.onGround ? 1 : 0;
        Draw(r);
        const auto texts = Texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "FD"), c.fd ? 1 : 0) << c.bits;
        EXPECT_EQ(static_cast<int>(Lines(Green, 4).size()), c.crossbars) << c.bits;
        EXPECT_EQ(static_cast<int>(Lines(Green, 5).size()), c.wideGreen) << c.bits;
        EXPECT_EQ(StickLines(), c.stickLines) << c.bits;
        EXPECT_EQ(Count(DrawKind::Arc, Green), c.birds) << c.bits;
    }
}

TEST_F(AttitudeIndicatorTest, CrossbarsFollowTheCommands)
{
    // W 450: 4.5 pixels per pitch unit, 450/140 per roll unit; the roll bar
    // stays between 370 - 225 + 18 + 3 and 367 + 225 - 18 - 3.
    struct Case {
        float pitch, roll;
        std::vector<int> pitchY; // empty: no pitch bar
        std::vector<int> rollX;
    } cases[] = {
        {5, -3, {389 - 22}, {367 - 9}}, {90, -3, {}, {367 - 9}}, {5, 200, {389 - 22}, {}},
        {-10, 80, {389 + 45}, {571}},   {0, -80, {389}, {163}},
    };
    for (const Case& c : cases) {
        PfdOutputRecord r = Guidance();
        r.fdModeBits = 2;
        r.fdPitchBar = c.pitch;
        r.fdRollBar = c.roll;
        Draw(r);
        std::vector<int> pitchY, rollX;
        for (const auto& l : Lines(Green, 4)) {
            // Equal y at both ends marks the pitch bar; the other line is the roll bar.
            if (l.points[0].y == l.points[1].y) {
                pitchY.push_back(l.points[0].y);
                EXPECT_EQ(l.points[0].x, 367 - 100);
                EXPECT_EQ(l.points[1].x, 367 + 100);
            } else {
                rollX.push_back(l.points[0].x);
                EXPECT_EQ(l.points[0].y, 389 - 100);
            }
        }
        EXPECT_EQ(pitchY, c.pitchY) << c.pitch << " " << c.roll;
        EXPECT_EQ(rollX, c.rollX) << c.pitch << " " << c.roll;
    }
}

TEST_F(AttitudeIndicatorTest, YawBarSlidesInOverTwentyFrames)
{
    PfdOutputRecord r = Guidance();
    r.fdModeBits = 32;
    r.fdYawBar = 0;
    const double unit = 450.0 / 140.0;
    for (int frame = 1; frame <= 22; ++frame) {
        Draw(r);
        // The counter starts at 20 and is lowered before the bar is placed, so the first frame
        // uses 19: 30 * 19 / 20 = 28.5 units, or 91 pixels right of the centre. From frame 20 on
        // the offset is zero, and the two extra frames check that it stays there.
        const double v = 30.0 * std::max(0, 20 - frame) / 20.0;
        const auto outline = Lines(Green, 5);
        ASSERT_EQ(outline.size(), 4u) << frame;
        EXPECT_EQ(outline[0].points[0].x, 367 + static_cast<int>(v * unit) - 5) << frame;
        EXPECT_EQ(outline[0].points[1].x, 367 + static_cast<int>(v * unit) + 5) << frame;
    }
    // Leaving the yaw mode resets the slide; a hidden bar (90) still counts frames.
    r.fdModeBits = 0;
    Draw(r);
    EXPECT_EQ(m_adi.GetYawBarSlide(), 20);
    r.fdModeBits = 32;
    r.fdYawBar = 90;
    Draw(r);
    EXPECT_TRUE(Lines(Green, 5).empty());
    EXPECT_EQ(m_adi.GetYawBarSlide(), 19);
}

TEST_F(AttitudeIndicatorTest, SidestickCrossSpansTheGuidanceBox)
{
    // Pitch moves the cross down and roll moves it right, with 0 to 99 spanning the box: roll 20
    // gives 20 * 284 / 99, cut to 57, so x is 282. Pitch 110 and roll 200 are held at the edge,
    // but pitch 111 removes the symbols altogether.
    struct Case {
        int pitch, roll;
        int x, y; // cross centre; -1: nothing drawn
    } cases[] = {
        {0, 0, kBoxLeft, kBoxTop},
        {99, 99, kBoxRight, kBoxBottom},
        {50, 20, kBoxLeft + static_cast<int>(20 * 284 / 99.0), kBoxTop + static_cast<int>(50 * 320 / 99.0)},
        {110, 200, kBoxRight, kBoxBottom},
        {111, 50, -1, -1},
        {-1, 50, -1, -1}, // 65535 read unsigned
    };
    for (const Case& c : cases) {
        PfdOutputRecord r = Guidance();
        // Bit 64 asks for the stick symbols; bit 128 and the aircraft on the ground keep the other
        // guidance away.
        r.fdModeBits = 64 | 128;
        r.onGround = 1;
        r.stickPitchOrValue = static_cast<int16_t>(c.pitch);
        r.stickRollOrValue = static_cast<int16_t>(c.roll);
        Draw(r);
        if (c.x < 0) {
            EXPECT_EQ(StickLines(), 0) << c.pitch;
            continue;
        }
        ASSERT_EQ(StickLines(), 16) << c.pitch;
        // The first arm of the cross starts at its upper-left inner corner.
        bool found = false;
        for (const auto& l : Lines(White, 5))
            found |= l.points[0].x == c.x - 6 && l.points[0].y == c.y - 6 && l.points[1].x == c.x - 28;
        EXPECT_TRUE(found) << c.pitch << " " << c.roll;
    }
}

TEST_F(AttitudeIndicatorTest, BirdPlacedByFlightPathAndDriftWithinItsZones)
{
    // At level attitude the 20-degree sphere line (10 degrees of pitch) is
    // 76 pixels above the horizon at 389: 7.6 pixels per degree.
    struct Case {
        float gamma, drift;
        POINT raw;    // before the zone limits
        POINT centre; // drawn
    } cases[] = {
        {2, 1, {367 + 7, 389 - 15}, {367 + 7, 389 - 15}},
        {999, 999, {367 + 337, 389 - 228}, {367 + 150, 164}},
        {-999, -999, {367 - 337, 389 + 228}, {367 - 150, 389 + 225}},
        {0, 40, {367 + 300, 389}, {367 + 225 - 18, 389}},
    };
    for (const Case& c : cases) {
        PfdOutputRecord r = Guidance();
        r.fdModeBits = 0;
        r.flightPathAngle = c.gamma;
        r.driftAngle = c.drift;
        Draw(r);
        // The stored position is the one before the zone limits, so it may lie outside the
        // instrument while the drawn circle does not.
        EXPECT_EQ(m_adi.GetBirdPosition().x, c.raw.x) << c.gamma;
        EXPECT_EQ(m_adi.GetBirdPosition().y, c.raw.y) << c.gamma;
        const DrawRecord* circle = nullptr;
        for (const auto& d : m_dc.Records())
            if (d.kind == DrawKind::Arc && d.penColour == Green)
                circle = &d;
        ASSERT_NE(circle, nullptr);
        // The circle has a radius of 12, so its rectangle starts 12 pixels up and left of the
        // centre.
        EXPECT_EQ(circle->rect.left, c.centre.x - 12) << c.gamma;
        EXPECT_EQ(circle->rect.top, c.centre.y - 12) << c.gamma;
    }
}

TEST_F(AttitudeIndicatorTest, PathDirectorCentresOnTheBirdAndTurnsWithTheRollCommand)
{
    PfdOutputRecord r = Guidance();
    r.fdModeBits = 8;
    r.flightPathAngle = 0;
    r.driftAngle = 0;
    r.fdPitchBar = 0;
    r.fdRollBar = 0;
    Draw(r); // places the bird at the horizon centre
    r.fdPitchBar = 20;
    r.fdRollBar = 10;
    Draw(r);
    const auto lines = Lines(Green, 5);
    // The director's five lines come ahead of the bird's three, which makes lines[0] the
    // director's long line.
    ASSERT_EQ(lines.size(), 5u + 3u);
    // The long line through the centre, 20 pixels above the bird (no roll).
    const int r1 = 90;
    // With a roll command of 10 degrees, 90 * cos and 90 * sin are cut to 88 and 15. The right end
    // is at 455, 384 and the left end at 279, 354.
    const int dx = static_cast<int>(r1 * std::cos(10 * kRadiansPerDegree)),
              dy = static_cast<int>(r1 * std::sin(10 * kRadiansPerDegree));
    EXPECT_EQ(lines[0].points[0].x, 367 + dx);
    EXPECT_EQ(lines[0].points[0].y, 389 - 20 + dy); // the right-hand end is lower
    EXPECT_EQ(lines[0].points[1].x, 367 - dx);
    EXPECT_EQ(lines[0].points[1].y, 389 - 20 - dy);
    // A roll command out of range draws no director.
    r.fdRollBar = 90;
    Draw(r);
    EXPECT_EQ(Lines(Green, 5).size(), 3u);
}

TEST_F(AttitudeIndicatorTest, RadioHeightDigitsColourAndDh)
{
    // Heights are given in metres and shown in stepped feet: 30 m is 98.4 ft and reads 90, 200 m
    // is 656 ft and reads 650. The same 98 ft is amber or green according to the flags. Status 1
    // draws no height and status 5 the red RA.
    struct Case {
        float metres;
        int status;
        uint8_t dhSet, belowDhPlus100, dh;
        std::vector<std::string> texts;
        COLORREF colour;
    } cases[] = {
        {30, 0, 0, 1, 0, {"  90"}, Amber},  {30, 0, 1, 0, 0, {"  90"}, Green}, {30, 0, 1, 1, 1, {"  90", "DH"}, Amber},
        {200, 0, 0, 0, 0, {" 650"}, Green}, {3, 0, 0, 1, 0, {"   9"}, Amber},  {5, 0, 0, 1, 0, {"  15"}, Amber},
        {862, 1, 0, 0, 0, {}, Green},       {100, 5, 0, 0, 0, {"RA"}, Red},
    };
    for (const Case& c : cases) {
        PfdOutputRecord r = Level();
        r.radioAltitude = c.metres;
        r.radioAltitudeStatus = c.status;
        r.dhSet = c.dhSet;
        r.belowDhPlus100 = c.belowDhPlus100;
        r.dhAnnunciation = c.dh;
        Draw(r);
        std::vector<std::string> texts;
        for (const auto& d : m_dc.Records())
            if (d.kind == DrawKind::Text && d.bkMode == TRANSPARENT && d.text != " 10" && d.text != " 20" &&
                d.text != " 30") {
                texts.push_back(d.text);
                EXPECT_EQ(d.textColour, c.colour) << c.metres;
            }
        EXPECT_EQ(texts, c.texts) << c.metres;
    }
}

TEST_F(AttitudeIndicatorTest, PitchLimitMarksByWindowAndProtections)
{
    struct Case {
        float pitch;
        int radioStatus; // 5: not valid, lower boundary 45 degrees down
        float radio;
        int marks; // equals signs drawn (four lines each)
    } cases[] = {
        {0, 5, 0, 1},   // nose-down only
        {0, 0, 0, 0},   // the lower boundary on the horizon hides the nose-down mark
        {10, 5, 0, 1},  // nose-up only
        {0, 1, 862, 1}, // high above the ground
    };
    for (int rollStatus : {0, 3})
        for (const Case& c : cases) {
            PfdOutputRecord r = Level();
            r.rollStatus = rollStatus;
            r.pitch = c.pitch;
            r.radioAltitudeStatus = c.radioStatus;
            r.radioAltitude = c.radio;
            Draw(r);
            const int green = static_cast<int>(Lines(Green, 2).size());
            // The sideslip index is at zero here and so is yellow, with four lines of the same
            // width; they are taken off to leave the limit marks.
            const int yellow = static_cast<int>(Lines(Yellow, 2).size()) - 4; // less the sideslip index
            EXPECT_EQ(green, rollStatus == 0 ? 4 * c.marks : 0) << c.pitch << " " << c.radioStatus;
            EXPECT_EQ(yellow, rollStatus == 0 ? 0 : 4 * c.marks) << c.pitch << " " << c.radioStatus;
        }
}

TEST_F(AttitudeIndicatorTest, SideslipIndexTargetModeInCyan)
{
    // A value shifted by 90 away from zero selects target mode and carries the angle in the rest:
    // 90.05 is cyan at 0.05 and -90.1 is cyan at -0.1.
    struct Case {
        float value;
        COLORREF colour;
        double beta; // radians
    } cases[] = {{90.05f, Cyan, 0.05}, {-0.1f, Yellow, -0.1}, {-90.1f, Cyan, -0.1}, {0, Yellow, 0}};
    const double R = 225, P = 60;
    for (const Case& c : cases) {
        PfdOutputRecord r = Level();
        r.sideslipIndex = c.value;
        Draw(r);
        const auto lines = Lines(c.colour, 2);
        ASSERT_GE(lines.size(), 4u) << c.value;
        // The index is the last thing drawn with this pen, so its four edges end the list, the top
        // edge first.
        const DrawRecord& topEdge = lines[lines.size() - 4];
        // A positive angle moves the index left: 195 * sin 0.05 is 9.7, cut to 9, so its middle
        // lies at 358. For -0.1 it is 19 pixels to the right, at 386.
        const int qx = 367 - static_cast<int>((R - P / 2) * std::sin(c.beta));
        EXPECT_NEAR((topEdge.points[0].x + topEdge.points[1].x) / 2.0, qx, 1.0) << c.value;
        EXPECT_EQ(topEdge.points[0].x - topEdge.points[1].x, 30) << c.value; // P/2 wide
    }
}

TEST(AttitudeIndicatorSizeTest, NoSizeOrScaleDrawsNothing)
{
    plat::Picture picture(800, 800, Black);
    CDC dc;
    dc.CreatePictureDC(picture);
    BaseDisplay canvas;
    canvas.AttachDeviceContext(&dc);
    canvas.SetScaleAndFonts(1.0);
    for (double scale : {0.0, 1.0}) {
        Adi adi;
        DisplayBoxRecord b;
        // One round has a size but no scale, the other a scale but no size. The mode bits ask for
        // guidance as well, so the symbols outside the sphere must also stay away.
        b.width = b.height = scale > 0.0 ? 0.0 : 56.25;
        b.scale = scale;
        b.canvas = &canvas;
        adi.InitialiseBox(b);
        PfdOutputRecord r{};
        r.fdModeBits = 8;
        r.trkFpaSelected = 1;
        dc.StartRecording();
        adi.Draw(r);
        dc.StopRecording();
        EXPECT_TRUE(dc.Records().empty()) << scale;
    }
}

TEST(AttitudeSphereTest, NoseUpChevronsSlideDuringAnApproach)
{
    plat::Picture picture(400, 400, CanvasColour::Black);
    CDC dc;
    dc.CreatePictureDC(picture);
    AdiBallInitRecord init;
    init.size = 300;
    init.centreX = init.centreY = 200;
    init.lengths[0] = 300;
    init.lengths[6] = 170;
    init.lengths[7] = 250;
    init.lengths[8] = 60;
    init.lengths[9] = 35;
    ADIBall ball(init);
    // Draws one frame of the same ball and returns the number of red lines, six for each set of
    // chevrons. The ball keeps its latch and chevron places between calls, so the calls below form
    // one sequence and cannot be reordered.
    auto frame = [&](double pitch, double feet, double knots) {
        AdiBallFrameRecord f;
        f.dc = &dc;
        // The sphere takes its pitch already doubled, so the pitch values in the calls are the
        // true ones.
        f.spherePitch = 2.0 * pitch;
        f.radioHeight = feet * kMetresPerFoot;
        f.radioHeightValid = 1;
        f.airspeed = knots / kKnotsPerMetrePerSecond;
        dc.StartRecording();
        ball.Draw(f);
        dc.StopRecording();
        int red = 0;
        for (const auto& r : dc.Records())
            red += r.kind == DrawKind::Line && r.penColour == CanvasColour::Red;
        return red;
    };
    // Climb-out above 800 ft sets the latch; level flight draws nothing.
    EXPECT_EQ(frame(0, 1000, 200), 0);
    EXPECT_TRUE(ball.IsApproachLatched());
    EXPECT_DOUBLE_EQ(ball.GetChevronA(), 85.0);
    // Approach below 400 ft: drawn from -10 degrees of pitch and sliding down.
    for (int i = 1; i <= 36; ++i)
        EXPECT_EQ(frame(0, 300, 140), 6) << i;
    // The figure moves one degree in each drawn frame: 85 - 36 = 49. The other two chevrons follow
    // it 10 and 20 lower.
    EXPECT_DOUBLE_EQ(ball.GetChevronA(), 49.0);
    frame(0, 300, 140);
    frame(0, 300, 140);
    EXPECT_DOUBLE_EQ(ball.GetChevronA(), 48.0);
    EXPECT_DOUBLE_EQ(ball.GetChevronB(), 38.0);
    EXPECT_DOUBLE_EQ(ball.GetChevronC(), 28.0);
    // Taxiing below 50 kt clears the latch; the figure keeps its place until drawn.
    EXPECT_EQ(frame(0, 0, 20), 0);
    EXPECT_FALSE(ball.IsApproachLatched());
    EXPECT_DOUBLE_EQ(ball.GetChevronA(), 48.0);
    EXPECT_EQ(frame(12, 300, 140), 6);
    EXPECT_DOUBLE_EQ(ball.GetChevronA(), 49.0);
    // Nose down by 10 degrees or more: the fixed lower set as well.
    EXPECT_EQ(frame(-10, 3000, 200), 6);
    // The lower set is fixed, so drawing it leaves the sliding figure where it was.
    EXPECT_DOUBLE_EQ(ball.GetChevronA(), 49.0);
}

TEST(AttitudeSphereTest, RadioHeightTextSteps)
{
    // Text is cut down to its step, not rounded: 9.8 gives 9, 16.4 gives 15 in steps of five, and
    // 98.4 and 2499 give 90 and 2490 in tens. The heights avoid the step limits, so the conversion
    // to metres and back cannot tip one over.
    struct Case {
        double feet;
        bool valid;
        const char* text;
    } cases[] = {{98.4, true, "  90"}, {9.8, true, "   9"},   {16.4, true, "  15"}, {51, true, "  50"},
                 {10.5, true, "  10"}, {2499, true, " 2490"}, {-3.2, true, "  -3"}, {100, false, "RA"}};
    for (const Case& c : cases) {
        char text[16];
        ADIBall::RadioHeightText(c.feet * kMetresPerFoot, c.valid, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.feet;
    }
}

TEST(AttitudeSphereTest, PitchWindowAndGroundOffset)
{
    // From -10 up the top is the angle raised to a multiple of five, plus 45: 0.1 gives 5 + 45 =
    // 50 and 61 gives 65 + 45 = 110. Lower angles do not follow this sum; -25 gives 30.
    struct Window {
        double theta;
        int top;
    } windows[] = {{0, 45}, {30, 75}, {0.1, 50}, {-10, 35}, {-25, 30}, {-40, 10}, {61, 110}};
    for (const Window& w : windows)
        EXPECT_EQ(ADIBall::PitchWindowTop(w.theta), w.top) << w.theta;

    plat::Picture picture(400, 400, CanvasColour::Black);
    CDC dc;
    dc.CreatePictureDC(picture);
    AdiBallInitRecord init;
    init.size = 300;
    init.centreX = init.centreY = 200;
    init.lengths[0] = 300;
    init.lengths[6] = 170;
    init.lengths[7] = 250;
    ADIBall ball(init);
    // The offset grows by -0.45 per foot, so 30 ft gives -13.5, and is held at -22.5, the value
    // for 50 ft, at 100 ft. An invalid height is treated like a high one, and half a foot counts
    // as zero. The lower cap goes with the held value.
    struct Height {
        double feet;
        bool valid;
        double g;
        bool lowerCap;
    } heights[] = {
        {100, true, -22.5, true},
        {30, true, -13.5, false},
        {0.5, true, 0.0, false},
        {5000, false, -22.5, true},
    };
    for (const Height& h : heights) {
        AdiBallFrameRecord f;
        f.dc = &dc;
        f.radioHeight = h.feet * kMetresPerFoot;
        f.radioHeightValid = h.valid ? 1 : 0;
        // The offset and cap are worked out while drawing, so they are read only after this call.
        ball.Draw(f);
        EXPECT_NEAR(ball.GetGroundOffset(), h.g, 1e-9) << h.feet;
        EXPECT_EQ(ball.IsLowerCapOn(), h.lowerCap) << h.feet;
    }
}

} // namespace
