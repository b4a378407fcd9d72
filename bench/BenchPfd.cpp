// The whole PFD (frame, FMA and instruments) painted at the trainer's scale
// with an aircraft climbing in a turn, flight-director bars and radio height
// shown.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "displays/pfd/PfdDisplay.h"
#include "foundation/SimBlock.h"
#include "foundation/Units.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"

namespace {

// The main window's PFD is about 328 pixels wide: scale 0.41.
constexpr int kSide = 328;

// What one paint needs, from the picture up to the display. The display is handed the addresses of
// canvas and sim, which are declared before pfd and so are destroyed after it.
struct PfdSurface {
    plat::Picture picture{kSide, kSide, CanvasColour::Black};
    CDC dc;
    BaseDisplay canvas;
    SimBlock sim;
    CPfdDisplay pfd;
    PfdOutputRecord record{};
    // Zero bytes passed to Update as a raw pointer, so the length has to follow FmaRecord.
    std::vector<uint8_t> fma = std::vector<uint8_t>(sizeof(FmaRecord), 0);
    PfdSurface()
    {
        dc.CreatePictureDC(picture);
        canvas.AttachDeviceContext(&dc);
        // 328 / 800 gives 0.41; the same quotient goes into r.scale below, so canvas and display
        // agree.
        canvas.SetScaleAndFonts(kSide / 800.0);
        DisplayHeadInitRecord r;
        r.scale = kSide / 800.0;
        r.right = kSide;
        r.bottom = kSide;
        r.canvas = &canvas;
        r.data = &sim;
        pfd.SelectA320VerticalSpeed();
        pfd.Initialise(r);
        pfd.SetScreenIndex(0);
        record.screensOn = kPfdLOn;
        record.validData = 1;
        record.pitch = 7.5f;
        record.roll = 12.0f;
        record.heading = 123.0f;
        // 1500 ft/min over about 196.85 gives 7.62 m/s.
        record.verticalSpeed = 1500.0f / static_cast<float>(kFeetPerMinutePerMetrePerSecond);
        record.radioAltitude = 250.0f; // digits shown
        record.sideslipIndex = 0.02f;
        record.fdPitchBar = 3.0f;
        record.fdRollBar = -4.0f;
        record.fdYawBar = 90.0f;
        record.fdModeBits = 2;
        record.fcuSelectedHeading = 140;
        record.cas = 140.0f;
        record.altitude = 1500.0f;
        record.machStatus = 1;
        record.maxSpeed = 180.0f;
        record.speedTrendTarget = 143.0f;
        record.charSpeedsValid = 1;
        record.charSpeed1 = 70.0f;
        record.charSpeed3 = 60.0f;
        record.speedMarker1 = 105.0f;
        record.speedMarker2 = 110.0f;
        record.speedMarker3 = 115.0f;
        record.vfeNext = -1.0f;
        record.fcuSpeedTargetAvailable = 1;
        record.targetSpeed = 280;
        record.targetAltitude = 100;
    }
};

// Builds the surface on the first call and returns the same one afterwards. The platform variable
// has to be set before the application is created, because Qt reads it then; the 0 keeps a value
// already in the environment.
PfdSurface& Shared()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    static PfdSurface surface;
    return surface;
}

// Each iteration builds a new surface with the timer paused, so Update meets a display that has
// not painted before. The fixed count limits this set-up to 20 surfaces.
void BM_PfdFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto surface = std::make_unique<PfdSurface>();
        state.ResumeTiming();
        surface->pfd.Update(surface->record, surface->fma.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PfdFirstPaint)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_PfdPaint(benchmark::State& state)
{
    PfdSurface& s = Shared();
    int frame = 0;
    for (auto _ : state) {
        // Roll goes from 10.0 to 11.9 in steps of 0.1 and restarts every 20 frames, so successive
        // paints differ.
        s.record.roll = static_cast<float>(10.0 + (frame++ % 20) * 0.1);
        s.pfd.Update(s.record, s.fma.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PfdPaint)->Unit(benchmark::kMicrosecond)->Iterations(1000);

} // namespace
