// The shipped WHEEL, F/CTL, DOORS, C/B, APU and A320 page fixtures drawn
// through the system-display container at full and half scale.
#include <fstream>
#include <sstream>

#include "displays/ecam/SdStatusFixture.h"
#include "displays/ecam/sd_screen/SdFixture.h"
#include "displays/ecam/sd_screen/SystemDisplay.h"

namespace {

// Returns the whole text of a fixture file. A file that can't be opened gives an empty string, and
// nothing is reported at this point.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(KESTRO_SOURCE_DIR) + "/tools/sd_render/fixtures/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SdPageFixturesTest : public SdCanvasTest, public ::testing::WithParamInterface<double> {
protected:
    // Draws one fixture from a cleared block with a new container and leaves the recording of the
    // second update. A page of -1 keeps the page the fixture asks for. The return type has to stay
    // void, because ASSERT_TRUE leaves the function with a plain return.
    void Draw(const std::string& fixture, int page = -1, bool a320Apu = false)
    {
        // The tests call this for many fixtures in a row on the same block, so the fields of the
        // one before have to go first.
        m_sim->Clear();
        PrepareSdFixtureBlock(*m_sim);
        SdFixtureSettings settings;
        std::string error;
        ASSERT_TRUE(ApplySdFixture(ReadFixture(fixture), *m_sim, settings, error)) << fixture << ": " << error;
        // This comes after the fixture is applied, so that the given code replaces whatever page
        // code the record holds by then.
        if (page >= 0) {
            const int32_t code = page;
            std::memcpy(m_sim->Record(SdOutput).Bytes() + kSdPageCodeOffset, &code, sizeof code);
        }
        // The canvas and the head record get the same scale, since the items take their sizes from
        // the one and their fonts from the other.
        m_canvas.SetScaleAndFonts(GetParam());
        DisplayHeadInitRecord head = Head();
        head.scale = GetParam();
        // A new container has no page latched from the fixture before, so the first update below
        // is the waiting one for every fixture, even when two in a row use the same page.
        m_screen = std::make_unique<CSystemDisplay>();
        m_screen->Initialise(head);
        if (a320Apu)
            m_screen->Apu().SetA320Flag();
        // The first update after the page change is "PLEASE WAIT".
        for (int i = 0; i < 2; ++i) {
            // Starting afresh inside the loop drops the waiting picture, and the checks then see
            // the page alone.
            m_dc.StartRecording();
            m_screen->Update(m_sim->Record(SdOutput));
        }
    }

    std::unique_ptr<CSystemDisplay> m_screen;
};

TEST_P(SdPageFixturesTest, ZeroFixturesDrawTheirTitles)
{
    // The title is what identifies the page here, as the fixtures hold no data worth checking; two
    // fixtures may share one, as the two WHEEL pages do.
    struct Case {
        const char* fixture;
        const char* title;
    } cases[] = {{"wheel_zero.txt", "WHEEL"},
                 {"fltctl_zero.txt", "F/CTL"},
                 {"doors_zero.txt", "DOORS"},
                 {"cb_zero.txt", "CB"},
                 {"apu_zero.txt", "APU"},
                 {"a320wheel_zero.txt", "WHEEL"},
                 {"a320eng_zero.txt", "ENGINE"},
                 {"a320hyd_zero.txt", "HYD"},
                 {"a320bleed_zero.txt", "BLEED"},
                 {"a320cruise_zero.txt", "CRUISE"},
                 {"a320doors_zero.txt", "DOORS/OXY"},
                 {"a320cond_zero.txt", "COND"},
                 {"a320press_zero.txt", "CAB PRESS"},
                 {"a320fuel_zero.txt", "FUEL"}};
    for (const auto& c : cases) {
        Draw(c.fixture);
        EXPECT_TRUE(Drew(c.title)) << c.fixture;
    }
}

TEST_P(SdPageFixturesTest, TypicalFixturesShowTheirData)
{
    // One fixture can serve two pictures: the F/CTL data is drawn once as it stands, showing PRIM,
    // and once with page code 27, showing ELAC. The APU data is likewise drawn with and without
    // the A320 flag.
    struct Case {
        const char* fixture;
        int page;
        bool a320Apu;
        std::vector<const char*> texts;
    } cases[] = {
        {"wheel_typical.txt", -1, false, {"WHEEL", "MED", "AUTO BRAKE", "NORM BRK", "130"}},
        {"fltctl_typical.txt", -1, false, {"F/CTL", "PRIM", "SEC", "UP", "RUD"}},
        {"fltctl_typical.txt", 27, false, {"F/CTL", "ELAC", "SEC", "UP"}},
        {"doors_typical.txt", -1, false, {"DOORS", "CABIN - - - -", "- - - -  CARGO", "SLIDE", "599", "1800"}},
        {"cb_typical.txt", -1, false, {"CB", "C12", "F4", "K21"}},
        {"apu_typical.txt", -1, false, {"APU", "AVAIL", "APU GEN", "FLAP OPEN", "100", "36"}},
        {"apu_typical.txt", -1, true, {"APU", "AVAIL", "420"}},
        {"a320wheel_typical.txt", -1, false, {"WHEEL", "MAX", "ALTN BRK", "   ACCU ONLY", "AUTO BRK"}},
        {"a320eng_typical.txt", -1, false, {"ENGINE", "1200", "IGN", "A", "35", "CLOG"}},
        {"a320hyd_typical.txt", -1, false, {"HYD", "GREEN", "BLUE", "YELLOW", "3000", "ELEC", "RAT"}},
        {"a320bleed_typical.txt", -1, false, {"BLEED", "APU", "RAM AIR", "IP", "HP"}},
        {"a320cruise_typical.txt", -1, false, {"CRUISE", "AIR", "ENG", "1500", "CAB V/S", "6000"}},
        {"a320doors_typical.txt", -1, false, {"DOORS/OXY", "CABIN - - - -", "SLIDE", "1800"}},
        {"a320cond_typical.txt", -1, false, {"COND", "HOT", "TEMP : ", "FWD"}},
        {"a320press_typical.txt", -1, false, {"CAB PRESS", "LDG ELEV", "AUTO", "500", "PACK 1"}},
        {"a320fuel_typical.txt", -1, false, {"FUEL", "LEFT", "CTR", "F-USED", "KG", "4500", "11500"}},
        {"a320fuel2_typical.txt", -1, false, {"FUEL", "F.USED", "1+2", "FOB   :", "KG/MIN", "45", "11500"}},
    };
    for (const auto& c : cases) {
        Draw(c.fixture, c.page, c.a320Apu);
        for (const char* t : c.texts)
            EXPECT_TRUE(Drew(t)) << c.fixture << " page " << c.page << ": " << t;
    }
}

// Both tests run at each of these scales with the same expected texts, so what a page writes must
// not depend on its scale.
INSTANTIATE_TEST_SUITE_P(Scales, SdPageFixturesTest, ::testing::Values(1.0, 0.5));

} // namespace
