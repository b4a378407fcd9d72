/*
 * Follows company route files through CFltPlanAccess: reading and checking the text, inserting the
 * points into a route manager's plan, and saving a plan as a new route file. The first group works
 * on files alone and passes no route manager, so the indexes are not checked against the data
 * base. The FltPlanAccessRouteTest group loads the sample data and a plan from EGLL to LFPG. A
 * route is read first and then inserted, and the insertion also fills the cruise level, flight
 * number and cost index of the shared record.
 */
#include "flightplan/FltPlanAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SettingsFile.h"
#include "navdb/AirportManager.h"
#include "navdb/CompanyRoute.h"

namespace {

const std::string kNavData = std::string(KESTRO_DATA_DIR) + "/NavData";
const std::string kRoutes = std::string(KESTRO_DATA_DIR) + "/Routes";

// The last line gets its line end too. A file without it is refused as cut short, so the test
// files depend on this.
std::string WithLineEnds(const std::vector<std::string>& lines, const char* end)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + end;
    return text;
}

std::vector<std::string> Names(const CFltPlanAccess& access)
{
    std::vector<std::string> names;
    for (int i = 0; i < access.GetRouteWayPointCount(); ++i) {
        // The record is cleared for each point because GetRouteWayPoint leaves it alone when the
        // index is out of range. An earlier name could otherwise pass for a result.
        RouteWayPointRecord r{};
        access.GetRouteWayPoint(i, &r);
        names.push_back(r.Name);
    }
    return names;
}

TEST(FltPlanAccessFile, ReadsVersionOneWithEitherLineEnd)
{
    // Version 1 as used here has no lines for cruise level, flight number or cost index, so the
    // values checked for these three are the reader's defaults. The origin is given one letter too
    // many and has to be cut to four.
    const std::vector<std::string> lines = {
        "Summary=EGLL|DVR|LFPG|", "Version=1",
        "Origin=EGLLX",           "Destination=LFPG",
        "Name=DVR|Index=921",     "Name=POS1|Index=130000|Lat=N45 30 00|Long=W071 30 00|Airway=UL9"};
    // With "\r\n" a carriage return left on a line would end up in the last field, such as the
    // destination or the airway, and fail the comparison.
    for (const char* end : {"\n", "\r\n"}) {
        TempFolder tmp("fltplan_v1");
        const std::string path = tmp.Write("A_B_C.Flp", WithLineEnds(lines, end));
        CFltPlanAccess access;
        ASSERT_TRUE(access.ReadCompanyRoute(path.c_str(), nullptr));
        EXPECT_STREQ(access.GetOrigin(), "EGLL");
        EXPECT_STREQ(access.GetDestination(), "LFPG");
        EXPECT_STREQ(access.GetCruiseLevel(), "FL290");
        EXPECT_STREQ(access.GetFlightNumber(), "ZelkP1");
        EXPECT_EQ(access.GetCostIndex(), 30);
        EXPECT_EQ(Names(access), (std::vector<std::string>{"DVR", "POS1"}));
        RouteWayPointRecord r{};
        access.GetRouteWayPoint(1, &r);
        // Index 130000 marks a point given by its position instead of a data base record. N45 30
        // 00 is 45 + 30/60 = 45.5, and west is negative: -71.5.
        EXPECT_TRUE(r.PositionPoint);
        EXPECT_DOUBLE_EQ(r.Latitude, 45.5);
        EXPECT_DOUBLE_EQ(r.Longitude, -71.5);
        EXPECT_STREQ(r.Airway, "UL9");
    }
}

