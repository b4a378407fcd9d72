// The helpers every model calls many times a step: bus reads and writes, a
// unit's slot status, a refused read that leaves an error report, and table
// look-ups of a slowly moving value.
#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/ArincBus.h"
#include "foundation/ErrorReport.h"
#include "foundation/SimFields.h"
#include "foundation/Table.h"

namespace {

constexpr int kUnit = 4;
// Signals of bus 1 a flight-control computer reads every step.
constexpr int kSignals[] = {13, 15, 21, 22, 24, 25, 26, 41, 43, 44};

struct BusFixture {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus;

    BusFixture()
    {
        sim->Clear();
        bus = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        bus->SetLriStatus(1, kUnit);
        for (int signal : kSignals)
            for (int slot = 0; slot < 2; ++slot) {
                const double v = signal + slot;
                bus->SetSource(signal, slot, kUnit);
                bus->SetSignal(signal, &v, ARINC_DOUBLE, kUnit, slot, 1);
            }
    }
};

// Ten double reads, each the mean of two valid slots.
void BM_BusReadDoubles(benchmark::State& state)
{
    BusFixture f;
    for (auto _ : state)
        for (int signal : kSignals) {
            double v = 0.0;
            benchmark::DoNotOptimize(f.bus->GetSignalValue(signal, &v, ARINC_DOUBLE));
            benchmark::DoNotOptimize(v);
        }
}
BENCHMARK(BM_BusReadDoubles);

// Ten double writes of value and status by the sourcing unit.
void BM_BusWriteDoubles(benchmark::State& state)
{
    BusFixture f;
    double v = 1.0;
    for (auto _ : state) {
        for (int signal : kSignals)
            benchmark::DoNotOptimize(f.bus->SetSignal(signal, &v, ARINC_DOUBLE, kUnit, 0, 1));
        v += 1.0;
    }
}
BENCHMARK(BM_BusWriteDoubles);

// A unit's status set on every signal it sources in a slot.
void BM_BusUnitSlotStatus(benchmark::State& state)
{
    BusFixture f;
    uint8_t status = 1;
    for (auto _ : state) {
        f.bus->SetLriSlotStatus(0, kUnit, status);
        status ^= 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BusUnitSlotStatus);

// A discrete read from a slot another unit sources: refused, with a report.
void BM_BusRefusedDiscrete(benchmark::State& state)
{
    BusFixture f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.bus->GetDiscrete(30, 2, kUnit + 1, 0));
}
BENCHMARK(BM_BusRefusedDiscrete);

// The same numbered report made again and again.
void BM_ErrorReportRepeated(benchmark::State& state)
{
    Zelk_ErrorReport report;
    int n = 0;
    for (auto _ : state) {
        report.ReportError("ZelkP0001_02_ArincBus::IsSourcedBy", "Signal not sourced by this Lri", n++ & 127);
        benchmark::DoNotOptimize(report.GetReport().data());
    }
}
BENCHMARK(BM_ErrorReportRepeated);

// Look-ups of a value creeping across a 2-D table of 40 by 12 breakpoints,
// as an engine's or a computer's table is read every step.
void BM_TableCreepingLookup(benchmark::State& state)
{
    static double xs[40], ys[12], data[40 * 12];
    for (int i = 0; i < 40; ++i)
        xs[i] = i * 2.5;
    for (int j = 0; j < 12; ++j)
        ys[j] = j * 1000.0;
    for (int k = 0; k < 40 * 12; ++k)
        data[k] = k * 0.5;
    Table table(TableVector{xs, 40}, TableVector{ys, 12}, TableVector{data, 40 * 12});
    double x = 0.0, y = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Lookup2D(x, y));
        x = x > 100.0 ? 0.0 : x + 0.01;
        y = y > 11000.0 ? 0.0 : y + 3.0;
    }
}
BENCHMARK(BM_TableCreepingLookup);

} // namespace
