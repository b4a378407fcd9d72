// The shipped ENGINE, HYD, ELEC AC, ELEC DC and A320 ELEC fixtures drawn
// through the system-display container, as the render tool draws them.
#include <fstream>
#include <sstream>

#include "displays/ecam/SdStatusFixture.h"
#include "displays/ecam/sd_screen/SdFixture.h"
#include "displays/ecam/sd_screen/SystemDisplay.h"

namespace {

// A fixture that cannot be opened gives an empty string here, with no error of its own; only the
// steps that use the text can notice it.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(KESTRO_SOURCE_DIR) + "/tools/sd_render/fixtures/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SdShippedPagesTest : public SdCanvasTest {
protected:
    // Calls SetUp again so that a test can draw several fixtures in a loop, each on a zeroed block
    // and a new picture. A failed assertion leaves only this method, and the caller still goes on
    // to its colour check.
    void Draw(const std::string& fixture)
    {
        SetUp();
        PrepareSdFixtureBlock(*m_sim);
        m_screen = std::make_unique<CSystemDisplay>();
        m_screen->Initialise(Head());
        SdFixtureSettings settings;
        std::string error;
        ASSERT_TRUE(ApplySdFixture(ReadFixture(fixture), *m_sim, settings, error)) << fixture << ": " << error;
        // The first update latches the page; the next draws it.
        for (int i = 0; i < 3; ++i) {
            // Restarted before each update, so that the checks look at the third update alone.
            m_dc.StartRecording();
            m_screen->Update(m_sim->Record(SdOutput));
        }
    }
    // A text that was not drawn gives 0x123456, so the test reports a wrong colour instead of
    // reading through a null pointer.
    COLORREF ColourOf(const std::string& text) const
    {
        const auto* r = FindText(text);
        return r != nullptr ? r->textColour : 0x123456;
    }
    std::unique_ptr<CSystemDisplay> m_screen;
};

TEST_F(SdShippedPagesTest, EachPageDrawsItsZeroAndTypicalFixture)
{
    using namespace CanvasColour;
    struct Case {
        const char* fixture;
        const char* text; // a text the page must draw
        COLORREF colour;
    };
    // FindText compares whole strings, so the blanks around "DC 1" and "XX" are part of what the
    // page must draw.
    const Case cases[] = {
        {"engine_zero.txt", "NAC", White},
        {"engine_typical.txt", "N3", Cyan},
        {"hyd_zero.txt", "BLUE", Amber},
        {"hyd_typical.txt", "3000", Green},
        {"elec_ac_zero.txt", "EMER GEN", Amber},
        {"elec_ac_typical.txt", "GEN 1", White},
        {"elec_dc_zero.txt", "TR 1", Amber},
        {"elec_dc_typical.txt", "   DC 1   ", Green},
        {"a320_elec_zero.txt", "      XX       ", Amber},
        {"a320_elec_typical.txt", "160", Green},
    };
    for (const Case& c : cases) {
        Draw(c.fixture);
        EXPECT_EQ(ColourOf(c.text), c.colour) << c.fixture << ": " << c.text;
    }
}

} // namespace