TEST(FltPlanAccessFile, ReadsTheSampleRouteOfVersionTwo)
{
    CFltPlanAccess access;
    ASSERT_TRUE(access.ReadCompanyRoute((kRoutes + "/EGLL_LFPG_DVR1.Flp").c_str(), nullptr));
    EXPECT_STREQ(access.GetOrigin(), "EGLL");
    EXPECT_STREQ(access.GetDestination(), "LFPG");
    EXPECT_STREQ(access.GetCruiseLevel(), "FL290");
    EXPECT_STREQ(access.GetFlightNumber(), "KST01");
    EXPECT_EQ(access.GetCostIndex(), 30);
    EXPECT_EQ(Names(access), (std::vector<std::string>{"DVR", "SANDY", "SOVAT", "RATUK", "VESAN", "DIPER", "NURMO"}));
    RouteWayPointRecord r{};
    access.GetRouteWayPoint(1, &r);
    // A point from the data base keeps the index written in the file and is not a position point.
    EXPECT_EQ(r.DataBaseIndex, 28166);
    EXPECT_FALSE(r.PositionPoint);
    EXPECT_STREQ(r.Airway, "R803");
}

// Broken route files of every kind are refused with a message naming the
// route and what is wrong, and nothing of them is offered.
TEST(FltPlanAccessFile, BrokenRouteFilesAreRefusedByName)
{
    // The order matters to the cases below, which replace lines by number: 1 is the version, 5 the
    // cruise level and 7 the cost index.
    const std::vector<std::string> head = {
        "Summary=EGLL|DVR|LFPG|", "Version=2",    "Route=EGLL_LFPG_X", "Origin=EGLL",
        "Destination=LFPG",       "CrzAlt=FL350", "FltNumber=KST01",   "CostIndex=30"};
    // An empty first argument stands for the unchanged head, and the points are added after it.
    auto with = [&head](std::vector<std::string> changed, std::vector<std::string> points) {
        std::vector<std::string> lines = changed.empty() ? head : changed;
        lines.insert(lines.end(), points.begin(), points.end());
        return WithLineEnds(lines, "\n");
    };
    auto replaced = [&head](size_t line, const std::string& text) {
        std::vector<std::string> lines = head;
        lines[line] = text;
        return lines;
    };
    const std::string good = with({}, {"Name=DVR|Index=921"});
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // The cut file loses its line end and the last digit, so its line ends in "Index=92", which
    // still reads as a number: the missing line end is the sign that gives it away. The binary
    // text is given its length of 12 because it contains zeros, and it is split after "\x7f"
    // because the E that follows would be read as another hex digit.
    const Case cases[] = {
        {"empty file", "", "the file is empty or cut short"},
        {"summary line alone", "Summary=EGLL|DVR|LFPG|\n", "the file is empty or cut short"},
        {"no waypoint", with({}, {}), "the file holds no waypoint"},
        {"cut in the middle of the last line", good.substr(0, good.size() - 2), "the file is cut short"},
        {"unknown version", with(replaced(1, "Version=3"), {"Name=DVR|Index=921"}), "unknown version 3"},
        {"version not a number", with(replaced(1, "Version=x"), {"Name=DVR|Index=921"}), "unknown version x"},
        {"no version line", with(replaced(1, "Version"), {"Name=DVR|Index=921"}), "no version line"},
        {"cruise level not a number", with(replaced(5, "CrzAlt=FLnan"), {"Name=DVR|Index=921"}),
         "bad cruise level \"CrzAlt=FLnan\""},
        {"cruise level too long", with(replaced(5, "CrzAlt=FL99999999999"), {"Name=DVR|Index=921"}),
         "bad cruise level"},
        {"cost index not a number", with(replaced(7, "CostIndex=nan"), {"Name=DVR|Index=921"}),
         "bad cost index \"CostIndex=nan\""},
        {"cost index beyond an int", with(replaced(7, "CostIndex=99999999999999"), {"Name=DVR|Index=921"}),
         "bad cost index"},
        {"line that breaks the syntax", with({}, {"Name=DVR|Index=921", "Name=XY"}), "bad waypoint line \"Name=XY\""},
        {"index not a number", with({}, {"Name=DVR|Index=nan"}), "bad waypoint line \"Name=DVR|Index=nan\""},
        {"position that does not read", with({}, {"Name=USER1|Index=130000|Lat=nan|Long=1.0|Airway= "}),
         "bad waypoint line \"Name=USER1|Index=130000|Lat=nan"},
        {"huge line", with({}, {"Name=DVR|Index=921", std::string(5000, 'A')}), "bad waypoint line"},
        {"binary garbage",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\n\0\0\n",
                     12),
         "no version line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp("fltplan_broken");
        const std::string path = tmp.Write("EGLL_LFPG_X.Flp", c.text);
        // A new object for each case, so that nothing from an earlier file can affect the count or
        // the report.
        CFltPlanAccess access;
        EXPECT_FALSE(access.ReadCompanyRoute(path.c_str(), nullptr));
        EXPECT_EQ(access.GetRouteWayPointCount(), 0) << "nothing of it is offered";
        const std::string report = access.GetReport();
        // The report names the route as the file is called, without folder or extension.
        EXPECT_NE(report.find("Company route EGLL_LFPG_X: "), std::string::npos) << report;
        EXPECT_NE(report.find(c.says), std::string::npos) << report;
    }
    TempFolder tmp("fltplan_good");
    CFltPlanAccess access;
    ASSERT_TRUE(access.ReadCompanyRoute(tmp.Write("EGLL_LFPG_X.Flp", good).c_str(), nullptr));
    EXPECT_EQ(Names(access), std::vector<std::string>{"DVR"});
    // What the writer itself may put there still reads: no level, or one in feet.
    for (const char* level : {"CrzAlt=", "CrzAlt=29000"}) {
        SCOPED_TRACE(level);
        CFltPlanAccess own;
        EXPECT_TRUE(own.ReadCompanyRoute(
            tmp.Write("EGLL_LFPG_X.Flp", with(replaced(5, level), {"Name=DVR|Index=921"})).c_str(), nullptr))
            << own.GetReport();
    }
    // A missing file is refused too, even by an object that has just read a good route.
    EXPECT_FALSE(access.ReadCompanyRoute("/no/such/file.Flp", nullptr));
}

