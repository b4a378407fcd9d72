// The drawn MCDU: one full screen (title, six label and six data lines with
// symbols, the scratchpad) painted from the side's screen record on the main
// picture, as every paint of the cockpit does it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "cockpit/BaseDisplay.h"
#include "foundation/SimBlock.h"
#include "mcdu/McduPanel.h"
#include "platform/App.h"
#include "platform/Gdi.h"

namespace {

// Copies 24 bytes whatever the text's length, so a string needs at least 23 characters before its
// closing null. All cells of the line share one attribute.
void FillLine(McduLine& line, const char* text, uint8_t attribute)
{
    for (int j = 0; j < 24; ++j)
        line.Cells[j] = McduCell{text[j], attribute};
    line.Terminator = '\0';
}

// Builds a panel and a filled screen record once, then times DrawScreen alone. The content does
// not change between iterations, so each one paints the same screen over the last.
void BM_McduScreenPaint(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    // Declared before the device context that draws on it, and so destroyed after it.
    plat::Picture picture(1196, 945, 0);
    CDC dc;
    dc.CreatePictureDC(picture);
    BaseDisplay canvas;
    canvas.AttachDeviceContext(&dc);
    canvas.SetScaleAndFontSizes(1.0, 210, 160, 200, 270, 190, 140, 220);

    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    // Set before the panel is constructed and taken back to null at the end, since the block dies
    // with this function.
    BasePanel::SetSharedMemory(sim.get());
    CMcduPanel panel;
    panel.SetAircraftFit(13);
    // Without pictures the keys are not set up; the records are bound all the same.
    panel.Initialise("", 200, 780, 0);
    kestro::McduScreenPlacement place;
    place.scale = 1.0;
    // The screen area is 213 wide (1048 - 835) and 179 high (416 - 237), inside the 1196 by 945
    // picture.
    place.left = 835;
    place.top = 237;
    place.right = 1048;
    place.bottom = 416;
    place.canvas = &canvas;
    place.sim = sim.get();
    panel.SetScreenLinePositions();
    panel.PlaceScreen(place);

    McduScreenRecord& screen = sim->Record(McduScreenCopies[0]);
    screen.DisplayOn = 1;
    const char* title = "    INIT      FROM/TO   ";
    for (int j = 0; j < 24; ++j)
        screen.Title[j] = McduCell{title[j], 0x11};
    static const char* const kData[6] = {"ABC123DEF   LFPG/EGLL  ",  "----/----------  KES123 ",
                                         "4900.5N^  00233.9E      ", "35          [  ]/[   ] ",
                                         "FL350/-54&      36090   ", "@@@@@       ALIGN IRS}  "};
    static const char* const kLabels[6] = {"CO RTE           FROM/TO", "ALTN/CO RTE     FLT NBR ",
                                           "LAT             LONG    ", "COST INDEX       WIND   ",
                                           "CRZ FL/TEMP     TROPO   ", "                        "};
    for (int r = 0; r < 6; ++r) {
        // Data rows alternate between two attributes, 0x12 for rows 0, 2 and 4 and 0x16 for 1, 3
        // and 5, so the paint has to deal with both; labels keep one.
        FillLine(screen.DataLines[r], kData[r], static_cast<uint8_t>(r % 2 == 0 ? 0x12 : 0x16));
        FillLine(screen.LabelLines[r], kLabels[r], 0x10);
    }
    screen.ScrollArrows = 1;
    // The scratchpad is filled through the panel's own typing call, 13 characters one by one, not
    // by writing to the record.
    for (const char* p = "EGLL/LFPG 123"; *p != '\0'; ++p)
        panel.TypeCharacter(*p);

    for (auto _ : state) {
        panel.DrawScreen(&dc);
        benchmark::ClobberMemory();
    }
    BasePanel::SetSharedMemory(nullptr);
}
BENCHMARK(BM_McduScreenPaint)->Unit(benchmark::kMicrosecond);

} // namespace
