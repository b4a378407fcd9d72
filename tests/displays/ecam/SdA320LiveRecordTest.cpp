// The A320 system-display pages drawn through the container from the records
// the display system writes: the writer and the pages read the same fields,
// and a healthy aircraft shows no data-not-valid or caution form.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/EcamDataFixture.h"
#include "displays/ecam/sd_pages/A320SdHyd.h"
#include "displays/ecam/sd_screen/SystemDisplay.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/SystemFields.h"

namespace {

using namespace CanvasColour;

// A320 panel keys of the pages.
enum Key {
    kEngKey = 2,
    kBleedKey = 3,
    kPressKey = 4,
    kHydKey = 6,
    kFuelKey = 7,
    kCondKey = 9,
    kDoorKey = 10,
    kWheelKey = 11
};

class SdLiveRecordTest : public EcamDataFixture {
protected:
    void SetUp() override
    {
        EcamDataFixture::SetUp();
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
        DisplayHeadInitRecord head;
        head.scale = 1.0;
        head.right = 800;
        head.bottom = 800;
        head.canvas = &m_canvas;
        head.data = m_sim.get();
        m_screen = std::make_unique<CSystemDisplay>();
        m_screen->Initialise(head);
    }

    // A few steps of the page logic with the page asked for (0: the
    // phase's page), each drawn; the last one is recorded.
    void Run(int key)
    {
        m_sim->Record(EcamPanelA320).pageRequest = key;
        SdOutputRecord& record = m_sim->Record(SdOutput);
        for (int i = 0; i < 3; ++i) {
            StepSd();
            record.validData = 1;
            record.screensOn = kSdOn;
            m_dc.StartRecording();
            m_screen->Update(record);
        }
    }

    // What the page drew: its shapes and the texts above the permanent data
    // line, which has data of its own.
    std::vector<plat::DrawRecord> PageRecords() const
    {
        const LONG lineTop = m_screen->DataLine().GetStoredRect().top;
        std::vector<plat::DrawRecord> out;
        for (const auto& r : m_dc.Records()) {
            const bool text = r.kind == plat::DrawKind::Text;
            if (text && (r.points.empty() || r.points[0].y >= lineTop))
                continue;
            out.push_back(r);
        }
        return out;
    }
    bool DrewText(const std::string& text, COLORREF colour) const
    {
        for (const auto& r : PageRecords())
            if (r.kind == plat::DrawKind::Text && r.text == text && r.textColour == colour)
                return true;
        return false;
    }

    plat::Picture m_picture{800, 800, CanvasColour::Black};
    CDC m_dc;
    BaseDisplay m_canvas;
    std::unique_ptr<CSystemDisplay> m_screen;
};

} // namespace

TEST_F(SdLiveRecordTest, CruiseZoneTemperaturesComeFromTheConditioningZones)
{
    // Hot-air code and mode text ahead of the zones must not reach the page.
    const int32_t hotAir = 3;
    std::memcpy(In().conditioningBlock + 4, &hotAir, sizeof hotAir);
    std::memcpy(In().conditioningBlock + 8, "ALTN MODE      ", 15);
    const float zones[3] = {21.0f, 23.0f, 25.0f};
    std::memcpy(In().conditioningBlock + 28, zones, sizeof zones);
    std::memset(SdPageData(*m_sim) + 116, 0xA5, 24);
    m_sim->Set(EcamFlightPhase, int32_t{6}); // CRUISE
    Run(0);
    ASSERT_EQ(PageCode(), kSdPageA320Cruise);

    const SdA320CruiseData& r = SdPageRecord<SdA320CruiseData>(*m_sim);
    EXPECT_FLOAT_EQ(r.cockpitTemperature, 21.0f);
    EXPECT_FLOAT_EQ(r.forwardTemperature, 23.0f);
    EXPECT_FLOAT_EQ(r.aftTemperature, 25.0f);
    EXPECT_EQ(r.zeroZone124, 0.0f);
    EXPECT_EQ(r.zeroZones132[0], 0.0f);
    EXPECT_EQ(r.zeroZones132[1], 0.0f);
    for (const char* t : {"21", "23", "25"})
        EXPECT_TRUE(DrewText(t, Green)) << t;
}

