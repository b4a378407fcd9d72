// The E/WD: one whole draw off-screen at scale 1, each iteration handing over
// one message column. The A320 items (V2500 engines, flaps moving, both
// message columns full) and the generic engine display of the other types
// (N1 engines and EPR engines).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cockpit/BaseDisplay.h"
#include "cockpit/OffscreenScreen.h"
#include "displays/ecam/ewd/EwdDisplay.h"
#include "foundation/SimBlock.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"

namespace {

// Value initialisation zeroes the fields not set here, so the record holds no stray values. The
// engine type is the one thing that differs between callers; both engines get equal readings.
EwdOutputRecord Record(int engineType)
{
    EwdOutputRecord e{};
    e.engineType = engineType;
    for (int i = 0; i < 2; ++i) {
        e.epr[i] = {1.276f, 0};
        e.n1[i] = {84.0f, 0};
        e.egt[i] = {640.0f, 0};
        e.n2[i] = {92.0f, 0};
        e.param73[i] = {95.0f, 0};
        e.fuelFlow[i] = {900.0f, 0};
        e.egtAmberLimit[i] = 900.0f;
        e.egtRedLimit[i] = 950.0f;
    }
    e.fuelOnBoard = {9870.0f, 0};
    // Four bytes are the three letters and their closing null.
    std::memcpy(e.thrustLimitText, "CLB", 4);
    e.thrustLimit = 89.5f;
    e.thrustLimitN1Mode = 1.276f;
    e.n1Max = 100.0f;
    e.flapSetting = 16;
    // The flap target of 10 against a position of 4 gives the moving state, while the slats
    // already stand at their target of 18.
    e.flapTarget = 10.0f;
    e.slatTarget = 18.0f;
    e.flapPosition = 4.0f;
    e.slatPosition = 18.0f;
    return e;
}

// Shared body of the three benchmarks: the aircraft type goes to the display, the engine type into
// the record. Set-up is done once, and only Draw is timed.
void DrawEwd(benchmark::State& state, int aircraftType, int engineType)
{
    // The final 0 keeps a platform already chosen in the environment. Qt reads the variable when
    // the application is created, so it has to be set first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    BaseDisplayHead::SetSharedBlock(sim.get());
    OffscreenScreen view(1.0, sim.get());
    auto ewd = std::make_unique<CEwdDisplay>();
    ewd->SetAircraftType(aircraftType);
    ewd->Initialise(view.head);

    const EwdOutputRecord e = Record(engineType);
    EcamMessageBlock left{}, right{};
    for (int i = 0; i < 8; ++i) {
        std::snprintf(left.lines[i].text, sizeof left.lines[i].text, "MEMO LINE %d", i + 1);
        left.lines[i].colourCode = 4;
        std::snprintf(right.lines[i].text, sizeof right.lines[i].text, "RIGHT %d", i + 1);
        right.lines[i].colourCode = 4;
    }
    left.statusLegend = 1;
    for (auto _ : state) {
        ewd->Draw(e, false, &left, &right);
        benchmark::ClobberMemory();
    }
    // The block is freed when this function returns, so the shared pointer must not outlive it.
    BaseDisplayHead::SetSharedBlock(nullptr);
}

void BM_EwdA320Draw(benchmark::State& state)
{
    // Type 10 with engine type 4 draws the A320 items; the two benchmarks below keep type 9 and
    // change only the engine type, 1 for N1 and 0 for EPR.
    DrawEwd(state, 10, 4);
}
BENCHMARK(BM_EwdA320Draw);

void BM_EwdGenericN1EngineDraw(benchmark::State& state)
{
    DrawEwd(state, 9, 1);
}
BENCHMARK(BM_EwdGenericN1EngineDraw);

void BM_EwdGenericEprEngineDraw(benchmark::State& state)
{
    DrawEwd(state, 9, 0);
}
BENCHMARK(BM_EwdGenericEprEngineDraw);

} // namespace
