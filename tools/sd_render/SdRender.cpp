// Draws the system display off-screen into a PNG, from a text fixture: the
// trainer builds the SD but never shows it, so this is how it is seen.
// Usage (tools/sd_render/README.md):
//     SdRender <fixture> <out.png> [--page N] [--scale S] [--input <input fixture>] [--a320-apu]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cockpit/BaseDisplay.h"
#include "cockpit/OffscreenScreen.h"
#include "display_computers/DisplaySystem.h"
#include "displays/ecam/sd_screen/SdFixture.h"
#include "displays/ecam/sd_screen/SystemDisplay.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"

namespace {

constexpr double kDisplayStep = 0.1; // s, the display system's step here

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool Apply(const std::string& path, SimBlock& sim, SdFixtureSettings& settings)
{
    std::string text;
    if (!ReadFile(path, text)) {
        std::fprintf(stderr, "SdRender: cannot read %s\n", path.c_str());
        return false;
    }
    std::string error;
    if (!ApplySdFixture(text, sim, settings, error)) {
        std::fprintf(stderr, "SdRender: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: SdRender <fixture> <out.png> [--page N] [--scale S] [--input <input fixture>] [--a320-apu]\n"
                 "       SdRender --input <input fixture> <out.png> [--page N] [--scale S]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string fixture;
    std::string output;
    std::string input;
    int page = -1;
    double scale = 0.0;
    bool a320Apu = false; // the APU page in its A320 form, whatever the aircraft
    std::string positional[3];
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--page" && i + 1 < argc)
            page = std::atoi(argv[++i]);
        else if (a == "--scale" && i + 1 < argc)
            scale = std::atof(argv[++i]);
        else if (a == "--input" && i + 1 < argc)
            input = argv[++i];
        else if (a == "--a320-apu")
            a320Apu = true;
        else if (count < 3)
            positional[count++] = a;
        else
            return Usage();
    }
    // One name: the picture (an input fixture given); two: the fixture and the picture.
    if (count == 2) {
        fixture = positional[0];
        output = positional[1];
    } else if (count == 1 && !input.empty()) {
        output = positional[0];
    } else {
        return Usage();
    }
    if (output.empty() || (fixture.empty() && input.empty()))
        return Usage();
    if (scale < 0.0 || scale > 1.0)
        return Usage();

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plat::EnsureApplication(argc, argv);

    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    SdFixtureSettings settings;
    if (!input.empty()) {
        // System values first, then the display system's steps write the SD record.
        if (!Apply(input, *sim, settings))
            return 1;
        DisplaySystem displays(sim.get());
        // As the trainer does once it knows the aircraft.
        displays.SetAircraftType(sim->Get(AircraftType));
        const int steps = settings.steps > 0 ? settings.steps : 1;
        for (int i = 0; i < steps; ++i)
            displays.Step(kDisplayStep);
        // Drawn whatever the display computers' state: the picture is of the page.
        SdOutputRecord& r = sim->Record(SdOutput);
        r.validData = 1;
        r.screensOn = 0x3F;
    } else {
        PrepareSdFixtureBlock(*sim);
    }
    if (!fixture.empty() && !Apply(fixture, *sim, settings))
        return 1;
    if (page >= 0) {
        const auto code = static_cast<int32_t>(page);
        std::memcpy(sim->Record(SdOutput).Bytes() + kSdPageCodeOffset, &code, sizeof code);
    }
    if (scale <= 0.0)
        scale = settings.scale > 0.0 ? settings.scale : 1.0;

    // The start-up banner shows for the first 500 frames: past them unless the
    // fixture sets the frame counter itself.
    BaseDisplayHead::SetSharedBlock(sim.get());
    if (sim->Get(FrameCounter) == 0)
        sim->Set(FrameCounter, static_cast<decltype(sim->Get(FrameCounter))>(501));

    OffscreenScreen view(scale, sim.get());
    auto screen = std::make_unique<CSystemDisplay>();
    screen->Initialise(view.head);
    if (a320Apu)
        screen->Apu().SetA320Flag();
    // The first update after a page change shows "PLEASE WAIT"; the picture is
    // the page, once the wait is over.
    for (int i = 0; i < 3; ++i)
        screen->Update(sim->Record(SdOutput));

    const int drawn = screen->GetLatchedPage();
    const char* name = SdPageName(drawn);
    std::printf("SdRender: page %d (%s) at scale %.2f -> %s\n", drawn, name != nullptr ? name : "no page", scale,
                output.c_str());
    if (!plat::SavePicture(view.picture, output)) {
        std::fprintf(stderr, "SdRender: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
