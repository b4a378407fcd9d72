/*
 * Checks how an option file fills the fields of the simulation block. Each test writes a small
 * file, has CIniRead read it into the block, and looks at the resulting fields and the posted
 * warnings. An absent item, an unrecognised value and a valid one can each end differently: a
 * default, the earlier value or the new one. The block is not cleared between reads within a test,
 * so values carry over unless a test or a read sets them.
 */
#include "foundation/IniRead.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/TempFolder.h"
#include "foundation/SimFields.h"
#include "platform/Clock.h"

namespace {

// Sleeping is turned off so that posted messages do not slow the tests, and turned on again for
// whatever runs next.
class IniReadOptionFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::SetSleepEnabled(false);
        m_sim = std::make_unique<SimBlock>();
        m_sim->Clear();
    }
    void TearDown() override
    {
        // The message block is shared through a static call, so it is detached here, before the
        // fixture destroys the block it lies in.
        ViewInitialise::SetMessageBlock(nullptr);
        plat::SetSleepEnabled(true);
    }
    // Reads an option file and returns the warnings it posted.
    int Read(const std::string& body)
    {
        const std::string name = m_tmp.Write("Options.ini", body);
        CIniRead ini(m_sim.get(), name.c_str());
        EXPECT_TRUE(ini.ReadOptionFile(0));
        return m_sim->Record(StartupMessages).warningCount;
    }
    TempFolder m_tmp;
    std::unique_ptr<SimBlock> m_sim;
};

TEST_F(IniReadOptionFileTest, MissingFileIsTheOnlyFailure)
{
    CIniRead ini(m_sim.get(), m_tmp.File("none.ini").c_str());
    EXPECT_FALSE(ini.ReadOptionFile(0));
    EXPECT_STREQ(m_sim->Record(StartupMessages).source, "CIniRead::ReadOptionFile");
}

TEST_F(IniReadOptionFileTest, EmptyFileGivesDefaultsAndWarnings)
{
    const int warnings = Read("");
    // The joystick settings count as one warning although several of them take defaults, and the
    // GPWS limits take theirs without any.
    EXPECT_EQ(warnings, 9); // iteration, units, PIC, joystick, full update, standby, INIT, engine, aircraft
    EXPECT_EQ(m_sim->Get(OptUnitsKg), 1);
    EXPECT_EQ(m_sim->Get(OptInitEng), 1);
    EXPECT_EQ(m_sim->Get(EngineType), 3);
    EXPECT_EQ(m_sim->Get(AircraftType), 10);
    EXPECT_EQ(m_sim->Get(OptApButton), 1);
    EXPECT_EQ(m_sim->Get(OptAtButton), 2);
    EXPECT_EQ(m_sim->Get(OptThrustLeverL[0]), 1);
    EXPECT_EQ(m_sim->Get(OptThrustLeverR[0]), 1);
    EXPECT_DOUBLE_EQ(m_sim->Get(OptGpwsSinkRate), -3000.0);
    EXPECT_DOUBLE_EQ(m_sim->Get(OptGpwsFixedThreshold), -2000.0);
    EXPECT_DOUBLE_EQ(m_sim->Get(OptGpwsGlideSlope), 100.0);
}

