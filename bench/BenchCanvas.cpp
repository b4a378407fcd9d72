// Drawing canvas: a full MCDU screen of text and a PFD-like set of primitives
// per frame, on a picture of the main window's size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "cockpit/BaseDisplay.h"
#include "platform/App.h"
#include "platform/Gdi.h"

namespace {

using namespace CanvasColour;

// One off-screen picture, made on first use, serves all the benchmarks: the canvas draws through a
// device context into it, and each pass paints over what the last one left. Fixed patterns
// computed from loop counters make every pass the same work, except for the rotated labels, whose
// angles move on. Each pass ends by reading a pixel back, so the drawing has a result that is
// used.
constexpr int kWidth = 1196;
constexpr int kHeight = 945;

// The canvas keeps a pointer to dc, and dc draws into picture, so the members are declared in that
// order and the object must stay where it was built.
struct Surface {
    plat::Picture picture{kWidth, kHeight, Black};
    CDC dc;
    BaseDisplay canvas;
    Surface()
    {
        dc.CreatePictureDC(picture);
        canvas.AttachDeviceContext(&dc);
        canvas.SetScaleAndFontSizes(1.0, 210, 160, 200, 270, 190, 140, 220);
        canvas.SetMcduGlyphSize(0.4);
    }
};

Surface& Shared()
{
    // The last argument 0 keeps a platform already chosen in the environment. This has to come
    // before the application is created, which is when Qt reads it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    // A local static is built on the first call, after the application exists; at namespace scope
    // it would be built before main.
    static Surface surface;
    return surface;
}

// 14 lines of 24 characters, large and small rows, in the MCDU colours.
void DrawMcduScreen(BaseDisplay& canvas)
{
    static const char* const kLines[14] = {
        " INIT      FROM/TO      ", "CO RTE         LFPG/EGLL", "ABC123DEF   [    ]/[   ]", "ALTN/CO RTE     FLT NBR ",
        "----/----------  KES123 ", "LAT        ^     LONG   ", "4900.5N   ^  00233.9E   ", "COST INDEX              ",
        "35              WIND>   ", "CRZ FL/TEMP     TROPO   ", "FL350/-54&      36090   ", "                        ",
        "            ALIGN IRS>  ", "[ ] [ ] SCRATCHPAD TEXT "};
    static const COLORREF kColours[4] = {Green, White, LightBlue, Amber};
    const RECT screen{300, 100, 700, 500};
    canvas.FillRect(&screen, Black);
    for (int line = 0; line < 14; ++line) {
        const bool large = (line % 2) == 0;
        canvas.DrawMcduText(310, 110 + line * 27, kLines[line], kColours[line % 4], large);
    }
}

// 200 lines, 50 arcs and 60 texts, as a primary flight display draws them.
void DrawPfdPrimitives(BaseDisplay& canvas)
{
    const RECT screen{0, 0, 600, 600};
    canvas.FillRect(&screen, Black);
    for (int i = 0; i < 200; ++i) {
        // 17 and 560 have no common factor, so the 200 lines fall on different rows from 20 to
        // 579: i = 33 gives 561 % 560 = 1, row 21.
        const int y = 20 + (i * 17) % 560;
        const RECT ends{40 + (i % 7) * 10, y, 300 + (i % 5) * 40, y + (i % 3) * 5};
        canvas.DrawLine(&ends, i % 6, (i % 2) ? White : Green);
    }
    const RECT dial{150, 150, 450, 450};
    for (int i = 0; i < 50; ++i) {
        // Radians clockwise from the top of the dial, each arc spanning 0.5: i = 0 runs between
        // (300, 150) and (371, 169).
        const double a = i * 0.12;
        const POINT start{300 + static_cast<int>(150 * std::sin(a)), 300 - static_cast<int>(150 * std::cos(a))};
        const POINT end{300 + static_cast<int>(150 * std::sin(a + 0.5)),
                        300 - static_cast<int>(150 * std::cos(a + 0.5))};
        canvas.DrawArc(&dial, &start, &end, 3, (i % 2) ? Amber : White);
    }
    char text[8];
    for (int i = 0; i < 60; ++i) {
        std::snprintf(text, sizeof text, "%d", 100 + i * 10);
        const POINT at{50 + (i % 6) * 90, 30 + (i / 6) * 50};
        canvas.DrawTextCentre(&at, text, Black, (i % 3) ? White : Green, (i % 2) ? 213 : 160);
    }
}

void BM_CanvasMcduScreen(benchmark::State& state)
{
    Surface& s = Shared();
    for (auto _ : state) {
        DrawMcduScreen(s.canvas);
        benchmark::DoNotOptimize(s.dc.GetPixel(310, 110));
    }
    // Counts characters, blanks included: 336 a pass.
    state.SetItemsProcessed(state.iterations() * 14 * 24);
}
BENCHMARK(BM_CanvasMcduScreen)->Unit(benchmark::kMicrosecond);

void BM_CanvasPfdPrimitives(benchmark::State& state)
{
    Surface& s = Shared();
    for (auto _ : state) {
        DrawPfdPrimitives(s.canvas);
        benchmark::DoNotOptimize(s.dc.GetPixel(300, 300));
    }
}
BENCHMARK(BM_CanvasPfdPrimitives)->Unit(benchmark::kMicrosecond);

void BM_CanvasFrame(benchmark::State& state)
{
    Surface& s = Shared();
    for (auto _ : state) {
        DrawPfdPrimitives(s.canvas);
        // Drawn second because the two areas overlap, and the black fill of the other would wipe
        // part of this text.
        DrawMcduScreen(s.canvas);
        benchmark::DoNotOptimize(s.dc.GetPixel(300, 300));
    }
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMicrosecond);

void BM_CanvasRotatedLabels(benchmark::State& state)
{
    Surface& s = Shared();
    int angle = 0;
    for (auto _ : state) {
        for (int i = 0; i < 36; ++i)
            s.canvas.DrawRotatedText(600, 450, "30", 213, White, (angle + i * 10) % 360);
        // One degree further each pass, so ten passes bring the labels, 10 degrees apart, through
        // all 360 whole angles.
        angle = (angle + 1) % 360;
        benchmark::DoNotOptimize(s.dc.GetPixel(600, 450));
    }
}
BENCHMARK(BM_CanvasRotatedLabels)->Unit(benchmark::kMicrosecond);

} // namespace
