// PRINT FUNCTION and the flight report files: golden reports of small plans and the print request through a recorder.
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ProgPagesFixture.h"
#include "common/TempFolder.h"
#include "foundation/Units.h"
#include "platform/Shell.h"
#include "simdata/WaypointRecord.h"

namespace {

// Checks what the print page writes and what it hands to the printer. A test fills the shared data
// and the route, then presses a right-hand key; the page writes a report into a temporary folder
// and asks for an lp command, which a recorder catches in place of a real print. Whole reports are
// compared with golden files, single fields by searching the text. The report clock is fixed, so
// the reports come out the same on each run. Recorder and clock are process-wide hooks, set before
// the page is shown and removed after each test.
const std::string kGolden = std::string(KESTRO_SOURCE_DIR) + "/tests/mcdu/pages_prog/golden/";

struct PrintPage : ProgPagesFixture {
    TempFolder folder{"kestro_print"};
    std::vector<std::vector<std::string>> spawned;
    // What the recorder returns to the page as the outcome of the print: 0 for success, otherwise
    // an errno value.
    int spawnResult = 0;

    void SetUp() override
    {
        ProgPagesFixture::SetUp();
        sim->SetText(LogFileFolder, folder.Path().c_str());
        // 2026-12-18 09:05 UTC.
        CPrintPage::SetReportClock([] { return std::time_t{1797584700}; });
        // The recorder keeps a pointer to this fixture, so it must not outlive the test; TearDown
        // replaces it with an empty one.
        plat::SetSpawnRecorder([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return spawnResult;
        });
        shared->FmsInputs.PhaseOfFlight = 1;
        Show(McduPageId::kPrint);
    }
    void TearDown() override
    {
        plat::SetSpawnRecorder({});
        CPrintPage::SetReportClock({});
    }
    CPrintPage& Page() { return pages->GetPrintPage(); }
    // Builds EGLL DVR LFPG by inserting DVR at index 1, between the two airports. The alternate
    // PON goes in at the current count, behind the destination, and with its own type, so that it
    // does not become part of the route to LFPG. The city pair distance is stored in metres: 188
    // NM is about 348 km.
    void Plan(bool alternate)
    {
        route->AddOriginWayPoint("EGLL");
        route->AddDestinationWayPoint("LFPG");
        int found[20];
        route->GetWayPointManager().FindByIdent("DVR", found, 20);
        ASSERT_GE(route->InsertWayPoint(1, found[0]), 0);
        if (alternate) {
            route->GetWayPointManager().FindByIdent("PON", found, 20);
            ASSERT_GE(route->InsertWayPointOfType(route->GetNumberOfWayPoints(), found[0], ALTERNATE_WAYPOINT), 0);
        }
        route->UpdateAllWayPoints();
        shared->CityPairDistance = 188.0 / kNauticalMilesPerMetre;
        CopyText(shared->DepartureRunway, "27R", sizeof shared->DepartureRunway);
    }
    void InitA()
    {
        auto set = [](FmcTextEntry& e, const char* text) {
            CopyText(e.Text, text, sizeof e.Text);
            e.Entered = true;
        };
        set(shared->FltNbr, "KS1234");
        set(shared->FromTo, "EGLL/LFPG");
        set(shared->CoRte, "EGLLLFPG1");
        set(shared->Altn, "LFPO");
        set(shared->CruiseLevelText, "FL350");
        shared->CostIndex = 30;
        shared->CostIndexEntered = true;
        // Slot 1 is left alone on purpose of the layout: steps 0 and 2 are entered with a gap
        // between them. Step altitudes are held in metres, so 37000 ft goes in as about 11278.
        shared->Steps[0] = FmcStepEntry{};
        shared->Steps[0].Altitude = 37000 / kFeetPerMetre;
        shared->Steps[0].Entered = true;
        shared->Steps[2].Altitude = 39000 / kFeetPerMetre;
        shared->Steps[2].Entered = true;
        CopyText(shared->NavDataBasePeriod, "18DEC-14JAN", sizeof shared->NavDataBasePeriod);
    }
    // Compares the written report byte for byte, line ends included, because both files go through
    // binary streams. With KESTRO_UPDATE_GOLDEN set, the report overwrites the golden file and the
    // method returns before the comparison, so such a run proves nothing about the content. A
    // golden file that cannot be opened reads as empty and fails against a written report.
    void ExpectGolden(const std::string& name)
    {
        const std::string written = folder.Read("FltReport.txt");
        if (std::getenv("KESTRO_UPDATE_GOLDEN")) {
            std::ofstream(kGolden + name, std::ios::binary) << written;
            return;
        }
        std::ifstream in(kGolden + name, std::ios::binary);
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(written, golden.str()) << name;
    }
};

// The star marks the print that can be asked for now: R1 in phase 1, R2 in phase 3. Keys without a
// star must not reach the recorder, which is why the list is still empty after R1 and R3 in phase
// 3 and holds one command after R2.
TEST_F(PrintPage, PromptsByPhase)
{
    EXPECT_EQ(Title(), "     PRINT FUNCTION     ");
    EXPECT_EQ(Data(0), " NO    F-PLN INIT PRINT*");
    EXPECT_EQ(Data(1), "       F-PLN INFLTPRINT ");
    EXPECT_EQ(Data(2), "       F-PLN RPT  PRINT ");
    EXPECT_EQ(Label(0), "AUTO             MANUAL ");
    Press(McduKey::kR3); // no end-of-flight report yet
    EXPECT_TRUE(spawned.empty());
    shared->FmsInputs.PhaseOfFlight = 3;
    Idle();
    EXPECT_EQ(Data(0).substr(18, 6), "PRINT ");
    EXPECT_EQ(Data(1).substr(18, 6), "PRINT*");
    Press(McduKey::kR1);
    Press(McduKey::kR3);
    EXPECT_TRUE(spawned.empty());
    Press(McduKey::kR2);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(folder.Read("FltReport.txt").substr(0, 20), "FM IN-FLIGHT REPORT\n");
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kAcStatus);
    Show(McduPageId::kPrint);
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kAcars);
}

