/*
 * Checks what the ND's map draws by reading back the drawing calls of a whole frame or of one map
 * routine. Typically a test fills the data record and the flight management area of
 * NdScreenFixture, sends a route record by record into the route state, draws a frame and filters
 * the recorded lines, arcs and texts by place, colour and pen. The projection belongs to the map
 * and is taken from the frame, so a test that projects a point or calls a drawing routine directly
 * draws a frame first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"
#include "simdata/FmgcFields.h"
#include "tests/displays/nd/NdFixtures.h"

namespace {

using ndtest::NdScreenFixture;
using ndtest::Waypoint;
using plat::DrawKind;
using plat::DrawRecord;

// Degrees of latitude for one metre on a sphere of 6378137 m radius, about 8.98e-6. Ten nautical
// miles give d = 0.166 degrees, so 51.47 + d lies 10 NM north. The same angle in longitude covers
// less ground, by the cosine of the latitude.
constexpr double kDegPerMetre = kDegreesPerRadian / 6378137.0;

class NdMapTest : public ::testing::Test, public NdScreenFixture {
protected:
    CMapDisplay& Map() { return m_nd.Arc().Map(); }
    // Sends a route through the area until it is listed.
    void Send(const std::vector<NdWaypointRecord>& route)
    {
        // The counter goes up before the first record, as at the start of a cycle in Trickle. The
        // area holds one record at a time, so ReadFrame has to run after each copy. An empty route
        // never reaches ReadFrame, and the route state would not see the change.
        ++Area().ChangeCounter;
        Area().WaypointCount = static_cast<int16_t>(route.size());
        for (const auto& r : route) {
            Area().Record = r;
            m_route.ReadFrame(Area());
        }
    }
    static std::vector<DrawRecord> Of(const std::vector<DrawRecord>& all, DrawKind kind)
    {
        std::vector<DrawRecord> out;
        for (const auto& r : all)
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }
    static std::vector<std::string> Texts(const std::vector<DrawRecord>& all)
    {
        std::vector<std::string> out;
        for (const auto& r : Of(all, DrawKind::Text))
            out.push_back(r.text);
        return out;
    }
    static bool Contains(const std::vector<std::string>& v, const std::string& s)
    {
        for (const auto& t : v)
            if (t == s)
                return true;
        return false;
    }
    // A turn record at the ARC reference with a centre 2 NM to the east.
    NdWaypointRecord Turn(float radius)
    {
        NdWaypointRecord t = Waypoint(7, 0, "TURN", 51.47F, -0.45F);
        t.TurnRadius = radius;
        // The centre goes into entries 2 and 3, longitude first, which Waypoint leaves at zero. At
        // this latitude 0.05 degrees of longitude are 0.05 x 60 x cos 51.47 = 1.9 NM. TurnRadius
        // is a field of its own, so the cases vary it without moving the centre.
        t.CurvePoints[2] = -0.40F;
        t.CurvePoints[3] = 51.47F;
        return t;
    }
};

TEST_F(NdMapTest, TurnsBelow500MetresDrawNoArcAndTheRadiusScalesWithTheRange)
{
    Data().rangeNm = 20;
    Frame(); // the map takes the frame's projection
    struct Case {
        float radius;
        bool arc;
    } cases[] = {{499.0F, false}, {500.0F, true}, {3000.0F, true}};
    for (const Case& c : cases) {
        // The recording starts anew for each radius, so that the frame's own rings and the case
        // before are not counted.
        m_nd.SurfaceDc().StartRecording();
        Map().DrawTurnCurve(Turn(c.radius), Waypoint(8, 1, "NEXT", 51.5F, -0.3F));
        const auto arcs = Of(m_nd.SurfaceDc().Records(), DrawKind::Arc);
        EXPECT_EQ(!arcs.empty(), c.arc) << c.radius;
    }
    // 20 NM on a circle of 300 pixels: 3000 m is trunc(300 x 3000 / 37032.08) = 24 pixels.
    MapDrawRecord r;
    r.radius = 300;
    r.range = 20;
    r.canvas = Map().GetCanvas();
    Map().UpdateProjection(r);
    EXPECT_EQ(Map().TurnRadiusPixels(3000.0), 24);
    // With range 0 the formula above would divide by zero; the radius has to come out as 0 pixels
    // instead.
    r.range = 0;
    Map().UpdateProjection(r);
    EXPECT_EQ(Map().TurnRadiusPixels(3000.0), 0) << "no range, no scale";
}

TEST_F(NdMapTest, ArcRingLabelsByRange)
{
    // The labels stand at a quarter, a half and three quarters of the range: 160 gives 40, 80 and
    // 120. At 10 NM the steps are 2.5 and one decimal is written; the larger ranges give whole
    // miles, padded with blanks to three characters.
    struct Case {
        int range;
        std::vector<std::string> labels;
    } cases[] = {
        {10, {"2.5", "5.0", "7.5"}},
        {20, {"  5", " 10", " 15"}},
        {160, {" 40", " 80", "120"}},
    };
    for (const Case& c : cases) {
        Data().rangeNm = static_cast<int16_t>(c.range);
        const auto texts = Texts(Frame());
        for (const auto& label : c.labels)
            EXPECT_TRUE(Contains(texts, label)) << c.range << " " << label;
    }
}

TEST_F(NdMapTest, RingsTurnRedWithoutAValidHeading)
{
    Data().displayedHeadingInvalid = 1;
    Data().headingInvalid = 1;
    // An arc counts as a ring when its bounding box is centred on (400, 720), the aircraft's place
    // in ARC. The count is checked as well as the colour, because with no matching arc the colour
    // check would not run at all.
    int rings = 0;
    for (const auto& a : Of(Frame(), DrawKind::Arc))
        if ((a.rect.left + a.rect.right) / 2 == 400 && (a.rect.top + a.rect.bottom) / 2 == 720) {
            ++rings;
            EXPECT_EQ(a.penColour, CanvasColour::Red);
        }
    EXPECT_EQ(rings, 4) << "three range rings and the rose's arc";
}

TEST_F(NdMapTest, RunwayWidthClassByRangeAndNoneWithoutRange)
{
    // The expected class follows 80 over the range: 8 at 10 NM, 4 at 20, 1 at 80. At 160 it stays
    // at 1 instead of falling to 0, which is kept for a range of 0.
    struct Case {
        int range;
        int widthClass;
    } cases[] = {{10, 8}, {20, 4}, {80, 1}, {160, 1}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CMapDisplay::RunwayWidthClass(c.range), c.widthClass) << c.range;
}

TEST_F(NdMapTest, CrossTrackTextByApproachKindAndSize)
{
    // Kind 3 keeps two decimals at 0.15 and 0.05, while 0.26 is already rounded to 0.3; kind 1
    // rounds 0.15 to 0.2 and shows nothing at 0.05. The sign is not written but picks the side:
    // -2.5 reads 2.5 left of the centre.
    struct Case {
        float nm;
        int approachKind;
        const char* text; // null: nothing
        bool right;
    } cases[] = {
        {0.15F, 3, "0.15", true},  {0.15F, 1, "0.2", true},  {0.05F, 3, "0.05", true},
        {0.05F, 1, nullptr, true}, {-2.5F, 1, "2.5", false}, {0.26F, 3, "0.3", true},
    };
    Data().lateralNavMode = 1;
    for (const Case& c : cases) {
        // The area takes metres, so the division turns NM into metres: 0.15 NM is about 278 m.
        Area().ToLateralDistance = static_cast<float>(c.nm / kNauticalMilesPerMetre);
        m_sim->Set(FmsApproachTypeSecond, int32_t{c.approachKind});
        const auto frame = Frame();
        bool found = false;
        for (const auto& r : Of(frame, DrawKind::Text))
            if (c.text != nullptr && r.text == c.text) {
                found = true;
                EXPECT_EQ(r.points[0].x > 400, c.right) << c.nm;
                EXPECT_EQ(r.textColour, std::fabs(c.nm) > 2.0F ? CanvasColour::Yellow : CanvasColour::Green);
            }
        EXPECT_EQ(found, c.text != nullptr) << c.nm << " kind " << c.approachKind;
    }
}

// The approach's label stands centred at the top of the 800-pixel screen,
// over the rose's lubber line: it begins left of the centre, the longer the
// label the further.
TEST_F(NdMapTest, ApproachLabelCentredAtTheTop)
{
    // Returns the x where the label starts, or -1 when it was not drawn. The count of exactly 1
    // also catches a label drawn twice.
    const auto labelLeft = [&](int kind, const char* text) {
        m_sim->Set(FmsApproachTypeSecond, int32_t{kind});
        const auto frame = Frame();
        int left = -1, found = 0;
        for (const auto& r : Of(frame, DrawKind::Text))
            if (r.text == text) {
                ++found;
                left = r.points[0].x;
                EXPECT_EQ(r.points[0].y, 0) << text << " at the top";
            }
        EXPECT_EQ(found, 1) << text;
        return left;
    };
    const int ils = labelLeft(1, "ILS");
    const int rnav = labelLeft(3, "RNAV");
    const int vor = labelLeft(2, "VOR APP");
    // A centred text starts half its width left of 400, so a start above 350 means that ILS is
    // less than 100 pixels wide. Comparing the starts of the three labels avoids relying on exact
    // font widths.
    EXPECT_LT(ils, 400);
    EXPECT_GT(ils, 350);
    EXPECT_LT(rnav, ils);
    EXPECT_LT(vor, rnav);
}

TEST_F(NdMapTest, RouteLegsStyleByLateralModeAndWaypointType)
{
    const double d = 10.0 * kMetresPerNauticalMileReciprocal * kDegPerMetre;
    // The waypoints share the aircraft's longitude and lie 10 NM apart to the north, so with the
    // heading at 0 their legs are vertical lines at x 400. Type 9 makes TMP the temporary
    // waypoint.
    std::vector<NdWaypointRecord> route = {
        Waypoint(1, 0, "EGLL", 51.47F, -0.45F, 8),
        Waypoint(2, 1, "ONE", static_cast<float>(51.47 + d), -0.45F),
        Waypoint(3, 2, "TWO", static_cast<float>(51.47 + 2 * d), -0.45F),
        Waypoint(4, 3, "TMP", static_cast<float>(51.47 + 3 * d), -0.45F, 9),
        Waypoint(5, 4, "LAST", static_cast<float>(51.47 + 4 * d), -0.45F),
        Waypoint(6, 5, "END", static_cast<float>(51.47 + 5 * d), -0.45F),
    };
    // As the flight management sends a plan without turns: each record's
    // turn entry and exit at the next waypoint, the end of its leg.
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        route[i].CurvePoints[0] = route[i].CurvePoints[4] = route[i + 1].Longitude;
        route[i].CurvePoints[1] = route[i].CurvePoints[5] = route[i + 1].Latitude;
    }
    Send(route);
    Data().trackInvalid = 1; // no track line up the centre
    // ProjectPoint takes the range in metres, about 74 km for 40 NM, and fills in x and y. It is
    // called inside the loop, after Frame, because it needs the projection that the frame sets.
    MapPoint tmp;
    tmp.range = Data().rangeNm * kMetresPerNauticalMileReciprocal;
    tmp.latitude = route[3].Latitude;
    tmp.longitude = route[3].Longitude;
    // The lateral mode changes only the pen of the green legs, solid at 1 and dashed at 0. The leg
    // to TMP is dashed amber in both cases and so is counted apart.
    struct Case {
        uint8_t lateralNav;
        int solidGreen;
        int dashedGreen;
    } cases[] = {{1, 3, 0}, {0, 0, 3}};
    for (const Case& c : cases) {
        Data().lateralNavMode = c.lateralNav;
        const auto lines = Of(Frame(), DrawKind::Line);
        int solidGreen = 0, dashedGreen = 0, dashedAmber = 0;
        for (const auto& l : lines) {
            if (l.points[0].x != 400 || l.points[1].x != 400 || l.points[0].y == l.points[1].y)
                continue; // only the legs up the screen's centre line
            if (l.penColour == CanvasColour::Green)
                (l.penStyle == PS_SOLID ? solidGreen : dashedGreen) += 1;
            if (l.penColour == CanvasColour::Amber && l.penStyle != PS_SOLID) {
                ++dashedAmber;
                ASSERT_TRUE(Map().ProjectPoint(&tmp));
                // Screen y grows downwards, so the smaller y is the northern end, whichever end
                // was drawn first.
                EXPECT_EQ(std::min(l.points[0].y, l.points[1].y), tmp.y) << "the leg ends at the temporary waypoint";
            }
        }
        EXPECT_EQ(solidGreen, c.solidGreen) << int(c.lateralNav);
        EXPECT_EQ(dashedGreen, c.dashedGreen) << int(c.lateralNav);
        EXPECT_EQ(dashedAmber, 1) << "the leg to a temporary waypoint";
    }
}

// Beside an offset path the route is drawn dashed, between the symbols of
// the offset waypoints at their own positions; frame after frame the same,
// with no line from the last symbol of the frame before (the destination's).
TEST_F(NdMapTest, TheRouteBesideAnOffsetPathJoinsItsOwnWaypointsEachFrame)
{
    const double d = 5.0 * kMetresPerNauticalMileReciprocal * kDegPerMetre;
    const double offset = 2.0 * kMetresPerNauticalMileReciprocal * kDegPerMetre;
    std::vector<NdWaypointRecord> route = {
        Waypoint(1, 0, "FROM", 51.47F, -0.45F),
        Waypoint(2, 1, "ONE", static_cast<float>(51.47 + d), -0.45F),
        Waypoint(3, 2, "TWO", static_cast<float>(51.47 + 2 * d), -0.45F),
        Waypoint(4, 3, "DEST", static_cast<float>(51.47 + 3 * d), -0.45F, 10),
    };
    for (int i : {1, 2}) { // offset 2 NM east, the symbols where the waypoints are
        // Only Longitude moves; OrigLongitude keeps the waypoint's own place, where the symbol and
        // the end of the dashed line are expected. Dividing by the cosine allows for the shorter
        // degree of longitude: 0.033 / cos 51.5 = 0.053 degrees.
        route[i].Longitude = static_cast<float>(-0.45 + offset / std::cos(51.5 * kRadiansPerDegree));
        route[i].Offset = 1;
    }
    Send(route);
    Data().trackInvalid = 1;
    Data().lateralNavMode = 1;
    const auto project = [&](const NdWaypointRecord& r) {
        MapPoint p;
        p.range = Data().rangeNm * kMetresPerNauticalMileReciprocal;
        p.latitude = r.OrigLatitude;
        p.longitude = r.OrigLongitude;
        EXPECT_TRUE(Map().ProjectPoint(&p));
        return POINT{p.x, p.y};
    };
    // The second frame repeats the first with nothing changed, so drawing state that outlived the
    // first would show as an extra dashed line or another start point.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<DrawRecord> drawn = Frame();
        const POINT one = project(route[1]), two = project(route[2]);
        std::vector<DrawRecord> dashed;
        for (const DrawRecord& l : Of(drawn, DrawKind::Line))
            if (l.penColour == CanvasColour::Green && l.penStyle != PS_SOLID && l.points.size() == 2 &&
                (l.points[0].x != l.points[1].x || l.points[0].y != l.points[1].y))
                dashed.push_back(l);
        ASSERT_EQ(dashed.size(), 1u) << "ONE to TWO only";
        EXPECT_EQ(dashed[0].points[0].x, one.x);
        EXPECT_EQ(dashed[0].points[0].y, one.y);
        EXPECT_EQ(dashed[0].points[1].x, two.x);
        EXPECT_EQ(dashed[0].points[1].y, two.y);
    }
}

TEST_F(NdMapTest, WaypointSymbolsNoneForTheFirstWhiteForTheSecondAmberForTemporary)
{
    const double d = 10.0 * kMetresPerNauticalMileReciprocal * kDegPerMetre;
    Send({Waypoint(1, 0, "ZERO", 51.47F, -0.45F), Waypoint(2, 1, "FIRST", static_cast<float>(51.47 + d), -0.45F),
          Waypoint(3, 2, "GREEN", static_cast<float>(51.47 + 2 * d), -0.45F),
          Waypoint(4, 3, "TEMP", static_cast<float>(51.47 + 3 * d), -0.45F, 9)});
    const auto frame = Frame();
    std::vector<std::pair<std::string, COLORREF>> labels;
    for (const auto& r : Of(frame, DrawKind::Text))
        labels.emplace_back(r.text, r.textColour);
    // Gives the colour of the first text equal to the name, or 0x123456 as a marker when the frame
    // has no such text.
    auto colourOf = [&](const char* name) -> COLORREF {
        for (const auto& l : labels)
            if (l.first == name)
                return l.second;
        return 0x123456;
    };
    EXPECT_EQ(colourOf("ZERO"), 0x123456u) << "the FROM waypoint has no symbol";
    EXPECT_EQ(colourOf("FIRST"), CanvasColour::White);
    EXPECT_EQ(colourOf("GREEN"), CanvasColour::Green);
    EXPECT_EQ(colourOf("TEMP"), CanvasColour::Amber);
}

TEST_F(NdMapTest, WaypointNameFillingItsWholeFieldIsReadOnlyWithinIt)
{
    const double d = 10.0 * kMetresPerNauticalMileReciprocal * kDegPerMetre;
    NdWaypointRecord full = Waypoint(2, 1, "", static_cast<float>(51.47 + d), -0.45F);
    // The ten letters fill Name to its last byte and leave no terminator. Pad0 holds X, so a name
    // read on into it would no longer equal ten Qs.
    std::memset(full.Name, 'Q', sizeof full.Name);
    std::memset(full.Pad0, 'X', sizeof full.Pad0);
    Send({Waypoint(1, 0, "ZERO", 51.47F, -0.45F), full});
    EXPECT_TRUE(Contains(Texts(Frame()), "QQQQQQQQQQ"));
}

TEST_F(NdMapTest, ConstraintTextsDecodeTheirMarkerIntoSignAndColour)
{
    const double d = 10.0 * kMetresPerNauticalMileReciprocal * kDegPerMetre;
    NdWaypointRecord w = Waypoint(2, 1, "CSTR", static_cast<float>(51.47 + d), -0.45F);
    // The lengths 7 and 5 take in the terminating zero. The first character is the marker: the
    // colon comes out as a plus sign in amber, the blank stays a blank in magenta.
    std::memcpy(w.AltitudeText, ":FL100", 7);
    std::memcpy(w.SpeedText, " 250", 5);
    Send({Waypoint(1, 0, "ZERO", 51.47F, -0.45F), w});
    Data().showConstraints = 1;
    const auto frame = Frame();
    bool altitude = false, speed = false;
    for (const auto& r : Of(frame, DrawKind::Text)) {
        if (r.text == "+FL100") {
            altitude = true;
            EXPECT_EQ(r.textColour, CanvasColour::Amber);
        }
        if (r.text == " 250 KT") {
            speed = true;
            EXPECT_EQ(r.textColour, CanvasColour::Magenta);
        }
    }
    EXPECT_TRUE(altitude);
    EXPECT_TRUE(speed);
}

TEST_F(NdMapTest, MapNotAvailableReplacesTheRouteButKeepsTheRings)
{
    const double d = 10.0 * kMetresPerNauticalMileReciprocal * kDegPerMetre;
    Send({Waypoint(1, 0, "ZERO", 51.47F, -0.45F), Waypoint(2, 1, "FIRST", static_cast<float>(51.47 + d), -0.45F)});
    // With a valid position FIRST would be drawn as the white symbol of record 1, so its absence
    // comes from this flag.
    Data().positionValid = 0;
    const auto frame = Frame();
    const auto texts = Texts(frame);
    EXPECT_TRUE(Contains(texts, "MAP NOT AVAIL"));
    EXPECT_FALSE(Contains(texts, "FIRST"));
    EXPECT_FALSE(Of(frame, DrawKind::Arc).empty());
}

TEST_F(NdMapTest, PlanCentresOnTheChosenWaypointAndDrawsTheAircraftWhereItIs)
{
    const double d = 10.0 * kMetresPerNauticalMileReciprocal * kDegPerMetre;
    Send({Waypoint(1, 0, "ZERO", 51.47F, -0.45F), Waypoint(42, 1, "CTR", static_cast<float>(51.47 + d), -0.45F)});
    Data().mode = kNdModePlan;
    Data().rangeNm = 20;
    Frame();
    EXPECT_DOUBLE_EQ(m_nd.Plan().GetCentreLatitude(), 51.47);
    // 42 is the id of CTR, 0.166 degrees north of the aircraft. The tolerance of 1e-5 degrees is
    // needed because the waypoint's latitude is a float, whose steps near 51 are about 4e-6.
    Area().LeftPageWaypoint = 42;
    Frame();
    EXPECT_NEAR(m_nd.Plan().GetCentreLatitude(), 51.47 + d, 1e-5);
    // The frame before left CTR's latitude in the data record, so coming back to 51.47 needs the
    // aircraft's own position to be kept apart from it.
    Area().LeftPageWaypoint = 77; // no listed waypoint bears it: the aircraft stays the centre
    Frame();
    EXPECT_DOUBLE_EQ(m_nd.Plan().GetCentreLatitude(), 51.47);
}

} // namespace

namespace {

// A racetrack east of the fix: two half turns of 3500 m joined by two legs.
NdWaypointRecord Hold(int type, bool firstHidden)
{
    NdWaypointRecord h = Waypoint(9, 1, "HOLD", 51.60F, -0.45F, type);
    // Copies float number i to byte 4 x i of TypeData. The two turns take numbers 0 to 11, each as
    // three pairs of latitude and longitude; the radius is number 13, at bytes 52 to 55, just
    // before the letter and the flag at 56 and 57.
    auto put = [&](int i, float v) { std::memcpy(h.TypeData + 4 * i, &v, sizeof v); };
    const float north = 51.62F, south = 51.58F;
    // Turn 0 (north): end P, centre, start Q; turn 1 (south) likewise.
    const float turns[2][6] = {{north, -0.40F, north, -0.425F, north, -0.45F},
                               {south, -0.45F, south, -0.425F, south, -0.40F}};
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 6; ++i)
            put(6 * k + i, turns[k][i]);
    put(13, 3500.0F);
    h.TypeData[56] = 'R';
    h.TypeData[57] = firstHidden ? 1 : 0;
    return h;
}

TEST_F(NdMapTest, HoldsByType)
{
    // Types 19 and 18 give the full racetrack of two arcs and two legs, type 43 a single arc
    // without legs. With the flag set one arc is missing, yet both legs stay.
    struct Case {
        int type;
        bool firstHidden;
        int arcs;
        COLORREF colour;
        int legs;
    } cases[] = {
        {19, false, 2, CanvasColour::Green, 2},
        {18, false, 2, CanvasColour::Amber, 2},
        {43, false, 1, CanvasColour::White, 0},
        {19, true, 1, CanvasColour::Green, 2},
    };
    Data().lateralNavMode = 1;
    Area().HoldState = 8;
    for (const Case& c : cases) {
        Send({Waypoint(1, 0, "ZERO", 51.47F, -0.45F), Hold(c.type, c.firstHidden)});
        Frame(); // the frame's projection
        // Only the symbols are recorded, since a whole frame would add the arcs of the rings and
        // the lines of the route.
        m_nd.SurfaceDc().StartRecording();
        Map().DrawWaypointSymbols(2);
        const auto records = m_nd.SurfaceDc().Records();
        const auto arcs = Of(records, DrawKind::Arc);
        EXPECT_EQ(static_cast<int>(arcs.size()), c.arcs) << c.type << " " << c.firstHidden;
        for (const auto& a : arcs)
            EXPECT_EQ(a.penColour, c.colour) << c.type;
        EXPECT_EQ(static_cast<int>(Of(records, DrawKind::Line).size()), c.legs) << c.type;
    }
}

TEST_F(NdMapTest, TheFromLegShowsInEveryMapModeAfterADirectTo)
{
    // The aircraft went direct from a point south-west of the ARC reference.
    NdWaypointRecord to = Waypoint(5, 0, "DCT", 51.60F, -0.45F);
    Send({to, Waypoint(6, 1, "NEXT", 51.70F, -0.45F)});
    // The flag is up for one frame only, with the aircraft at 51.40. Moving it to 51.47 afterwards
    // leaves the start of the leg 0.07 degrees, about 4 NM, behind; a start that followed the
    // aircraft would fail the check below.
    Area().DirectToUpdate = 1;
    Data().latitude = 51.40;
    Frame();
    Area().DirectToUpdate = 0;
    Data().latitude = 51.47;
    Data().lateralNavMode = 1;
    for (int mode : {kNdModeArc, kNdModeNav, kNdModePlan}) {
        Data().mode = mode;
        bool fromLeg = false;
        // The leg counts when it runs straight up for more than 20 pixels and starts below the
        // aircraft, which stands at y 720 in ARC and at 400 in the other two modes.
        for (const auto& l : Of(Frame(), DrawKind::Line))
            if (l.penColour == CanvasColour::Green && l.points[0].y > l.points[1].y + 20 &&
                l.points[0].x == l.points[1].x)
                fromLeg = fromLeg || l.points[0].y > (mode == kNdModeArc ? 720 : 400);
        EXPECT_TRUE(fromLeg) << "mode " << mode << ": the leg starts below the aircraft";
    }
}

// On the final approach the plan goes on past the runway into the missed
// approach: the leg from the runway to the missed approach's fix is the
// missed approach's, blue, not the green of the plan flown.
TEST_F(NdMapTest, TheLegPastTheRunwayIsTheMissedApproachs)
{
    Data().trackInvalid = 1;
    const double d = 5.0 * kMetresPerNauticalMileReciprocal * kDegPerMetre;
    // Both PON records lie at the same place, so a leg between them has no length and fails the
    // length check below. That leaves one long leg beyond the runway, the one from RW27R.
    std::vector<NdWaypointRecord> route = {
        Waypoint(1, 0, "CF27R", 51.47F, static_cast<float>(-0.45 + d), 15),
        Waypoint(2, 1, "RW27R", 51.47F, static_cast<float>(-0.45 - d), 10),
        Waypoint(3, 2, "PON", static_cast<float>(51.47 + 2 * d), static_cast<float>(-0.45 - 3 * d), 44),
        Waypoint(4, 3, "PON", static_cast<float>(51.47 + 2 * d), static_cast<float>(-0.45 - 3 * d), 43),
    };
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        route[i].CurvePoints[0] = route[i].CurvePoints[4] = route[i + 1].Longitude;
        route[i].CurvePoints[1] = route[i].CurvePoints[5] = route[i + 1].Latitude;
    }
    Send(route);
    Frame();
    // The route as the frame drew it.
    m_nd.SurfaceDc().StartRecording();
    // The route is recorded by itself, with the projection the frame has just set, so that other
    // long lines of a frame are not counted.
    Map().DrawRoute();
    m_nd.SurfaceDc().StopRecording();
    int green = 0, blue = 0;
    for (const DrawRecord& l : Of(m_nd.SurfaceDc().Records(), DrawKind::Line)) {
        const bool longLine = std::abs(l.points[0].x - l.points[1].x) + std::abs(l.points[0].y - l.points[1].y) >
                              40; // not a symbol's stroke
        if (!longLine)
            continue;
        green += l.penColour == CanvasColour::Green ? 1 : 0;
        blue += l.penColour == CanvasColour::Cyan ? 1 : 0; // blue is drawn with the cyan pens
    }
    EXPECT_EQ(blue, 1) << "the runway to the missed approach's fix";
    EXPECT_EQ(green, 2) << "the final: the leg and the approach line";
}

// The active leg runs from the FROM waypoint (route record 0) to the TO: not
// from wherever the aircraft was when the ND first drew, nor, once the plan
// has moved on, from where it went direct.
TEST_F(NdMapTest, TheActiveLegStartsAtTheFromWaypoint)
{
    Data().trackInvalid = 1;
    Data().lateralNavMode = 1;
    // A leg as the flight management sends it: the FROM waypoint's turn
    // entry lies at the end of its leg.
    const auto leg = [](uint16_t id, const char* from, float fromLat, float fromLon, const char* to, float toLat,
                        float toLon) {
        NdWaypointRecord a = Waypoint(id, 0, from, fromLat, fromLon);
        a.CurvePoints[0] = a.CurvePoints[4] = toLon;
        a.CurvePoints[1] = a.CurvePoints[5] = toLat;
        return std::vector<NdWaypointRecord>{a, Waypoint(static_cast<uint16_t>(id + 1), 1, to, toLat, toLon)};
    };
    const auto firstGreenLine = [&] {
        // The active leg is expected to be the first green line of the frame, which is why the
        // track line is switched off. Without a green line an empty record comes back, whose
        // points must not be indexed.
        for (const DrawRecord& l : Of(Frame(), DrawKind::Line))
            if (l.penColour == CanvasColour::Green)
                return l;
        return DrawRecord{};
    };
    const auto projected = [&](double latitude, double longitude) {
        MapPoint p;
        p.range = Data().rangeNm * kMetresPerNauticalMileReciprocal;
        p.latitude = latitude;
        p.longitude = longitude;
        Map().ProjectPoint(&p);
        return POINT{p.x, p.y};
    };
    // The ND's first frame far from the route: the trainer starts elsewhere.
    Data().latitude = 53.35;
    Data().longitude = -2.27;
    Frame();
    // The aircraft, at -0.45, will be halfway along this level leg, so a line starting at the
    // aircraft or at the first frame's place cannot be taken for one from ALPHA.
    Send(leg(1, "ALPHA", 51.47F, -0.60F, "BRAVO", 51.47F, -0.30F));
    Data().latitude = 51.47;
    Data().longitude = -0.45;
    DrawRecord line = firstGreenLine();
    ASSERT_EQ(line.points.size(), 2u);
    const POINT alpha = projected(51.47, -0.60);
    EXPECT_EQ(line.points[0].x, alpha.x);
    EXPECT_EQ(line.points[0].y, alpha.y);
    EXPECT_NEAR(line.points[1].y, line.points[0].y, 1) << "level through the aircraft";
    EXPECT_NEAR(line.points[0].y, Data().mode == kNdModeArc ? 720 : 400, 1);

    // Sequenced: the next leg from BRAVO.
    Send(leg(2, "BRAVO", 51.47F, -0.30F, "CHARLIE", 51.60F, -0.30F));
    Data().longitude = -0.31;
    line = firstGreenLine();
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_EQ(line.points[0].x, projected(51.47, -0.30).x);
    EXPECT_EQ(line.points[0].y, projected(51.47, -0.30).y);

    // A direct-to from the aircraft's place: the leg starts there while the
    // list still holds the plan before it, then at the turn point the new plan
    // has in its place.
    Data().latitude = 51.50;
    Area().DirectToUpdate = 1;
    Frame();
    Area().DirectToUpdate = 0;
    line = firstGreenLine();
    EXPECT_EQ(line.points[0].x, projected(51.50, -0.31).x);
    EXPECT_EQ(line.points[0].y, projected(51.50, -0.31).y);
    // T.P lies at 51.51, not at 51.50 where the direct-to was made, so the check can tell the two
    // starts apart: once the new list is in, its record 0 takes over.
    Send(leg(2, "T.P", 51.51F, -0.31F, "CHARLIE", 51.60F, -0.30F));
    line = firstGreenLine();
    EXPECT_EQ(line.points[0].x, projected(51.51, -0.31).x);
    EXPECT_EQ(line.points[0].y, projected(51.51, -0.31).y);
}

} // namespace
