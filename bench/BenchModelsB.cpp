// Searches and texts the models run every few steps: the first VOR or NDB in
// a radio-tuning box over the sample database, slot by slot as the band
// search did and with the search that skips the slots outside the box.
#include <string>

#include <benchmark/benchmark.h>

#include "foundation/InputFile.h"
#include "navdb/NavAidManager.h"

namespace {

// The four boxes the FMS tunes from around a position: 2 degrees out on the
// far side, 0.2 on the near side, as its search builds them.
struct TuningBoxes {
    LatLonBox box[4];
    explicit TuningBoxes(double lat, double lon)
    {
        const double north[2] = {lat + 2.0, lat - 0.2}, south[2] = {lat + 0.2, lat - 2.0};
        const double east[2] = {lon + 2.0, lon - 0.2}, west[2] = {lon + 0.2, lon - 2.0};
        for (int b = 0; b < 4; ++b)
            box[b] = LatLonBox{north[b / 2], south[b / 2], west[b % 2], east[b % 2]};
    }
};

// Positions along the flight from EGLL towards LFPG and a few beyond.
constexpr double kPositions[][2] = {{51.47, -0.46}, {51.1, 0.4}, {50.6, 1.2}, {50.0, 2.0}, {49.4, 2.5},
                                    {48.9, 2.6},    {47.5, 8.5}, {52.3, 4.8}, {45.0, 5.0}, {55.0, -3.0}};

// Arg 0: slot by slot (GetVorInBox/GetNdbInBox over the bands); arg 1:
// FirstVorInBox/FirstNdbInBox. 80 searches (10 positions, 4 boxes, VOR and NDB) an iteration.
void BM_NavaidFirstInTuningBox(benchmark::State& state)
{
    InputFileClass::ResetForTests();
    CNavAidManager::ResetForTests();
    CNavAidManager n;
    if (!n.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData").c_str())) {
        state.SkipWithError("sample navaids did not load");
        return;
    }
    const bool skipping = state.range(0) == 1;
    for (auto _ : state) {
        int sum = 0;
        for (const auto& p : kPositions) {
            const TuningBoxes boxes(p[0], p[1]);
            for (const LatLonBox& b : boxes.box) {
                const int start = n.GetBandStart(b.north), last = n.GetBandEnd(b.south) - 1;
                for (const bool vor : {true, false}) {
                    int found = -1;
                    if (skipping) {
                        found = vor ? n.FirstVorInBox(b, start, last) : n.FirstNdbInBox(b, start, last);
                    } else {
                        NavAidRecord r{};
                        for (int i = start; i <= last && found < 0; ++i)
                            if (vor ? n.GetVorInBox(b, i, r) : n.GetNdbInBox(b, i, r))
                                found = i;
                    }
                    sum += found;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 80);
    CNavAidManager::ResetForTests();
    InputFileClass::ResetForTests();
}
BENCHMARK(BM_NavaidFirstInTuningBox)->Arg(0)->Arg(1);

} // namespace
