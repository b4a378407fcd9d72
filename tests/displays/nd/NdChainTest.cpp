#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "cockpit/CanvasColours.h"
#include "display_computers/DisplaySystem.h"
#include "display_computers/nd/NdDataRecord.h"
#include "displays/nd/BaseHsi.h"
#include "displays/nd/NavDisplay.h"
#include "displays/nd/NdRouteState.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/DisplayFields.h"

namespace {

// The display system fills the captain's ND record from the EFIS panel and
// the ND screen draws the mode it finds there: a rose, or in the engine mode
// the engine display.
TEST(NdChain, TheEfisModeKnobReachesTheScreenThroughTheDisplaySystem)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    sim->Set(AircraftType, int32_t{13});
    sim->Set(FrameCounter, 1000u);
    for (uint32_t i = 0; i < 12; ++i)
        sim->Record(ElectricalBuses12[i]).powered = 1;
    DisplaySystem::SetUpPanels(*sim);
    DisplaySystem displays(sim.get());
    displays.SetAircraftType(13);
    auto route = std::make_unique<NdRouteState>();
    auto nd = std::make_unique<CNavDisplay>();
    nd->SetRouteState(route.get());
    NdInitRecord r;
    r.scale = 337 / 800.0;
    r.right = 337;
    r.bottom = 337;
    r.data = sim.get();
    nd->Initialise(r);
    nd->SetScreenIndex(2);

    // A rose is wider than a quarter of the screen; the engine display's dials are not.
    struct Case {
        int knob;
        int mode;
        bool rose;
    } cases[] = {{3, kNdModeEngine, false},
                 {1, kNdModeArc, true},
                 {2, kNdModePlan, true},
                 {6, kNdModeIls, true},
                 {0, kNdModeNav, true}};
    for (const Case& c : cases) {
        sim->Record(EfisPanelOutputA320[0]).modeKnob = c.knob;
        for (int i = 0; i < 200; ++i)
            displays.Step(0.01);
        const NdDataRecord& d = NdData(sim->Record(NdDataRecords[0]));
        ASSERT_EQ(d.validData, 1) << "the left display computer is valid after its power-up time";
        EXPECT_EQ(d.mode, c.mode) << c.knob;
        nd->SurfaceDc().StartRecording();
        nd->Draw(d, nullptr);
        int large = 0;
        bool engines = false;
        for (const auto& rec : nd->SurfaceDc().Records()) {
            if (rec.kind == plat::DrawKind::Arc || rec.kind == plat::DrawKind::Ellipse)
                large += rec.rect.right - rec.rect.left > 337 / 4 ? 1 : 0;
            engines |= rec.kind == plat::DrawKind::Text && rec.text == "FOB :";
        }
        EXPECT_EQ(large > 0, c.rose) << c.knob;
        EXPECT_EQ(engines, c.mode == kNdModeEngine) << c.knob;
    }
}

} // namespace

namespace {

// A traffic advisory in the TCAS area, with traffic shown, comes through
// the display system's ND data to an amber symbol and its relative altitude
// on the ND.
TEST(NdChain, AnIntruderOfTheTcasAreaIsDrawnOnTheNd)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    sim->Set(AircraftType, int32_t{13});
    sim->Set(FrameCounter, 1000u);
    for (uint32_t i = 0; i < 12; ++i)
        sim->Record(ElectricalBuses12[i]).powered = 1;
    DisplaySystem::SetUpPanels(*sim);
    DisplaySystem displays(sim.get());
    displays.SetAircraftType(13);
    auto route = std::make_unique<NdRouteState>();
    auto nd = std::make_unique<CNavDisplay>();
    nd->SetRouteState(route.get());
    NdInitRecord r;
    r.scale = 337 / 800.0;
    r.right = 337;
    r.bottom = 337;
    r.data = sim.get();
    nd->Initialise(r);
    nd->SetScreenIndex(2);
    sim->Record(EfisPanelOutputA320[0]).modeKnob = 0;  // ROSE NAV
    sim->Record(EfisPanelOutputA320[0]).rangeKnob = 6; // 5 NM

    // The intruder as the ND draws it: in use, drawn kind 0, 1 NM north of
    // the aircraft (which stands at 0 N 0 E), a traffic advisory 800 ft above.
    TcasAreaRecord& tcas = sim->Record(TcasArea);
    tcas.flags[2] = 1; // traffic shown
    NdTrafficRecord intruder{};
    intruder.present = 1;
    intruder.kind = 0;
    intruder.latitude = 1.0F / 60.0F;
    intruder.alertLevel = 2;
    intruder.relativeAltitude = 8;
    std::memcpy(&tcas.targets[0], &intruder, sizeof intruder);
    for (int i = 0; i < 300; ++i)
        displays.Step(0.01);
    const NdDataRecord& d = NdData(sim->Record(NdDataRecords[0]));
    ASSERT_EQ(d.validData, 1);
    // Each frame files the record's one target; the list's first comes round every 40 steps.
    bool amber = false, altitude = false;
    for (int frame = 0; frame < 50 && !(amber && altitude); ++frame) {
        displays.Step(0.01);
        nd->SurfaceDc().StartRecording();
        nd->Draw(NdData(sim->Record(NdDataRecords[0])), nullptr);
        for (const auto& rec : nd->SurfaceDc().Records()) {
            amber |= rec.kind == plat::DrawKind::Ellipse && rec.brushColour == CanvasColour::Amber;
            altitude |= rec.kind == plat::DrawKind::Text && rec.text == "+08" && rec.textColour == CanvasColour::Amber;
        }
    }
    EXPECT_TRUE(amber) << "the traffic advisory's amber circle";
    EXPECT_TRUE(altitude) << "its relative altitude";
}

} // namespace