TEST(FltPlanAccessFile, MissingVersionTwoKeysLeaveTheirFields)
{
    TempFolder tmp("fltplan_keys");
    // The line "Nothing=" stands where the destination belongs. The route still reads, and the
    // destination stays empty.
    const std::string path = tmp.Write(
        "A_B_C.Flp", WithLineEnds({"Summary=", "Version=2", "Route=A_B_C", "Origin=EGLL", "Nothing=LFPG",
                                   "CrzAlt=FL350", "FltNumber=ABCDEFGH", "CostIndex=1500", "Name=DVR|Index=921"},
                                  "\n"));
    CFltPlanAccess access;
    ASSERT_TRUE(access.ReadCompanyRoute(path.c_str(), nullptr));
    EXPECT_STREQ(access.GetOrigin(), "EGLL");
    EXPECT_STREQ(access.GetDestination(), "");
    EXPECT_STREQ(access.GetCruiseLevel(), "FL350");
    // The flight number is cut to five characters. The cost index of 1500 is kept as written,
    // since the limit of 999 is applied on insertion.
    EXPECT_STREQ(access.GetFlightNumber(), "ABCDE");
    EXPECT_EQ(access.GetCostIndex(), 1500);
    EXPECT_EQ(Names(access), (std::vector<std::string>{"DVR"}));
}

TEST(FltPlanAccessFile, Angles)
{
    struct Case {
        const char* value;
        bool latitude;
        bool used;
        double angle;
    };
    // Degrees, minutes and seconds add up as 33 + 52/60 + 12/3600 = 33.87, negative for south.
    // Lower-case letters are accepted. The ends of the ranges, 90.000 and -180.00, are refused,
    // and so is N45 without minutes and seconds.
    const Case cases[] = {
        {"N45 30 00", true, true, 45.5}, {"S33 52 12", true, true, -33.87},  {"45.25", true, true, 45.25},
        {"N45", true, false, 0},         {"W071 30 00", false, true, -71.5}, {"e002 30 00", false, true, 2.5},
        {"90.000", true, false, 0},      {"-180.00", false, false, 0},       {"179.99", false, true, 179.99},
        {"abcde", true, false, 0},
    };
    for (const Case& c : cases) {
        double angle = 0;
        EXPECT_EQ(CFltPlanAccess::ParseAngle(c.value, c.latitude, angle), c.used) << c.value;
        // A refused text promises no value, so the angle is compared for the accepted ones alone.
        if (c.used) {
            EXPECT_NEAR(angle, c.angle, 1e-9) << c.value;
        }
    }
}

