// The trainer as the pilot runs it, on its own ini file and sample data, with
// no screen: one whole paint of the main window in each layout (cockpit
// picture, panels, PFD, ND and status lines copied into the window), the
// twelve status lines, a second of steps at rest at the gate, the longest
// step while the pilot builds a route from airways, and the whole flight from
// the gate at EGLL through the climb and the cruise towards LFPG, flown
// through the panels as the flight test flies it, as a multiple of real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ThreadTime.h"
#include "WorldAirways.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/MessagePump.h"
#include "platform/Window.h"
#include "tests/trainer/FlightFixture.h"
#include "trainer/KestroDlg.h"
#include "trainer/StatusLines.h"

namespace {

using flight::FlightFixture;

// The flight fixture outside a test run: set up and taken down by hand, the
// failure pictures and traces of a test left out.
struct BenchTrainer : FlightFixture {
    explicit BenchTrainer(const char* layout) : FlightFixture(std::string("bench_trainer_") + layout) {}
    void TestBody() override {}
    // navData: the navigation database's folder in place of the sample's.
    bool Start(bool firstOfficer, const std::string& navData = "")
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        plat::EnsureApplication();
        DialogFixture::SetUp();
        plat::SetFakeClock(&ticks);
        std::string ini = flight::RuntimeIni(m_folder);
        if (firstOfficer) {
            const std::string captain = "LAYOUT = FMGS_CAPT_LAYOUT";
            ini.replace(ini.find(captain), captain.size(), "LAYOUT = FMGS_FO_LAYOUT");
        }
        if (!navData.empty()) {
            const std::string sample = bench::kSampleNavData;
            for (size_t at = ini.find(sample); at != std::string::npos; at = ini.find(sample, at + navData.size()))
                ini.replace(at, sample.size(), navData);
        }
        std::ofstream(m_folder + "/Kestro.ini") << ini;
        StartDialog();
        return dlg != nullptr && !dlg->IsStartupFailed() && sim != nullptr;
    }
    // Started with its window shown, 10 s run and the window painted.
    bool StartShown(bool firstOfficer)
    {
        if (!Start(firstOfficer))
            return false;
        dlg->ShowWindow(SW_SHOW);
        Run(10.0);
        plat::PumpMessages();
        return true;
    }
    // Started shown, then at the size of the benchmark's two arguments
    // (width, height), as maximised on a screen of that size.
    bool StartShownAt(const benchmark::State& state)
    {
        if (!StartShown(false))
            return false;
        plat::SetShownSize(dlg.get(),
                           plat::ShownSize{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false});
        return true;
    }
    std::string DrawnAtLabel() { return "drawn at " + std::to_string(plat::GetDrawingScale(dlg.get())); }
    // One frame of the running trainer at 30 a second, and the paint of what it changed.
    void Frame()
    {
        ticks += plat::PerformanceFrequency / 30;
        dlg->OnFrame();
        plat::PumpMessages();
    }
    void Stop()
    {
        EndDialog();
        plat::SetFakeClock(nullptr);
        DialogFixture::TearDown();
    }
};