// Each leg's doors and gear triangles follow that leg: the nose leaves the
// nose leg, the left main door and triangles the left main leg.
TEST_F(SdLiveRecordTest, WheelDoorsAndGearFollowTheirOwnLeg)
{
    m_sim->Set(LgciuGroundSignals[0], uint8_t{1});
    m_sim->Set(LgciuGroundSignals[1], uint8_t{1});
    // The gear's leg states: 0 down and locked, 1 up and locked, 2 in transit.
    m_sim->Set(GearLeg1DownState, int32_t{0}); // nose down
    m_sim->Set(GearLeg2DownState, int32_t{0}); // left main: down, then in transit
    m_sim->Set(GearLeg3DownState, int32_t{1}); // right main up
    Run(kWheelKey);
    m_sim->Set(GearLeg2DownState, int32_t{2});
    Run(kWheelKey);
    ASSERT_EQ(PageCode(), kSdPageA320Wheel);
    const SdA320WheelData& r = SdPageRecord<SdA320WheelData>(*m_sim);
    EXPECT_EQ(r.doorState[kSdLegLeftMain], 1);
    EXPECT_EQ(r.gearState[kSdLegRightMain], 2);

    // Pixel boxes of the triangle pairs and the main doors' row.
    auto inside = [](const plat::DrawRecord& rec, LONG left, LONG top, LONG right, LONG bottom) {
        for (const POINT& p : rec.points)
            if (p.x < left || p.x > right || p.y < top || p.y > bottom)
                return false;
        return true;
    };
    int redLeftMain = 0, greenNose = 0, rightMain = 0, amberLeftDoor = 0, amberRightDoor = 0;
    for (const auto& rec : PageRecords()) {
        if (rec.kind != plat::DrawKind::Line)
            continue;
        const bool leftMain = inside(rec, 104, 228, 216, 308);
        if (rec.penColour == Red) {
            EXPECT_TRUE(leftMain);
            redLeftMain += leftMain;
        }
        greenNose += rec.penColour == Green && inside(rec, 344, 68, 456, 148);
        rightMain += inside(rec, 584, 228, 696, 308);
        amberLeftDoor += rec.penColour == Amber && inside(rec, 120, 190, 300, 290);
        amberRightDoor += rec.penColour == Amber && inside(rec, 500, 190, 700, 290);
    }
    EXPECT_GT(redLeftMain, 0);   // in transit
    EXPECT_GT(greenNose, 0);     // down and locked
    EXPECT_EQ(rightMain, 0);     // up and locked: no triangle
    EXPECT_GT(amberLeftDoor, 0); // open while the leg moves
    EXPECT_EQ(amberRightDoor, 0);
}

// The HYD page's head bytes reach their own legends: the yellow electric
// pump from the first pump triple, the blue one from the second, and the
// yellow system record's electric pump byte fills the yellow pump arrow.
TEST_F(SdLiveRecordTest, HydElectricPumpsAndPtuFromTheHydraulicArea)
{
    A320HydInputs& h = In().hyd;
    const uint8_t pumps[6] = {0, 1, 1, 0, 0, 1}; // yellow overheated, blue normal
    std::memcpy(h.pumpValveBytes, pumps, sizeof pumps);
    h.powerTransferPumps[0] = h.powerTransferPumps[1] = 1;
    h.systems[kSdHydYellow].bytes[1] = h.systems[kSdHydYellow].bytes[2] = 1;
    Run(kHydKey);
    ASSERT_EQ(PageCode(), kSdPageA320Hyd);
    const SdA320HydData& r = SdPageRecord<SdA320HydData>(*m_sim);
    EXPECT_EQ(r.yellowElecPump.overheat, 1);
    EXPECT_EQ(r.blueElecPump.overheat, 0);
    EXPECT_EQ(r.blueElecPump.normal, 1);
    EXPECT_EQ(r.ptuDrivingRight, 1);
    EXPECT_EQ(CA320SdHyd::PtuState(r), 2);
    EXPECT_EQ(r.systems[kSdHydYellow].elecPumpRunning, 1);

    // The yellow legends stand right of the blue ones.
    const std::vector<plat::DrawRecord> records = PageRecords();
    const plat::DrawRecord* overheat = nullptr;
    int whiteElec = 0, amberElec = 0;
    LONG whiteX = 0, amberX = 0;
    for (const auto& rec : records) {
        if (rec.kind != plat::DrawKind::Text)
            continue;
        if (rec.text == "OVHT")
            overheat = &rec;
        if (rec.text != "ELEC")
            continue;
        const bool white = rec.textColour == White;
        (white ? whiteElec : amberElec) += 1;
        (white ? whiteX : amberX) = rec.points[0].x;
    }
    ASSERT_NE(overheat, nullptr);
    EXPECT_EQ(overheat->textColour, Amber);
    EXPECT_EQ(whiteElec, 1);
    EXPECT_EQ(amberElec, 1);
    EXPECT_GT(amberX, whiteX);
    EXPECT_GT(overheat->points[0].x, whiteX);
}

