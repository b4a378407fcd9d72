/*
 * Times a rectangle's hit test on points that fall both inside and outside it.
 */
#include "platform/WinTypes.h"
#include <benchmark/benchmark.h>

static void BM_RectHitTest(benchmark::State& state)
{
    CRect r(10, 20, 300, 400);
    LONG i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.PtInRect(CPoint(i % 500, i % 450)));
        ++i;
    }
}
BENCHMARK(BM_RectHitTest);