TEST_F(IniReadOptionFileTest, UnitsPicEngineAircraft)
{
    const struct {
        const char* units;
        int kg;
    } units[] = {{"Kilograms", 1}, {"kg", 1}, {"lbs", 0}};
    for (const auto& u : units) {
        Read(std::string("[MAIN_OPTIONS]\nUNITS = ") + u.units + "\n");
        EXPECT_EQ(m_sim->Get(OptUnitsKg), u.kg) << u.units;
    }

    const struct {
        const char* pic;
        int value;
    } pics[] = {{"Right seat", 1}, {"F/O", 1}, {"captain", 0}, {"PF", 5}};
    for (const auto& p : pics) {
        // 5 is none of the codes for a seat, so it shows that the unknown "PF" leaves the field
        // alone.
        m_sim->Set(OptPilotInCommand, 5);
        Read(std::string("[MAIN_OPTIONS]\nPIC = ") + p.pic + "\n");
        EXPECT_EQ(m_sim->Get(OptPilotInCommand), p.value) << p.pic;
    }

    const struct {
        const char* text;
        // 42 marks a field left as it was. "cfm56" without its maker's prefix is not recognised,
        // while "rr_trent_700" shows that case does not matter. An unrecognised engine keeps the
        // old code; only an absent item gives the default 3.
        int code;
    } engines[] = {{"cfm56", 42}, {"IAE_V2500", 4}, {"GE_CFM56", 5}, {"rr_trent_700", 0}};
    for (const auto& e : engines) {
        m_sim->Set(EngineType, 42);
        Read(std::string("[OPTIONS]\nENGINE = ") + e.text + "\n");
        EXPECT_EQ(m_sim->Get(EngineType), e.code) << e.text;
    }

    const struct {
        const char* text;
        int code;
    } aircraft[] = {{"A330_200", 8}, {"A330-300", 9}, {"A320_100", 13}, {"B737", 42}};
    // Underscore and hyphen are both accepted between type and series.
    for (const auto& a : aircraft) {
        m_sim->Set(AircraftType, 42);
        Read(std::string("[OPTIONS]\nAIRCRAFT = ") + a.text + "\n");
        EXPECT_EQ(m_sim->Get(AircraftType), a.code) << a.text;
    }
}

TEST_F(IniReadOptionFileTest, JoystickAndFlags)
{
    Read("[JOY_STICK]\nTHRUST_LEVER_L = SLDR_2\n");
    // The number in the slider's name is the index that gets set, and index 0, the default, stays
    // off.
    EXPECT_EQ(m_sim->Get(OptThrustLeverL[2]), 1);
    EXPECT_EQ(m_sim->Get(OptThrustLeverL[0]), 0);
    EXPECT_STRNE(m_sim->Record(StartupMessages).warningText, "Joy Stick parameters not specified");

    Read("[JOY_STICK]\nPITCH_SENS = 5\nROLL_SENS = 5.0\nTLR_SENS = 2.5\nAP_BUTTON = 260\n");
    // "5" has no decimal point and is not taken as a double, so the sensitivity stays 0, while
    // "5.0" is accepted.
    EXPECT_DOUBLE_EQ(m_sim->Get(OptJoystickAxes[0]), 0.0);
    EXPECT_DOUBLE_EQ(m_sim->Get(OptJoystickAxes[2]), 5.0);
    EXPECT_DOUBLE_EQ(m_sim->Get(OptJoystickAxes[6]), 2.5);
    // The button number is kept in eight bits: 260 - 256 = 4.
    EXPECT_EQ(m_sim->Get(OptApButton), 4);

    Read("[MAIN_OPTIONS]\nAUTO_SAVE = TRUE\nAUTO_RUDDER = true\nINIT_ENG = no\n"
         "[OPTIONS]\nEGPWS_FITTED = TRUE\nEGPWS_RATE = 12\nCALL_OUT_50 = True\nCALL_OUT_10 = 1\n"
         "GPWS_PULL_UP = -4500.5\n");
    EXPECT_EQ(m_sim->Get(OptAutoSave), 0);
    EXPECT_EQ(m_sim->Get(OptAutoRudder), 1);
    // An explicit "no" overrides the default of 1.
    EXPECT_EQ(m_sim->Get(OptInitEng), 0);
    EXPECT_EQ(m_sim->Get(OptEgpwsFitted), 1);
    EXPECT_EQ(m_sim->Get(OptEgpwsRate), 12);
    EXPECT_EQ(m_sim->Get(OptCallOuts[6]), 1);
    // A call-out wants the word true; "1" does not switch it on.
    EXPECT_EQ(m_sim->Get(OptCallOuts[10]), 0);
    EXPECT_DOUBLE_EQ(m_sim->Get(OptGpwsPullUp), -4500.5);
}

TEST_F(IniReadOptionFileTest, IterationRateCopied)
{
    Read("[OPTIONS]\nIterationRate = 60\n");
    // One item fills both the working rate and the option's copy of it.
    EXPECT_EQ(m_sim->Get(IterationRate), 60);
    EXPECT_EQ(m_sim->Get(OptIterationRate), 60);
}

} // namespace
