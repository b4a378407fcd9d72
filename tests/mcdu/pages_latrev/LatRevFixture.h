// Both MCDU sides with the lateral-revision pages on an EGLL-DVR-KONAN-LFPG plan of the test navigation data.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/McduPageFixture.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "mcdu/pages_latrev/LatRevPageSet.h"
#include "navdb/AirportManager.h"

struct LatRevFixture : McduPageFixture {
    static inline const std::string kNavData = std::string(KESTRO_FIXTURES_DIR) + "/latrev";

    char lastMessage[25]{}; // the screen's message when Press cleared the screen

    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData/PSSAPT.dat").c_str()));
    }

    void SetUp() override
    {
        sim->Clear();
        sim->Set(OptUnitsKg, uint8_t{1});
        sim->SetText(NavDataFolder, kNavData.c_str());
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        BindPlan(*shared, routePerf, *route, *performance, kNavData);
        BindPlan(*secShared, secRoutePerf, *secRoute, *secPerformance, kNavData);
        secRoute->SetSecondaryPlan();
        ASSERT_NO_FATAL_FAILURE(MakeSides<CLatRevPageSet>());
        BuildPlan(*route);
        BuildPlan(*secRoute);
        // The aircraft at the origin, heading east, its position and track valid.
        PlaceAircraft(51.4775, -0.4614, 90.0);
    }

    void BuildPlan(CRouteManager& r)
    {
        r.AddOriginWayPoint("EGLL");
        r.AddDestinationWayPoint("LFPG");
        ASSERT_GE(r.InsertWayPoint(1, DatabaseIndex(r, "DVR")), 0);
        ASSERT_GE(r.InsertWayPoint(2, DatabaseIndex(r, "KONAN")), 0);
        r.UpdateAllWayPoints();
    }
    void PlaceAircraft(double latitude, double longitude, double track)
    {
        for (FmcSharedData* data : {shared.get(), secShared.get()}) {
            FmsInputBlock& in = data->FmsInputs;
            in.PresentLatitude = latitude;
            in.PresentLongitude = longitude;
            in.Irs[0].InNavigation = 1;
            in.Irs[0].TrackValid = 1;
            in.Irs[0].Track = static_cast<float>(track);
            data->Track = track;
        }
    }

    CLatRevPageSet& Pages(int side = 0) { return static_cast<CLatRevPageSet&>(*managers[side]->GetPageGroup(0)); }

    // Shows a page from a clean screen, entered from another page.
    void Show(McduPageId page, int side = 0)
    {
        managers[side]->SetCurrentPage(page);
        Idle(side);
        Screen(side) = McduScreenRecord{};
        Idle(side);
    }
    // A key pressed for one update with the scratchpad; returns the page
    // the key's update chose. The screen then shows that page afresh.
    McduPageId Press(McduKey key, const char* text = "", int side = 0)
    {
        CopyText(Input(side).Scratchpad, text, sizeof Input(side).Scratchpad);
        Input(side).LineKey = ToUnderlying(key);
        managers[side]->McduUpdate();
        const McduPageId chosen = managers[side]->GetCurrentPage();
        Input(side).Scratchpad[0] = '\0';
        CopyText(lastMessage, Screen(side).MessageText, sizeof lastMessage);
        Screen(side) = McduScreenRecord{};
        Idle(side);
        return chosen;
    }

    // The title without the blanks and brackets around it.
    std::string TitleText(int side = 0) { return Trimmed(Title(side), " {}"); }
    // The message the last entry left ("" none), then cleared: when the entry
    // asked for none, the one the screen took or the one Press kept.
    std::string Message(int side = 0)
    {
        std::string text;
        if (!TakeEntryMessage(side, text)) {
            if (Screen(side).MessageText[0] != '\0')
                text = Screen(side).MessageText; // taken into the screen record by the last update
            else
                text = lastMessage;
        }
        Screen(side).MessageText[0] = '\0';
        lastMessage[0] = '\0';
        return text;
    }
    int SlotOf(CRouteManager& r, const char* name)
    {
        for (int i = 0; i < r.GetNumberOfWayPoints(); ++i)
            if (std::string(r.GetWayPoint(i)->GetName()) == name)
                return i;
        return -1;
    }
};
