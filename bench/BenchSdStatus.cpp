// The STATUS page: one draw with the left column full (21 lines) and a full
// INOP page of 16 entries, at scale 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cockpit/BaseDisplay.h"
#include "cockpit/OffscreenScreen.h"
#include "displays/ecam/status/DisplayStatus.h"
#include "foundation/SimBlock.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"

namespace {

// Puts the block's type at the start of the SD page data and its bytes at kStatusBlockOffset.
// Block must be trivially copyable, as it is copied byte by byte.
template <typename Block> void Write(SimBlock& sim, int32_t type, const Block& b)
{
    uint8_t* area = SdPageData(sim);
    std::memcpy(area, &type, sizeof type);
    std::memcpy(area + kStatusBlockOffset, &b, sizeof b);
}

void BM_StatusPageFull(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    OffscreenScreen view(1.0, sim.get());
    auto page = std::make_unique<CDisplayStatus>();
    page->Initialise(view.head);

    // The INOP block goes first and has its own Update, because the text block written next lands
    // at the same offset and replaces it.
    StatusInopBlock inop{};
    inop.listCount = 17;
    inop.lastPage = 1;
    for (int i = 0; i < 16; ++i) {
        inop.entries[i].key = i + 1;
        std::snprintf(inop.entries[i].text, sizeof inop.entries[i].text, "SYSTEM %d", i + 1);
    }
    Write(*sim, kStatusBlockInop, inop);
    page->Update();
    StatusTextBlock text{};
    text.limitationCode = 32;
    text.procedureCode = 15;
    text.informationCode = 15;
    std::snprintf(text.cautions[0], sizeof text.cautions[0], "HYD G RSVR LO LVL");
    Write(*sim, kStatusBlockText, text);
    page->Update();

    // The text block stays in place and nothing is written between draws, so each iteration
    // repeats the same page.
    for (auto _ : state)
        page->Update();
    // Reported so that a run shows how full the measured page was.
    state.counters["lines"] = page->GetLineCount();
}
BENCHMARK(BM_StatusPageFull)->Unit(benchmark::kMicrosecond);

} // namespace
