// The A320 system-display pages drawn through the container from the records
// the display system writes: the writer and the pages read the same fields,
// and a healthy aircraft shows no data-not-valid or caution form.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "displays/EcamDataFixture.h"
#include "displays/ecam/sd_screen/SystemDisplay.h"
#include "engines/SimFields.h"
#include "systems/SimFields.h"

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
        In().panelA320.pageRequest = key;
        SdOutputRecord& record = m_sim->Record(SdOutput);
        for (int i = 0; i < 3; ++i) {
            StepSd();
            record.validData = 1;
            record.screensOn = kSdOn;
            m_dc.StartRecording();
            m_screen->Update(record);
        }
    }

    // What the page drew: everything above the permanent data line, which
    // has data of its own.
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
