// Showing the trainer window's full-size picture on the screen: a copy at
// full size, the toolkit's scaled drawing when the window is resized.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/App.h"
#include "platform/Dialog.h"
#include "platform/DialogDriver.h"
#include "platform/Window.h"
#include "platform/WindowDC.h"

namespace {

// The trainer's main window: 938 x 466 dialog units, 1407 x 757 pixels.
plat::DialogTemplate MainSized()
{
    plat::DialogTemplate t;
    t.cx = 938;
    t.cy = 466;
    t.style = WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_THICKFRAME;
    return t;
}

// One whole paint of the window shown at a width of state.range(0) pixels
// (1407: full size; 1264: a 1366 x 768 screen; 1000; 1800: larger).
void BM_WindowPaintShown(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    CDialog dialog(MainSized());
    dialog.Create(0u);
    dialog.ShowWindow(SW_SHOW);
    const int width = static_cast<int>(state.range(0));
    plat::SetShownSize(&dialog, plat::ShownSize{width, width * 757 / 1407, false});
    {
        CClientDC dc(&dialog);
        dc.FillSolidRect(0, 0, 1407, 757, RGB(58, 62, 70));
    }
    // The window drawn into a picture of its shown size, as its paint draws
    // it on the screen.
    for (auto _ : state) {
        dialog.InvalidateRect(nullptr, FALSE);
        plat::Picture shown = plat::GrabShown(&dialog);
        benchmark::DoNotOptimize(shown);
    }
    dialog.DestroyWindow();
}
BENCHMARK(BM_WindowPaintShown)->Arg(1407)->Arg(1264)->Arg(1000)->Arg(1800)->Unit(benchmark::kMicrosecond);

} // namespace
