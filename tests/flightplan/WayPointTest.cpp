/*
 * Checks CWayPoint and HoldPatern through their public calls: defaults and reset, log lines,
 * texts, speed and constraint rules, copying, and the lines that save a waypoint. The waypoint
 * tests load a record built by Record() where they need one, change it through setters and read
 * the result from getters or from the raw record. The SaveLineTest cases send an object through a
 * real file in a temporary folder, then hand the text after " = " to a new object and compare.
 * Altitudes are set in metres, so several odd-looking values are round numbers of feet.
 */
#include "flightplan/WayPoint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "environment/Atmosphere.h"
#include "foundation/SettingsFile.h"
#include "foundation/Units.h"

namespace {

// Starts from a zeroed record, so fields not set here are 0. A name too long for the field is cut
// by snprintf and stays terminated; a test that needs an unterminated name has to overwrite the
// bytes itself.
waypoint Record(const char* name, int type, double lat, double lon)
{
    waypoint r{};
    std::snprintf(r.Name, sizeof r.Name, "%s", name);
    r.Type = type;
    r.Latitude = lat;
    r.Longitude = lon;
    r.AltCstrType = CSTR_NONE;
    return r;
}

// Fills a zeroed definition without a turn side, because the side is not part of it: SetHold() and
// Define() take that as their second argument.
HoldDefinition Hold(const char* name, double inboundCourse, double legTime, double speed, double lat, double lon)
{
    HoldDefinition d{};
    d.InboundCourse = inboundCourse;
    d.LegTime = legTime;
    d.Speed = speed;
    d.Latitude = lat;
    d.Longitude = lon;
    std::snprintf(d.Name, sizeof d.Name, "%s", name);
    return d;
}

TEST(CWayPointTest, FreshObjectDefaults)
{
    CWayPoint w;
    EXPECT_EQ(w.GetPhase(), POF_NONE);
    EXPECT_EQ(w.GetAltConstraintType(), CSTR_NONE);
    // This getter gives 50 for a speed not yet set, while GetTgtVtasRaw() gives the stored value,
    // which is 0 on a waypoint whose speed was never set.
    EXPECT_EQ(w.GetTgtVtas(), 50.0);
    EXPECT_EQ(w.GetTgtIas(), 50.0);
    EXPECT_EQ(w.GetAltWindow(), 10000000.0);
    EXPECT_EQ(w.GetRtaTime(), -1);
    EXPECT_EQ(w.GetRtaKind(), 5);
    EXPECT_EQ(w.GetAssociatedId(), -1);
    EXPECT_FALSE(w.IsValid());
    waypoint out{};
    EXPECT_FALSE(w.GetWayPointData(out));
    // Only a hold has a turn side to show. The same call on a HOLD_WAYPOINT gives "R" even before
    // a racetrack is set, so callers must expect a null here.
    EXPECT_EQ(w.GetHoldTurnText(), nullptr);
}

// A new waypoint is made in the state Reset() puts one back in.
TEST(CWayPointTest, ResetGivesTheStateOfANewWaypoint)
{
    CWayPoint fresh;
    CWayPoint used;
    used.SetWayPointData(Record("USED", STANDARD_WAYPOINT, 51.0, 1.0));
    used.SetTgtAlt(3000.0, CSTR_AT);
    used.SetTgtVtas(120.0);
    used.SetAltAtWpt(2000.0);
    used.SetAssociatedId(3, 9000.0);
    used.SetHoldId(4);
    used.SetPredFuel(5.0);
    used.SetSequenced(true);
    used.SetCstrMiss(100.0);
    used.Reset();
    // A byte comparison covers the whole record, padding included, so Reset() has to leave every
    // byte as construction does, not just the named fields.
    EXPECT_EQ(std::memcmp(&used.Record(), &fresh.Record(), sizeof(waypoint)), 0);
    // The values below are checked on both objects: comparing the two with each other would not
    // notice if both had the same wrong default.
    for (CWayPoint* w : {&fresh, &used}) {
        EXPECT_EQ(w->GetAltWindow(), 10000000.0);
        EXPECT_EQ(w->GetPrevAltConstraintType(), CSTR_NONE);
        EXPECT_EQ(w->GetAssociatedId(), -1);
        EXPECT_EQ(w->GetStepAltitude(), -1.0);
        EXPECT_EQ(w->GetHoldId(), -1);
        EXPECT_EQ(w->GetAltAtWpt(), 0.0);
        EXPECT_EQ(w->GetPredFuel(), 0.0);
        EXPECT_EQ(w->GetCstrMiss(), 0.0);
        EXPECT_FALSE(w->IsSequenced());
        EXPECT_FALSE(w->IsValid());
        // Type 0 is itself a real type, so an empty waypoint reads as a SID waypoint. IsValid() is
        // what tells it from a loaded one.
        EXPECT_STREQ(w->GetTypeText(), "SID_WAYPOINT");
    }
}

// A waypoint writes its lines only while the log is on, and then as before.
TEST(CWayPointTest, WritesItsLinesOnlyWhileTheLogIsOn)
{
    CWayPoint w;
    w.SetWayPointData(Record("LOGGED", STANDARD_WAYPOINT, 51.0, 1.0));
    w.SetTgtAlt(1000.0 / kFeetPerMetre); // the log is off: nothing written, nothing kept
    // Capturing starts here, so the call above must stay above: its line would otherwise make four
    // instead of three.
    LogCapture log;
    w.SetTgtAlt(2000.0 / kFeetPerMetre);
    w.SetTgtAlt(3000.0 / kFeetPerMetre, CSTR_AT);
    w.SetPhase(POF_CLIMB);
    // rfind with position 0 matches at the start of the line only, which keeps out lines that
    // other code writes to the same log.
    const auto lines = log.Lines([](const std::string& line) { return line.rfind("CWayPoint::", 0) == 0; });
    ASSERT_EQ(lines.size(), 3u);
    // The setter took metres, the log shows feet: 2000 / kFeetPerMetre goes in and 2000.000000
    // comes out.
    EXPECT_EQ(lines[0], "CWayPoint::SetTgtAlt->For waypoint LOGGED of type STANDARD_WAYPOINT at alt 2000.000000 ft");
    EXPECT_EQ(lines[1], "CWayPoint::SetTgtAlt::enum wpt_alt_constraint->For waypoint LOGGED of type STANDARD_WAYPOINT "
                        "at alt 3000.000000 ft");
    EXPECT_EQ(lines[2], "CWayPoint::SetPhase->Setting Phase to CLIMB for LOGGED");
}

TEST(CWayPointTest, TextsOfTypesPhasesAndConstraints)
{
    char buf[40];
    struct Case {
        int type;
        const char* longText;
        const char* shortText;
    };
    // The long and short texts do not cover the same types: 30 and 47 have a short text but no
    // long one, and 48 has neither. An unknown type's text carries its number, for which the
    // caller lends the buffer.
    const Case cases[] = {
        {0, "SID_WAYPOINT", "SID"},           {14, "TOC_WAYPOINT", "TOCT"},
        {30, "UNKNOWN TYPE 30", "ALTNRTE"},   {45, "END_OF_ALTN_RTE_WPT", "ALTN_END"},
        {47, "UNKNOWN TYPE 47", "TEMP_DEST"}, {48, "UNKNOWN TYPE 48", "X>48"},
    };
    for (const auto& c : cases) {
        // Both calls get the same buffer, so each text is compared before the next call can
        // overwrite it.
        EXPECT_STREQ(CWayPoint::TypeText(c.type, buf, sizeof buf), c.longText);
        EXPECT_STREQ(CWayPoint::TypeShortText(c.type, buf, sizeof buf), c.shortText);
    }
    CWayPoint w;
    EXPECT_STREQ(w.GetPhaseText(), "UNKNOWN");
    w.SetAltConstraintType(CSTR_SPD_ONLY);
    EXPECT_STREQ(w.GetAltConstraintText(), "CSTR UNKNOWN");
    // Six characters hold "HH:MM" and the terminator. A time of 0 means none and gives dashes;
    // 3725 s is 1 h 2 min 5 s, and the seconds are dropped, giving "01:02".
    char eta[6];
    CWayPoint::FormatEta(eta, 0);
    EXPECT_STREQ(eta, "--:--");
    CWayPoint::FormatEta(eta, 3725);
    EXPECT_STREQ(eta, "01:02");
}

// A name holds nine characters at most, whether it comes from a record or from SetName(). Loading
// a record makes the waypoint valid, but the record's constraint kind is not taken over: CSTR_AT
// goes in and CSTR_NONE is read.
TEST(CWayPointTest, RecordLoadAndNameLimit)
{
    CWayPoint w;
    waypoint r = Record("ABCDEFGHI", STANDARD_WAYPOINT, 51.0, 1.0);
    std::memcpy(r.Name, "ABCDEFGHIJ", 10); // no terminator in the record
    r.AltCstrType = CSTR_AT;
    w.SetWayPointData(r);
    EXPECT_TRUE(w.IsValid());
    EXPECT_STREQ(w.GetName(), "ABCDEFGHI");
    EXPECT_EQ(w.GetAltConstraintType(), CSTR_NONE);
    EXPECT_EQ(w.GetLatitude(true), 51.0);
    w.SetName("LONGERTHANNINE");
    EXPECT_STREQ(w.GetName(), "LONGERTHA");
    CWayPoint sid;
    // Loading can set the phase too: a SID waypoint is in the climb without a call to SetPhase().
    sid.SetWayPointData(Record("SID1", SID_WAYPOINT, 50.0, 1.0));
    EXPECT_EQ(sid.GetPhase(), POF_CLIMB);
}

// SetTgtVtas() returning false does not mean the value was dropped: 0.5, and 120 at a V2 waypoint,
// are both stored and read back raw.
TEST(CWayPointTest, TargetSpeedRules)
{
    CWayPoint w;
    w.SetWayPointData(Record("A", STANDARD_WAYPOINT, 50.0, 1.0));
    EXPECT_FALSE(w.SetTgtVtas(0.5));
    EXPECT_EQ(w.GetTgtVtasRaw(), 0.5);

    CWayPoint v2;
    v2.SetWayPointData(Record("V2", V2_WAYPOINT, 50.0, 1.0));
    EXPECT_FALSE(v2.SetTgtVtas(120.0));
    EXPECT_EQ(v2.GetTgtVtasRaw(), 120.0);

    // 7620 m is 25000 ft, the last altitude at which the target speed is a calibrated airspeed.
    // One metre higher it is a Mach number, so GetTgtIasSpd() changes its unit with the altitude
    // and callers tell the two apart by size, above or below 1.
    w.SetAltAtWpt(7620.0);
    EXPECT_TRUE(w.SetTgtVtas(200.0));
    EXPECT_GT(w.GetTgtIasSpd(), 1.0); // calibrated airspeed
    w.SetAltAtWpt(7621.0);
    w.SetTgtVtas(200.0);
    EXPECT_LT(w.GetTgtIasSpd(), 1.0); // Mach

    CWayPoint m;
    m.SetWayPointData(Record("M", STANDARD_WAYPOINT, 50.0, 1.0));
    // The altitude goes in first because the speed constraint is turned into a true airspeed at
    // it: 0.78 is taken as Mach and converted at 10000 m. Adding the speed also changes the kind
    // from CSTR_AT to CSTR_SPD_AT.
    m.SetAltAtWpt(10000.0);
    m.SetAltConstraintType(CSTR_AT);
    m.SetSpdCstr(0.78);
    EXPECT_EQ(m.GetAltConstraintType(), CSTR_SPD_AT);
    CAtmosphere atm;
    EXPECT_NEAR(m.GetTgtVtasRaw(), atm.MachToTas(0.78, 10000.0), 1e-9);
    // A speed constraint outranks a later target speed: the 150 is ignored and the airspeed from
    // Mach 0.78 stays.
    m.SetTgtVtas(150.0);
    EXPECT_NEAR(m.GetTgtVtasRaw(), atm.MachToTas(0.78, 10000.0), 1e-9);
}

TEST(CWayPointTest, ConstraintKindsAndAltitudes)
{
    CWayPoint w;
    // Clearing the speed keeps the altitude half of a combined kind: CSTR_SPD_BELOW becomes
    // CSTR_BELOW.
    w.SetAltConstraintType(CSTR_SPD_BELOW);
    w.ClearSpdConstraint();
    EXPECT_EQ(w.GetAltConstraintType(), CSTR_BELOW);

    CWayPoint u;
    u.SetAltConstraintType(CSTR_SPD_AT);
    // CSTR_UNABLE replaces the current kind and the old one is remembered as the previous.
    // Clearing the speed then works on the remembered kind, CSTR_SPD_AT to CSTR_AT, and leaves
    // CSTR_UNABLE standing.
    u.SetAltConstraintType(CSTR_UNABLE);
    u.ClearSpdConstraint();
    EXPECT_EQ(u.GetAltConstraintType(), CSTR_UNABLE);
    EXPECT_EQ(u.GetPrevAltConstraintType(), CSTR_AT);
    u.SetAltConstraintType(CSTR_ABOVE); // current 6: previous stays
    EXPECT_EQ(u.GetPrevAltConstraintType(), CSTR_AT);
    u.SetAltConstraintType(0);
    EXPECT_EQ(u.GetAltConstraintType(), CSTR_NONE);

    // The prediction is capped at 22000 m. That is 72178 ft, and the flight level is cut, not
    // rounded: 721.78 becomes 721. A negative altitude gives level 0.
    w.SetPredAlt(25000.0);
    EXPECT_EQ(w.Record().PredAlt, 22000.0);
    EXPECT_EQ(w.Record().PredFlightLevel, 721);
    w.SetPredAlt(-5.0);
    EXPECT_EQ(w.Record().PredFlightLevel, 0);
    // Turn distances have a floor of 250, so the 100 set here is raised.
    w.SetTurnDistance(100.0);
    EXPECT_EQ(w.GetTurnDistance(), 250.0);
}

// Whether the RTA is met depends on its difference from the ETA and on the distance from the
// aircraft. At 2500 NM a difference of 149 s still passes and 151 s does not; at 1500 NM only the
// 25 s case is checked.
TEST(CWayPointTest, RtaToleranceAndCopyKeepsId)
{
    CWayPoint w;
    w.SetEta(10000);
    w.SetRta(10025, 2);
    w.SetDistanceFromAircraft(1500.0 / kNauticalMilesPerMetre);
    EXPECT_TRUE(w.IsRtaMet());
    w.SetDistanceFromAircraft(2500.0 / kNauticalMilesPerMetre);
    w.SetRta(10149, 2);
    EXPECT_TRUE(w.IsRtaMet());
    w.SetRta(10151, 2);
    EXPECT_FALSE(w.IsRtaMet());

    waypoint r = Record("T", STANDARD_WAYPOINT, 50.0, 1.0);
    r.UniqueId = 7;
    CWayPoint target;
    target.SetWayPointData(r);
    target.SetRta(500, 3);
    CWayPoint source;
    r.UniqueId = 9;
    std::snprintf(r.Name, sizeof r.Name, "SRC");
    source.SetWayPointData(r);
    // The copy brings the source's name but not its identity: the target keeps id 7, not 9, and
    // its own RTA of 500, as the source was given none.
    target.CopyFrom(&source);
    EXPECT_EQ(target.GetUniqueId(), 7);
    EXPECT_STREQ(target.GetName(), "SRC");
    EXPECT_EQ(target.GetRtaTime(), 500);
}

TEST(HoldPaternTest, RadiusSideAndRestore)
{
    HoldPatern h;
    HoldDefinition d{};
    d.InboundCourse = 300.0;
    d.LegTime = 60.0;
    d.Speed = 50.0;
    d.Latitude = 51.0;
    d.Longitude = 1.0;
    // The speed of 50 is raised to the minimum of 75, and the radius follows from that: 5625 /
    // 5.6387375 + 250 is about 1247.6. For right turns the side course is the inbound course plus
    // 90, so 300 gives 390, wrapped to 30.
    h.Define(d, false);
    EXPECT_EQ(h.GetSpeed(), 75.0);
    EXPECT_NEAR(h.GetTurnRadius(), 75.0 * 75.0 / 5.6387375 + 250.0, 0.1);
    EXPECT_NEAR(h.GetSideCourse(), 30.0, 1e-9);
    // The radius is that of a speed of 300, the upper limit: 90000 / 5.6387375 + 250 is about
    // 16211.
    h.SetSpeed(400.0);
    EXPECT_NEAR(h.GetTurnRadius(), 16211.0, 1.0);
    // The course is kept within 0 up to just under 360: 360 is pulled down to 359.99999 rather
    // than wrapped to 0, and a negative course becomes 0.
    h.SetInboundCourse(360.0);
    EXPECT_DOUBLE_EQ(h.GetInboundCourseExact(), 359.99999);
    h.SetInboundCourse(-10.0);
    EXPECT_EQ(h.GetInboundCourseExact(), 0.0);

    d.InboundCourse = 30.0;
    // For left turns the side course is the inbound course minus 90: 30 gives -60, wrapped to 300.
    h.Define(d, true);
    EXPECT_NEAR(h.GetSideCourse(), 300.0, 1e-9);
    h.SetLegTime(90.0);
    EXPECT_TRUE(h.IsModified());
    // Goes back to the values of the latest Define(), the left-hand hold with 60 s legs, and
    // clears the modified mark that SetLegTime() set.
    h.RestoreSaved();
    EXPECT_TRUE(h.IsTurnLeft());
    EXPECT_EQ(h.GetLegTime(), 60.0);
    EXPECT_FALSE(h.IsModified());
    EXPECT_EQ(h.DrawRecordRef().TurnLetter, 'L');
    // The inbound leg starts one leg length before the fix.
    const HoldPoint p1 = h.GetInboundPoint(1);
    // An inbound course of 30 reaches the fix from the south-west, so the start of that leg lies
    // south of the fix's latitude of 51.
    EXPECT_LT(p1.Latitude, 51.0);

    HoldPatern copy;
    copy.SetState(4);
    copy.CopyFrom(&h);
    EXPECT_EQ(copy.GetState(), 4);
    EXPECT_TRUE(copy.IsTurnLeft());
}

// A waypoint makes its racetrack at the first change of it: until then it
// reads as a hold just made, and a copy of a hold without one takes those values.
TEST(CWayPointTest, RacetrackReadsAsNewUntilSetAndIsCopiedWithTheHold)
{
    // Serves as the reference for the defaults, so this test holds even if a default of HoldPatern
    // changes.
    const HoldPatern fresh;
    CWayPoint plain;
    plain.SetWayPointData(Record("PLAIN", HOLD_WAYPOINT, 51.0, 1.0));
    EXPECT_EQ(plain.GetHoldState(), fresh.GetState());
    EXPECT_EQ(plain.IsHoldTurnLeft(), fresh.IsTurnLeft());
    EXPECT_EQ(plain.GetHoldLegTime(), fresh.GetLegTime());
    EXPECT_STREQ(plain.GetHoldName(), "");
    EXPECT_STREQ(plain.GetHoldTurnText(), "R");
    EXPECT_TRUE(plain.IsHoldPending());

    const HoldDefinition d = Hold("HLD", 270.0, 90.0, 100.0, 51.0, 1.0);
    CWayPoint held;
    held.SetWayPointData(Record("HELD", HOLD_WAYPOINT, 51.0, 1.0));
    held.SetHold(d, true);
    held.SetHoldState(2);
    EXPECT_EQ(held.GetHoldInboundCourse(), 270);
    // The turn letter is also kept in the raw record, behind fourteen floats of type data, so
    // SetHold() has to update both places.
    EXPECT_EQ(held.Record().TypeData[sizeof(float) * 14], 'L');

    CWayPoint copy;
    copy.CopyFrom(&held);
    EXPECT_EQ(copy.GetHoldInboundCourse(), 270);
    EXPECT_DOUBLE_EQ(copy.GetHoldLegTime(), 90.0);
    EXPECT_TRUE(copy.IsHoldTurnLeft());
    EXPECT_EQ(copy.GetHoldState(), fresh.GetState()); // the state is the copy's own

    // Copying a hold that never had a racetrack takes a new one's values.
    copy.CopyFrom(&plain);
    // The racetrack copied earlier must not linger: the course goes from 270 back to 0 and the
    // turn from left back to right.
    EXPECT_EQ(copy.GetHoldInboundCourse(), 0);
    EXPECT_DOUBLE_EQ(copy.GetHoldLegTime(), fresh.GetLegTime());
    EXPECT_FALSE(copy.IsHoldTurnLeft());
    // A waypoint of another type copies no racetrack.
    CWayPoint standard;
    standard.SetWayPointData(Record("STD", STANDARD_WAYPOINT, 51.0, 1.0));
    held.CopyFrom(&standard);
    EXPECT_TRUE(held.IsHoldTurnLeft());
}

// Writes the object's lines to a file and reads them back.
class SaveLineTest : public ::testing::Test {
protected:
    // The inner block destroys the writer, and so closes the file, before it is opened for
    // reading. Each call starts the file afresh, so a test can call this repeatedly and get only
    // the latest lines. With `end` set, `n` is not used.
    std::vector<std::string> WriteLines(CWayPoint& w, int n, bool end = false)
    {
        {
            SettingsFileClass file(m_path.c_str(), SettingsFileClass::kWrite);
            if (end)
                w.WriteEndWayPoint(&file);
            else
                w.WriteWayPoint(n, &file);
        }
        std::vector<std::string> lines;
        SettingsFileClass in(m_path.c_str(), SettingsFileClass::kRead);
        char buffer[1024];
        while (in.ReadFromSettingsFile(buffer)) {
            std::string line(buffer);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // Gives what the readers expect, the text without its key. The line must contain " = ", three
    // characters long, which are skipped.
    static std::string Value(const std::string& line) { return line.substr(line.find(" = ") + 3); }

    // Must be declared before m_path, which is initialised from it; members are initialised in
    // order of declaration.
    TempFolder m_tmp{"kestro_wpt_lines"};
    const std::string m_path{m_tmp.File("lines.txt")};
};

TEST_F(SaveLineTest, StandardWaypointWithConstraintRoundTrip)
{
    CWayPoint w;
    waypoint r = Record("DVR", STANDARD_WAYPOINT, 51.1625, 1.359167);
    std::snprintf(r.Airway, sizeof r.Airway, "UL9");
    r.DataBaseIndex = 123;
    w.SetWayPointData(r);
    w.SetTgtAlt(3048.0, CSTR_AT);
    w.SetPhase(POF_CRUISE);
    const auto lines = WriteLines(w, 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("WAYPOINT3 = 1|UL9|DVR|51.162500|1.359167|6|3|3|3048.000000|", 0), 0u) << lines[0];
    // After the database index 123 come four values whose meaning depends on the waypoint. With an
    // altitude constraint the first one is its altitude, 3048 m, which is read back as the
    // altitude window.
    EXPECT_NE(lines[0].find("|123|3048.000000|0.000000|0.000000|0.000000"), std::string::npos) << lines[0];

    CWayPoint back;
    back.ReadWayPointLine(Value(lines[0]).c_str());
    EXPECT_TRUE(back.IsValid());
    EXPECT_STREQ(back.GetName(), "DVR");
    EXPECT_EQ(back.GetAltConstraintType(), CSTR_AT);
    EXPECT_EQ(back.GetTgtAlt(), 3048.0);
    EXPECT_EQ(back.GetAltWindow(), 3048.0);
    EXPECT_TRUE(back.IsCstrEntered());
    EXPECT_EQ(back.GetPhase(), POF_CRUISE);
    EXPECT_EQ(back.GetDataBaseIndex(), 123);
    EXPECT_NEAR(back.GetLatitude(), 51.1625, 1e-6);
    EXPECT_STREQ(back.Record().Airway, "UL9");
}

TEST_F(SaveLineTest, ProcedureLegsAndRunwayRoundTrip)
{
    CWayPoint alt;
    alt.SetWayPointData(Record("1500", SID_WAYPOINT, 51.0, -0.4));
    // The leg altitude is given in feet and saved in both units: 1500 ft and 1500 * 0.3048 = 457.2
    // m. The reader recognises an altitude leg from these values, as nothing else in the line
    // differs from a plain SID waypoint.
    alt.SetLegAltitude(1500);
    auto lines = WriteLines(alt, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("|200.000000|1500.000000|457.200000"), std::string::npos) << lines[0];
    CWayPoint altBack;
    altBack.ReadWayPointLine(Value(lines[0]).c_str());
    EXPECT_TRUE(altBack.IsAltCtlWaypoint());
    EXPECT_EQ(altBack.GetLegAltitudeFt(), 1500);
    EXPECT_NEAR(altBack.GetLegAltitude(), 457.2, 1e-6);

    CWayPoint turn;
    turn.SetWayPointData(Record("TRN", SID_WAYPOINT, 51.0, -0.4));
    turn.SetLegCourse(90, 1);
    turn.SetTurnDirection(1);
    lines = WriteLines(turn, 2);
    EXPECT_NE(lines[0].find("|220.000000|90.000000|90.000000"), std::string::npos) << lines[0];
    CWayPoint turnBack;
    turnBack.ReadWayPointLine(Value(lines[0]).c_str());
    EXPECT_TRUE(turnBack.HasTurnDirection());
    EXPECT_EQ(turnBack.GetTurnDirection(), 1);
    EXPECT_EQ(turnBack.GetLegCourse(), 90.0);

    CWayPoint rwy;
    waypoint rr = Record("RW27L", RUNWAY_WAYPOINT, 51.46, -0.43);
    rwy.SetWayPointData(rr);
    const double doubles[4] = {90.0, 3902.0, 83.5, 270.0};
    for (int i = 0; i < 4; ++i)
        rwy.SetRunwayDouble(i, doubles[i]);
    // Both writers, the numbered one and the one for the end waypoint, must carry the four runway
    // doubles through the same reader.
    for (bool end : {false, true}) {
        lines = WriteLines(rwy, 0, end);
        CWayPoint back;
        back.ReadWayPointLine(Value(lines[0]).c_str());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(back.GetRunwayDouble(i), doubles[i]) << i;
    }
}

// A runway's value A is one of its runway doubles: its constraint at the
// threshold's elevation reads back at that elevation, not at the double.
TEST_F(SaveLineTest, ARunwayReadsBackAtItsElevation)
{
    for (int type : {RUNWAY_WAYPOINT, END_RWY_WAYPOINT}) {
        SCOPED_TRACE(type);
        CWayPoint rwy;
        rwy.SetWayPointData(Record("LSZH28", type, 47.4566, 8.570447));
        const double doubles[4] = {47.4566, 8.570447, 47.458947, 8.537413};
        for (int i = 0; i < 4; ++i)
            rwy.SetRunwayDouble(i, doubles[i]);
        // 431.5968 m is 1416 ft. The first runway double, 47.4566, takes the place where other
        // waypoints save the constraint altitude, so the reader must take the elevation from
        // elsewhere in the line.
        rwy.SetTgtAlt(431.5968, CSTR_AT);
        CWayPoint back;
        ASSERT_TRUE(back.ReadWayPointLine(Value(WriteLines(rwy, 18)[0]).c_str()));
        EXPECT_EQ(back.GetAltConstraintType(), CSTR_AT);
        EXPECT_NEAR(back.GetAltWindow(), 431.5968, 1e-6);
        EXPECT_NEAR(back.GetTgtAlt(), 431.5968, 1e-6);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(back.GetRunwayDouble(i), doubles[i], 1e-6) << i;
    }
}

// What the F-PLN shows beyond the save line comes back to every digit: the
// predicted altitude, the target TAS and speed (the ditto marks compare
// them as they are), and a procedure's constraint stays no pilot's entry.
TEST_F(SaveLineTest, PredictionsComeBackToEveryDigit)
{
    CWayPoint w;
    w.SetWayPointData(Record("GERSA", STAR_WAYPOINT, 47.039444, 8.532222));
    w.SetAltConstraintType(CSTR_BELOW);
    // This overload takes a phase, not a constraint kind, and does not mark the constraint as
    // entered by the pilot, which the assertion below relies on.
    w.SetTgtAlt(4572.0, POF_DESCENT);
    // More decimals than the six of the waypoint line, so only the prediction line can bring this
    // value back exactly.
    w.SetAltAtWpt(2792.115230415);
    w.SetTgtVtas(146.6733);
    ASSERT_FALSE(w.IsCstrEntered());
    const double target = w.GetTgtIasSpd();
    {
        SettingsFileClass file(m_path.c_str(), SettingsFileClass::kWrite);
        w.WriteWayPoint(13, &file);
        w.WritePredictionLine(13, &file);
    }
    SettingsFileClass in(m_path.c_str(), SettingsFileClass::kRead);
    char buffer[1024];
    std::vector<std::string> lines;
    while (in.ReadFromSettingsFile(buffer))
        lines.emplace_back(buffer);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[1].rfind("WPTPRED13 = ", 0), 0u) << lines[1];
    CWayPoint back;
    ASSERT_TRUE(back.ReadWayPointLine(Value(lines[0]).c_str()));
    EXPECT_TRUE(back.IsCstrEntered()) << "the waypoint line alone marks the constraint entered";
    // Read after the waypoint line, since that one marks the constraint as entered and this one
    // corrects the mark.
    ASSERT_TRUE(back.ReadPredictionLine(Value(lines[1]).c_str()));
    EXPECT_FALSE(back.IsCstrEntered());
    EXPECT_EQ(back.GetAltAtWpt(), w.GetAltAtWpt());
    EXPECT_EQ(back.GetTgtVtasRaw(), w.GetTgtVtasRaw());
    EXPECT_EQ(back.GetTgtIasSpd(), target);
}

TEST_F(SaveLineTest, APredictionLineThatDoesNotReadChangesNothing)
{
    // Each line fails in its own way: empty, too few fields, a number beyond the range of a
    // double, a 5 in the third field, and letters for numbers.
    const char* bad[] = {"", "2792.1|146.6", "1e999|146.6|0|128.6", "2792.1|146.6|5|128.6", "x|y|z"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        CWayPoint w;
        w.SetWayPointData(Record("GERSA", STAR_WAYPOINT, 47.0, 8.5));
        // A known altitude shows a half-applied line: several of the bad ones begin with a
        // readable 2792.1, which must not be stored before the rest has been checked.
        w.SetAltAtWpt(3000.0);
        EXPECT_FALSE(w.ReadPredictionLine(line));
        EXPECT_EQ(w.GetAltAtWpt(), 3000.0);
        EXPECT_EQ(w.GetTgtVtasRaw(), 0.0);
    }
}

TEST_F(SaveLineTest, HoldWritesTwoLinesAndRecomputesOnRead)
{
    // The two altitudes lie on either side of 4267.2 m, which is 14000 ft. The hold is saved with
    // 60 s legs both times, but above that altitude the reader makes them 90 s.
    for (double alt : {4267.0, 4268.0}) {
        CWayPoint w;
        w.SetWayPointData(Record("HLD", TEMP_HOLD_WAYPOINT, 51.3, 0.03));
        w.SetTgtAlt(alt);
        w.SetHold(Hold("BIGHOLD", 270.0, 60.0, 110.0, 51.3, 0.03), true);
        w.SetHoldState(3);
        const auto lines = WriteLines(w, 5);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("WAYPOINT5 = 1|", 0), 0u);
        // Ten bars make eleven fields: a hold's line stops after the database index, without the
        // four values a standard waypoint adds, as its racetrack goes on the HOLD line.
        EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '|'), 10);
        EXPECT_EQ(lines[1].rfind("HOLD5 = BIGHOLD|", 0), 0u);