TEST(FltPlanAccessFile, WayPointLines)
{
    struct Case {
        const char* line;
        bool valid;
        const char* name;
    };
    // The index may run from 0 to 130000: 130001 and -1 are refused, as is an empty one. A blank
    // after "Airway=" stands for no airway and is accepted, while the two-character U9 is refused.
    const Case cases[] = {
        {"Name=DVR|Index=921", true, "DVR"},
        {"Name=DV|Index=921", true, "DV"}, // a two-letter NDB, checked against its index when inserted
        {"Name=DV", false, ""},
        {"Name=DV|Index=130000|Lat=1|Long=1|Airway= ", false, ""},
        {"Name=ABCDEFGHIJKL|Index=921", true, "ABCDEFGHI"},
        {"Name=DVR|Index=130001", false, ""},
        {"Name=DVR|Index=-1", false, ""},
        {"Name=DVR|Index=", false, ""},
        {"Name=DVR|Index=1|Lat=1|Long=1|Airway=U9", false, ""},
        {"Name=DVR|Index=1|Lat=1|Long=1|Airway= ", true, "DVR"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        CFltPlanAccess access;
        EXPECT_EQ(access.ParseWayPointLine(c.line), c.valid) << c.line;
    }
}

TEST(FltPlanAccessFile, LinesKeepTheFieldsTheyLackFromTheLineBefore)
{
    TempFolder tmp("fltplan_carry");
    // BBB has an index for a position point but no position of its own, so it takes latitude 51.5
    // and airway UL9 from AAA. The order of the lines therefore matters.
    const std::string path = tmp.Write(
        "A_B_C.Flp", WithLineEnds({"x", "Version=1", "Origin=EGLL", "Destination=LFPG",
                                   "Name=AAA|Index=130000|Lat=51.50|Long=1.500|Airway=UL9", "Name=BBB|Index=130000"},
                                  "\n"));
    CFltPlanAccess access;
    ASSERT_TRUE(access.ReadCompanyRoute(path.c_str(), nullptr));
    ASSERT_EQ(access.GetRouteWayPointCount(), 2);
    RouteWayPointRecord r{};
    access.GetRouteWayPoint(1, &r);
    EXPECT_DOUBLE_EQ(r.Latitude, 51.5);
    EXPECT_STREQ(r.Airway, "UL9");
    // Out of range leaves the caller's record alone.
    std::strcpy(r.Name, "KEEP");
    access.GetRouteWayPoint(2, &r);
    access.GetRouteWayPoint(-1, &r);
    EXPECT_STREQ(r.Name, "KEEP");
}

TEST(FltPlanAccessFile, KeepsAtMost250WayPoints)
{
    std::vector<std::string> lines = {"x", "Version=1", "Origin=EGLL", "Destination=LFPG"};
    // Starting at 1000 gives all names the same length and makes them easy to trace: point i is
    // W(1000 + i), so the last one kept, 249, is W1249.
    for (int i = 0; i < 300; ++i)
        lines.push_back("Name=W" + std::to_string(1000 + i) + "|Index=" + std::to_string(i));
    TempFolder tmp("fltplan_many");
    const std::string path = tmp.Write("A_B_C.Flp", WithLineEnds(lines, "\n"));
    CFltPlanAccess access;
    ASSERT_TRUE(access.ReadCompanyRoute(path.c_str(), nullptr));
    // The 50 points too many are dropped without failing the read.
    EXPECT_EQ(access.GetRouteWayPointCount(), 250);
    RouteWayPointRecord r{};
    access.GetRouteWayPoint(249, &r);
    EXPECT_STREQ(r.Name, "W1249");
}

// A route manager over the sample data with FROM/TO EGLL/LFPG.
class FltPlanAccessRouteTest : public ::testing::Test {
protected:
    // Runs once for the whole group, before the first test's SetUp.
    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((kNavData + "/PSSAPT.dat").c_str())) << airports.GetErrorText();
    }

    void SetUp() override
    {
        // The record is reset before the manager receives its address. The navigation and fix data
        // are read before the two airports are entered, and these give the plan that the tests
        // insert into.
        m_shared = std::make_unique<FmcSharedData>();
        ResetFmcSharedData(*m_shared);
        m_route = std::make_unique<CRouteManager>();
        ASSERT_TRUE(m_route->ReadNavDataBase(kNavData.c_str())) << m_route->GetErrorText();
        ASSERT_TRUE(m_route->ReadFixDataBase((kNavData + "/FixData.dat").c_str())) << m_route->GetErrorText();
        ASSERT_TRUE(m_route->InitialiseRouteManagement({m_shared.get(), &m_perf}));
        m_shared->FmsInputs.PhaseOfFlight = 1;
        m_route->AddOriginWayPoint("EGLL");
        m_route->AddDestinationWayPoint("LFPG");
    }

    std::vector<std::string> PlanNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_route->GetNumberOfWayPoints(); ++i)
            names.push_back(m_route->GetWayPoint(i)->GetName());
        return names;
    }

    // The record and the interface are declared before the manager that is given their addresses,
    // so they outlive it when the members are destroyed.
    std::unique_ptr<FmcSharedData> m_shared;
    RoutePerfInterface m_perf{};
    std::unique_ptr<CRouteManager> m_route;
};

