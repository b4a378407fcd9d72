// The fuel system: the fuel set's distribution, conservation of fuel over a
// burn, the centre-pump automatics, the panel lamps, the FMU channels, the
// quick-start forcing, the feed factors and the pump entries.
#include "systems/FuelSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/DataScreenPage.h"
#include "foundation/InopSystem.h"
#include "foundation/SimFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {

constexpr double kDt = 4.0 / 60.0; // one fuel step
using Model = A320_FuelModel;

struct FuelFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CFuelSystem> fuel;

    void SetUp() override
    {
        fuel.reset();
        InopSystem::ResetForTests();
        sim->Clear();
        (*sim)[AircraftType] = 13;
        for (uint32_t bus = 0; bus < 12; ++bus)
            sim->Record(ElectricalBuses12[bus]).powered = 1;
        for (uint32_t pump = 0; pump < 6; ++pump)
            (*sim)[FuelPanelSwitches[pump]] = 1;
        (*sim)[OnGroundNose] = 1;
        (*sim)[StaticAirTemperature] = 288.15;
        fuel = std::make_unique<CFuelSystem>(sim.get());
    }
    Model& A320() const { return *fuel->GetA320Model(); }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            fuel->Step(kDt);
    }
    void Request(double kg)
    {
        SimSetValueEntry& request = sim->Record(FuelSetRequest);
        request.flag = 1;
        request.value = kg;
    }
    // A fuel set served and arrived (at most 66 steps of 100 kg).
    void Fill(double kg)
    {
        Request(kg);
        Steps(80);
    }
    double Tank(int i) const { return A320().GetTank(i).GetQuantity(); }
    void Engines(double kgPerHour, bool running = true)
    {
        for (uint32_t e = 0; e < 2; ++e) {
            EngineRecord& r = sim->Record(EngineRecords[e]);
            r.fuelFlow = kgPerHour;
            r.running = running ? 1 : 0;
        }
        (*sim)[EngineStartSwitch1] = 1;
        (*sim)[EngineStartSwitch2] = 1;
    }
    void WingPumps(bool on)
    {
        for (uint32_t pump = 0; pump < 4; ++pump)
            (*sim)[FuelPanelSwitches[pump]] = on;
    }
    void CentrePumps(bool on)
    {
        (*sim)[FuelPanelSwitches[4]] = on;
        (*sim)[FuelPanelSwitches[5]] = on;
    }
    std::set<std::string> InopTexts() const
    {
        std::set<std::string> texts;
        for (const InopEntry& e : sim->Record(InopList).entries)
            if (e.key > 0)
                texts.insert(e.text);
        return texts;
    }
};