// ------------------------------------------------------------------ healthy aircraft

namespace {

struct PageCase {
    int key; // 0: the cruise phase's own page
    int pageCode;
    const char* title;
};

// A healthy A320 at cruise as the display system's inputs see it: engines
// running with normal values, every system normal, doors closed.
class SdHealthyPageTest : public SdLiveRecordTest, public ::testing::WithParamInterface<PageCase> {
protected:
    void SetUp() override
    {
        SdLiveRecordTest::SetUp();
        m_sim->Set(EcamFlightPhase, int32_t{6});
        m_sim->Set(Engine1Running, uint8_t{1});
        m_sim->Set(Engine2Running, uint8_t{1});
        for (int e = 0; e < 2; ++e) {
            SendEngine(e, 64, 1250.0 + 20.0 * e); // fuel used
            SendEngine(e, 65, 0.3);               // N1 vibration
            SendEngine(e, 66, 0.4);               // N2 vibration
            SendEngine(e, 74, 0.2);
            SendEngine(e, 67, 80.0); // oil temperature
            SendEngine(e, 68, 10.0); // oil pressure, bar
            SendEngine(e, 69, 15.0); // oil quantity
        }
        HealthyFuel();
        HealthyHydraulics();
        HealthyAir();
        HealthyDoorsAndWheels();
    }

    void HealthyFuel()
    {
        FuelOutputRecord& f = m_sim->Record(FuelOutput);
        for (int i = 0; i < 5; ++i) {
            f.tanks[i] = FuelTankEntry{.code = 1, .channel = 0, .quantity = 1000.0f + 100.0f * static_cast<float>(i)};
            f.temperatures[i].code = 1;
            f.temperatures[i].temperature = 15.0f;
        }
        for (FuelValveEntry& v : f.valves)
            v = FuelValveEntry{.code = 1, .channel = 0, .open = 1, .unused9 = {}};
        for (FuelPumpEntry& p : f.pumps)
            p = FuelPumpEntry{.code = 1, .channel = 0, .status = 3};
        f.fuelFlowCode = 1;
        f.totalDemand = 0.5f;
        f.fmuPowered = 1;
        f.fobCode = 1;
        f.fobTotal = 6000.0;
    }

    void HealthyHydraulics()
    {
        A320HydInputs& h = In().hyd;
        for (uint32_t s = 0; s < 3; ++s) {
            m_sim->Set(HydraulicPressures[s], 206.0);
            m_sim->Set(HydraulicStatus[s], uint8_t{1});
            A320HydInputs::System& system = h.systems[s];
            system.bytes[3] = 1; // fire valve open
            system.bytes[4] = 1; // reservoir air pressure normal
            system.secondValue = 50.0;
        }
        for (int s = 0; s < 3; ++s)
            h.panelRow[2 * s] = 1; // each system's pump on
        h.powerTransfer = 1;
        h.pumpValveBytes[2] = 1; // yellow electric pump normal
        h.pumpValveBytes[5] = 1; // blue electric pump normal
    }

