// A headless flight management computer on a block of its own, with the sample navigation data.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/McduCodePrinters.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc/DualFmc.h"
#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduManagement.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "performance/PerformanceManager.h"
#include "simdata/FmgcFields.h"
#include "simdata/McduFields.h"
#include "simulation/FmcComposition.h"

struct FmcFixture : ::testing::Test {
    static constexpr double kDt = 1.0 / 30.0; // every even step at 60 steps a second

    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CDualFmc> fmc;
    std::array<CMcduManagement*, 2> mcdu{}; // the sides' page managers, owned by the computer

    void SetUp() override
    {
        sim->Clear();
        const std::string folder = std::string(KESTRO_DATA_DIR) + "/NavData";
        sim->SetText(NavDataFolder, folder.c_str());
        sim->SetText(FixFile, (folder + "/FixData.dat").c_str());
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        ComposedFmc composed = ComposeDualFmc(sim.get());
        fmc = std::move(composed.fmc);
        mcdu = composed.mcdu;
        ASSERT_TRUE(fmc->IsInitialised()) << fmc->GetErrorText();
        fmc->SetAircraftType(13);
    }

    // The sample airport and runway tables, read once for the program as the trainer does.
    static void ReadAirportsAndRunways()
    {
        const std::string folder = std::string(KESTRO_DATA_DIR) + "/NavData";
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((folder + "/PSSAPT.dat").c_str()));
        CRunwayManager runways;
        ASSERT_TRUE(runways.ReadDataBase((folder + "/Runways.dat").c_str()));
    }

    CMcduManagement& Mcdu(int side) { return *mcdu[side == 1 ? 1 : 0]; }
    FmsInputBlock& Inputs() { return sim->Record(FmsInputs); }
    void Power(bool left, bool right)
    {
        Inputs().Fms1Powered = left ? 1 : 0;
        Inputs().Fms2Powered = right ? 1 : 0;
        Inputs().LeftMcduSupply = left ? 1 : 0;
        Inputs().RightMcduSupply = right ? 1 : 0;
    }
    void Frames(int n, double dt = kDt)
    {
        for (int i = 0; i < n; ++i)
            fmc->FmcUpdate(dt);
    }
    // Powered on both sides for a second.
    void PowerUp()
    {
        Power(true, true);
        Frames(30);
        ASSERT_TRUE(fmc->IsPowered());
    }
    McduInputRecord& Input(int side) { return sim->Record(McduInputRecords[static_cast<uint32_t>(side)]); }
    // What the panel draws: the copy at 122856.
    const McduScreenRecord& Screen(int side) { return sim->Record(McduScreenCopies[static_cast<uint32_t>(side)]); }
    static std::string Line(const McduLine& line)
    {
        std::string s;
        for (const McduCell& cell : line.Cells)
            s += cell.Char ? cell.Char : '.';
        return s;
    }
    // The panel takes the message out of its copy (it empties it there).
    void TakeMessage(int side)
    {
        sim->Record(McduScreenCopies[static_cast<uint32_t>(side)]).MessageText[0] = '\0';
        Input(side).MessageTaken = 1;
    }
    std::string Title(int side)
    {
        std::string s;
        for (int i = 0; i < 24; ++i)
            s += Screen(side).Title[i].Char ? Screen(side).Title[i].Char : '.';
        return s;
    }
    // A key held for some frames, then released for some.
    void PressLineKey(int side, McduKey key, int held = 1, int released = 2)
    {
        Input(side).LineKey = ToUnderlying(key);
        Frames(held);
        Input(side).LineKey = ToUnderlying(McduKey::kNone);
        Frames(released);
    }
    void PressPageKey(int side, McduFunctionKey key, int held = 1)
    {
        Input(side).PageKey = ToUnderlying(key);
        Frames(held);
        Input(side).PageKey = ToUnderlying(McduFunctionKey::kNone);
        Frames(1);
    }
};

// The powered computer with the company routes, driven from the side of the test's parameter.
struct FmcSideFixture : FmcFixture, ::testing::WithParamInterface<int> {
    // The trainer reads the airport table once for the program.
    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData/PSSAPT.dat").c_str()));
    }
    void SetUp() override
    {
        FmcFixture::SetUp();
        sim->SetText(CompanyRoutesFolder, (std::string(KESTRO_DATA_DIR) + "/Routes").c_str());
        PowerUp();
    }
    int Side() const { return GetParam(); }
    // Types the text into the scratchpad, presses the key, and empties the
    // scratchpad as the panel does once the entry is taken.
    void Enter(const char* text, McduKey key)
    {
        CopyText(Input(Side()).Scratchpad, text, sizeof Input(Side()).Scratchpad);
        PressLineKey(Side(), key);
        Input(Side()).Scratchpad[0] = '\0';
    }
    std::string Data(int row) { return Line(Screen(Side()).DataLines[row]); }
    std::string Label(int row) { return Line(Screen(Side()).LabelLines[row]); }
    McduPageId Page() { return Mcdu(Side()).GetCurrentPage(); }
    // The names of the active plan's waypoints.
    std::vector<std::string> Plan()
    {
        std::vector<std::string> names;
        CRouteManager& route = fmc->GetActiveRoute();
        for (int i = 0; i < route.GetNumberOfWayPoints(); ++i)
            names.push_back(route.GetWayPoint(i)->GetName());
        return names;
    }
};