TEST_F(FltPlanAccessRouteTest, InsertsTheCompanyRouteBeforeTheDestination)
{
    CFltPlanAccess access;
    ASSERT_TRUE(access.ReadCompanyRoute((kRoutes + "/EGLL_LFPG_DVR1.Flp").c_str(), m_route.get()));
    access.InsertCompanyRoute(m_route.get(), m_shared.get());
    // The seven points go in after the origin in file order, and the discontinuity stays between
    // the last of them and the destination.
    EXPECT_EQ(PlanNames(), (std::vector<std::string>{"EGLL", "DVR", "SANDY", "SOVAT", "RATUK", "VESAN", "DIPER",
                                                     "NURMO", "---", "LFPG"}));
    EXPECT_STREQ(m_shared->CruiseLevelText.Text, "FL290");
    EXPECT_TRUE(m_shared->CruiseLevelText.Entered);
    EXPECT_STREQ(m_shared->FltNbr.Text, "KST01");
    EXPECT_TRUE(m_shared->FltNbr.Entered);
    EXPECT_EQ(m_shared->CostIndex, 30);
    EXPECT_TRUE(m_shared->CostIndexEntered);
    // From 1 to the one before last, so the two airports are passed over. After the insertion no
    // point may still be marked temporary.
    for (int i = 1; i < m_route->GetNumberOfWayPoints() - 1; ++i)
        EXPECT_NE(m_route->GetWayPoint(i)->GetType(), TEMPORAY_WAYPOINT) << i;
}

TEST_F(FltPlanAccessRouteTest, CostIndexIsLimitedAndPositionPointsKeepTheirPlace)
{
    TempFolder tmp("fltplan_insert");
    const std::string path =
        tmp.Write("EGLL_LFPG_X.Flp",
                  WithLineEnds({"Summary=", "Version=2", "Route=EGLL_LFPG_X", "Origin=EGLL", "Destination=LFPG",
                                "CrzAlt=FL350", "FltNumber=ABC12", "CostIndex=1500", "Name=DVR|Index=921",
                                "Name=USER1|Index=130000|Lat=N50 30 00|Long=E001 30 00|Airway= "},
                               "\n"));
    CFltPlanAccess access;
    ASSERT_TRUE(access.ReadCompanyRoute(path.c_str(), m_route.get()));
    access.InsertCompanyRoute(m_route.get(), m_shared.get());
    EXPECT_EQ(m_shared->CostIndex, 999);
    const std::vector<std::string> names = PlanNames();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names.front(), "EGLL");
    EXPECT_EQ(names[1], "DVR");
    EXPECT_EQ(names[2], "USER1");
    EXPECT_EQ(names.back(), "LFPG");
    EXPECT_NEAR(m_route->GetWayPoint(2)->GetLatitude(), 50.5, 1e-9);

    // The position point saves with its place and reads back as one.
    const std::string saved = tmp.File("EGLL_LFPG_USER.Flp");
    // The plan has to be written from the manager and the record, so the file holds the limited
    // cost index, 999, and not the 1500 that was read.
    ASSERT_TRUE(access.SaveFlightPlan(saved.c_str(), m_route.get(), m_shared.get()));
    CFltPlanAccess reader;
    ASSERT_TRUE(reader.ReadCompanyRoute(saved.c_str(), nullptr));
    ASSERT_EQ(Names(reader), (std::vector<std::string>{"DVR", "USER1"}));
    RouteWayPointRecord r{};
    reader.GetRouteWayPoint(1, &r);
    EXPECT_TRUE(r.PositionPoint);
    // The position has been through text, hence the wider tolerance than the one used for the plan
    // above.
    EXPECT_NEAR(r.Latitude, 50.5, 1e-6);
    EXPECT_NEAR(r.Longitude, 1.5, 1e-6);
    EXPECT_EQ(reader.GetCostIndex(), 999);
}

