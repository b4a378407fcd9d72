/*
 * Feeds hand-made values to three display items, the thrust limit, the fuel flow and the fuel on
 * board, and compares what they draw with the expected text, colour and position. Each case places
 * a fresh item, calls Restart so that the recording holds that case alone, calls Update once, and
 * reads the result back through Texts or Lines. Texts are compared in draw order, so swapping two
 * draw calls inside an item breaks these tests even if the picture looks the same.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "displays/ecam/ewd/A320EwdValues.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

class EwdValuesTest : public SdItemsTest {
protected:
    std::vector<std::string> TextStrings() const
    {
        std::vector<std::string> out;
        for (const auto& t : Texts())
            out.push_back(t.text);
        return out;
    }
    // Starts from a zeroed record, so a field without a parameter reads as 0. The two limits are
    // separate parameters so that a case can give them different values and show which one the
    // item reads.
    static EwdOutputRecord Limit(int type, int state, float limit, float n1ModeLimit, bool n1Mode, bool flex,
                                 float flexTemp = 0.0f)
    {
        EwdOutputRecord r{};
        r.engineType = type;
        // Five bytes: the four letters and the terminating zero.
        std::memcpy(r.thrustLimitText, "TOGA", 5);
        r.thrustLimitStatus = state;
        r.thrustLimit = limit;
        r.thrustLimitN1Mode = n1ModeLimit;
        r.bothN1Mode = n1Mode ? 1 : 0;
        r.flexShown = flex ? 1 : 0;
        r.flexTemperature = flexTemp;
        return r;
    }
};

using Strings = std::vector<std::string>;

TEST_F(EwdValuesTest, ThrustLimitForms)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        EwdOutputRecord r;
        Strings texts;
        bool epr;
    };
    // Types 2, 4 and 6 take the EPR form; 1, 5, 7 and -1 take the N1 form. The EPR form reads the
    // second limit, so 1.5 gives 1.500 and the 85 beside it is ignored, while the N1 form splits
    // the first limit into 85 and .0. Flex 45.9 is cut to 45, not rounded. Status 4 replaces
    // everything, flex included, with a single XX text.
    const Case cases[] = {
        {"no data", Limit(4, 4, 85.0f, 1.5f, true, true, 45.0f), {" XX     XX "}, true},
        {"no data N1 form", Limit(5, 4, 85.0f, 1.5f, false, false), {" XX     XX "}, false},
        {"EPR", Limit(4, 0, 85.0f, 1.5f, false, false), {"TOGA", "1.500"}, true},
        {"EPR N1 mode", Limit(4, 0, 0.0f, 85.0f, true, false), {"N1 MODE", "TOGA", " 85.0", "%"}, true},
        {"EPR not available", Limit(6, 1, 85.0f, 1.5f, true, false), {"N1 MODE", "TOGA", " XX "}, true},
        {"EPR non-finite", Limit(2, 0, 85.0f, nan, false, false), {"TOGA", " XX "}, true},
        {"N1", Limit(5, 0, 85.0f, 0.0f, false, false), {"TOGA", "85", ".0", "%"}, false},
        {"N1 flex",
         Limit(5, 0, 85.0f, 0.0f, false, true, 45.9f),
         {"45", "C", "TOGA", "85", ".0", "%", "45", "C"},
         false},
        {"N1 not available flex", Limit(1, 1, 85.0f, 0.0f, false, true, 45.9f), {"45", "C"}, false},
        {"type 7", Limit(7, 0, 85.0f, 0.0f, false, false), {"TOGA", "85", ".0", "%"}, false},
        {"type -1", Limit(-1, 0, 85.0f, 0.0f, false, false), {"TOGA", "85", ".0", "%"}, false},
    };
    for (const Case& c : cases) {
        A320EngLim lim;
        Place(lim, 31, 18, 70, 2);
        Restart();
        lim.Update(c.r);
        Strings got;
        for (const auto& t : Texts())
            got.push_back(t.text);
        EXPECT_EQ(lim.IsEprForm(), c.epr) << c.name;
        EXPECT_EQ(got, c.texts) << c.name;
    }
}

TEST_F(EwdValuesTest, ThrustLimitModeTextReadsOnlyItsTenBytes)
{
    // The field is not terminated inside the record: the text stops at ten bytes.
    EwdOutputRecord r = Limit(4, 0, 0.0f, 1.5f, false, false);
    std::memset(r.thrustLimitText, 'M', sizeof r.thrustLimitText);
    // A Z in the result would mean that the read ran on into this field.
    std::memset(r.spare150, 'Z', sizeof r.spare150);
    A320EngLim lim;
    Place(lim, 31, 18, 70, 2);
    Restart();
    lim.Update(r);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0].text, "MMMMMMMMMM");
}

TEST_F(EwdValuesTest, FuelFlowPerEngine)
{
    struct Case {
        int engine;
        float ff;
        int status;
        bool pounds;
        const char* value; // nullptr: no number
        COLORREF colour;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // 812.9 is cut to 812, and the pounds flag changes the unit text but not the number. Infinity
    // is shown like status 1 although its status is 0. Status 3 leaves the two labels and no
    // number.
    const Case cases[] = {
        {0, 812.9f, 0, false, "812", Green}, {1, 812.9f, 0, true, "812", Green}, {0, 812.9f, 1, false, " XX ", Amber},
        {1, inf, 0, false, " XX ", Amber},   {0, 812.9f, 3, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        A320FuelFlow ff;
        Place(ff, 25, 15, 70, 20);
        Restart();
        ff.Update(c.engine, c.ff, c.status, c.pounds);
        const auto texts = Texts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "F.F.");
        EXPECT_EQ(texts[1].text, c.pounds ? "LBS/HR" : "KG/HR");
        if (c.value == nullptr) {
            EXPECT_EQ(texts.size(), 2u);
            continue;
        }
        ASSERT_EQ(texts.size(), 3u) << c.ff;
        EXPECT_EQ(texts[2].text, c.value);
        EXPECT_EQ(texts[2].textColour, c.colour);
        // Engine 2's number sits in the item's right half (the item spans x 560 to 760).
        EXPECT_EQ(texts[2].rect.left > 660, c.engine == 1) << c.engine;
    }
}

TEST_F(EwdValuesTest, FuelOnBoard)
{
    struct Case {
        float fob;
        int status;
        bool pounds;
        const char* value;
        COLORREF colour;
        bool corner;
    };
    // Status 1 keeps the number green and adds the amber corner. NaN gets the corner even with
    // status 0, and its number becomes an amber XX. The pounds flag converts nothing: 12340 stays
    // 12340.
    const Case cases[] = {
        {12340.0f, 0, false, "12340", Green, false},
        {12340.0f, 1, false, "12340", Green, true},
        {12340.0f, 0, true, "12340", Green, false},
        {std::numeric_limits<float>::quiet_NaN(), 0, false, " XX ", Amber, true},
    };
    for (const Case& c : cases) {
        A320Fob fob;
        Place(fob, 31, 5, 68, 33);
        Restart();
        fob.Update(c.fob, c.status, c.pounds);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].text, "FOB :");
        EXPECT_EQ(texts[1].text, c.value);
        EXPECT_EQ(texts[1].textColour, c.colour);
        EXPECT_EQ(texts[2].text, c.pounds ? "LBS" : "KG");
        // The corner is two strokes; strokes in other colours are left out of the count.
        int amberLines = 0;
        for (const Stroke& s : Lines())
            amberLines += s.colour == Amber;
        EXPECT_EQ(amberLines, c.corner ? 2 : 0);
    }
}

} // namespace