    void HealthyAir()
    {
        PressurisationInputs& p = In().pressurisation;
        p.cabinAltitude = 600.0;
        p.deltaP = 50000.0;
        p.value1 = 100.0;
        p.value3 = 1.0;  // outflow valve normal
        p.group[3] = 1;  // inlet valve normal
        p.group[6] = 1;  // outlet valve normal
        p.group[1] = 1;  // vent normal
        p.group[24] = 1; // system 1 in control

        SdA320BleedData bleed{};
        bleed.ductPressureLeft = bleed.ductPressureRight = 300000.0f;
        bleed.hpValve1 = bleed.hpValve2 = 2; // closed
        bleed.bleedValve1 = bleed.bleedValve2 = 1;
        bleed.crossbleed = 2; // closed
        for (SdA320BleedEngine& e : bleed.engines) {
            e.temperature = 200.0f;
            e.pressure = 300000.0f;
            e.temperatureNormal = 1;
        }
        std::memcpy(In().bleedBlock, &bleed, sizeof bleed);
        SdA320Pack packs[2];
        for (SdA320Pack& pack : packs)
            pack = SdA320Pack{.control = 0.5f, .flow = 1.0f, .lowerTemperature = 15.0f, .upperTemperature = 20.0f};
        std::memcpy(In().packBlock, packs, sizeof packs);
        In().packInts[0] = In().packInts[1] = 1; // pack valves open
        const float supply = 300000.0f;
        std::memcpy(&In().packInts[2], &supply, sizeof supply);
        In().bleedInt = 2; // ram air closed

        SdA320CondData cond{};
        cond.hotAirValve = 3;
        cond.fanNormal[0] = cond.fanNormal[1] = 1;
        for (float& t : cond.zoneTemperatures)
            t = 22.0f;
        for (auto& duct : cond.ducts)
            duct.temperature = 20.0f;
        for (float& trim : cond.trimValves)
            trim = 0.5f;
        cond.celsius = 1;
        std::memcpy(In().conditioningBlock, &cond, sizeof cond);
    }

    void HealthyDoorsAndWheels()
    {
        DoorInputs& d = In().doors;
        d.oxygenPressure = 1.2e6;
        const double limits[4] = {1.0e6, 5.0e5, 2.0e5, 1.0e5};
        std::memcpy(d.oxygenLimits, limits, sizeof limits);

        for (uint32_t i = 0; i < 6; ++i) {
            WheelOutRecord& w = m_sim->Record(WheelOutputs[i]);
            w.brakeTemperature = 60.0;
            w.tyrePressure = 1.0e6;
        }
        m_sim->Set(LgciuGroundSignals[0], uint8_t{1});
        m_sim->Set(LgciuGroundSignals[1], uint8_t{1});
        for (uint32_t b : {0u, 2u, 3u})
            m_sim->Set(BscuOut[b], uint8_t{1}); // steering, a channel, anti-skid
        for (int i = 0; i < 10; ++i)
            In().wheel.wheelBlock[2 * i + 1] = 1; // spoiler data valid
    }
};

// The fixed amber marks of a page's scales, drawn whatever the values: the
// reservoirs' low bands, the cabin differential pressure's limit marks and
// the outflow valve's top circle.
bool OnRectEdge(const POINT& p, const RECT& r)
{
    const bool onX = (p.x == r.left || p.x == r.right) && p.y >= r.top && p.y <= r.bottom;
    const bool onY = (p.y == r.top || p.y == r.bottom) && p.x >= r.left && p.x <= r.right;
    return onX || onY;
}

bool Inside(const plat::DrawRecord& d, const RECT& r)
{
    return std::all_of(d.points.begin(), d.points.end(), [&](const POINT& p) {
        return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    });
}

bool IsScaleMark(CSystemDisplay& screen, int pageCode, const plat::DrawRecord& d)
{
    if (pageCode == kSdPageA320Hyd && d.kind == plat::DrawKind::Line) {
        for (int i = 0; i < 3; ++i) {
            const RECT& band = screen.A320Hyd().Column(i).GetLowBand();
            if (OnRectEdge(d.points[0], band) && OnRectEdge(d.points[1], band))
                return true;
        }
    }
    if (pageCode == kSdPageA320CabPress) {
        // Lines only: the gauge's arc turns amber with its value.
        if (d.kind == plat::DrawKind::Line && Inside(d, screen.A320Press().DeltaP().GetStoredRect()))
            return true;
        if (d.kind == plat::DrawKind::Ellipse) {
            const RECT valve = screen.A320Press().OutflowValve(0).GetStoredRect();
            return d.rect.left >= valve.left && d.rect.right <= valve.right && d.rect.top >= valve.top &&
                   d.rect.bottom <= valve.bottom;
        }
    }
    return false;
}

} // namespace

