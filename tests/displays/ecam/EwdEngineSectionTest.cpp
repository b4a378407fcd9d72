/*
 * Runs the engine section over a simulation block whose frame counter and flash phase the tests
 * set, and checks the form chosen by engine type and the IDLE and ALPHA FLOOR messages. The
 * display is initialised first; each step then sets the frame, which also restarts the recording,
 * and calls Update. The idle message depends on earlier updates, so the order of frames matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "displays/ecam/ewd/A320EngDisplay.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "tests/displays/ecam/EwdFixture.h"

namespace {

using namespace CanvasColour;

class EwdEngineSectionTest : public EwdTest {
protected:
    void Init(A320EngDisplay& eng) { eng.Initialise(FullScreen()); }
    // Both engines get the same values with state 0, so a test only has to change the field it is
    // about.
    static EwdOutputRecord Engines(int type, float n1 = 60.0f, float ff = 800.0f)
    {
        EwdOutputRecord e{};
        e.engineType = type;
        for (int i = 0; i < 2; ++i) {
            e.n1[i] = {n1, 0};
            e.fuelFlow[i] = {ff, 0};
            e.epr[i] = {1.2f, 0};
            e.egt[i] = {500.0f, 0};
            e.n2[i] = {70.0f, 0};
            e.egtAmberLimit[i] = 750.0f;
            e.egtRedLimit[i] = 800.0f;
        }
        e.n1Max = 95.0f;
        return e;
    }
};

TEST_F(EwdEngineSectionTest, FormByEngineType)
{
    struct Case {
        int type;
        bool epr;
        const char* firstLabel;
    };
    // Only type 5 takes the N1 form. The first text drawn shows which form was used.
    const Case cases[] = {{0, true, "EPR"}, {1, true, "EPR"}, {2, true, "EPR"}, {3, true, "EPR"},
                          {4, true, "EPR"}, {7, true, "EPR"}, {5, false, "N1"}, {6, true, "EPR"}};
    for (const Case& c : cases) {
        A320EngDisplay eng;
        Init(eng);
        Restart();
        eng.Update(Engines(c.type));
        EXPECT_EQ(eng.IsEprEngine(), c.epr) << c.type;
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts()[0].text, c.firstLabel) << c.type;
    }
}

TEST_F(EwdEngineSectionTest, IdleConditionByEngineType)
{
    struct Case {
        int type;
        float n1;
        float ff;
        uint8_t idleByte;
        bool idle;
    };
    // Types 5 and 6 ignore the idle byte here: they need N1 below 24 or 23 and a fuel flow above
    // 10, so 10.0 is not enough. The other types follow the byte alone, whatever N1 is.
    const Case cases[] = {
        {5, 23.99f, 10.5f, 0, true}, {5, 24.0f, 10.5f, 0, false}, {5, 23.99f, 10.0f, 0, false},
        {6, 22.99f, 10.5f, 0, true}, {6, 23.0f, 10.5f, 0, false}, {4, 20.0f, 10.5f, 0, false},
        {4, 60.0f, 800.0f, 1, true}, {0, 60.0f, 800.0f, 1, true}, {7, 60.0f, 800.0f, 1, true},
    };
    for (const Case& c : cases) {
        A320EngDisplay eng;
        Init(eng);
        EwdOutputRecord e = Engines(c.type, c.n1, c.ff);
        e.idle = c.idleByte;
        Frame(1000, false); // past any flashing window, flash phase off
        eng.Update(e);
        EXPECT_EQ(Has("IDLE"), c.idle) << c.type << " " << c.n1 << " " << c.ff;
    }
}

TEST_F(EwdEngineSectionTest, IdleFlashesThenSteadiesAndAFalseFrameRestartsIt)
{
    A320EngDisplay eng;
    Init(eng);
    EwdOutputRecord e = Engines(4);
    e.idle = 0;
    Frame(100, true);
    // A frame without idle moves the deadline to 600 frames ahead: 100 gives 700, and 800 later
    // gives 1400. Before the deadline IDLE shows only while the flash phase is off.
    eng.Update(e); // deadline 700
    e.idle = 1;
    Frame(699, true);
    eng.Update(e);
    EXPECT_FALSE(Has("IDLE")); // flashing, off phase
    Frame(699, false);
    eng.Update(e);
    EXPECT_TRUE(Has("IDLE"));
    Frame(700, true);
    eng.Update(e);
    EXPECT_TRUE(Has("IDLE")); // steady
    e.idle = 0;
    Frame(800, true);
    eng.Update(e);
    EXPECT_FALSE(Has("IDLE"));
    e.idle = 1;
    Frame(1399, true);
    eng.Update(e);
    EXPECT_FALSE(Has("IDLE")); // flashing again until 1400
}

TEST_F(EwdEngineSectionTest, AlphaFloorReplacesIdleAtOnce)
{
    A320EngDisplay eng;
    Init(eng);
    EwdOutputRecord e = Engines(4);
    e.idle = 1;
    e.alphaFloor = 1;
    Frame(5000, false);
    eng.Update(e);
    EXPECT_TRUE(Has("ALPHA FLOOR"));
    EXPECT_FALSE(Has("IDLE"));
    e.alphaFloor = 0;
    // The flash phase is on, which would hide a flashing IDLE, so seeing it proves that it is
    // steady.
    Frame(5001, true);
    eng.Update(e);
    EXPECT_TRUE(Has("IDLE")); // the deadline passed long ago: steady at once
    EXPECT_LT(eng.GetAlphaFloorAnchor().y, eng.GetIdleAnchor().y);
}

TEST_F(EwdEngineSectionTest, NothingBeforeInitialise)
{
    A320EngDisplay eng;
    Restart();
    // Without Initialise the display has no canvas to draw on, and Update must return without
    // recording anything.
    eng.Update(Engines(5));
    EXPECT_TRUE(m_dc.Records().empty());
}

} // namespace
