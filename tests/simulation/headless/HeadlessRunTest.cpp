// The simulation in a program of its own, without the tests' common main and
// without the window half of the platform layer: that it links is the proof
// that the simulation needs no window code. It runs the whole aircraft with no
// view and no panels, and steps stand-in panels through their seam.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "autoflight/Afcs.h"
#include "common/SampleNavData.h"
#include "foundation/SimFields.h"
#include "platform/Clock.h"
#include "platform/Toolkit.h"
#include "simdata/SimulationFields.h"
#include "simulation/PanelStepper.h"
#include "simulation/SimExecutive.h"
#include "simulation/Simulation.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

TEST(HeadlessRun, TheWholeAircraftRunsWithNoWindowAndDrawsNothing)
{
    plat::SetSleepEnabled(false); // the air data computers pause while they start
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    sim->Set(IterationRate, 30);
    sim->Set(AircraftType, 10);
    sim->Set(HandshakeStarted, uint8_t{1});
    sim->Set(HandshakeInitialised, uint8_t{1});
    SetSampleNavData(*sim);
    Simulation simulation;
    ASSERT_TRUE(simulation.Start(sim.get()));
    SimExecutive& executive = simulation.GetExecutive();

    for (int frame = 0; frame < 300; ++frame)
        executive.Frame();
    plat::SetSleepEnabled(true);

    // Two steps a frame at 30 Hz; the models from step 20 on.
    EXPECT_EQ(executive.GetStepCounter(), 600u);
    EXPECT_EQ(executive.GetAircraftModel().GetAfcs()->GetUpdateCount(), 581);
    EXPECT_EQ(executive.GetEnvironment().GetUpdateCount(), 581);
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
    EXPECT_DOUBLE_EQ(sim->Get(FuelOnBoard), SimExecutive::kInitialFuel);
    // Stepping draws nothing, so the toolkit was never started.
    EXPECT_FALSE(plat::HasToolkit());
}

// Panels that note their turns, with the mouse state each turn saw.
struct NotingPanels : PanelStepper {
    std::vector<std::string> calls;
    const CockpitMouseRecord* seen = nullptr;
    void StepPanels(const RECT&, const CockpitMouseRecord& mouse) override
    {
        calls.push_back("step " + std::to_string(mouse.state));
        seen = &mouse;
    }
    void RedrawFcu() override { calls.push_back("fcu"); }
};

TEST(HeadlessRun, PanelsTakeTheirTurnsAndRedrawTheFcuThroughTheirSeam)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    NotingPanels panels;
    CockpitMouseRecord mouse;
    Simulation simulation;
    simulation.Attach(sim.get(), &panels, &mouse);
    SimExecutive& executive = simulation.GetExecutive();

    // The first step redraws the FCU; the steps before the simulation proper leave the panels alone.
    while (executive.GetStepCounter() + 1 < SimExecutive::kFirstModelStep)
        executive.Step(kDt);
    EXPECT_EQ(panels.calls, std::vector<std::string>{"fcu"});

    // Every other normal step, from the first, is the panels' turn with the executive's mouse record.
    panels.calls.clear();
    mouse.state = MOUSE_LEFT_DOWN;
    for (int i = 0; i < 4; ++i)
        executive.Step(kDt);
    const std::string down = "step " + std::to_string(MOUSE_LEFT_DOWN);
    EXPECT_EQ(panels.calls, (std::vector<std::string>{down, down}));
    EXPECT_EQ(panels.seen, &mouse);

    // A quick FCU redraw asked for is done once, after the panels' turn of
    // the same step, however long the request stays; asked again, again.
    panels.calls.clear();
    sim->Set(QuickFcuRedraw, uint8_t{1});
    for (int i = 0; i < 4; ++i)
        executive.Step(kDt);
    EXPECT_EQ(panels.calls, (std::vector<std::string>{down, "fcu", down}));
    panels.calls.clear();
    sim->Set(QuickFcuRedraw, uint8_t{0});
    executive.Step(kDt);
    sim->Set(QuickFcuRedraw, uint8_t{1});
    executive.Step(kDt);
    EXPECT_EQ(panels.calls, (std::vector<std::string>{down, "fcu"}));
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RUN_ALL_TESTS();
}
