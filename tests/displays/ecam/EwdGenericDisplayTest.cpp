/*
 * Checks EngineDisplay as a whole: which sequence of items an engine type selects, and how the
 * fields of one EwdOutputRecord reach the gauges, legends, thrust limit block and flap display.
 * Engines() supplies a complete, valid record, and the tests change the fields they are about
 * before calling Update(). Initialise() has to come first, as nothing is drawn without it. The
 * display carries state from one update to the next, namely the IDLE flash deadline and the flap
 * colours, so those tests keep one object and their steps depend on order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "displays/ecam/ewd/EngineDisplay.h"
#include "displays/ecam/ewd/FlapSlatRecord.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "tests/displays/ecam/EwdFixture.h"

namespace {

using namespace CanvasColour;

class EwdGenericDisplayTest : public EwdTest {
protected:
    void Init(EngineDisplay& d) { d.Initialise(FullScreen()); }
    static EwdOutputRecord Engines(int type)
    {
        // Value initialisation zeroes the fields not set below, so idle, AVAIL, flex and the alpha
        // floor legend start switched off.
        EwdOutputRecord e{};
        e.engineType = type;
        for (int i = 0; i < 2; ++i) {
            // The second member of each pair is the invalid mark; 0 means the value can be used,
            // and the thrust command test sets it to 1.
            e.n1[i] = {60.0f, 0};
            // The engines get different flows, 800 and 810, so that a test can tell from the text
            // which engine's value was drawn.
            e.fuelFlow[i] = {800.0f + 10.0f * static_cast<float>(i), 0};
            e.epr[i] = {1.2f, 0};
            e.egt[i] = {500.0f, 0};
            e.n2[i] = {70.0f, 0};
            e.param73[i] = {80.0f, 0};
            e.egtAmberLimit[i] = 1050.0f; // outside the amber mark's range: no mark
            e.egtRedLimit[i] = 1100.0f;
        }
        e.fuelOnBoard = {5430.0f, 0};
        // Four bytes take the terminating zero along with the three letters.
        std::memcpy(e.thrustLimitText, "CLB", 4);
        e.thrustLimit = 89.5f;
        return e;
    }
    int LinesIn(COLORREF colour) const
    {
        int n = 0;
        for (const Stroke& s : Lines())
            n += s.colour == colour;
        return n;
    }
};

TEST_F(EwdGenericDisplayTest, NothingBeforeInitialise)
{
    EngineDisplay d;
    Restart();
    d.Update(Engines(5));
    EXPECT_TRUE(m_dc.Records().empty());
}

TEST_F(EwdGenericDisplayTest, SequenceByEngineType)
{
    struct Case {
        int type;
        bool epr;
        const char* firstLabel;
        int n3Labels;  // "N3" items of the type 0 sequence
        int n2Labels;  // "N2" from the N1 centre labels or the type 2 items
        bool n1FuelFf; // the N1 layout's fuel flow label
    };
    // Types 0 and 2 select the EPR layout, each with its own lower items. Every other value tried,
    // including the out of range 99 and -1, falls back to the N1 layout, so an unknown type still
    // gives a full picture.
    const Case cases[] = {
        {0, true, "EPR", 2, 0, false}, {2, true, "EPR", 0, 2, false}, {1, false, "N1", 0, 1, true},
        {3, false, "N1", 0, 1, true},  {4, false, "N1", 0, 1, true},  {5, false, "N1", 0, 1, true},
        {6, false, "N1", 0, 1, true},  {99, false, "N1", 0, 1, true}, {-1, false, "N1", 0, 1, true},
    };
    for (const Case& c : cases) {
        EngineDisplay d;
        Init(d);
        Restart();
        d.Update(Engines(c.type));
        EXPECT_EQ(d.IsEprEngine(), c.epr) << c.type;
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts()[0].text, c.firstLabel) << c.type;
        EXPECT_EQ(Count("N3"), c.n3Labels) << c.type;
        EXPECT_EQ(Count("N2"), c.n2Labels) << c.type;
        EXPECT_EQ(Has("kg/hr"), c.n1FuelFf) << c.type;
        EXPECT_EQ(Has("KG/H"), !c.n1FuelFf) << c.type; // the EPR layout's fuel flow items
        EXPECT_TRUE(Has("FOB :")) << c.type;
    }
}

TEST_F(EwdGenericDisplayTest, AnUnavailableThrustCommandReachesTheGaugesAsZero)
{
    struct Case {
        int type;
        int invalid;
        int circles;
    };
    for (const Case& c : {Case{5, 0, 2}, Case{5, 1, 0}, Case{0, 0, 2}, Case{0, 1, 0}}) {
        EngineDisplay d;
        Init(d);
        EwdOutputRecord e = Engines(c.type);
        // The command is chosen to suit the scale, 1.3 as an EPR and 70 as an N1. Marked invalid
        // it arrives as zero, and the N1 gauge draws no command circle below 20, so the circles
        // vanish although the record still holds a usable number.
        for (int i = 0; i < 2; ++i)
            e.thrustCommand[i] = {c.type == 0 ? 1.3f : 70.0f, c.invalid};
        Restart();
        d.Update(e);
        int circles = 0;
        // Command circles only, not the small degree circle of the EPR labels.
        for (const auto& r : OfKind(plat::DrawKind::Ellipse))
            circles += (r.penColour == Blue || r.penColour == Cyan) && r.rect.right - r.rect.left > 10;
        EXPECT_EQ(circles, c.circles) << c.type << " " << c.invalid;
    }
}

TEST_F(EwdGenericDisplayTest, AvailGoesToTheN1GaugesOnlyInTheN1Sequence)
{
    struct Case {
        int type;
        int avail;
    };
    // In the EPR sequence both legends come from the EPR gauges, none from the N1 gauges.
    for (const Case& c : {Case{5, 2}, Case{0, 2}, Case{2, 2}}) {
        EngineDisplay d;
        Init(d);
        EwdOutputRecord e = Engines(c.type);
        e.engineAvail[0] = e.engineAvail[1] = 1;
        Restart();
        d.Update(e);
        EXPECT_EQ(Count("AVAIL"), c.avail) << c.type;
        e.engineAvail[0] = e.engineAvail[1] = 0;
        Restart();
        d.Update(e);
        EXPECT_EQ(Count("AVAIL"), 0) << c.type;
    }
}

TEST_F(EwdGenericDisplayTest, EgtDialsTakeTheRecordsLimitsPerEngine)
{
    EngineDisplay d;
    Init(d);
    EwdOutputRecord e = Engines(5);
    e.egt[0] = {700.0f, 0};
    e.egt[1] = {700.0f, 0};
    e.egtAmberLimit[0] = 650.0f; // engine 1 above its amber limit
    e.egtAmberLimit[1] = 800.0f;
    e.egtRedLimit[0] = e.egtRedLimit[1] = 900.0f;
    Restart();
    d.Update(e);
    for (int i = 0; i < 2; ++i) {
        EgtDial& dial = d.N1EngineEgt(i);
        DialValueRecord v;
        // An EGT of 700 becomes 700 * 170 / 360, about 330.56, before the dial turns it into an
        // angle.
        v.value = 700.0 * 170.0 / 360.0; // the generic dial's value scale
        POINT a{}, b{};
        BaseDisplay::GetDialTickPoints(v, dial.GetDial(), 50, 90, &a, &b);
        const std::vector<Stroke> lines = Lines();
        // The needle is found by its exact end points, worked out with the dial's own function,
        // and not by colour, so that the colour can be checked afterwards. At 700 engine 1 is past
        // its limit of 650 and engine 2 is below its 800; both are under the red 900.
        const auto needle = std::find_if(lines.begin(), lines.end(), [&](const Stroke& s) {
            return s.x1 == a.x && s.y1 == a.y && s.x2 == b.x && s.y2 == b.y;
        });
        ASSERT_NE(needle, lines.end()) << i;
        EXPECT_EQ(needle->colour, i == 0 ? Amber : Green) << i;
    }
}

TEST_F(EwdGenericDisplayTest, IdleFlashesSixHundredCountsThenSteadyAndClearingRestartsIt)
{
    EngineDisplay d;
    Init(d);
    EwdOutputRecord e = Engines(5);
    struct Step {
        uint8_t idle;
        uint32_t count;
        bool flash;
        bool shown;
    };
    // While idle is 0 the deadline moves along at the current count plus 600: 100 gives 700 and
    // 800 gives 1400. Below the deadline the legend shows in the false flash phase, and from the
    // deadline itself it is steady. The rows must run in this order on one display, because each
    // relies on the deadline left by the rows before.
    const Step steps[] = {
        {0, 100, true, false},  // deadline 700
        {1, 699, true, false},  // flashing, off phase
        {1, 699, false, true},  // flashing, on phase
        {1, 700, true, true},   // steady
        {0, 800, true, false},  // cleared: deadline 1400
        {1, 1399, true, false}, // flashing again
        {1, 1400, true, true},
    };
    for (const Step& s : steps) {
        e.idle = s.idle;
        Frame(s.count, s.flash);
        d.Update(e);
        EXPECT_EQ(Has("IDLE"), s.shown) << s.count << " " << s.flash;
    }
    const plat::DrawRecord* idle = Find("IDLE");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->textColour, Green);
}

TEST_F(EwdGenericDisplayTest, AlphaFloorBesideIdle)
{
    EngineDisplay d;
    Init(d);
    EwdOutputRecord e = Engines(0);
    e.idle = 1;
    e.alphaFloor = 1;
    // The false phase is the one in which a flashing IDLE is visible, so the check holds whether
    // the legend is still flashing or already steady.
    Frame(5000, false);
    d.Update(e);
    EXPECT_TRUE(Has("IDLE"));
    const plat::DrawRecord* alpha = Find("ALPHA FLOOR");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->textColour, Amber);
}

TEST_F(EwdGenericDisplayTest, ThrustLimitBlocks)
{
    struct Case {
        int type;
        int state;
        uint8_t n1Mode;
        uint8_t flex;
        float limit;
        const char* value; // null: no limit value
        bool n1ModeBox;
    };
    // The N1 layout cuts 89.5 to "89", the EPR layout writes three decimals, and N1 mode on an EPR
    // engine writes one decimal padded to five characters. A status of 1 or a limit that is not
    // finite removes both the mode text and the value. No row combines flexShown with a drawn
    // limit, so the temperature must be missing throughout; the next test covers the combination.
    const Case cases[] = {
        {5, 0, 0, 0, 89.5f, "89", false},
        {5, 1, 0, 1, 89.5f, nullptr, false},
        {0, 0, 0, 0, 1.5f, "1.500", false},
        {2, 0, 1, 0, 85.0f, " 85.0", true},
        {0, 1, 1, 1, 85.0f, nullptr, true}, // the box stays, the limit goes
        {5, 0, 0, 1, std::numeric_limits<float>::quiet_NaN(), nullptr, false},
        {0, 0, 0, 1, std::numeric_limits<float>::infinity(), nullptr, false},
    };
    for (const Case& c : cases) {
        EngineDisplay d;
        Init(d);
        EwdOutputRecord e = Engines(c.type);
        e.thrustLimitStatus = c.state;
        e.bothN1Mode = c.n1Mode;
        e.flexShown = c.flex;
        e.flexTemperature = 44.9f;
        e.thrustLimit = c.limit;
        Restart();
        d.Update(e);
        EXPECT_EQ(Has("CLB"), c.value != nullptr) << c.type << " " << c.limit;
        if (c.value != nullptr) {
            EXPECT_TRUE(Has(c.value)) << c.type << " " << c.value;
        }
        EXPECT_EQ(Has("N1 MODE"), c.n1ModeBox) << c.type;
        EXPECT_FALSE(Has("44")) << "the temperature only beside a drawn limit";
    }
}

TEST_F(EwdGenericDisplayTest, TemperatureTruncatedBesideTheLimit)
{
    for (int type : {5, 0}) {
        EngineDisplay d;
        Init(d);
        EwdOutputRecord e = Engines(type);
        e.flexShown = 1;
        e.flexTemperature = 44.9f;
        Restart();
        d.Update(e);
        const plat::DrawRecord* t = Find("44");
        ASSERT_NE(t, nullptr) << type;
        EXPECT_EQ(t->textColour, Green);
        // Other labels also write a "C", so the test compares two counts and does not expect a
        // fixed number.
        const int withFlex = Count("C");
        e.flexShown = 0;
        Restart();
        d.Update(e);
        EXPECT_EQ(Count("C"), withFlex - 1) << type << ": the degree sign and C go with it";
        EXPECT_FALSE(Has("44"));
    }
}

TEST_F(EwdGenericDisplayTest, ModeTextIsReadOnlyWithinItsTenBytes)
{
    EngineDisplay d;
    Init(d);
    EwdOutputRecord e = Engines(5);
    // Filling the whole field leaves no terminating zero in it. The spare bytes hold another
    // letter, so reading on past the field would show up as "BB" behind the ten letters.
    std::memset(e.thrustLimitText, 'A', sizeof e.thrustLimitText);
    e.spare150[0] = e.spare150[1] = 'B';
    Restart();
    d.Update(e);
    EXPECT_TRUE(Has("AAAAAAAAAA"));
    EXPECT_FALSE(Has("AAAAAAAAAABB"));
}

TEST_F(EwdGenericDisplayTest, ValuesThatCannotBeDrawnLeaveTheirPlaceEmpty)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EngineDisplay d;
    Init(d);
    EwdOutputRecord e = Engines(5);
    e.fuelFlow[0].value = nan;
    e.fuelOnBoard.value = std::numeric_limits<float>::infinity();
    e.n2[1].value = -nan;
    e.n1[0].value = nan;
    // This value is finite but larger than a 32-bit int can hold (2147483647). Converting it to
    // int would be undefined, so it has to be treated like the infinite and NaN values.
    e.egt[1].value = 3.0e9f;
    Restart();
    d.Update(e);
    EXPECT_TRUE(Has("810")) << "the other engine's fuel flow";
    EXPECT_FALSE(Has("800"));
    EXPECT_FALSE(Has("5430"));
    EXPECT_TRUE(Has("70")) << "engine 1's N2";
    EXPECT_EQ(Count("70"), 1);
    EXPECT_EQ(Count("  XX "), 1) << "engine 1's N1 readout in its invalid form";
    EXPECT_EQ(Count("500"), 1) << "engine 1's EGT only";
    EXPECT_TRUE(Has("FOB :"));
}

TEST_F(EwdGenericDisplayTest, FlapLockTurnsAmberOneDrawLater)
{
    EngineDisplay d;
    Init(d);
    EwdOutputRecord e = Engines(5);
    e.flapSetting = 12;
    e.flapPosition = 10.0f;
    e.slatPosition = 10.0f;
    e.flapSlatStatusBits = FlapSlatBits::SlatsLocked;
    Restart();
    d.Update(e);
    EXPECT_TRUE(Has("S LOCKED"));
    // Other items may draw amber strokes too, so the first frame serves as the baseline and the
    // second is checked for the five extra ones.
    const int before = LinesIn(Amber);
    Restart();
    d.Update(e);
    EXPECT_EQ(LinesIn(Amber), before + 5) << "slat symbol and track turn amber";
}

TEST_F(EwdGenericDisplayTest, LayoutAnchors)
{
    EngineDisplay d;
    d.Initialise(HalfScreen());
    // The screen tests show HalfScreen() as the square from 100 to 500 across and 50 to 450 down.
    // On its side of 400 the idle anchor lies at 50 and 5 percent (100 + 200, 50 + 20), and the
    // fuel value at 12.5 and 63.75 percent (100 + 50, 50 + 255).
    EXPECT_EQ(d.GetIdleAnchor().x, 300);
    EXPECT_EQ(d.GetIdleAnchor().y, 70);
    EXPECT_EQ(d.GetFobValueAnchor().x, 150);
    EXPECT_EQ(d.GetFobValueAnchor().y, 305);
}

} // namespace
