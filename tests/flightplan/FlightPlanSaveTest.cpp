/*
 * Saves a flight plan as a section of a settings file, restores it into a second, independent
 * route manager and compares the two. The fixture's Save and Restore carry most tests: Save writes
 * the section and returns the text, Restore reads the same path back into a new record and
 * manager. Some tests compare values, some save the restored plan again and compare the texts, and
 * others edit the file or write it by hand to see what the reader refuses. The tests at waypoint
 * level use CWayPoint directly, without a plan.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RoutePlanFixture.h"
#include "common/TempFolder.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SettingsFile.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"

namespace {

// Read in binary mode, so that comparing two texts compares the bytes on disk, line ends included.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// getline drops the line end and gives no extra empty line after a final one, so the size is the
// number of lines written.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream s(text);
    std::string line;
    while (std::getline(s, line))
        lines.push_back(line);
    return lines;
}

// rfind with position 0 can match at the very start and nowhere else, which makes it a prefix
// test.
bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0)
            return true;
    return false;
}

class FlightPlanSaveTest : public routetest::RoutePlanFixture {
protected:
    // Writes the plan under a section header; the file's text.
    std::string Save(CRouteManager& route, const std::string& name, const PilotWaypointCounters& counters = {})
    {
        const std::string path = m_tmp.File(name);
        {
            // The inner block ends the file object's life before ReadAll opens the same path. The
            // header has to name the section that Restore asks for, FMGS_ACT.
            SettingsFileClass file(path.c_str(), SettingsFileClass::kWrite);
            file.WriteToSettingsFile("[FMGS_ACT]\n");
            route.SaveRouteState(&file, counters);
        }
        return ReadAll(path);
    }

    // A second route manager with its own record, read from a file.
    struct Restored {
        // The route manager is given the addresses of Shared and Perf. They are declared before
        // it, so they are built first and destroyed last, and the heap object keeps the addresses
        // valid when Restore returns.
        FmcSharedData Shared{};
        RoutePerfInterface Perf{};
        CRouteManager Route;
        PilotWaypointCounters Counters{};
    };
    std::unique_ptr<Restored> Restore(const std::string& path)
    {
        auto r = std::make_unique<Restored>();
        ResetFmcSharedData(r->Shared);
        // The navigation data, the record and the inputs are set up before the section is read.
        // EXPECT stands here because the fatal ASSERT forms cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(r->Route.ReadNavDataBase(routetest::kNavData.c_str()));
        EXPECT_TRUE(r->Route.InitialiseRouteManagement({&r->Shared, &r->Perf}));
        r->Shared.FmsInputs = m_shared->FmsInputs;
        SettingsFileClass file(path.c_str(), SettingsFileClass::kRead);
        r->Route.RestoreRouteState(&file, "FMGS_ACT", &r->Counters);
        return r;
    }

    TempFolder m_tmp{"fpsave"};
};

TEST_F(FlightPlanSaveTest, EmptySlotIsLeftOutAndTheRestReadBack)
{
    BuildLondonParis();
    // The pointer is taken before the slot is emptied, since afterwards the plan no longer leads
    // to the waypoint that has to be deleted.
    CWayPoint* gone = m_route->GetWayPoint(1);
    m_route->PutSlot(1, nullptr);
    m_route->DeleteWayPoint(gone);
    const std::vector<std::string> lines = Lines(Save(*m_route, "gap.ini"));
    // The count in the file is of slots, 6 with the empty one, and the lines keep their slot
    // numbers. Reading back closes the gap: 5 waypoints, with DVR moved from slot 2 to slot 1.
    EXPECT_TRUE(HasLineStarting(lines, "WPTS\t = 6"));
    EXPECT_TRUE(HasLineStarting(lines, "WAYPOINT0 = "));
    EXPECT_FALSE(HasLineStarting(lines, "WAYPOINT1 = "));
    EXPECT_TRUE(HasLineStarting(lines, "WAYPOINT2 = "));
    EXPECT_TRUE(HasLineStarting(lines, "ENDWPT = "));

    auto r = Restore(m_tmp.File("gap.ini"));
    ASSERT_EQ(r->Route.GetNumberOfWayPoints(), 5);
    EXPECT_STREQ(r->Route.GetWayPoint(0)->GetName(), "EGLL");
    EXPECT_STREQ(r->Route.GetWayPoint(1)->GetName(), "DVR");
    EXPECT_STREQ(r->Route.GetWayPoint(4)->GetName(), "LFPG");
}

// A plan saved while a NEW DEST waits for INSERT reads back as the plan with
// the entry's gap after the revised waypoint: nothing of the temporary plan
// stays to show, nor a diversion to insert.
TEST_F(FlightPlanSaveTest, ANewDestinationWaitingIsNotReadBack)
{
    BuildLondonParis(); // EGLL BIG DVR KONAN ABB LFPG
    ASSERT_TRUE(m_route->EnterNewDestination(2, "EHAM"));
    ASSERT_TRUE(m_route->HasTemporaryWaypoints());
    Save(*m_route, "pending.ini");
    auto r = Restore(m_tmp.File("pending.ini"));
    std::vector<std::string> names;
    for (int i = 0; i < r->Route.GetNumberOfWayPoints(); ++i)
        names.emplace_back(r->Route.GetWayPoint(i)->GetName());
    // The waiting destination EHAM is missing from the names, and the discontinuity "---" stands
    // after DVR, the waypoint in slot 2 that was revised.
    EXPECT_EQ(names, (std::vector<std::string>{"EGLL", "BIG", "DVR", "---", "KONAN", "ABB", "LFPG"}));
    EXPECT_FALSE(r->Route.HasTemporaryWaypoints());
    EXPECT_EQ(r->Route.GetDiversionView(nullptr, 0), -1);
}

TEST_F(FlightPlanSaveTest, EntriesReadBackWithTheirFlags)
{
    BuildLondonParis();
    FmcSharedData& d = *m_shared;
    std::snprintf(d.OriginIcao, sizeof d.OriginIcao, "EGLL");
    std::snprintf(d.DestinationIcao, sizeof d.DestinationIcao, "LFPG");
    d.Conf3Selected = true;
    d.CostIndex = 0;
    d.CruiseAltitude = 10.0;
    d.ZfwEntry = 60.5;
    d.GaThrRedAltitude = 500.0;
    d.GaAccAltitude = 600.0;
    d.GaEoAccAltitude = 700.0;
    // The wind speed is in m/s beside a text in knots: 30 m/s is about 58 knots, hence "270/058".
    // This wind is marked entered and the descent wind below is not, so that both cases pass
    // through the file.
    d.CruiseWinds[2] = FmcWindEntry{270.0, 30.0, 10000.0, "270/058", true};
    d.CruiseWindCount = 3;
    d.DescentWinds[1] = FmcWindEntry{90.0, 10.0, 3000.0, "090/019", false};
    std::snprintf(d.ArrivalLists[2], sizeof d.ArrivalLists[2], "ILS26L");
    // Four different numbers, so that two counters exchanged in the file would show.
    const PilotWaypointCounters counters{3, 4, 5, 7};
    const std::vector<std::string> lines = Lines(Save(*m_route, "entries.ini", counters));
    EXPECT_TRUE(HasLineStarting(lines, "CONFIG_3  = TRUE"));
    EXPECT_TRUE(HasLineStarting(lines, "WND_CRZ2P = TRUE"));
    // A wind that was not entered gets no flag line, and the missing line reads back as not
    // entered.
    EXPECT_FALSE(HasLineStarting(lines, "WND_DES1P"));

    auto r = Restore(m_tmp.File("entries.ini"));
    const FmcSharedData& b = r->Shared;
    EXPECT_TRUE(b.Conf3Selected);
    EXPECT_STREQ(b.OriginIcao, "EGLL");
    EXPECT_TRUE(b.FromTo.Entered);
    // The cost index 0 and the cruise altitude 10 come back without an entered flag. The zero fuel
    // weight comes back with one although this test set the value alone.
    EXPECT_EQ(b.CostIndex, 0);
    EXPECT_FALSE(b.CostIndexEntered);
    EXPECT_FALSE(b.CruiseLevelText.Entered);
    EXPECT_TRUE(b.ZfwEntered);
    EXPECT_DOUBLE_EQ(b.ZfwEntry, 60.5);
    EXPECT_DOUBLE_EQ(b.GaThrRedAltitude, 500.0);
    EXPECT_DOUBLE_EQ(b.GaAccAltitude, 600.0);
    EXPECT_DOUBLE_EQ(b.GaEoAccAltitude, 700.0);
    EXPECT_EQ(b.CruiseWindCount, 3);
    EXPECT_TRUE(b.CruiseWinds[2].Entered);
    EXPECT_STREQ(b.CruiseWinds[2].Text, "270/058");
    EXPECT_DOUBLE_EQ(b.CruiseWinds[2].Speed, 30.0);
    EXPECT_FALSE(b.DescentWinds[1].Entered);
    EXPECT_STREQ(b.ArrivalLists[2], "ILS26L");
    // The flag of an arrival list follows its text: list 2 holds "ILS26L", list 0 was left empty.
    EXPECT_TRUE(b.ArrivalFlags[2]);
    EXPECT_FALSE(b.ArrivalFlags[0]);
    EXPECT_FALSE(b.CoRte.Entered) << "the file names no company route";
    EXPECT_EQ(r->Counters.Ll, 3);
    EXPECT_EQ(r->Counters.Pbd, 4);
    EXPECT_EQ(r->Counters.Pd, 5);
    EXPECT_EQ(r->Counters.Pdx, 7);
}

TEST_F(FlightPlanSaveTest, PlanSavedRestoredAndSavedAgainIsByteEqual)
{
    BuildLondonParis();
    m_route->SetTgtAltConstraint(2, 3048.0, true, false);
    m_shared->CostIndex = 35;
    m_shared->FuelOnBoard = 5000.0;
    std::snprintf(m_shared->FltNbr.Text, sizeof m_shared->FltNbr.Text, "KST01");
    // Comparing two saves catches what the single checks miss: a value that is lost, defaulted or
    // rounded on reading changes the second text.
    const std::string first = Save(*m_route, "first.ini");
    auto r = Restore(m_tmp.File("first.ini"));
    EXPECT_EQ(r->Route.GetNumberOfWayPoints(), m_route->GetNumberOfWayPoints());
    // The saved fuel on board comes back in FuelInputCopy as well.
    EXPECT_DOUBLE_EQ(r->Shared.FuelInputCopy, 5000.0);
    const std::string second = Save(r->Route, "second.ini");
    EXPECT_EQ(first, second);
}

// EGLL-LFPG ending at the runway of its approach, with the entries beside
// the plan the predictions and the F-PLN take: the speed limits, the
// transition altitudes, the glide path, a point's predictions.
struct LessonPlan : FlightPlanSaveTest {
    // Call this first in a test: it lays the route, replaces its end by the runway and fills the
    // record. The climb and descent limits differ from each other, as do the transition altitude
    // and level, so that values exchanged on the way through the file would show. Speeds and
    // altitudes are converted to m/s and metres, for example 8000 ft to 2438.4 m.
    void Build()
    {
        BuildLondonParis();
        FmcSharedData& d = *m_shared;
        std::snprintf(d.OriginIcao, sizeof d.OriginIcao, "EGLL");
        std::snprintf(d.DestinationIcao, sizeof d.DestinationIcao, "LFPG");
        waypoint runway{};
        std::strcpy(runway.Name, "LFPG09L");
        runway.Type = RUNWAY_WAYPOINT;
        runway.Latitude = 49.0247;
        runway.Longitude = 2.5248;
        m_route->UpdateEndWayPoint(runway);
        d.ClimbSpeedLimitSpeed = 230.0 * kMetresPerSecondPerKnot;
        d.ClimbSpeedLimitAltitude = 8000.0 * kMetresPerFoot;
        d.DescentSpeedLimitSpeed = 240.0 * kMetresPerSecondPerKnot;
        d.DescentSpeedLimitAltitude = 9000.0 * kMetresPerFoot;
        d.TransitionAltitude = 7000.0 * kMetresPerFoot;
        d.TransitionLevel = 5000.0 * kMetresPerFoot;
        d.GlidePathAngle = 3.0;
        CWayPoint* dvr = m_route->GetWayPoint(2);
        // Slot 2 is DVR. The two predictions are set by hand so that the save has something other
        // than zero to carry.
        dvr->SetAltAtWpt(7468.87);
        dvr->SetTgtVtas(210.3);
    }
};

TEST_F(LessonPlan, ARestoredPlanKeepsItsAirportsItsRunwayAndItsEntries)
{
    Build();
    Save(*m_route, "lesson.ini");
    auto r = Restore(m_tmp.File("lesson.ini"));
    // The city pair as its entry set it up, before any page has been shown.
    AirportManager airports;
    AirportRecord egll{}, lfpg{};
    ASSERT_TRUE(airports.GetAirportByIdent("EGLL", egll));
    // The index belongs to the latest lookup, so the one of EGLL has to be taken before LFPG is
    // looked up.
    const int egllIndex = airports.GetCurrentIndex();
    ASSERT_TRUE(airports.GetAirportByIdent("LFPG", lfpg));
    const FmcSharedData& b = r->Shared;
    EXPECT_EQ(b.OriginAirportIndex, egllIndex);
    EXPECT_EQ(b.DestinationAirportIndex, airports.GetCurrentIndex());
    EXPECT_DOUBLE_EQ(b.DestinationElevation, lfpg.elevation);
    EXPECT_DOUBLE_EQ(b.OriginElevation, egll.elevation);
    EXPECT_STREQ(r->Route.GetAirportRecord(false).Ident, "EGLL");
    EXPECT_STREQ(r->Route.GetAirportRecord(true).Ident, "LFPG");
    // The entries beside the plan, over the airports' own transition altitudes.
    const FmcSharedData& a = *m_shared;
    EXPECT_DOUBLE_EQ(b.ClimbSpeedLimitSpeed, a.ClimbSpeedLimitSpeed);
    EXPECT_DOUBLE_EQ(b.ClimbSpeedLimitAltitude, a.ClimbSpeedLimitAltitude);
    EXPECT_DOUBLE_EQ(b.DescentSpeedLimitSpeed, a.DescentSpeedLimitSpeed);
    EXPECT_DOUBLE_EQ(b.DescentSpeedLimitAltitude, a.DescentSpeedLimitAltitude);
    // Restoring the city pair brings in the airports' transition altitudes, as the test of the
    // earlier file shows, so the saved entries have to be applied after it to survive.
    EXPECT_DOUBLE_EQ(b.TransitionAltitude, a.TransitionAltitude);
    EXPECT_DOUBLE_EQ(b.TransitionLevel, a.TransitionLevel);
    EXPECT_DOUBLE_EQ(b.GlidePathAngle, 3.0);
    // Compared without a tolerance, so the file has to carry the predictions exactly as the
    // waypoint holds them.
    EXPECT_EQ(r->Route.GetWayPoint(2)->GetAltAtWpt(), m_route->GetWayPoint(2)->GetAltAtWpt());
    EXPECT_EQ(r->Route.GetWayPoint(2)->GetTgtVtasRaw(), m_route->GetWayPoint(2)->GetTgtVtasRaw());
    // The frames after the load take the airports as entered: the plan still
    // ends at its runway, at the airport's elevation.
    for (int frame = 0; frame < 10; ++frame)
        r->Route.PerFrameUpdate();
    waypoint end{};
    r->Route.GetEndWayPointData(end);
    EXPECT_STREQ(end.Name, "LFPG09L");
    CWayPoint* destination = r->Route.GetDestinationWaypoint();
    ASSERT_NE(destination, nullptr);
    EXPECT_STREQ(destination->GetName(), "LFPG09L");
    // The destination's altitude constraint is an AT constraint at the airport's elevation, and it
    // has to be there after the frames as well.
    EXPECT_EQ(destination->GetAltConstraintType(), CSTR_AT);
    EXPECT_NEAR(destination->GetAltWindow(), lfpg.elevation, 1e-6);
    EXPECT_DOUBLE_EQ(b.TransitionAltitude, a.TransitionAltitude);
}

// A file of the earlier build, without the items added beside the plan,
// still loads: the airports' transition altitudes, the constraints marked
// as the waypoint lines mark them, the runway the plan ends at.
TEST_F(LessonPlan, AFileOfTheEarlierBuildLoads)
{
    Build();
    std::string earlier;
    // Builds the old file from a new one by dropping each line that starts with one of the five
    // prefixes. "TRANS_" takes out the transition altitude and the transition level together.
    // Lines() removed the line ends, so they are put back here.
    for (const std::string& line : Lines(Save(*m_route, "new.ini")))
        if (line.rfind("CLB_LIM", 0) != 0 && line.rfind("DES_LIM", 0) != 0 && line.rfind("TRANS_", 0) != 0 &&
            line.rfind("APPR_GPA", 0) != 0 && line.rfind("WPTPRED", 0) != 0)
            earlier += line + "\n";
    auto r = Restore(m_tmp.Write("earlier.ini", earlier));
    AirportManager airports;
    AirportRecord egll{}, lfpg{};
    ASSERT_TRUE(airports.GetAirportByIdent("EGLL", egll));
    ASSERT_TRUE(airports.GetAirportByIdent("LFPG", lfpg));
    EXPECT_EQ(r->Route.GetNumberOfWayPoints(), m_route->GetNumberOfWayPoints());
    // Without the saved lines the transition altitude comes from the origin, and the transition
    // level from the transition altitude of the destination.
    EXPECT_DOUBLE_EQ(r->Shared.TransitionAltitude, egll.transitionAltitude);
    EXPECT_DOUBLE_EQ(r->Shared.TransitionLevel, lfpg.transitionAltitude);
    EXPECT_DOUBLE_EQ(r->Shared.GlidePathAngle, 0.0);
    EXPECT_DOUBLE_EQ(r->Shared.DescentSpeedLimitSpeed, 0.0) << "left as it was";
    // The prediction has no line to come from and stays 0, although the saving plan held 7468.87.
    EXPECT_EQ(r->Route.GetWayPoint(2)->GetAltAtWpt(), 0.0);
    EXPECT_STREQ(r->Route.GetDestinationWaypoint()->GetName(), "LFPG09L");
    EXPECT_NEAR(r->Route.GetDestinationWaypoint()->GetAltWindow(), lfpg.elevation, 1e-6);
}

// A secondary-plan hold (type 38) is saved in the hold form and must come back as one.
TEST_F(FlightPlanSaveTest, SecondaryPlanHoldSurvivesTheRestore)
{
    BuildLondonParis();
    CWayPoint* dvr = m_route->GetWayPoint(2);
    waypoint r{};
    std::snprintf(r.Name, sizeof r.Name, "HOLD");
    r.Type = SEC_HOLD_WAYPOINT;
    r.Latitude = r.OrigLatitude = dvr->GetLatitude();
    r.Longitude = r.OrigLongitude = dvr->GetLongitude();
    r.TgtIASSpd = 110.0;
    r.DataBaseIndex = 999999;
    // The hold goes into slot 2 and moves DVR to slot 3, so the hold line is written as HOLD2 with
    // DVR as its fix.
    ASSERT_GT(m_route->InsertWayPoint(r, 2), 0);
    CWayPoint* hold = m_route->GetWayPoint(2);
    HoldDefinition d{250.0, 60.0, 110.0, r.Latitude, r.Longitude, "DVR"};
    hold->SetHold(d, true);
    const std::string first = Save(*m_route, "sec1.ini");
    ASSERT_NE(first.find("HOLD2 = DVR|"), std::string::npos);
    auto back = Restore(m_tmp.File("sec1.ini"));
    // The link between fix and hold has to be made again on reading: DVR in slot 3 must carry the
    // unique id of the restored hold in slot 2.
    EXPECT_EQ(back->Route.GetWayPoint(3)->GetHoldId(), back->Route.GetWayPoint(2)->GetUniqueId());
    EXPECT_EQ(Save(back->Route, "sec2.ini"), first);
}

TEST_F(FlightPlanSaveTest, LongTextsAreCutAndCorruptLinesNeverCrash)
{
    // Three waypoint lines have one number out of range: a latitude of 1e999, an altitude of 9e8
    // and a leg altitude of 1e12. WAYPOINT4 is sound, but its hold line has a course of 1e12. The
    // 36-character flight number is longer than its field.
    const std::string path = m_tmp.Write("corrupt.ini", "[FMGS_ACT]\n"
                                                        "ORIG     = EGLLXXXXXXXX\n"
                                                        "FLNBR    = ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n"
                                                        "CRZ_ALT  = 1e999\n"
                                                        "COST_IDX = 99999999999999999999999\n"
                                                        "WPTS\t = 5\n"
                                                        "WAYPOINT0 = 1| |EGLL|51.47|-0.46|3|5|1|0|0|1|0|0|0|0\n"
                                                        "WAYPOINT1 = 1| |BAD|1e999|1.0|6|5|3|0|0|1|0|0|0|0\n"
                                                        "WAYPOINT2 = 1| |HIGH|51.0|1.0|6|3|3|9e8|0|1|0|0|0|0\n"
                                                        "WAYPOINT3 = 1| |LEG|51.0|1.0|6|5|3|0|0|1|0|200|1e12|0\n"
                                                        "WAYPOINT4 = 1| |HLD|51.0|1.0|18|5|5|0|0|999999\n"
                                                        "HOLD4 = DVR|0|0|0|0|0|0|L|0|0|0|0|0|0|0|1e12|0|0\n"
                                                        "ENDWPT = 1| |LFPG|49.0|2.5|5|5|5|0|0|1|0|0|0|0\n");
    auto r = Restore(path);
    EXPECT_STREQ(r->Shared.OriginIcao, "EGLL");
    // The text is cut one short of the array size, which leaves room for the terminating zero.
    EXPECT_EQ(std::string(r->Shared.FltNbr.Text).size(), static_cast<size_t>(kFmcTextSize - 1));
    EXPECT_EQ(r->Shared.CruiseAltitude, 0.0); // not finite: left as it was
    // A whole number that is too large is held at the int limit, unlike the cruise altitude above,
    // which is ignored.
    EXPECT_EQ(r->Shared.CostIndex, INT32_MAX);
    // Only the sound lines made waypoints; the hold kept the form its waypoint line gave it.
    ASSERT_EQ(r->Route.GetNumberOfWayPoints(), 2);
    EXPECT_STREQ(r->Route.GetWayPoint(0)->GetName(), "EGLL");
    EXPECT_STREQ(r->Route.GetWayPoint(1)->GetName(), "HLD");
    EXPECT_EQ(r->Route.GetWayPoint(1)->GetHoldInboundCourse(), 0);
}

// A line to be refused and the reason, which appears in the message when a check fails.
struct CorruptLine {
    const char* Line;
    const char* Why;
};

TEST(WayPointSaveLineRange, NumbersOutOfRangeRefuseTheLine)
{
    // These are variants of the good line read below, with a number that is not finite or does not
    // fit its field. 1e40 as a type, for instance, is a valid double but far beyond an int.
    const CorruptLine lines[] = {
        {"1|UL9|DVR|1e999|1.0|6|3|3|3048|0|1|0|0|0|0", "latitude not finite"},
        {"1|UL9|DVR|51.0|1.0|6|3|3|900000000|0|1|0|0|0|0", "altitude 9e8 m"},
        {"1|UL9|DVR|51.0|1.0|6|3|3|3048|0|99999999999999|0|0|0|0", "database index"},
        {"1|UL9|DVR|51.0|1.0|6|3|3|3048|0|1|0|200|1e12|0", "leg altitude"},
        {"1|UL9|DVR|51.0|1.0|1e40|3|3|3048|0|1|0|0|0|0", "type"},
    };
    for (const CorruptLine& c : lines) {
        CWayPoint w;
        // A refusal has to show in three places: the return value, the waypoint staying invalid
        // and a non-empty error text.
        EXPECT_FALSE(w.ReadWayPointLine(c.Line)) << c.Why;
        EXPECT_FALSE(w.IsValid()) << c.Why;
        EXPECT_STRNE(w.GetErrorText(), "") << c.Why;
    }
    CWayPoint ok;
    EXPECT_TRUE(ok.ReadWayPointLine("1|UL9|DVR|51.0|1.0|6|3|3|3048|0|1|0|0|0|0"));
    EXPECT_TRUE(ok.IsValid());

    CWayPoint hold;
    // The waypoint line comes first, as the hold line adds to a waypoint that is already a hold.
    ASSERT_TRUE(hold.ReadWayPointLine("1| |HLD|51.0|1.0|18|5|5|0|0|999999"));
    char name[20] = {};
    EXPECT_FALSE(hold.ReadHoldLine("DVR|0|0|0|0|0|0|L|0|0|0|0|0|0|0|1e12|0|0", name, sizeof name));
    EXPECT_FALSE(hold.ReadHoldLine("DVR|0|0|0|0|0|0|L|0|0|0|0|0|0|0|90|0|1e999", name, sizeof name));
    // The same object takes a good line after two refusals. The sixteenth field is the inbound
    // course, here 90.
    EXPECT_TRUE(hold.ReadHoldLine("DVR|0|0|0|0|0|0|L|0|0|0|0|0|0|0|90|0|1", name, sizeof name));
    EXPECT_EQ(hold.GetHoldInboundCourse(), 90);
}

// A secondary-plan hold is written in the hold form and read back as a hold.
TEST(WayPointSaveLineRange, SecondaryPlanHoldKeepsItsHold)
{
    TempFolder tmp("sechold");
    const std::string path = tmp.File("h.txt");
    CWayPoint w;
    waypoint r{};
    std::snprintf(r.Name, sizeof r.Name, "HOLD");
    r.Type = SEC_HOLD_WAYPOINT;
    r.TgtIASSpd = 110.0;
    r.Latitude = r.OrigLatitude = 51.3;
    r.Longitude = r.OrigLongitude = 0.03;
    w.SetWayPointData(r);
    HoldDefinition d{270.0, 60.0, 110.0, 51.3, 0.03, "BIG"};
    w.SetHold(d, true);
    {
        // The number 7 goes into the keys of both lines. The file object is gone before the text
        // is read.
        SettingsFileClass file(path.c_str(), SettingsFileClass::kWrite);
        w.WriteWayPoint(7, &file);
    }
    const std::vector<std::string> lines = Lines(ReadAll(path));
    // A hold writes two lines, the waypoint's own and the hold's.
    ASSERT_EQ(lines.size(), 2u);
    CWayPoint back;
    // The readers take the text after the key, so the search finds " = " and steps over its three
    // characters.
    ASSERT_TRUE(back.ReadWayPointLine(lines[0].substr(lines[0].find(" = ") + 3).c_str()));
    char name[20] = {};
    ASSERT_TRUE(back.ReadHoldLine(lines[1].substr(lines[1].find(" = ") + 3).c_str(), name, sizeof name));
    EXPECT_EQ(back.GetType(), SEC_HOLD_WAYPOINT);
    EXPECT_STREQ(name, "BIG");
    // Written again, the restored waypoint gives the same two lines: the hold survived.
    const std::string again = tmp.File("again.txt");
    {
        SettingsFileClass file(again.c_str(), SettingsFileClass::kWrite);
        back.WriteWayPoint(7, &file);
    }
    EXPECT_EQ(Lines(ReadAll(again)), lines);
    EXPECT_NE(lines[1].find("|L|"), std::string::npos) << lines[1];
}

} // namespace
