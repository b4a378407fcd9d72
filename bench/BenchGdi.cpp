// Drawing speed of the device context: a screenful of text and a full-picture copy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/App.h"
#include "platform/Gdi.h"

namespace {

constexpr int kWidth = 1196;
constexpr int kHeight = 945;

void StartToolkit()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
}

// 1000 lines of 24 characters in the default display font, opaque background,
// in a picture at 1:1 and drawn at scales above and below it (the argument in
// hundredths).
void BM_GdiTextLines(benchmark::State& state)
{
    StartToolkit();
    const double scale = state.range(0) / 100.0;
    plat::Picture picture = scale == 1.0 ? plat::Picture(kWidth, kHeight, RGB(0, 0, 0))
                                         : plat::ScaledPicture(kWidth, kHeight, scale, RGB(0, 0, 0));
    CDC dc;
    dc.CreatePictureDC(picture);
    CFont font;
    font.CreatePointFont(213, "Arial");
    dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 255, 0));
    dc.SetBkColor(RGB(0, 0, 0));
    const char* line = "FROM LFPG 27R TO EGLL 51";
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            dc.TextOut((i * 37) % (kWidth - 400), (i * 29) % (kHeight - 30), line, 24);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_GdiTextLines)->Arg(100)->Arg(200)->Arg(95)->Unit(benchmark::kMillisecond);

// One copy of a whole 1196 x 945 picture.
void BM_GdiFullPictureBitBlt(benchmark::State& state)
{
    StartToolkit();
    plat::Picture source(kWidth, kHeight, RGB(10, 20, 30));
    plat::Picture target(kWidth, kHeight, RGB(0, 0, 0));
    CDC from, to;
    from.CreatePictureDC(source);
    to.CreatePictureDC(target);
    for (auto _ : state) {
        to.BitBlt(0, 0, kWidth, kHeight, &from, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)kWidth * kHeight * 4);
}
BENCHMARK(BM_GdiFullPictureBitBlt)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The change check of a frame at rest: the rows of the picture's units (six,
// about 600,000 pixels) against the fingerprints kept of them.
void BM_GdiChangedRows(benchmark::State& state)
{
    StartToolkit();
    plat::Picture picture(kWidth, kHeight, RGB(10, 20, 30));
    const RECT units[] = {{0, 0, 326, 199},     {330, 0, 890, 200},    {27, 228, 364, 565},
                          {418, 228, 755, 565}, {780, 200, 1100, 700}, {892, 12, 1112, 196}};
    std::vector<uint64_t> rows[6];
    for (int i = 0; i < 6; ++i)
        plat::TakeChangedRows(picture, rows[i], units[i]);
    int frame = 0;
    for (auto _ : state) {
        picture.SetPixel(900, 100, RGB(frame % 256, 0, 0));
        ++frame;
        for (int i = 0; i < 6; ++i)
            benchmark::DoNotOptimize(plat::TakeChangedRows(picture, rows[i], units[i]));
    }
}
BENCHMARK(BM_GdiChangedRows)->Unit(benchmark::kMicrosecond);

} // namespace