// The side fixture with the sample data's procedures, for the pages that
// list and insert them (DEPARTURES, ARRIVAL).
struct FmcProceduresFixture : FmcSideFixture {
    static void SetUpTestSuite() { ReadAirportsAndRunways(); }
    void SetUp() override
    {
        FmcSideFixture::SetUp();
        const std::string folder = std::string(KESTRO_DATA_DIR) + "/NavData";
        sim->SetText(SidFile, (folder + "/SID.dat").c_str());
        sim->SetText(StarFile, (folder + "/STAR.dat").c_str());
        sim->SetText(MappFile, (folder + "/MAPP.dat").c_str());
    }
    // The first data row from `first` on that holds the text, or -1.
    int LineWith(const std::string& text, int first)
    {
        for (int row = first; row < 6; ++row)
            if (Data(row).find(text) != std::string::npos)
                return row;
        return -1;
    }
    // A list of the ARRIVAL pages: scrolled until the entry shows on rows 1 to 4, then its key.
    void Choose(const std::string& text)
    {
        int row = -1;
        for (int i = 0; i < 24 && ((row = LineWith(text, 1)) < 0 || row > 4); ++i)
            PressLineKey(Side(), i < 12 ? McduKey::kArrowUp : McduKey::kArrowDown);
        ASSERT_TRUE(row >= 1 && row <= 4) << text;
        PressLineKey(Side(), LeftKey(row), 1, 8);
    }
    // F-PLN from its top, LAT REV at the waypoint.
    void LatRevAt(const std::string& name)
    {
        PressPageKey(Side(), McduFunctionKey::kFlightPlan);
        int row = -1;
        for (int i = 0; i < 30 && ((row = LineWith(name, 0)) < 0 || row > 4); ++i)
            PressLineKey(Side(), McduKey::kArrowDown);
        ASSERT_TRUE(row >= 0 && row <= 4) << name;
        PressLineKey(Side(), LeftKey(row), 1, 4);
    }
    // F-PLN, LAT REV at the destination, ARRIVAL: the approach, the STAR (or
    // none), INSERT; then the discontinuities before the runway cleared.
    void InsertArrival(const char* airport, const char* approach, const char* star)
    {
        ASSERT_NO_FATAL_FAILURE(LatRevAt(airport));
        PressLineKey(Side(), McduKey::kR1, 1, 8);
        ASSERT_NO_FATAL_FAILURE(Choose(approach));
        if (star != nullptr) {
            ASSERT_NO_FATAL_FAILURE(Choose(star));
        }
        PressLineKey(Side(), McduKey::kR6, 1, 8);
        for (int i = 0; i < 4; ++i) {
            const int disc = fmc->GetActiveRoute().FindWaypointByName("---");
            if (disc <= 0 || disc > fmc->GetActiveRoute().GetDestinationSlot())
                break;
            fmc->GetActiveRoute().DeleteWayPoint(disc);
        }
        CRouteManager& route = fmc->GetActiveRoute();
        ASSERT_EQ(route.GetWayPoint(route.GetDestinationSlot())->GetType(), END_RWY_WAYPOINT);
    }
    // What the predictions of a flight need, as the pilot's INIT pages give
    // it: FL290, cost index 30, 55 t without fuel and 6 t of it.
    static constexpr double kPlannedCruiseAltitude = 29000.0 * kMetresPerFoot;
    void CruiseLevelAndWeights()
    {
        FmcSharedData& data = fmc->GetActiveData();
        data.CruiseAltitude = kPlannedCruiseAltitude;
        data.CruiseLevelText.Entered = true;
        data.CostIndexEntered = true;
        data.CostIndex = 30;
        data.ZfwEntered = true;
        fmc->GetActivePerformance().SetZfw(55.0);
        fmc->GetActivePerformance().SetBlockFuel(6.0);
    }
    // At the gate at EGLL: INIT A EGLL/LFPG with its company route, the
    // `alternate` on its ALTN line (none when null), the `approach` after
    // KOPO1W when `arrival`; FL290, cost index 30, the weights; then whole
    // cycles of both updates.
    void PlanEgllToLfpg(bool arrival, const char* alternate = nullptr, const char* approach = "ILS09L")
    {
        Inputs().PresentLatitude = 51.4775;
        Inputs().PresentLongitude = -0.4614;
        Inputs().OnGround = 1;
        Inputs().PhaseOfFlight = 1;
        sim->Set(FmgsPhase, 1);
        Frames(30);
        PressPageKey(Side(), McduFunctionKey::kInit);
        Enter("EGLL/LFPG", McduKey::kR1);
        PressLineKey(Side(), McduKey::kR6, 1, 8);
        if (alternate != nullptr) {
            PressPageKey(Side(), McduFunctionKey::kInit);
            Enter(alternate, McduKey::kR2); // ALTERNATES inserts it
            Frames(10);
            PressLineKey(Side(), McduKey::kL6, 1, 4);
            ASSERT_GT(fmc->GetActiveRoute().GetAlternateSlot(), 0);
        }
        if (arrival) {
            ASSERT_NO_FATAL_FAILURE(InsertArrival("LFPG", approach, "KOPO1W"));
        }
        CruiseLevelAndWeights();
        Frames(6 * 120);
    }
};