TEST_F(PrintPage, PreflightReportWithoutEntries)
{
    Press(McduKey::kR1);
    ExpectGolden("NoEntries.txt");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"lp", folder.File("FltReport.txt")}));
}

TEST_F(PrintPage, PreflightReportOfAPlanWithoutAlternate)
{
    InitA();
    Plan(false);
    Press(McduKey::kR1);
    ExpectGolden("NoAlternate.txt");
    const std::string report = folder.Read("FltReport.txt");
    EXPECT_NE(report.find("DEP RWY :27R\n"), std::string::npos) << "written whatever the alternate";
    EXPECT_NE(report.find("DEP PRC  :xxx\n"), std::string::npos);
    EXPECT_EQ(report.find("ALTN-"), std::string::npos);
}

TEST_F(PrintPage, PreflightReportWithAlternateAndActualValues)
{
    InitA();
    Plan(true);
    FmcReportEntry& a = shared->ReportEntries[0];
    CopyText(a.Name, "LONDON", sizeof a.Name);
    // Times are seconds of the day, so 09:02 is 32520.
    a.Time = 9 * 3600 + 2 * 60;
    a.Altitude = 3000 / kFeetPerMetre;
    a.Fuel = 7400;
    // Winds are held in metres per second and printed in knots with the sign choosing the prefix.
    // -6.2 gives -12.05 and prints as HD/-12; the 3.0 of the second entry gives 5.83 and prints as
    // TL/005, so the fraction is dropped, not rounded.
    a.AlongTrackWind = -6.2;
    a.TrueAirspeed = 130.0;
    a.Temperature = 9.4;
    a.Course = 91.0;
    a.Distance = 8.0 / kNauticalMilesPerMetre;
    // The copy must come after all fields of the first entry are filled; the second then differs
    // just in name and wind.
    shared->ReportEntries[1] = a;
    CopyText(shared->ReportEntries[1].Name, "DVR", sizeof a.Name);
    shared->ReportEntries[1].AlongTrackWind = 3.0;
    shared->ReportCount = 2;
    Press(McduKey::kR1);
    ExpectGolden("Alternate.txt");
    const std::string report = folder.Read("FltReport.txt");
    EXPECT_NE(report.find(" HD/-12 "), std::string::npos);
    EXPECT_NE(report.find(" TL/005 "), std::string::npos);
}

// With the origin alone there is no leg to predict, so the whole section, heading included, is
// left out.
TEST_F(PrintPage, OneSlotPlanHasNoPredictedValues)
{
    route->AddOriginWayPoint("EGLL");
    ASSERT_EQ(route->WayPointCount(), 1);
    Press(McduKey::kR1);
    EXPECT_EQ(folder.Read("FltReport.txt").find("PREDICTED VALUES"), std::string::npos);
}

// Each errno returned by the recorder must give its own text in GetPrintError, while the screen
// shows the same general message for all four.
TEST_F(PrintPage, PrintFailuresGiveTheirTexts)
{
    struct Case {
        int error;
        const char* text;
    };
    const Case cases[] = {{ENOENT, ".txt is not one for printing"},
                          {EACCES, "Access denied for the file to print"},
                          {ENOMEM, "not enough memory to complete the operation"},
                          {EIO, "Unknown Error 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        spawnResult = c.error;
        // Takes away a message still waiting from the previous case, so that the check below sees
        // the one this key press caused.
        Message();
        Press(McduKey::kR1);
        EXPECT_EQ(Page().GetPrintError(), c.text);
        EXPECT_EQ(Message(), "PRINTER NOT AVAILABLE");
    }
    char buffer[40];
    // PrintErrorText works on the page's own codes, not on errno: code 2 is the file-not-found
    // text, and a code it does not know, such as 77, is put into the text as a number.
    EXPECT_STREQ(CPrintPage::PrintErrorText(2, buffer, sizeof buffer), "File Not Found for printing");
    EXPECT_STREQ(CPrintPage::PrintErrorText(77, buffer, sizeof buffer), "Unknown Error 77");
    // A log folder that does not exist: nothing written, nothing printed.
    spawned.clear();
    sim->SetText(LogFileFolder, (folder.Path() + "/missing").c_str());
    Press(McduKey::kR1);
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(Message(), "PRINTER NOT AVAILABLE");
}

// EndOfFlight writes the numbered report at once; R3 later prints that file as it stands.
// Comparing the content before and after the key press shows that printing neither rewrites nor
// renumbers it. The phase is still 1 here, so the star on R3 comes from the report being there.
TEST_F(PrintPage, EndOfFlightReportIsNumberedAndPrintedUnchanged)
{
    InitA();
    manager->EndOfFlight();
    const std::string report = folder.Read("EndFltReport.txt");
    EXPECT_EQ(report.substr(0, 30), "Report No. 1\nFM FLIGHT REPORT\n");
    EXPECT_EQ(Page().GetReportCount(), 1);
    Idle();
    EXPECT_EQ(Data(2).substr(18, 6), "PRINT*");
    Press(McduKey::kR3);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"lp", folder.File("EndFltReport.txt")}));
    EXPECT_EQ(folder.Read("EndFltReport.txt"), report);
}

} // namespace
