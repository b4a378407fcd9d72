// One MCDU side with the RADIO NAV and wind pages on the sample navigation data, driven through its key records.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/McduCodePrinters.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduManagement.h"
#include "mcdu/pages_prog/ProgPageSet.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "performance/PerformanceManager.h"
#include "simdata/McduFields.h"

// Runs one MCDU side without a simulator: tests write keys and scratchpad text into the input
// record, call McduUpdate, and read the screen record back as text. SetUp wires a fresh sim block,
// shared data, route manager, performance manager and page set together for each test, while the
// airport and runway tables are loaded once per suite. Show selects a page, Enter and Press play a
// key stroke, and Message, Data, Label and Title read the result. Because keys act only during an
// update, a change made directly in the shared data needs an Idle before the screen is checked.
struct ProgPagesFixture : ::testing::Test {
    static inline const std::string kNavData = std::string(KESTRO_DATA_DIR) + "/NavData";

    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    FmcHelpBuffer help{};
    RoutePerfInterface routePerf{};
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();
    std::unique_ptr<CPerformanceManager> performance = std::make_unique<CPerformanceManager>();
    // Declared after the objects it is given pointers to, so it is destroyed before them.
    std::unique_ptr<CMcduManagement> manager;
    // Not owned: the manager takes over the page set in SetUp, and this pointer is valid only
    // while the manager keeps it.
    CProgPageSet* pages = nullptr;

    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((kNavData + "/PSSAPT.dat").c_str()));
        CRunwayManager runways;
        // The tables outlive the local manager objects, so a later suite in the same process can
        // find the runways already loaded and skips the read.
        if (runways.GetRunwayCount() == 0) {
            ASSERT_TRUE(runways.ReadDataBase((kNavData + "/Runways.dat").c_str()));
        }
    }

    void SetUp() override
    {
        sim->Clear();
        sim->Set(OptUnitsKg, uint8_t{1});
        sim->Set(AircraftType, int32_t{13});
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        ResetFmcSharedData(*shared);
        // Set after the reset, which would otherwise be free to wipe the pointer.
        shared->HelpBuffer = &help;
        ASSERT_TRUE(route->ReadNavDataBase(kNavData.c_str()));
        ASSERT_TRUE(route->ReadFixDataBase((kNavData + "/FixData.dat").c_str()));
        ASSERT_TRUE(route->InitialiseRouteManagement({shared.get(), &routePerf}));
        route->SetPerformanceManagerPtr(performance.get());
        ASSERT_TRUE(performance->Initialise({route.get(), &routePerf, shared.get()}));
        performance->SetA320Constants();
        manager = std::make_unique<CMcduManagement>();
        auto set = std::make_unique<CProgPageSet>();
        // The pointer has to be taken before the move, which leaves set empty.
        pages = set.get();
        manager->AdoptPageGroup(std::move(set));
        manager->SetFmcSharedData(shared.get());
        manager->SetInputRecord(0, &Input());
        ASSERT_TRUE(manager->InitialiseMcduManager(sim.get(), route.get(), performance.get(), 0));
        manager->SetA320Type(13);
    }

    McduInputRecord& Input() { return sim->Record(McduInputRecords[0]); }
    McduScreenRecord& Screen() { return sim->Record(McduScreenRecords[0]); }

    void Idle()
    {
        Input().LineKey = ToUnderlying(McduKey::kNone);
        Input().PageKey = ToUnderlying(McduFunctionKey::kNone);
        manager->McduUpdate();
    }
    // Empties the screen first, so that text drawn by the previous page cannot satisfy a check on
    // the new one.
    void Show(McduPageId page)
    {
        Screen() = McduScreenRecord{};
        manager->SetCurrentPage(page);
        Idle();
        Idle();
    }
    void Type(const char* text) { CopyText(Input().Scratchpad, text, sizeof Input().Scratchpad); }
    // Types the entry, presses the key for one update and releases it.
    McduPageId Enter(McduKey key, const char* text)
    {
        Type(text);
        Input().LineKey = ToUnderlying(key);
        manager->McduUpdate();
        Type("");
        Idle();
        return manager->GetCurrentPage();
    }
    McduPageId Press(McduKey key) { return Enter(key, ""); }

    // The message the last entry asked for: a flag of the type-1 request,
    // its text, or the coloured message slot; empty when none.
    std::string Message()
    {
        FmcType1Request& request = shared->Type1Requests[0];
        std::string text;
        if (request.FormatError)
            text = "FORMAT ERROR";
        else if (request.EntryOutOfRange)
            text = "ENTRY OUT OF RANGE";
        else if (request.NotAllowed)
            text = "NOT ALLOWED";
        else if (request.TextMessage)
            text = request.Text;
        else if (Screen().MessageText[0] && Screen().MessageText[0] != '@')
            text = Screen().MessageText;
        request = FmcType1Request{};
        Screen().MessageText[0] = '\0';
        return text;
    }

    // The sample data holds several points of one ident: the one nearest the Channel.
    int Fix(const char* ident)
    {
        int found[20];
        // Slots that the search leaves unfilled stay at -1 and are skipped below.
        for (int& f : found)
            f = -1;
        route->GetWayPointManager().FindByIdent(ident, found, 20);
        int best = -1;
        double bestDistance = 1e30;
        for (int f : found) {
            WayPointRecord r{};
            if (f < 0 || !route->GetDataBasePoint(f, r))
                continue;
            // Squared difference in degrees from 51 N 1 E, enough for ranking points that lie far
            // apart. A point at 50 N 2 E scores 1 + 1 = 2 and beats one at 44 N 2 E with 49 + 1 =
            // 50. If no point matches, the result stays -1.
            const double d = (r.latitude - 51.0) * (r.latitude - 51.0) + (r.longitude - 1.0) * (r.longitude - 1.0);
            if (d < bestDistance) {
                bestDistance = d;
                best = f;
            }
        }
        return best;
    }
    // EGLL DVR KONAN ABB LFPG without a discontinuity.
    void BuildChannelPlan()
    {
        // Both airports must be in first: each fix is then inserted at the next index and pushes
        // LFPG one place back.
        route->AddOriginWayPoint("EGLL");
        route->AddDestinationWayPoint("LFPG");
        ASSERT_GE(route->InsertWayPoint(1, Fix("DVR")), 0);
        ASSERT_GE(route->InsertWayPoint(2, Fix("KONAN")), 0);
        ASSERT_GE(route->InsertWayPoint(3, Fix("ABB")), 0);
        // A discontinuity is a waypoint of its own named "---"; left in, it would shift the
        // indices the tests use.
        const int disc = route->FindWaypointByName("---");
        if (disc > 0)
            route->DeleteWayPoint(disc);
        route->UpdateAllWayPoints();
        ASSERT_EQ(Names(), (std::vector<std::string>{"EGLL", "DVR", "KONAN", "ABB", "LFPG"}));
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < route->GetNumberOfWayPoints(); ++i)
            if (CWayPoint* w = route->GetWayPoint(i))
                names.push_back(w->GetName());
        return names;
    }

    // Turns unwritten cells into blanks, so the string has exactly count characters and a position
    // in it is the screen column. Rows count from 0: the line beside L4 and R4 is Data(3).
    static std::string Cells(const McduCell* cells, int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += cells[i].Char ? cells[i].Char : ' ';
        return s;
    }
    std::string Title() { return Cells(Screen().Title, 24); }
    std::string Data(int row) { return Cells(Screen().DataLines[row].Cells, 24); }
    std::string Label(int row) { return Cells(Screen().LabelLines[row].Cells, 24); }
    bool Large(int row, int column) { return (Screen().DataLines[row].Cells[column].Attribute & kMcduLargeBit) != 0; }
};