// Inner tanks first, then the outer tanks, then the centre; each tank ends on
// its target even under the start-up's repeated requests, and the fuel on
// board is the request (limited to 0..19087 kg).
TEST_F(FuelFixture, FuelSetDistribution)
{
    struct Case {
        double request;
        double outer, inner, centre;
    };
    const Case cases[] = {
        {-50.0, 0, 0, 0},
        {3000.0, 0, 1500, 0},
        {10000.0, 0, 5000, 0},
        {11079.0, 0, 5539.5, 0},
        {12000.0, 460.5, 5539.5, 0},
        {12487.0, 704, 5539.5, 0},
        {15000.0, 704, 5539.5, 2513},
        {19087.0, 704, 5539.5, 6600},
        {25000.0, 704, 5539.5, 6600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        SetUp();
        for (int i = 0; i < 19; ++i) { // as the trainer asks at start-up
            Request(c.request);
            Steps(1);
        }
        Steps(80);
        EXPECT_EQ(sim->Record(FuelSetRequest).flag, 0);
        EXPECT_NEAR(Tank(Model::kLeftOuter), c.outer, 1.0);
        EXPECT_NEAR(Tank(Model::kRightOuter), c.outer, 1.0);
        EXPECT_NEAR(Tank(Model::kLeftInner), c.inner, 1.0);
        EXPECT_NEAR(Tank(Model::kRightInner), c.inner, 1.0);
        if (c.centre == 0.0) {
            EXPECT_EQ(Tank(Model::kCentre), 0.0);
        } else {
            EXPECT_NEAR(Tank(Model::kCentre), c.centre, 1.0);
        }
        const double expected = std::min(std::max(c.request, 0.0), 19087.0);
        EXPECT_NEAR((*sim)[FuelOnBoard], expected, 1e-6);
        EXPECT_NEAR(fuel->GetFuelOnBoard(), expected, 1e-6);
        EXPECT_NEAR(sim->Record(FuelOutput).fobTotal, expected, 1e-6);
    }
}

// A request while frozen is taken at once; the tanks move when the model runs again.
TEST_F(FuelFixture, FuelSetWhileFrozen)
{
    (*sim)[FreezeByte] = 1;
    Request(10000.0);
    Steps(5);
    EXPECT_EQ(sim->Record(FuelSetRequest).flag, 0);
    EXPECT_DOUBLE_EQ(Tank(Model::kLeftInner), 1234.0);
    (*sim)[FreezeByte] = 0;
    Steps(1);
    EXPECT_DOUBLE_EQ(Tank(Model::kLeftInner), 1334.0);
    Steps(60);
    EXPECT_DOUBLE_EQ(Tank(Model::kLeftInner), 5000.0);
}

// Over a long burn the tanks lose exactly what the engines and the APU burn,
// whichever tanks feed them: boost pumps, crossfeed, centre pumps or gravity.
TEST_F(FuelFixture, TankFuelRemovedEqualsFuelBurnt)
{
    struct Case {
        const char* name;
        bool wingPumps, centrePumps, crossfeed;
        double fill;
    };
    const Case cases[] = {
        {"boost, crossfeed closed", true, false, false, 10000.0},
        {"boost, crossfeed open", true, false, true, 10000.0},
        {"centre pumps, crossfeed open", true, true, true, 15000.0},
        {"centre pumps, crossfeed closed", true, true, false, 15000.0},
        {"gravity, crossfeed closed", false, false, false, 15000.0},
        {"gravity, crossfeed open", false, false, true, 15000.0},
        {"only the left pumps, crossfeed open", false, false, true, 10000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        (*sim)[OnGroundNose] = 0; // airborne: the centre pumps run by themselves
        Fill(c.fill);
        WingPumps(c.wingPumps);
        if (std::string(c.name) == "only the left pumps, crossfeed open") {
            (*sim)[FuelPanelSwitches[0]] = 1;
            (*sim)[FuelPanelSwitches[1]] = 1;
        }
        CentrePumps(c.centrePumps);
        (*sim)[FuelPanelSwitches[6]] = c.crossfeed;
        Engines(2600.0);
        (*sim)[ApuFuelFlow] = 0.03;
        Steps(80); // valves and pumps settle
        EXPECT_EQ(A320().GetValve(Model::kXfeed).IsOpen(), c.crossfeed);
        const double fob0 = (*sim)[FuelOnBoard];
        const double burnt0 = A320().GetFuelBurnt();
        Steps(900); // 60 s
        const double burnt = A320().GetFuelBurnt() - burnt0;
        EXPECT_NEAR(burnt, (2.0 * 2600.0 / 3600.0 + 0.03) * 60.0, 1e-6);
        EXPECT_NEAR(fob0 - (*sim)[FuelOnBoard], burnt, 1e-6);
    }
}

// Gravity feed through the open crossfeed: the tanks holding fuel share the
// demand equally.
TEST_F(FuelFixture, GravityFeedSharesTheDemand)
{
    (*sim)[OnGroundNose] = 0;
    Fill(15000.0);
    WingPumps(false);
    CentrePumps(false);
    (*sim)[FuelPanelSwitches[6]] = 1;
    Engines(3600.0); // 1 kg/s each
    Steps(80);
    const double left = Tank(Model::kLeftInner), centre = Tank(Model::kCentre), right = Tank(Model::kRightInner);
    Steps(300); // 20 s: 40 kg
    EXPECT_NEAR(left - Tank(Model::kLeftInner), 40.0 / 3.0, 1e-6);
    EXPECT_NEAR(centre - Tank(Model::kCentre), 40.0 / 3.0, 1e-6);
    EXPECT_NEAR(right - Tank(Model::kRightInner), 40.0 / 3.0, 1e-6);
}

// The centre pumps' automatic command, pump 1 with the left inner tank.
TEST_F(FuelFixture, CentrePumpAutomatics)
{
    // Airborne with the inner tanks below full (burnt down with the centre pumps off).
    auto innersBurnt = [this] {
        (*sim)[OnGroundNose] = 0;
        Fill(15000.0);
        CentrePumps(false);
        Engines(36000.0); // 10 kg/s each
        Steps(900);
        Engines(0.0);
        CentrePumps(true);
        ASSERT_LT(Tank(Model::kLeftInner), A320().GetTank(Model::kLeftInner).GetMaxQuantity() - 500.0);
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool command;
    };
    const Case cases[] = {
        {"airborne, engines running", [] {}, true},
        {"pushbutton out", [this] { CentrePumps(false); }, false},
        {"slats extended", [this] { (*sim)[FlightControlPositions[0]] = 5.0; }, false},
        {"on the ground, engines running 130 s",
         [this] {
             (*sim)[OnGroundNose] = 1;
             Steps(1050);
         },
         false},
        {"on the ground, an engine just started",
         [this] {
             (*sim)[OnGroundNose] = 1;
             Engines(0.0, false);
             Steps(1);
             Engines(0.0, true);
         },
         true},
        {"engines stopped", [this] { Engines(0.0, false); }, false},
        {"mode selector manual, pushbutton out",
         [this] {
             CentrePumps(false);
             (*sim)[FuelPanelSwitches[7]] = 1;
         },
         true},
        {"inner tank full",
         [this] {
             Request(15000.0);
             Steps(80);
         },
         false},
        {"centre tank empty",
         [this] {
             Request(12000.0);
             Steps(80);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        innersBurnt();
        c.arrange();
        Steps(1);
        EXPECT_EQ(A320().GetPumpCommand(Model::kC1), c.command);
        const bool buttonIn = (*sim)[FuelPanelSwitches[4]] != 0;
        if (buttonIn && !c.command) {
            EXPECT_EQ(A320().GetPump(Model::kC1).GetStatus(), CFuelPump::kStandby);
        }
        // The OFF lamp follows the pushbutton, not the command.
        EXPECT_EQ((*sim)[FuelPanelLamps[9]], buttonIn ? 0 : 1);
    }
}

// Lamps: all off without bus 2, even in the lamp test; all on in the lamp
// test; otherwise OFF and FAULT from the pumps.
TEST_F(FuelFixture, PanelLamps)
{
    Fill(10000.0);
    (*sim)[FuelPanelSwitches[0]] = 0; // L TK PUMP 1 out
    (*sim)[FuelFailures[3]] = 1;      // R TK PUMP 2 failed
    Steps(10);
    EXPECT_EQ((*sim)[FuelPanelLamps[1]], 1); // L1 OFF
    EXPECT_EQ((*sim)[FuelPanelLamps[0]], 0);
    EXPECT_EQ((*sim)[FuelPanelLamps[6]], 1); // R2 FAULT
    EXPECT_EQ((*sim)[FuelPanelLamps[7]], 0);
    EXPECT_EQ((*sim)[FuelPanelLamps[2]], 0); // L2 neither
    EXPECT_EQ((*sim)[FuelPanelLamps[3]], 0);

    (*sim)[LightsTest] = 1;
    Steps(1);
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ((*sim)[FuelPanelLamps[i]], 1) << i;
    sim->Record(ElectricalBuses12[2]).powered = 0;
    Steps(1);
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ((*sim)[FuelPanelLamps[i]], 0) << i;
}

// The FMU channel in control by its buses, and the codes that follow.
TEST_F(FuelFixture, FmuChannelByBus)
{
    struct Case {
        bool bus7, bus3;
        int channel, code, channelFlag;
    };
    const Case cases[] = {
        {true, true, 0, 1, 0}, {true, false, 0, 1, 0}, {false, true, 1, 1, 1}, {false, false, -1, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bus 7 " << c.bus7 << ", bus 3 " << c.bus3);
        SetUp();
        CentrePumps(true);
        sim->Record(ElectricalBuses12[7]).powered = c.bus7;
        sim->Record(ElectricalBuses12[3]).powered = c.bus3;
        Steps(2);
        const FuelOutputRecord& out = sim->Record(FuelOutput);
        EXPECT_EQ(out.fmuChannel, c.channel);
        EXPECT_EQ(out.fmuPowered, c.channel >= 0);
        EXPECT_EQ(out.fmuChannel1Failed, !c.bus7);
        EXPECT_EQ(out.fmuChannel2Failed, !c.bus3);
        EXPECT_EQ(out.tanks[Model::kLeftInner].code, c.code);
        EXPECT_EQ(out.tanks[Model::kLeftInner].channel, c.channelFlag);
        EXPECT_EQ(out.pumps[Model::kL1].code, c.code);
        EXPECT_EQ(out.valves[Model::kLp1].code, c.code);
    }
}

// For 10 s after a quick engine start the LP valves are forced open and the
// engines fed with the master switches off; then the valves close.
TEST_F(FuelFixture, QuickStartForcesTheEnginesFed)
{
    Fill(10000.0);
    EXPECT_EQ((*sim)[EngineFuelValves[0]], 0);
    (*sim)[QuickEngineStart] = 1;
    Steps(1);
    EXPECT_EQ((*sim)[EngineFuelValves[0]], 1);
    EXPECT_EQ((*sim)[EngineFuelValves[1]], 1);
    (*sim)[QuickEngineStart] = 0;
    Steps(140); // 9.3 s
    EXPECT_EQ((*sim)[EngineFuelValves[0]], 1);
    EXPECT_EQ((*sim)[EngineFuelValves[1]], 1);
    Steps(30); // past 10 s, and the valves' travel
    EXPECT_EQ((*sim)[EngineFuelValves[0]], 0);
    EXPECT_EQ((*sim)[EngineFuelValves[1]], 0);

    // The master switches open them again; a released fire pushbutton closes them.
    Engines(0.0, false);
    Steps(20);
    EXPECT_EQ((*sim)[EngineFuelValves[0]], 1);
    (*sim)[EngineFirePushButtons[0]] = 1;
    Steps(20);
    EXPECT_EQ((*sim)[EngineFuelValves[0]], 0);
    EXPECT_EQ((*sim)[EngineFuelValves[1]], 1);
}

// The engines' fuel supply: 1 with boost pressure, else the gravity-feed factor.
TEST_F(FuelFixture, FeedFactors)
{
    Fill(10000.0);
    Steps(20);
    EXPECT_DOUBLE_EQ((*sim)[EngineFuelSupply[0]], 1.0);
    EXPECT_DOUBLE_EQ((*sim)[EngineFuelSupply[1]], 1.0);
    WingPumps(false);
    (*sim)[GravityFeedScale] = 0.6;
    Steps(2);
    const double fraction = 5000.0 / A320().GetTank(Model::kLeftInner).GetMaxQuantity();
    EXPECT_NEAR((*sim)[EngineFuelSupply[0]], fraction * 0.6, 1e-9);
    (*sim)[GravityFeedScale] = 0.0;
    Steps(1);
    EXPECT_DOUBLE_EQ((*sim)[EngineFuelSupply[0]], 0.1);
}

// Pump entries: one pump, the pair, and none while the pumps work.
TEST_F(FuelFixture, PumpEntries)
{
    struct Case {
        uint32_t failure;
        std::set<std::string> texts;
    };
    const Case cases[] = {{0, {"L TK PUMP 1"}}, {3, {"R TK PUMP 2"}}, {4, {"L PUMP 1+2"}}, {5, {"R PUMP 1+2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        SetUp();
        Fill(10000.0);
        EXPECT_EQ(InopTexts(), std::set<std::string>{});
        (*sim)[FuelFailures[c.failure]] = 1;
        Steps(2);
        EXPECT_EQ(InopTexts(), c.texts);
        (*sim)[FuelFailures[c.failure]] = 0;
        Steps(20);
        EXPECT_EQ(InopTexts(), std::set<std::string>{});
    }
}

// The A321 has no fuel model here: nothing fed, no fuel on board.
TEST_F(FuelFixture, A321HasNoFuelModel)
{
    Fill(10000.0);
    Engines(0.0, false);
    Steps(20);
    ASSERT_EQ((*sim)[EngineFuelValves[0]], 1);
    (*sim)[AircraftType] = 11;
    Steps(1);
    EXPECT_EQ((*sim)[EngineFuelValves[0]], 0);
    EXPECT_EQ((*sim)[EngineFuelValves[1]], 0);
    EXPECT_EQ((*sim)[FuelAvailableApu], 0);
    EXPECT_DOUBLE_EQ(fuel->GetFuelOnBoard(), 0.0);
    EXPECT_FALSE(fuel->IsA320Selected());
}

} // namespace

namespace {

// X FEED ON while the valve travels, OPEN once open; MODE SEL MAN with its
// pushbutton; MODE SEL FAULT with fuel in the centre tank and a wing below 5250 kg.
TEST_F(FuelFixture, CrossfeedAndModeSelectorLamps)
{
    (*sim)[OnGroundNose] = 0;
    Fill(15000.0);
    (*sim)[FuelPanelSwitches[6]] = 1;
    Steps(2);
    EXPECT_EQ((*sim)[FuelPanelLamps[13]], 1);
    EXPECT_EQ((*sim)[FuelPanelLamps[12]], 0);
    Steps(70); // the crossfeed valve's 4 s
    EXPECT_EQ((*sim)[FuelPanelLamps[13]], 0);
    EXPECT_EQ((*sim)[FuelPanelLamps[12]], 1);
    (*sim)[FuelPanelSwitches[6]] = 0;

    EXPECT_EQ((*sim)[FuelPanelLamps[15]], 0);
    (*sim)[FuelPanelSwitches[7]] = 1;
    Steps(1);
    EXPECT_EQ((*sim)[FuelPanelLamps[15]], 1);
    (*sim)[FuelPanelSwitches[7]] = 0;

    // Burn the wings down with the centre pumps off: 1000 kg from each.
    CentrePumps(false);
    EXPECT_EQ((*sim)[FuelPanelLamps[14]], 0);
    Engines(36000.0);
    Steps(1500);
    EXPECT_LT(Tank(Model::kLeftOuter) + Tank(Model::kLeftInner), 5250.0);
    EXPECT_EQ((*sim)[FuelPanelLamps[14]], 1);
    EXPECT_EQ(sim->Record(FuelOutput).modeSelFault, 1);
}

// The data-screen page: the selected sub-page's lines, nothing while another
// page is selected, and valve lines that show the command, not the position.
TEST_F(FuelFixture, DebugPageLines)
{
    struct Line {
        int line;
        const char* text;
    };
    struct Case {
        const char* name;
        int page, subPage;
        std::function<void(FuelFixture&)> prepare;
        std::vector<Line> lines;
    };
    const auto tenTonnes = [](FuelFixture& f) { f.Fill(10000.0); };
    const Case cases[] = {
        {"tanks",
         10,
         0,
         tenTonnes,
         {{0, "A320 FUEL SYSTEM...0"},
          {2, "Total ...  10000.0"},
          {4, "LO ...      0.0"},
          {5, "LI ...   5000.0"},
          {6, "CTR ...      0.0"},
          {7, "RI ...   5000.0"},
          {10, "                       "},
          {11, "                       "}}},
        {"flows",
         10,
         1,
         [](FuelFixture& f) {
             f.Fill(10000.0);
             f.Engines(3600.0);
             f.Steps(1);
         },
         {{2, "Total FF ...   2.0000"},
          {10, "ENG 1 DMD...   1.0000"},
          {11, "ENG 2 DMD...   1.0000"},
          {12, "APU   DMD...   0.0000"},
          {13, "TOTAL DMD...   2.0000"}}},
        {"pumps",
         10,
         2,
         tenTonnes,
         {{4, "L1 ... PUMPING"}, {6, "C1 ... STANDBY"}, {9, "R2 ... PUMPING"}, {10, "APU... OFF"}}},
        {"valves without power",
         10,
         3,
         [](FuelFixture& f) {
             f.sim->Record(ElectricalBuses12[6]).powered = 0;
             f.sim->Record(ElectricalBuses12[3]).powered = 0;
             (*f.sim)[EngineStartSwitch1] = 1;
         },
         {{6, "VLV XFEED ... CLOSED"},
          {8, "VLV REFUEL ... CLOSED"},
          {9, "VLV LP 1 ... OPEN"},
          {10, "VLV LP 2 ... CLOSED"}}},
        {"APU feed",
         10,
         4,
         tenTonnes,
         {{2, "APU FUEL "}, {5, "TAIL PIPE WET...T"}, {9, "APU VLV PWR...T"}, {10, "PUMP CMD...F"}}},
        {"centre pumps",
         10,
         5,
         [](FuelFixture& f) { (*f.sim)[FuelPanelSwitches[7]] = 1; },
         {{2, "CENTER TANK PUMPS"},
          {4, "ENG RUNNING...  500"},
          {5, "OR:ENG...T"},
          {10, "MAN LINE...T"},
          {11, "AUTO LINE...F"},
          {15, "CNTR C1...T"},
          {16, "CNTR C2...T"}}},
        {"only the selected sub-page", 10, 3, tenTonnes, {{2, ""}, {13, ""}}},
        {"another page", 9, 0, tenTonnes, {{0, ""}, {2, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare(*this);
        ResetDataScreenArea(*sim);
        sim->Set(DataScreenPage, static_cast<uint16_t>(c.page));
        sim->Set(DataScreenSubPage, static_cast<uint16_t>(c.subPage));
        Steps(1);
        for (const Line& l : c.lines)
            EXPECT_EQ(sim->GetText(DebugScreenLines[static_cast<uint32_t>(l.line)]), l.text) << l.line;
    }
}

} // namespace