// The data base changed since the route was written: an index that now
// holds another point is looked up again by the ident beside it; a point the
// data base no longer holds refuses the route, naming route and point, and
// the plan stays as it was.
TEST_F(FltPlanAccessRouteTest, IndexesAreCheckedAgainstTheirIdents)
{
    // Room for up to 20 points that share an ident. The test takes the first one as the expected
    // record.
    int dvr[20], konan[20];
    ASSERT_GT(m_route->GetWayPointManager().CountByIdent("DVR", dvr, 20), 0);
    ASSERT_GT(m_route->GetWayPointManager().CountByIdent("KONAN", konan, 20), 0);
    TempFolder tmp("fltplan_index");
    // Each call writes over the same file name, so the reports below name the same route.
    auto write = [&tmp](const std::vector<std::string>& points) {
        std::vector<std::string> lines = {"Summary=",         "Version=2",    "Route=EGLL_LFPG_X", "Origin=EGLL",
                                          "Destination=LFPG", "CrzAlt=FL290", "FltNumber=KST01",   "CostIndex=30"};
        lines.insert(lines.end(), points.begin(), points.end());
        return tmp.Write("EGLL_LFPG_X.Flp", WithLineEnds(lines, "\n"));
    };
    // Each index points at the other one's record.
    const std::string moved =
        write({"Name=DVR|Index=" + std::to_string(konan[0]),
               "Name=KONAN|Index=" + std::to_string(dvr[0]) + "|Lat=51.100000|Long=2.000000|Airway=UL9"});
    CFltPlanAccess access;
    ASSERT_TRUE(access.ReadCompanyRoute(moved.c_str(), m_route.get())) << access.GetErrorText();
    RouteWayPointRecord r{};
    access.GetRouteWayPoint(0, &r);
    EXPECT_EQ(r.DataBaseIndex, dvr[0]);
    access.GetRouteWayPoint(1, &r);
    EXPECT_EQ(r.DataBaseIndex, konan[0]);
    access.InsertCompanyRoute(m_route.get(), m_shared.get());
    const std::vector<std::string> names = PlanNames();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[1], "DVR");
    EXPECT_EQ(names[2], "KONAN");

    // A two-letter NDB, as a saved plan writes it, stays in the route: found by
    // its index, or by its ident when the index moved.
    int gl[20];
    ASSERT_GT(m_route->GetWayPointManager().CountByIdent("GL", gl, 20), 0);
    // The first index is the right one. The second belongs to DVR, so GL has to be found by its
    // ident and given its own index.
    for (const int index : {gl[0], dvr[0]}) {
        CFltPlanAccess withNdb;
        ASSERT_TRUE(withNdb.ReadCompanyRoute(write({"Name=GL|Index=" + std::to_string(index)}).c_str(), m_route.get()))
            << withNdb.GetReport();
        withNdb.GetRouteWayPoint(0, &r);
        EXPECT_STREQ(r.Name, "GL");
        EXPECT_EQ(r.DataBaseIndex, gl[0]);
    }

    const std::vector<std::string> before = PlanNames();
    for (const std::string& line :
         {std::string("Name=ZZZZZ|Index=129999"), std::string("Name=QQQQQ|Index=") + std::to_string(dvr[0])}) {
        SCOPED_TRACE(line);
        // DVR is sound and comes first, so the count of 0 below shows that points already read are
        // dropped along with the bad one.
        const std::string gone = write({"Name=DVR|Index=" + std::to_string(dvr[0]), line});
        CFltPlanAccess refused;
        EXPECT_FALSE(refused.ReadCompanyRoute(gone.c_str(), m_route.get()));
        EXPECT_FALSE(refused.LoadCompanyRoute(gone.c_str(), m_route.get()));
        const std::string report = refused.GetReport();
        // substr(5, 5) steps over "Name=" and takes the five letters of the ident.
        EXPECT_NE(report.find("Company route EGLL_LFPG_X: point " + line.substr(5, 5)), std::string::npos) << report;
        EXPECT_NE(report.find("is not in the data base"), std::string::npos) << report;
        EXPECT_EQ(refused.GetRouteWayPointCount(), 0);
        EXPECT_EQ(PlanNames(), before) << "the plan is not touched";
    }
}

