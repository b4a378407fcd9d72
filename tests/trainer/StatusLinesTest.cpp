/*
 * Checks the twelve text lines of flight data that StatusLines builds from a SimBlock and a
 * StatusLineInputs. Most tests change a field in one of the two, have Fill rebuild the lines, then
 * compare one line's text or colour number with a literal. Others take the two halves apart,
 * Capture keeping the values of a step and Draw showing them later, or run Update against a
 * picture in memory and look at the recorded text or the pixels. Block and inputs keep their
 * values between the checks of a test, so the order of statements within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cockpit/BaseDisplay.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "platform/Gdi.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simulation/PhaseOfFlight.h"
#include "trainer/StatusLines.h"

namespace {

using kestro::StatusLineInputs;
using kestro::StatusLines;

// gtest builds a new fixture for each test, so nothing set in one test reaches the next. Within a
// test, what is set stays set until it is overwritten.
class StatusLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sim = std::make_unique<SimBlock>();
        // Tests set just the fields they are about and rely on the rest reading zero, as the
        // altitude does in "ALT :    0 +9999".
        m_sim->Clear();
        m_sim->Set(SimulationMode, 1);
        m_sim->Set(OptUnitsKg, uint8_t{1});
        // Past the first 5 s, during which Fill returns false and Text would fail.
        m_in.simulatedTime = 10.0;
        m_in.fuelOnBoardKg = 5000.0;
        m_in.engine1Epr = 1.012;
        m_in.flapLeverText = "1+F";
    }
    // Refills the lines on each call, so a change to the block or the inputs shows at the next
    // Text without any further step. A refused Fill is reported here, before the text is compared.
    std::string Text(int line)
    {
        EXPECT_TRUE(m_lines.Fill(*m_sim, m_in));
        return m_lines.GetText(line);
    }
    // Refills as Text does but ignores the result of Fill, so pair it with a Text call where a
    // refusal must be noticed.
    int Colour(int line)
    {
        m_lines.Fill(*m_sim, m_in);
        return m_lines.GetColour(line);
    }

    std::unique_ptr<SimBlock> m_sim;
    StatusLineInputs m_in;
    StatusLines m_lines;
};

TEST_F(StatusLinesTest, FlightValues)
{
    // The small excess keeps the converted value just above 10000 ft. Figures can be cut rather
    // than rounded, as the heading 82.7 shown as 82 proves, and a conversion ending at 9999.999
    // would then fail. The two speeds below get their excess for the same reason.
    m_sim->Set(Altitude, 10000.0 / kFeetPerMetre + 0.01);
    m_sim->Set(VerticalVelocity, 500.0 / 60.0 / kFeetPerMetre + 1e-9); // descending 500 ft/min
    m_sim->Set(IndicatedAirspeed, 250.0 / kKnotsPerMetrePerSecond + 1e-6);
    m_sim->Set(MachNumber, 0.78);
    m_sim->Set(Heading, 82.7);
    m_sim->Set(Latitude, 51.5);
    m_sim->Set(Longitude, -0.25);
    m_sim->Set(UniversalTime, int32_t{3 * 3600 + 4 * 60 + 5});
    m_sim->Set(FmgsPhase, int32_t{4});
    // Hundreds of feet: 350 shows as 35000.
    m_sim->Set(FcuTargetAltitudeHundredsOfFeet, uint16_t{350});
    // 129 m/s is 250.76 kt, shown as 250.
    m_sim->Set(FcuTargetSpeedMetresPerSecond, uint16_t{129});
    // Exactly halfway between two tenths, and exact in binary; the line is expected to show -1.2,
    // not -1.3.
    m_sim->Set(StabiliserPosition, -1.25);
    EXPECT_EQ(Text(0), "ALT :10000 -500");
    EXPECT_EQ(Text(1), "IAS : 250/0.78");
    EXPECT_EQ(Text(2), "HDG : 82");
    EXPECT_EQ(Text(3), "LAT :N051:30:00");
    EXPECT_EQ(Text(4), "LNG :W000:15:00");
    EXPECT_EQ(Text(5), "TIME:03:04:05");
    EXPECT_EQ(Text(6), "POF :CRUISE");
    EXPECT_EQ(Text(7), "TGT :35000/250");
    EXPECT_EQ(Text(10), "FOB   : 5.00  EPR :1.01");
    EXPECT_EQ(Text(11), "Flaps :1+F  Stab :-1.2 ");
    EXPECT_EQ(Colour(0), 4);
    EXPECT_EQ(Colour(11), 3);
}

// The line shows the phase that the phase of flight keeps, through a whole
// flight's phases.
TEST_F(StatusLinesTest, PhaseOfFlightIsThePhaseTheFlightIsIn)
{
    // Works on the same block that Text reads, so the phase reaches the line through the block and
    // not through the inputs.
    CPhaseOfFlight phases(m_sim.get());
    struct Case {
        FmgsPof phase;
        const char* text;
    } cases[] = {{FmgsPof::Preflight, "POF :PREFLIGHT"},
                 {FmgsPof::TakeOff, "POF :TAKEOFF"},
                 {FmgsPof::Climb, "POF :CLIMB"},
                 {FmgsPof::Cruise, "POF :CRUISE"},
                 {FmgsPof::Descent, "POF :DESCENT"},
                 {FmgsPof::Approach, "POF :APPROACH"},
                 {FmgsPof::Done, "POF :DONE"}};
    for (const Case& c : cases) {
        phases.SetPhaseOfFlightForFmgs(c.phase);
        EXPECT_EQ(Text(6), c.text);
    }
}

TEST_F(StatusLinesTest, NothingDuringTheFirstFiveSecondsOrAfterShutDown)
{
    m_in.simulatedTime = 4.9;
    EXPECT_FALSE(m_lines.Fill(*m_sim, m_in));
    // The limit itself counts as started: 4.9 s is refused, 5.0 s accepted. The shut-down check
    // then reuses this accepted time, so that the flag alone causes the refusal.
    m_in.simulatedTime = 5.0;
    EXPECT_TRUE(m_lines.Fill(*m_sim, m_in));
    m_in.shutDown = true;
    EXPECT_FALSE(m_lines.Fill(*m_sim, m_in));
}

// The lines show the values of the step that kept them, whatever the block
// holds when they are read or drawn; a step before 5 s keeps nothing to draw.
TEST_F(StatusLinesTest, LinesShowTheValuesTheStepKept)
{
    m_sim->Set(Heading, 82.7);
    // Capture is called directly because Text would refill the lines and hide whether the old
    // value was kept.
    ASSERT_TRUE(m_lines.Capture(*m_sim, m_in));
    m_sim->Set(Heading, 190.0);
    EXPECT_STREQ(m_lines.GetText(2), "HDG : 82");
    EXPECT_TRUE(m_lines.Draw()); // no canvas: nothing drawn, but the lines are shown
    ASSERT_TRUE(m_lines.Capture(*m_sim, m_in));
    EXPECT_STREQ(m_lines.GetText(2), "HDG : 190");
    m_in.simulatedTime = 1.0;
    EXPECT_FALSE(m_lines.Capture(*m_sim, m_in));
    EXPECT_FALSE(m_lines.Draw());
}

TEST_F(StatusLinesTest, VerticalSpeedIsLimitedAndDrivesTheGearWarning)
{
    // Vertical velocity is positive downwards, so this is a climb of 12000 ft/min, held at +9999
    // to fit four digits.
    m_sim->Set(VerticalVelocity, -12000.0 / 60.0 / kFeetPerMetre);
    EXPECT_EQ(Text(0), "ALT :    0 +9999");
    // The warning is expected with the lever up, a 500 ft/min descent and 700 ft above the
    // terrain. Raising the height alone to 900 ft clears it, so the limit lies between the two.
    m_sim->Set(GearLeverUp, uint8_t{1});
    m_sim->Set(VerticalVelocity, 500.0 / 60.0 / kFeetPerMetre);
    m_sim->Set(HeightAboveTerrain, 700.0 * kMetresPerFoot);
    EXPECT_EQ(Text(8), "LANDING GEAR");
    EXPECT_EQ(Colour(8), 1);
    m_sim->Set(HeightAboveTerrain, 900.0 * kMetresPerFoot);
    EXPECT_EQ(Text(8), "_________________");
    EXPECT_EQ(Colour(8), 7);
}

TEST_F(StatusLinesTest, FlightPlanWarnings)
{
    // The flags are added and never cleared, so each expectation also proves a priority: the hold
    // hides the discontinuity, and the armed exit hides the hold.
    m_in.routeDiscontinuity = true;
    EXPECT_EQ(Text(8), "ROUTE DISC EXISTS");
    m_in.inHold = true;
    EXPECT_EQ(Text(8), "IN HOLDING PATERN");
    EXPECT_EQ(Colour(8), 6);
    m_in.holdExitArmed = true;
    EXPECT_EQ(Text(8), "HOLD EXIT ARMED");
    EXPECT_EQ(Colour(8), 2);
}

TEST_F(StatusLinesTest, TargetSpeedOrMach)
{
    m_sim->Set(FcuTargetAltitudeHundredsOfFeet, uint16_t{50});
    m_sim->Set(FcuTargetMachX1000, uint16_t{780});
    EXPECT_EQ(Text(7), "TGT :5000/0.780");
    // 780 shows as 0.780, but 78, which would be Mach 0.078, leaves the place after the slash
    // empty.
    m_sim->Set(FcuTargetMachX1000, uint16_t{78});
    EXPECT_EQ(Text(7), "TGT :5000/");
}

TEST_F(StatusLinesTest, SimulationStates)
{
    struct Case {
        int mode;
        bool paused;
        uint8_t frozen;
        bool speedBrake;
        double speedFactor;
        bool saveGreyed;
        const char* text;
        int colour;
    };
    // Rows with several conditions true fix which one wins. Row one is paused, frozen and has the
    // speed brake out, yet shows FROZEN; without the pause it is POSITION FROZEN, and without the
    // freeze SPD BRAKE. The greyed Save is true in those rows too and appears only once they are
    // all gone.
    const Case cases[] = {
        {1, true, 1, true, 1.0, true, "FROZEN", 1},
        {1, false, 1, true, 1.0, true, "POSITION FROZEN", 1},
        {1, false, 0, true, 1.0, true, "SPD BRAKE", 2},
        {1, false, 0, false, 1.0, false, " ", 1},
        // Nothing else to say: why Save is greyed, in white.
        {1, false, 0, false, 1.0, true, "SAVE: LEVEL, WINGS LVL", 5},
        {2, false, 0, false, 1.0, true, "TRIMMING LIFT     % 42", 1},
        {6, false, 0, false, 1.0, false, "RESETTING ON GRND % 42", 1},
        {1, true, 0, false, 2.0, true, "SPD UP x 5", 2},
        {9, false, 0, false, 1.0, false, " ", 1},
    };
    m_in.trimProgressPercent = 42;
    for (const Case& c : cases) {
        // Each row writes every input it depends on, so no row inherits a state from the one
        // before.
        m_sim->Set(SimulationMode, int32_t{c.mode});
        m_sim->Set(PositionFreeze, c.frozen);
        m_sim->Set(TimeAcceleration, c.speedFactor);
        m_in.paused = c.paused;
        m_in.speedBrake = c.speedBrake;
        m_in.saveGreyed = c.saveGreyed;
        EXPECT_EQ(Text(9), c.text) << c.mode;
        EXPECT_EQ(Colour(9), c.colour) << c.mode;
    }
    // A number outside the known phases gives dashes.
    m_sim->Set(FmgsPhase, int32_t{9});
    EXPECT_EQ(Text(6), "POF :----");
}

TEST_F(StatusLinesTest, FuelColoursAndBlink)
{
    struct Case {
        double kg;
        bool blink;
        uint8_t kgUnits;
        int colour;
        bool blank;
    };
    // The colour follows the figure in the units shown: 500 kg is about 1102 lb, which gets colour
    // 2 like 1500 kg, while 900 kg gets colour 1. In the blink row the text is blanked but the
    // colour stays.
    const Case cases[] = {{2000.0, false, 1, 3, false},
                          {1500.0, false, 1, 2, false},
                          {900.0, false, 1, 1, false},
                          {900.0, true, 1, 1, true},
                          {500.0, false, 0, 2, false}};
    for (const Case& c : cases) {
        m_in.fuelOnBoardKg = c.kg;
        m_in.blinkPhase = c.blink;
        m_sim->Set(OptUnitsKg, c.kgUnits);
        EXPECT_EQ(Colour(10), c.colour) << c.kg;
        EXPECT_EQ(Text(10) == std::string(18, ' '), c.blank) << c.kg;
    }
    m_in.blinkPhase = false;
    // Still uses the last row's 500 kg with kilograms off, hence 1.10 thousand pounds.
    EXPECT_EQ(Text(10), "FOB   : 1.10  EPR :1.01");
}

TEST_F(StatusLinesTest, DrawsTwelveLinesBesideThePanels)
{
    plat::Picture picture(1196, 945, RGB(40, 40, 40));
    CDC dc;
    dc.CreatePictureDC(picture);
    BaseDisplay canvas;
    canvas.AttachDeviceContext(&dc);
    canvas.SetScaleAndFonts(337.0 / 800.0);
    m_lines.Initialise(&canvas);
    // Started after the set-up, so the records hold just what Update draws.
    dc.StartRecording();
    ASSERT_TRUE(m_lines.Update(*m_sim, m_in));
    int texts = 0;
    // Starting values that any text replaces. If no text were drawn, the last expectation would
    // fail, as -1 is not above 10100. Since y grows downwards, lowest is the line nearest the top.
    int lowest = 10000, highest = -1;
    for (const auto& r : dc.Records())
        if (r.kind == plat::DrawKind::Text && r.text.rfind("ALT", 0) == 0) {
            ++texts;
            EXPECT_GE(r.points[0].x, 892);
        }
    for (const auto& r : dc.Records())
        if (r.kind == plat::DrawKind::Text) {
            lowest = std::min<int>(lowest, r.points[0].y);
            highest = std::max<int>(highest, r.points[0].y);
        }
    EXPECT_EQ(texts, 1);
    EXPECT_GE(lowest, 12);
    EXPECT_GT(highest, lowest + 100) << "twelve lines down the side";
}

} // namespace

// Lines left as drawn when their texts and colours did not change show what
// drawing them again would: two sets of lines, one drawing at every step,
// through a table of steps.
TEST_F(StatusLinesTest, LinesLeftAsDrawnShowWhatADrawingWould)
{
    // A complete drawing chain of its own. The members are declared in the order in which they
    // depend on each other, since the canvas is given the address of dc and the lines that of the
    // canvas.
    struct Lines {
        explicit Lines(bool skip) : picture(1196, 945, RGB(40, 40, 40))
        {
            dc.CreatePictureDC(picture);
            canvas.AttachDeviceContext(&dc);
            canvas.SetScaleAndFonts(337.0 / 800.0);
            lines.Initialise(&canvas);
            lines.SetSkipUnchanged(skip);
        }
        plat::Picture picture;
        CDC dc;
        BaseDisplay canvas;
        StatusLines lines;
    };
    Lines kept(true), drawn(false);
    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the block and inputs as
        // arguments.
        void (*change)(SimBlock&, StatusLineInputs&);
        bool drawn;
    };
    // Changes add up from step to step. The 0.1 s step draws nothing because the TIME line comes
    // from UniversalTime, not from simulatedTime; the blink step draws nothing because 5000 kg is
    // too much fuel to blink.
    const Step steps[] = {
        {"first", [](SimBlock&, StatusLineInputs&) {}, true},
        {"nothing changed", [](SimBlock&, StatusLineInputs&) {}, false},
        {"a tenth of a second", [](SimBlock&, StatusLineInputs& in) { in.simulatedTime += 0.1; }, false},
        {"EPR", [](SimBlock&, StatusLineInputs& in) { in.engine1Epr = 1.25; }, true},
        {"flap lever", [](SimBlock&, StatusLineInputs& in) { in.flapLeverText = "2"; }, true},
        {"altitude", [](SimBlock& sim, StatusLineInputs&) { sim.Set(Altitude, 1500.0); }, true},
        {"blink phase", [](SimBlock&, StatusLineInputs& in) { in.blinkPhase = !in.blinkPhase; }, false},
        {"paused", [](SimBlock&, StatusLineInputs& in) { in.paused = true; }, true},
        {"same again", [](SimBlock&, StatusLineInputs&) {}, false},
    };
    for (const Step& step : steps) {
        step.change(*m_sim, m_in);
        // Both sets get the same block and inputs, so skipping is the sole difference between
        // them.
        ASSERT_TRUE(kept.lines.Update(*m_sim, m_in));
        ASSERT_TRUE(drawn.lines.Update(*m_sim, m_in));
        EXPECT_EQ(kept.lines.WasDrawn(), step.drawn) << step.what;
        EXPECT_TRUE(drawn.lines.WasDrawn()) << step.what;
        // Covers the strip at the right of the picture where the lines stand. ASSERT stops at the
        // first differing pixel instead of reporting thousands.
        for (int y = 0; y < 220; ++y)
            for (int x = 880; x < 1196; ++x)
                ASSERT_EQ(kept.picture.GetPixel(x, y), drawn.picture.GetPixel(x, y))
                    << step.what << " at " << x << ", " << y;
    }
}
