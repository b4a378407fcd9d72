// A lesson saved in flight: the EGLL-LFPG flight levelled in the climb and
// saved, loaded into a fresh trainer, and flown on to the cruise level. What
// the file restores comes back (position, speed, phase, plan, weights, FCU);
// the load disconnects the autopilot as a reset does, and until the pilot
// engages again the aircraft keeps its speed and level on the autothrust the
// reset engages; then AP1, NAV and the managed climb fly on to FL290. Once
// with INIT B filled, once with INIT B left empty.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "FlightFixture.h"
#include "simdata/EngineFields.h"

namespace {
using namespace flight;

struct FlightSavedLesson : FlightFixture, ::testing::WithParamInterface<bool> {
    FlightSavedLesson() : FlightFixture("FlightSavedLessonTest") {}
    std::string ReadLesson(std::string path)
    {
        for (char& c : path)
            if (c == '\\')
                c = '/';
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A number item of the lesson file.
    static double Item(const std::string& text, const std::string& item)
    {
        size_t at = text.find("\n" + item + " ");
        if (at == std::string::npos)
            at = text.find("\n" + item + "\t");
        if (at == std::string::npos)
            return -1e9;
        return std::stod(text.substr(text.find('=', at) + 1));
    }
    double N1(uint32_t engine) const { return sim->Record(EngineRecords[engine]).n1; }
};

TEST_P(FlightSavedLesson, SavedInTheClimbLoadsIntoAFreshTrainerAndFliesOnToTheCruiseLevel)
{
    const bool withInitB = GetParam();
    const int level = withInitB ? 16000 : 13000;
    ASSERT_NO_FATAL_FAILURE(ToEgll());
    ASSERT_NO_FATAL_FAILURE(CompanyRouteReadyForTakeOff(withInitB));
    ASSERT_NO_FATAL_FAILURE(TakeOffAndEngage());
    ASSERT_NO_FATAL_FAILURE(FlapsUpAsTheSpeedBuilds());
    ASSERT_TRUE(RunUntil(900.0, [&] { return AltitudeFeet() > level - 4000.0; })) << "climbing";
    const std::string path = LevelOffAndSaveLesson(level);
    ASSERT_FALSE(HasFailure());
    const double savedCas = CasKnots(), savedFeet = AltitudeFeet();
    const double savedFuel = sim->Get(FuelOnBoard);
    const double savedGrossWeight = dlg->GetAircraftModel().GetDualFmc()->GetActivePerformance().GetGrossWeight();
    const std::string to = ToWaypoint();
    const std::string lesson = ReadLesson(path);
    EXPECT_EQ(Item(lesson, "FMGS_POF"), 3) << "saved in the climb";
    // Without INIT B the FMC knows no weight: 0, never burnt below it.
    if (withInitB)
        EXPECT_NEAR(Item(lesson, "GW_NOW"), 52600.0 + savedFuel, 100.0);
    else
        EXPECT_EQ(Item(lesson, "GW_NOW"), 0.0);
    // The speed the FCU keeps is the managed speed flown, not the take-off's selection.
    EXPECT_NEAR(Item(lesson, "FCUSPD"), savedCas, 3.0);

    ASSERT_NO_FATAL_FAILURE(LoadLessonInFreshTrainer(path));
    // What the file restores: where and how fast, the phase, the plan, the weights.
    EXPECT_NEAR(AltitudeFeet(), savedFeet, 50.0);
    EXPECT_NEAR(CasKnots(), savedCas, 3.0);
    EXPECT_EQ(sim->Get(FmgsPhase), 3);
    EXPECT_EQ(ToWaypoint(), to);
    EXPECT_NEAR(sim->Get(FuelOnBoard), savedFuel, 30.0);
    EXPECT_NEAR(dlg->GetAircraftModel().GetDualFmc()->GetActivePerformance().GetGrossWeight(), savedGrossWeight, 50.0);
    FcuSelectedValues v{};
    dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
    EXPECT_EQ(v.altitudeFeet, level);
    // The reset disconnects the autopilot and engages the autothrust.
    EXPECT_EQ(sim->Get(AutopilotEngaged1), 0);
    EXPECT_EQ(sim->Get(AthrActive), 1);

    // Hands off after CONTINUE: the speed and level held, the engines at the
    // thrust the autothrust asks for (running engines are not started again
    // into their start's idle).
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000)); // CONTINUE
    ASSERT_FALSE(dlg->IsContinueMode());
    for (int second = 0; second < 30; ++second) {
        Run(1.0);
        trace << "n1 " << N1(0) << " " << N1(1) << " cas " << CasKnots() << " ft " << AltitudeFeet() << "\n";
        SCOPED_TRACE(second);
        ASSERT_NEAR(CasKnots(), savedCas, 10.0);
        ASSERT_NEAR(AltitudeFeet(), savedFeet, 250.0);
    }
    EXPECT_GT(N1(0), 45.0);
    EXPECT_GT(N1(1), 45.0);
    Trace();
    ASSERT_NO_FATAL_FAILURE(EngageAndClimbToCruiseLevel(29000));
    ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
}

INSTANTIATE_TEST_SUITE_P(InitB, FlightSavedLesson, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Filled" : "Empty"; });

} // namespace