TEST_F(FltPlanAccessRouteTest, SavedPlanReadsBackAsACompanyRoute)
{
    CFltPlanAccess access;
    ASSERT_TRUE(access.ReadCompanyRoute((kRoutes + "/EGLL_LFPG_DVR1.Flp").c_str(), m_route.get()));
    access.InsertCompanyRoute(m_route.get(), m_shared.get());

    TempFolder tmp("fltplan_save");
    const std::string path = tmp.File("EGLL_LFPG_SAVED.Flp");
    // A separate object that has read no route, so what it saves can come from nowhere but the
    // plan and the record.
    CFltPlanAccess saver;
    ASSERT_TRUE(saver.SaveFlightPlan(path.c_str(), m_route.get(), m_shared.get())) << saver.GetErrorText();

    CFltPlanAccess reader;
    ASSERT_TRUE(reader.ReadCompanyRoute(path.c_str(), nullptr));
    EXPECT_STREQ(reader.GetOrigin(), "EGLL");
    EXPECT_STREQ(reader.GetDestination(), "LFPG");
    EXPECT_STREQ(reader.GetCruiseLevel(), "FL290");
    EXPECT_STREQ(reader.GetFlightNumber(), "KST01");
    EXPECT_EQ(reader.GetCostIndex(), 30);
    // The names match the route as it was read, so neither the two airports nor the discontinuity
    // in the plan were written as points.
    EXPECT_EQ(Names(reader), Names(access));
    for (int i = 0; i < reader.GetRouteWayPointCount(); ++i) {
        RouteWayPointRecord a{}, b{};
        access.GetRouteWayPoint(i, &a);
        reader.GetRouteWayPoint(i, &b);
        EXPECT_EQ(a.DataBaseIndex, b.DataBaseIndex) << i;
    }

    // The lister finds it by its city pair and reads its summary.
    CCompanyRoute lister;
    lister.SetDirectory(tmp.Path().c_str());
    // The temporary folder holds this one file, so the search has to find exactly one route. The
    // summary is read by its number in the search result, 0.
    ASSERT_EQ(lister.SearchByOriginDestination("EGLL", "LFPG", 0, nullptr), 1);
    ASSERT_NE(lister.ReadSummary(0), nullptr);
    // The summary lists origin, points and destination between bars, with blanks between the
    // points. It comes back with its line end.
    EXPECT_STREQ(lister.ReadSummary(0), "Summary=EGLL|DVR SANDY SOVAT RATUK VESAN DIPER NURMO|LFPG|\n");
    EXPECT_STREQ(lister.GetSummaryOrigin(), "EGLL");
    EXPECT_STREQ(lister.GetSummaryDestination(), "LFPG");
}

