/*
 * Checks the rose and plan pages, the TCAS messages, the fix and pilot lines and the TO waypoint's
 * data by the drawing calls of each frame. The tests write values into the side's data record, its
 * ILS or VOR tail or the flight management area, draw with NdScreenFixture and search the records
 * by text, colour and place. With heading and course at 0 a deviation bar is vertical, so a single
 * x tells the deviation. Values set earlier in a test stay in force for its later frames until
 * overwritten.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"
#include "tests/displays/nd/NdFixtures.h"

namespace {

using ndtest::NdScreenFixture;
using ndtest::Waypoint;
using plat::DrawKind;
using plat::DrawRecord;

constexpr double kDegPerMetre = kDegreesPerRadian / 6378137.0;

class NdPagesTest : public ::testing::Test, public NdScreenFixture {
protected:
    // googletest builds a fixture without arguments, so the default gives the captain's side, and
    // the first officer's class passes 1.
    explicit NdPagesTest(int side = 0) : NdScreenFixture(side) {}
    static int Count(const std::vector<DrawRecord>& all, DrawKind kind, COLORREF colour)
    {
        int n = 0;
        for (const auto& r : all)
            n += r.kind == kind && r.penColour == colour ? 1 : 0;
        return n;
    }
    // The x of a vertical deviation bar, 2 x 96 pixels long, in a colour.
    static int BarX(const std::vector<DrawRecord>& all, COLORREF colour)
    {
        // The length of 192 pixels tells the bar from other vertical lines of its colour. The
        // first match counts; -1, which is no place on the screen, means that no bar was drawn.
        for (const auto& l : all)
            if (l.kind == DrawKind::Line && l.penColour == colour && l.points[0].x == l.points[1].x &&
                std::abs(l.points[1].y - l.points[0].y) == 2 * 96)
                return l.points[0].x;
        return -1;
    }
    // The valid flag also drives showBar, so 0 switches off the signal and the bar together.
    void SetIls(double localiser, uint8_t valid)
    {
        Data().mode = kNdModeIls;
        NdIlsTail& t = IlsTail(Data());
        t.rangeNm = 20;
        t.valid = valid;
        t.showBar = valid;
        t.localiser = localiser;
        t.glideSlope = 0.4;
        t.course = 0.0F;
        t.frequency = 110.35F;
        std::memcpy(t.ident, "IPAR", 4);
        for (NdNavaidRecord& s : t.source)
            s.source = 4;
    }
    // Puts every source to 4, so a test that wants a bearing pointer has to change its source
    // after this call.
    void SetVor(float deviation)
    {
        Data().mode = kNdModeVor;
        NdVorTail& t = VorTail(Data());
        t.rangeNm = 20;
        t.showBar = 1;
        t.to = 1;
        t.deviation = deviation;
        t.course = 0.0F;
        t.frequency = 115.3F;
        std::memcpy(t.ident, "BNN", 3);
        for (NdNavaidRecord& s : t.source)
            s.source = 4;
    }
};

// Within the limits the scale is linear: 1.6 dots or 10 degrees make 150 pixels, so 0.8 dots or 5
// degrees make 75. A positive value puts the bar left of 400, a negative one right of it.
TEST_F(NdPagesTest, RosePagesLimitTheirDeviationBeforeTheScale)
{
    // Rose radius 304 at scale 1: the outer dot at 150 pixels from the centre (400).
    SetIls(2.3, 1);
    std::vector<DrawRecord> frame = Frame();
    EXPECT_EQ(BarX(frame, CanvasColour::Magenta), 400 - 150) << "2.3 dots drawn as 1.6, on the left outer dot";
    EXPECT_TRUE(HasText(frame, "ILS 1"));
    EXPECT_TRUE(HasText(frame, "IPAR"));
    SetIls(0.8, 1);
    EXPECT_EQ(BarX(Frame(), CanvasColour::Magenta), 400 - 75);

    SetVor(-14.0F);
    frame = Frame();
    EXPECT_EQ(BarX(frame, CanvasColour::Cyan), 400 + 150) << "-14 degrees drawn as -10, on the right outer dot";
    EXPECT_TRUE(HasText(frame, "VOR 1"));
    SetVor(-5.0F);
    EXPECT_EQ(BarX(Frame(), CanvasColour::Cyan), 400 + 75);
}

TEST_F(NdPagesTest, IlsWithoutAValidSignalDrawsNoDeviationAndNoStation)
{
    SetIls(0.5, 0);
    const std::vector<DrawRecord> frame = Frame();
    EXPECT_EQ(BarX(frame, CanvasColour::Magenta), -1);
    EXPECT_FALSE(HasText(frame, "ILS 1"));
    EXPECT_FALSE(HasText(frame, "CRS"));
}

TEST_F(NdPagesTest, LubberLineAndAircraftSymbolOnlyWithAValidHeadingOnTheMapPages)
{
    // The ILS and VOR pages are expected to draw both even with an invalid heading. One amber line
    // is enough for the lubber line, while the aircraft needs three yellow ones, so one or two
    // yellow strokes do not count as the symbol.
    struct Case {
        int mode;
        int32_t headingInvalid;
        bool drawn;
    } cases[] = {{kNdModeArc, 0, true},  {kNdModeArc, 1, false}, {kNdModeNav, 0, true},
                 {kNdModeNav, 1, false}, {kNdModeIls, 1, true},  {kNdModeVor, 1, true}};
    for (const Case& c : cases) {
        Data().mode = c.mode;
        Data().headingInvalid = c.headingInvalid;
        const std::vector<DrawRecord> frame = Frame();
        EXPECT_EQ(Count(frame, DrawKind::Line, CanvasColour::Amber) > 0, c.drawn) << c.mode << " lubber line";
        EXPECT_EQ(Count(frame, DrawKind::Line, CanvasColour::Yellow) >= 3, c.drawn) << c.mode << " aircraft";
    }
}

TEST_F(NdPagesTest, TcasReduceRangeFromEightyMilesAndChangeModeInPlan)
{
    Data().tcasHeader[6] = 1;
    // 80 and 79 lie either side of the limit, with 80 included. The range goes into the common
    // field and both tails, so that whichever one the page reads holds the case's value.
    struct Case {
        int mode;
        int range;
        bool reduce;
    } cases[] = {{kNdModeArc, 80, true},  {kNdModeArc, 79, false}, {kNdModeNav, 80, true},
                 {kNdModeNav, 79, false}, {kNdModeIls, 80, true},  {kNdModeVor, 79, false}};
    for (const Case& c : cases) {
        Data().mode = c.mode;
        Data().rangeNm = static_cast<int16_t>(c.range);
        IlsTail(Data()).rangeNm = static_cast<int16_t>(c.range); // the rose modes' own range field
        VorTail(Data()).rangeNm = static_cast<int16_t>(c.range);
        EXPECT_EQ(HasText(Frame(), "TCAS:REDUCE RANGE"), c.reduce) << c.mode << " " << c.range;
    }
    Data().mode = kNdModePlan;
    Data().rangeNm = 10;
    const std::vector<DrawRecord> frame = Frame();
    EXPECT_TRUE(HasText(frame, "TCAS:CHANGE MODE"));
    EXPECT_FALSE(HasText(frame, "TCAS:REDUCE RANGE"));
}

TEST_F(NdPagesTest, PlanWritesItsCentreBackAndKeepsTheAircraftWhereItIs)
{
    const double d = 10.0 * kMetresPerNauticalMileReciprocal * kDegPerMetre;
    ++Area().ChangeCounter;
    Area().WaypointCount = 2;
    for (const auto& w :
         {Waypoint(1, 0, "ZERO", 51.47F, -0.45F), Waypoint(42, 1, "CTR", static_cast<float>(51.47 + d), -0.45F)}) {
        Area().Record = w;
        m_route.ReadFrame(Area());
    }
    Data().mode = kNdModePlan;
    Data().rangeNm = 20;
    Area().LeftPageWaypoint = 42;
    Frame();
    EXPECT_NEAR(Data().latitude, 51.47 + d, 1e-5) << "the map centre is written into the record";
    // The position is copied out because the next frame sets it again. Screen y grows downwards,
    // so south of the centre is more than 400.
    const POINT first{m_nd.Plan().Aircraft().GetLastX(), m_nd.Plan().Aircraft().GetLastY()};
    EXPECT_GT(first.y, 400) << "the aircraft 10 NM south of the centre";
    // A second frame before the display system writes again: the record's
    // position is the centre, yet the aircraft stays where it is.
    Frame();
    EXPECT_EQ(m_nd.Plan().Aircraft().GetLastX(), first.x);
    EXPECT_EQ(m_nd.Plan().Aircraft().GetLastY(), first.y);
    // The display system writes the aircraft position again: it is taken.
    Data().latitude = 51.47 + d;
    // The latitude just set is that of the map centre already in the record, so the 0.01 degrees
    // of longitude, about 0.37 NM, mark this as a new position.
    Data().longitude = -0.45 + 0.01;
    Frame();
    EXPECT_GT(m_nd.Plan().Aircraft().GetLastX(), first.x);
}

class NdFirstOfficerPagesTest : public NdPagesTest {
protected:
    NdFirstOfficerPagesTest() : NdPagesTest(1) {}
};

TEST_F(NdFirstOfficerPagesTest, BearingPointersTakeTheirOwnSidesReferenceFlag)
{
    // The two sides get opposite flags, so a pointer that took the captain's flag would swap white
    // and magenta and fail both cases.
    struct Case {
        uint8_t own;
        uint8_t other;
        COLORREF colour;
    } cases[] = {{0, 1, CanvasColour::White}, {1, 0, CanvasColour::Magenta}};
    for (const Case& c : cases) {
        SetVor(0.0F);
        NdVorTail& t = VorTail(Data());
        t.source[0].source = 1;
        t.source[0].inRange = 1;
        t.source[0].bearing = 90.0F;
        Data().trueRef = c.own;
        OtherData().trueRef = c.other;
        const std::vector<DrawRecord> frame = Frame();
        // The pointer's outer stub runs inwards from the ring at the right (bearing 90, heading 0).
        bool found = false;
        // Radius 304 about the centre at 400 puts the ring's right edge at x 704; the second point
        // further left picks a line that runs inwards.
        for (const auto& l : frame)
            if (l.kind == DrawKind::Line && l.points[0].x == 400 + 304 && l.points[0].y == 400 &&
                l.points[1].x < 400 + 304) {
                found = true;
                EXPECT_EQ(l.penColour, c.colour) << int(c.own);
            }
        EXPECT_TRUE(found) << int(c.own);
    }
}

} // namespace

namespace {

class NdExtrasTest : public ::testing::Test, public ndtest::NdScreenFixture {
protected:
    // Builds a message in the area: the code in byte 0, the payload from byte 8 and zeros
    // elsewhere, so that nothing of the message before remains. The size plus 8 must fit the
    // record.
    void Message(uint8_t code, const void* payload, size_t size)
    {
        std::memset(Area().FixInfoRecord, 0, sizeof Area().FixInfoRecord);
        Area().FixInfoRecord[0] = code;
        std::memcpy(Area().FixInfoRecord + 8, payload, size);
    }
    // Blue lines come out of the canvas's cyan pens.
    static int DashedBlue(const std::vector<plat::DrawRecord>& frame)
    {
        int n = 0;
        for (const auto& r : frame)
            n += r.kind == plat::DrawKind::Line && r.penColour == CanvasColour::Cyan && r.penStyle != PS_SOLID ? 1 : 0;
        return n;
    }
};

TEST_F(NdExtrasTest, FixInfoDrawsDashedLinesToEveryRouteRecordWithItsIds)
{
    ++Area().ChangeCounter;
    Area().WaypointCount = 3;
    for (const auto& w :
         {ndtest::Waypoint(7, 0, "SEVEN", 51.55F, -0.45F), ndtest::Waypoint(8, 1, "EIGHT", 51.60F, -0.40F),
          ndtest::Waypoint(9, 2, "NINE", 51.65F, -0.45F)}) {
        Area().Record = w;
        m_route.ReadFrame(Area());
    }
    uint8_t fix[28] = {};
    fix[0] = 1; // present
    fix[1] = 3; // VOR shape
    std::memcpy(fix + 2, "BNN", 3);
    const float longitude = -0.50F, latitude = 51.50F;
    std::memcpy(fix + 12, &longitude, 4);
    std::memcpy(fix + 16, &latitude, 4);
    Message(1, fix, sizeof fix);
    const int without = DashedBlue(Frame());
    // Two of the four id places are used. Record 8 is on the route but not named here, so a line
    // to it would raise the difference to 3. Subtracting the count taken without ids removes other
    // dashed blue lines.
    const uint16_t ids[4] = {7, 9, 0, 0};
    std::memcpy(fix + 20, ids, sizeof ids);
    Message(1, fix, sizeof fix);
    const auto frame = Frame();
    EXPECT_TRUE(HasText(frame, "BNN"));
    EXPECT_EQ(DashedBlue(frame) - without, 2) << "one dashed line to each of the two waypoints";
}

TEST_F(NdExtrasTest, PilotLineBetweenTwoPositionsWithItsLabel)
{
    uint8_t line[32] = {};
    line[0] = 1;
    std::memcpy(line + 1, "PL1", 3);
    const float ends[4] = {-0.50F, 51.50F, -0.40F, 51.60F};
    std::memcpy(line + 16, ends, sizeof ends);
    Message(5, line, sizeof line);
    std::vector<plat::DrawRecord> frame = Frame();
    EXPECT_TRUE(HasText(frame, "PL1"));
    EXPECT_GT(DashedBlue(frame), 0);
    // The label and both positions stay in the payload; byte 0 alone takes the line away.
    line[0] = 0; // withdrawn
    Message(5, line, sizeof line);
    frame = Frame();
    EXPECT_FALSE(HasText(frame, "PL1"));
}

} // namespace

namespace {

class NdToWaypointPageTest : public ::testing::Test, public ndtest::NdScreenFixture {};

TEST_F(NdToWaypointPageTest, MapPagesShowTheToWaypointOnlyWithARoute)
{
    NdWaypointRecord to = ndtest::Waypoint(5, 0, "SOVAT", 51.0F, 1.0F);
    to.Course = 123;
    to.CumulativeDistance = 456; // tenths of a NM
    std::memcpy(to.EtaText, "1234", 4);
    Area().ToWaypoint = to;
    for (int mode : {kNdModeArc, kNdModeNav}) {
        Data().mode = mode;
        EXPECT_FALSE(HasText(Frame(), "SOVAT")) << mode << ": no route listed";
    }
    // SOVAT becomes record 0, which gets no waypoint symbol, so the name found below comes from
    // the TO waypoint's data and not from the map.
    ++Area().ChangeCounter;
    Area().WaypointCount = 1;
    Area().Record = ndtest::Waypoint(5, 0, "SOVAT", 51.0F, 1.0F);
    m_route.ReadFrame(Area());
    for (int mode : {kNdModeArc, kNdModeNav}) {
        Data().mode = mode;
        const auto frame = Frame();
        EXPECT_TRUE(HasText(frame, "SOVAT")) << mode;
        EXPECT_TRUE(HasText(frame, "123")) << mode;
        EXPECT_TRUE(HasText(frame, "45")) << mode << ": 45.6 NM without tenths";
        EXPECT_TRUE(HasText(frame, "1234")) << mode;
    }
}

} // namespace