// Each page drawn from a healthy aircraft's record shows no "XX", no amber
// and no red text, and no amber line or shape beyond its scales' fixed marks.
TEST_P(SdHealthyPageTest, ShowsNoFaultForm)
{
    Run(GetParam().key);
    ASSERT_EQ(PageCode(), GetParam().pageCode);
    ASSERT_EQ(m_screen->GetLatchedPage(), GetParam().pageCode);
    bool drewTitle = false;
    for (const auto& r : PageRecords()) {
        drewTitle = drewTitle || (r.kind == plat::DrawKind::Text && r.text == GetParam().title);
        if (r.kind != plat::DrawKind::Text && IsScaleMark(*m_screen, PageCode(), r))
            continue;
        if (r.kind == plat::DrawKind::Text) {
            EXPECT_NE(r.text, "XX");
            EXPECT_NE(r.textColour, Amber) << r.text << " at " << r.points[0].x << "," << r.points[0].y;
            EXPECT_NE(r.textColour, Red) << r.text << " at " << r.points[0].x << "," << r.points[0].y;
        } else {
            const LONG x = r.points.empty() ? r.rect.left : r.points[0].x;
            const LONG y = r.points.empty() ? r.rect.top : r.points[0].y;
            EXPECT_NE(r.penColour, Amber) << static_cast<int>(r.kind) << " at " << x << "," << y;
            if (r.kind == plat::DrawKind::FillRect || !r.brushNull) {
                EXPECT_NE(r.brushColour, Amber) << static_cast<int>(r.kind) << " at " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(drewTitle);
}

INSTANTIATE_TEST_SUITE_P(
    A320Pages, SdHealthyPageTest,
    ::testing::Values(PageCase{kFuelKey, kSdPageA320Fuel, "FUEL"}, PageCase{kEngKey, kSdPageA320Engine, "ENGINE"},
                      PageCase{kHydKey, kSdPageA320Hyd, "HYD"}, PageCase{kBleedKey, kSdPageA320Bleed, "BLEED"},
                      PageCase{kPressKey, kSdPageA320CabPress, "CAB PRESS"},
                      PageCase{kCondKey, kSdPageA320Cond, "COND"}, PageCase{kDoorKey, kSdPageA320DoorOxy, "DOORS/OXY"},
                      PageCase{kWheelKey, kSdPageA320Wheel, "WHEEL"}, PageCase{0, kSdPageA320Cruise, "CRUISE"}));

// At the gate the engines have used less than 10 kg: the fuel-used value is
// not shown, and no page shows it as not valid.
TEST_P(SdHealthyPageTest, FuelUsedBelowTenShowsNoInvalidForm)
{
    for (int e = 0; e < 2; ++e)
        SendEngine(e, 64, 6.0);
    Run(GetParam().key);
    ASSERT_EQ(PageCode(), GetParam().pageCode);
    for (const auto& r : PageRecords())
        EXPECT_FALSE(r.kind == plat::DrawKind::Text && (r.text == "XX" || r.textColour == Amber)) << r.text;
}

// The FUEL page shows the fuel on board the E/WD shows, in the display
// unit and rounded down to 10, with the fuel computer's status.
TEST_F(SdHealthyPageTest, FuelPageShowsTheFuelOnBoardOfTheEwd)
{
    FuelOutputRecord& f = m_sim->Record(FuelOutput);
    f.fobTotal = 5437.0;
    m_weightUnitFactor = 2.0; // pounds
    Run(kFuelKey);
    StepEwd();
    const SdA320FuelData& r = SdPageRecord<SdA320FuelData>(*m_sim);
    EXPECT_FLOAT_EQ(r.fuelOnBoard.value, 10870.0f);
    EXPECT_EQ(r.fuelOnBoard.status, 0);
    EXPECT_FLOAT_EQ(Ewd().fuelOnBoard.value, r.fuelOnBoard.value);
    EXPECT_TRUE(DrewText("10870", Green));

    f.fmuChannel1Failed = 1;
    Run(kFuelKey);
    EXPECT_EQ(r.fuelOnBoard.status, 1);
}