// One whole paint of the main window, as the window system asks for it:
// every panel, both displays and the status lines drawn, and the picture
// copied into the window with the buttons beside it, after 10 s at the gate.
// Arg: 0 captain, 1 first officer.
void BM_TrainerPaint(benchmark::State& state)
{
    const bool firstOfficer = state.range(0) != 0;
    BenchTrainer trainer(firstOfficer ? "fo" : "capt");
    if (!trainer.StartShown(firstOfficer)) {
        state.SkipWithError("the trainer did not start");
        return;
    }
    for (auto _ : state) {
        trainer.dlg->Invalidate(FALSE);
        plat::PumpMessages();
    }
    state.SetLabel(firstOfficer ? "first officer" : "captain");
    trainer.Stop();
}
BENCHMARK(BM_TrainerPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// What one frame of the running trainer costs the window: the picture's
// areas invalidated as each frame invalidates them, and the paint that
// follows, on the window shown. Arg: 0 captain, 1 first officer.
void BM_TrainerFramePaint(benchmark::State& state)
{
    const bool firstOfficer = state.range(0) != 0;
    BenchTrainer trainer(firstOfficer ? "framefo" : "framecapt");
    if (!trainer.StartShown(firstOfficer)) {
        state.SkipWithError("the trainer did not start");
        return;
    }
    for (auto _ : state) {
        trainer.dlg->InvalidatePicture();
        plat::PumpMessages();
    }
    state.SetLabel(firstOfficer ? "first officer" : "captain");
    trainer.Stop();
}
BENCHMARK(BM_TrainerFramePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The same frame with the window maximised on a larger screen (the width
// and height it is shown at): the cockpit is drawn at the window's
// resolution. The captain's layout.
void BM_TrainerFramePaintShownAt(benchmark::State& state)
{
    BenchTrainer trainer("frameshown");
    if (!trainer.StartShownAt(state)) {
        state.SkipWithError("the trainer did not start");
        return;
    }
    trainer.Run(1.0);
    plat::PumpMessages();
    for (auto _ : state) {
        trainer.dlg->InvalidatePicture();
        plat::PumpMessages();
    }
    state.SetLabel(trainer.DrawnAtLabel());
    trainer.Stop();
}
BENCHMARK(BM_TrainerFramePaintShownAt)
    ->Args({1366, 768})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// One second of simulation (60 steps) with the trainer at rest at the gate:
// what the trainer computes between its paints.
void BM_TrainerSecondAtRest(benchmark::State& state)
{
    BenchTrainer trainer("rest");
    if (!trainer.Start(false)) {
        state.SkipWithError("the trainer did not start");
        return;
    }
    trainer.Run(10.0);
    for (auto _ : state)
        for (int step = 0; step < 60; ++step)
            trainer.dlg->DoModelStep(flight::kDt);
    trainer.Stop();
}
BENCHMARK(BM_TrainerSecondAtRest)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One whole frame of the running trainer at rest at the gate, on the window
// shown: the frame's steps, its picture and the paint of what changed. At 30
// frames a second, 30 of these make the trainer's second at rest.
void BM_TrainerFrameAtRest(benchmark::State& state)
{
    BenchTrainer trainer("framerest");
    if (!trainer.StartShown(false)) {
        state.SkipWithError("the trainer did not start");
        return;
    }
    for (auto _ : state)
        trainer.Frame();
    trainer.Stop();
}
BENCHMARK(BM_TrainerFrameAtRest)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The same frame with the window shown at a size (width, height), maximised
// on a larger screen: the cockpit drawn at the window's resolution.
void BM_TrainerFrameAtRestShownAt(benchmark::State& state)
{
    BenchTrainer trainer("framerestshown");
    if (!trainer.StartShownAt(state)) {
        state.SkipWithError("the trainer did not start");
        return;
    }
    // A second of frames at the new size first: the picture drawn anew at its scale.
    for (int i = 0; i < 30; ++i)
        trainer.Frame();
    for (auto _ : state)
        trainer.Frame();
    state.SetLabel(trainer.DrawnAtLabel());
    trainer.Stop();
}
BENCHMARK(BM_TrainerFrameAtRestShownAt)
    ->Args({1366, 768})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// The twelve status lines filled and drawn once, with values in flight.
void BM_StatusLines(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    plat::Picture picture(1196, 945, 0);
    CDC dc;
    dc.CreatePictureDC(picture);
    BaseDisplay canvas;
    canvas.AttachDeviceContext(&dc);
    canvas.SetScaleAndFonts(1.0);
    kestro::StatusLines lines;
    lines.Initialise(&canvas);
    kestro::StatusLineInputs in;
    in.simulatedTime = 100.0;
    in.fuelOnBoardKg = 5200.0;
    in.engine1Epr = 1.25;
    in.flapLeverText = "1";
    int frame = 0;
    for (auto _ : state) {
        in.simulatedTime += 1.0 / 60.0;
        in.engine1Epr = 1.2 + 0.001 * (frame++ % 50);
        lines.Update(*sim, in);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StatusLines)->Unit(benchmark::kMicrosecond);

// The trainer with the CPU time of every simulation step kept.
struct TimedSteps : BenchTrainer {
    TimedSteps() : BenchTrainer("route") {}
    void ModelStep() override
    {
        const double start = bench::ThreadCpuMilliseconds();
        BenchTrainer::ModelStep();
        stepMs.push_back(bench::ThreadCpuMilliseconds() - start);
    }
    std::vector<double> stepMs;
};

// The longest simulation step while the pilot builds the route EGLL-LFPG on
// the MCDU from airways (INIT A, DVR on F-PLN, LAT REV, AIRWAYS R803 and
// UL613 to NURMO, INSERT, the discontinuity cleared), against a frame of
// 16.7 ms; counters: the longest step and the 99th percentile (ms). Arg 0:
// the sample data; 1: the world-size set of airways and intercepts.
void BM_LongestStepBuildingRoute(benchmark::State& state)
{
    const bool world = state.range(0) != 0;
    if (world && !bench::World().Ready()) {
        state.SkipWithError("the world-size airway files could not be written");
        return;
    }
    double longest = 0.0, percentile = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each run reads its database at start-up, as the trainer does.
        AirwaysManager::ResetForTests();
        AirwaysInterceptManager::ResetForTests();
        auto trainer = std::make_unique<TimedSteps>();
        const std::string folder = world ? bench::World().Folder() : bench::kSampleNavData;
        const bool started = trainer->Start(false, folder);
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the trainer did not start");
            return;
        }
        char read[1001] = "";
        trainer->sim->GetText(NavDataFolder, read, sizeof read);
        if (folder != read) {
            state.SkipWithError("the trainer did not read the navigation database asked for");
            return;
        }
        trainer->ToEgll();
        trainer->stepMs.clear();
        trainer->EgllLfpgRouteFromAirways();
        trainer->Run(5.0);
        const std::vector<std::string> plan = trainer->EnRouteWaypoints();
        std::vector<double> steps = trainer->stepMs;
        state.PauseTiming();
        trainer->Stop();
        trainer.reset();
        state.ResumeTiming();
        if (plan != FlightFixture::kDvrToNurmo || steps.empty()) {
            state.SkipWithError("the route was not built from the airways");
            return;
        }
        std::sort(steps.begin(), steps.end());
        longest = std::max(longest, steps.back());
        percentile = std::max(percentile, steps[steps.size() * 99 / 100]);
    }
    state.counters["longest_step_ms"] = longest;
    state.counters["p99_step_ms"] = percentile;
    state.SetLabel(world ? "world-size set" : "sample data");
}
BENCHMARK(BM_LongestStepBuildingRoute)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// The flight from the gate at EGLL to the cruise level and 10 minutes on
// towards LFPG, flown through the panels; counter x_real_time: the
// simulated seconds per second of the run.
void BM_WholeFlightHeadless(benchmark::State& state)
{
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto trainer = std::make_unique<BenchTrainer>("flight");
        const bool started = trainer->Start(false);
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the trainer did not start");
            return;
        }
        const double before = trainer->time;
        trainer->ToEgll();
        trainer->CompanyRouteReadyForTakeOff();
        trainer->TakeOffAndClimbToCruiseLevel();
        const bool cruising = trainer->sim->Get(FmgsPhase) == ToUnderlying(FmgsPof::Cruise);
        trainer->Run(10 * 60.0);
        simulated += trainer->time - before;
        state.PauseTiming();
        trainer->Stop();
        trainer.reset();
        state.ResumeTiming();
        if (!cruising) {
            state.SkipWithError("the flight did not reach the cruise");
            return;
        }
    }
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeFlightHeadless)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