TEST_F(FltPlanAccessRouteTest, PlansInTheEarlierSaveLayoutStayReadable)
{
    TempFolder tmp("fltplan_earlier");
    const std::string path =
        tmp.Write("EGLL_LFPG_OLD.Flp", WithLineEnds({"<Start Of Flight Plan>", "Origin=EGLL", "Destination=LFPG",
                                                     "Name=DVR|Index=921", "<End Of Flight Plan>"},
                                                    "\r\n"));
    CFltPlanAccess access;
    ASSERT_TRUE(access.ReadCompanyRoute(path.c_str(), nullptr));
    EXPECT_STREQ(access.GetOrigin(), "EGLL");
    EXPECT_STREQ(access.GetDestination(), "LFPG");
    EXPECT_EQ(Names(access), (std::vector<std::string>{"DVR"}));
}

TEST_F(FltPlanAccessRouteTest, AnEmptyPlanIsNotSaved)
{
    // A manager that has never been given a record or a waypoint.
    CRouteManager empty;
    ASSERT_EQ(empty.WayPointCount(), 0);
    TempFolder tmp("fltplan_empty");
    const std::string path = tmp.File("EMPTY.Flp");
    CFltPlanAccess access;
    EXPECT_FALSE(access.SaveFlightPlan(path.c_str(), &empty));
    EXPECT_NE(std::string(access.GetErrorText()).find("Nothing To save"), std::string::npos);
    // The refusal has to come before the file is opened, so that no empty file is left behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The alternate route in front of the alternate airport, in file order; a
// point the data base does not give (read without the index check) is left
// out and the points after it still come before the airport.
TEST_F(FltPlanAccessRouteTest, TheAlternateRouteGoesInFrontOfTheAlternateAirport)
{
    TempFolder tmp("fltplan_alternate");
    const std::string path = tmp.Write(
        "LFPG_LFPO_X.Flp",
        WithLineEnds({"Summary=", "Version=2", "Route=LFPG_LFPO_X", "Origin=LFPG", "Destination=LFPO", "CrzAlt=FL100",
                      "FltNumber=ABC12", "CostIndex=30", "Name=PON|Index=1188", "Name=NOPE|Index=19999",
                      "Name=USER1|Index=130000|Lat=48.900000|Long=2.100000|Airway= ", "Name=TSU|Index=1237"},
                     "\n"));
    CFltPlanAccess access;
    // Without a route manager the indexes are not checked, so NOPE gets past the reading and the
    // insertion has to deal with it.
    ASSERT_TRUE(access.ReadCompanyRoute(path.c_str(), nullptr));
    EXPECT_EQ(access.InsertAlternateRoute(m_route.get()), -1) << "no alternate to lead to";
    // Now the alternate part is built behind the destination: the discontinuity, the destination
    // again as the alternate's origin, then the alternate airport. The end marker comes last
    // because it takes the result of adding that airport.
    m_route->InsertEndOfRoute(2);
    FmcAlternateEntry& altn = m_shared->Alternate.Selected;
    CopyText(altn.Ident, "LFPO", sizeof altn.Ident);
    altn.Latitude = 48.72636;
    altn.Longitude = 2.367029;
    m_route->AddAltnOrigin();
    m_route->AddAltnEndOf(m_route->AddAlnernateWayPoint());
    const std::vector<std::string> before = PlanNames();
    ASSERT_EQ(before, (std::vector<std::string>{"EGLL", "LFPG", "---", "LFPG", "LFPO", "-- END OF"}));

    // The result counts the points that were inserted: PON, USER1 and TSU, without NOPE.
    EXPECT_EQ(access.InsertAlternateRoute(m_route.get()), 3);
    EXPECT_EQ(PlanNames(),
              (std::vector<std::string>{"EGLL", "LFPG", "---", "LFPG", "PON", "USER1", "TSU", "LFPO", "-- END OF"}));
    // The inserted points fill slots 4 to 6, and their type marks them as part of the alternate
    // route. Slot 5 is USER1 with the latitude from the file.
    for (int slot = 4; slot <= 6; ++slot)
        EXPECT_EQ(m_route->GetWayPoint(slot)->GetType(), ALTN_ROUTE_WAYPOINT) << slot;
    EXPECT_NEAR(m_route->GetWayPoint(5)->GetLatitude(), 48.9, 1e-9);
}

} // namespace
