// The shared services of a channel's parts: side clamping, the speed-trend test, the minimums test, the pitch
// mode names and the message sink; and the container's INOP SYS entries.
#include <cstring>
#include <string>

#include "AutoflightFixture.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FmgcFields.h"

namespace {

// A part with the base's services only, on its own data record and block.
struct Part : ApBase {
    // The members sim and data are declared below but are already built when the constructor's
    // body runs, so binding the base to them here is valid. In an initialiser list, sim.get()
    // would be read too early.
    Part() : ApBase("cpp", "h") { Initialise(&data, sim.get(), 0); }
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    ApData data;
};

TEST(ApBaseServices, SideIsClampedIntoZeroAndOne)
{
    // Columns are the side given, the side kept and the opposite side. A 5 becomes side 1 and a -3
    // becomes side 0, so the two results stay a pair of 0 and 1.
    const int cases[][3] = {{5, 1, 0}, {-3, 0, 1}, {0, 0, 1}, {1, 1, 0}};
    for (const auto& c : cases) {
        Part p;
        p.SetSide(c[0]);
        EXPECT_EQ(p.GetSide(), c[1]) << c[0];
        EXPECT_EQ(p.GetOtherSide(), c[2]) << c[0];
    }
}

TEST(ApBaseServices, SpeedTrendLooksTenSecondsAhead)
{
    struct Case {
        double cas, trend;
        bool trendValid;
        bool outOfRange;
    };
    // The speed tested is cas + 10 x trend, held against limits of 65 and 120. The third row
    // repeats the first one's figures with the trend marked invalid, and then nothing is out of
    // range.
    const Case cases[] = {
        {70.0, -0.6, true, true},   // 64 m/s, under 65
        {70.0, -0.4, true, false},  // 66 m/s
        {70.0, -0.6, false, false}, // trend invalid
        {100.0, 2.1, true, true},   // 121 m/s, over 120
    };
    for (const Case& c : cases) {
        Part p;
        p.data.cas = ApSensor{c.cas, 1};
        p.data.speedTrend = ApSensor{c.trend, static_cast<uint8_t>(c.trendValid)};
        p.data.lowerSpeedLimit = 65.0;
        p.data.upperSpeedLimit = 120.0;
        EXPECT_EQ(p.SpeedTrendOutOfRange(), c.outOfRange) << c.cas << " " << c.trend;
    }
}

TEST(ApBaseServices, MinimumsReachedBelowTheMinimumOrFourHundredFeet)
{
    // A negative mda or dh means that none is set. The two results have different thresholds: with
    // an MDA of 150 m, atMinimum is already true at 140 m, while reached is still false there and
    // true at 134 m.
    struct Case {
        const char* name;
        float mda, dh;
        double baro, radio;
        bool radioValid;
        bool reached;
        bool atMinimum;
    };
    const Case cases[] = {
        {"none, 120 m radio", -1.0f, -1.0f, 500.0, 120.0, true, true, true},
        {"none, 125 m radio", -1.0f, -1.0f, 500.0, 125.0, true, false, true},
        {"none, radio invalid", -1.0f, -1.0f, 500.0, 100.0, false, false, false},
        {"MDA 150 m, 134 m baro", 150.0f, -1.0f, 134.0, 500.0, false, true, true},
        {"MDA 150 m, 140 m baro", 150.0f, -1.0f, 140.0, 500.0, false, false, true},
        {"MDA 150 m, 151 m baro", 150.0f, -1.0f, 151.0, 500.0, false, false, false},
        {"DH 60 m, 44 m radio", -1.0f, 60.0f, 500.0, 44.0, true, true, true},
        {"DH 60 m, 46 m radio", -1.0f, 60.0f, 500.0, 46.0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part p;
        p.sim->Set(FmsMda, c.mda);
        p.sim->Set(FmsDh, c.dh);
        p.data.baroAltitude = ApSensor{c.baro, 1};
        p.data.radioAltitude = ApSensor{c.radio, static_cast<uint8_t>(c.radioValid)};
        // This call also writes minimumReached into the data record, so it has to come before the
        // check of that field.
        EXPECT_EQ(p.MinimumsReached(), c.reached);
        EXPECT_EQ(p.data.minimumReached, c.atMinimum ? 1 : 0);
    }
}

TEST(ApBaseServices, PitchModeNames)
{
    // Gaps in the mode numbers, such as 2, 6 and 14, give "UNKNOWN", while 0 has a name of its
    // own.
    const std::pair<int, const char*> cases[] = {
        {0, "NO PITCH MODE"}, {1, "VERTICAL SPEED"}, {2, "UNKNOWN"},  {5, "FLT_LVL_CHG"},
        {6, "UNKNOWN"},       {13, "APP FINAL"},     {14, "UNKNOWN"},
    };
    for (const auto& [mode, name] : cases) {
        char buffer[20];
        ApBase::PitchModeName(mode, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, name) << mode;
    }
}

TEST(ApBaseServices, MessagesAreCutAtTheSinksSizeAndDroppedWithoutASink)
{
    char text[500];
    // The buffer is filled without a terminator, so a length of 499 can only come from a
    // terminator that PostMessage wrote into the last of the 500 bytes.
    std::memset(text, 'x', sizeof text);
    bool flag = false;
    ApMessageSink sink{text, &flag};
    ApBase::SetMessageSink(&sink);
    const std::string longText(700, 'a');
    ApBase::PostMessage("%s", longText.c_str());
    EXPECT_EQ(std::strlen(text), 499u);
    EXPECT_TRUE(flag);
    // The sink is a local variable while the pointer to it is shared by all parts, so it is
    // unbound before the test ends. The 'a' that remains in text shows that the later message was
    // not written.
    ApBase::SetMessageSink(nullptr);
    flag = false;
    ApBase::PostMessage("dropped");
    EXPECT_FALSE(flag);
    EXPECT_EQ(text[0], 'a');
}

// The sink points at its owner's text: an autopilot gone leaves no sink for
// the next one to write through before it is bound again.
TEST(ApBaseServices, TheSinkGoesWithTheAutopilotThatBoundIt)
{
    char text[500] = {};
    bool flag = false;
    {
        // The rig is declared before the autopilot so that it is destroyed after it: the block
        // outlives the object that uses it. Leaving this scope is what must release the sink.
        AutoflightRig rig;
        CAfcs afcs(rig.sim.get());
        afcs.SetMessageText(text, &flag);
        ApBase::PostMessage("bound");
        EXPECT_TRUE(flag);
    }
    flag = false;
    ApBase::PostMessage("after");
    EXPECT_FALSE(flag);
    EXPECT_STREQ(text, "bound");
}

class Inop : public AfcsFixture {
protected:
    // Looks for an exact text among the INOP SYS entries. Entries with a key of 0 or less are
    // passed over, whatever text they still hold.
    bool HasEntry(const char* text)
    {
        const InopListArea& list = sim->Record(InopList);
        for (const InopEntry& e : list.entries)
            if (e.key > 0 && std::string(e.text) == text)
                return true;
        return false;
    }
};

TEST_F(Inop, CapabilityEntriesOnlyInTheLandingPhases)
{
    sim->Set(EcamFlightPhase, int32_t{6});
    Step(2); // no autopilot: CAT 1
    EXPECT_TRUE(HasEntry("CAT 2"));
    EXPECT_FALSE(HasEntry("CAT 3 DUAL"));
    // The capability is unchanged here; the flight phase alone takes the entry away.
    sim->Set(EcamFlightPhase, int32_t{2});
    Step();
    EXPECT_FALSE(HasEntry("CAT 2"));
}

TEST_F(Inop, AnAutopilotWithFailedInputsIsListedInTheLandingPhases)
{
    sim->Set(EcamFlightPhase, int32_t{7});
    sim->Set(SurfaceStatus[6], uint8_t{1}); // flight controls unavailable: both channels
    Step();
    EXPECT_TRUE(HasEntry("AP 1+2"));
    // The entry follows the input: once the failure clears, one step is enough to remove it.
    sim->Set(SurfaceStatus[6], uint8_t{0});
    Step();
    EXPECT_FALSE(HasEntry("AP 1+2"));
}

} // namespace