        CWayPoint back;
        // The waypoint line comes first, as the leg time worked out by ReadHoldLine() depends on
        // the altitude it restores.
        back.ReadWayPointLine(Value(lines[0]).c_str());
        char name[10];
        back.ReadHoldLine(Value(lines[1]).c_str(), name, sizeof name);
        EXPECT_STREQ(name, "BIGHOLD");
        EXPECT_TRUE(back.IsHoldTurnLeft());
        EXPECT_EQ(back.GetHoldInboundCourse(), 270);
        EXPECT_EQ(back.GetHoldState(), 3);
        EXPECT_EQ(back.GetHoldLegTime(), alt > 4267.2 ? 90.0 : 60.0);
    }
}

TEST_F(SaveLineTest, BadValuesLeaveTheObjectAlone)
{
    CWayPoint w;
    // A line is taken only if it starts with 1; this one is otherwise complete, so the 2 alone
    // makes it refused.
    w.ReadWayPointLine("2|UL9|DVR|51|1|6|3|3|3048|0|1|0|0|0|0");
    EXPECT_FALSE(w.IsValid());
    w.ReadWayPointLine("");
    EXPECT_FALSE(w.IsValid());
    std::string longLine = "1|A|";
    longLine.append(5000, 'X');
    // An overlong line that ends after the name is still accepted: the 5000 characters are cut to
    // nine and the missing fields do not make the waypoint invalid.
    w.ReadWayPointLine(longLine.c_str());
    EXPECT_TRUE(w.IsValid());
    EXPECT_EQ(std::strlen(w.GetName()), 9u);
    CWayPoint h;
    h.SetWayPointData(Record("H", HOLD_WAYPOINT, 51.0, 1.0));
    // A hold line with too few fields changes nothing, so the course stays 0. A caller that does
    // not want the name passes a null buffer of size 0.
    h.ReadHoldLine("NAME|1|2|3", nullptr, 0);
    EXPECT_EQ(h.GetHoldInboundCourse(), 0);
}

} // namespace
