// Draws the upper ECAM screen (E/WD) off-screen into a PNG from a text fixture
// in the system-display fixture format, applied to a zeroed shared block.
// Usage (tools/ewd_render/README.md):
//     EwdRender <fixture> <out.png> [--scale S] [--type T]
//               [--message <column> <slot> <colour code> <text>]... [--arrow] [--sts] [--adv]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cockpit/BaseDisplay.h"
#include "cockpit/OffscreenScreen.h"
#include "displays/ecam/ewd/EwdDisplay.h"
#include "displays/ecam/sd_screen/SdFixture.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"

namespace {

// Returns 2 so that the parser can end with return Usage(); a bad command line then exits
// differently from a fixture or output failure, which gives 1.
int Usage()
{
    std::fprintf(stderr, "usage: EwdRender <fixture> <out.png> [--scale S] [--type T]\n"
                         "       [--message <column 0|1> <slot 0..7> <colour code> <text>]... [--arrow] [--sts] "
                         "[--adv]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string positional[2];
    int count = 0;
    double scale = 0.0;
    int type = -1;
    // Value-initialised, so slots that no --message names hold no leftover stack data. The arrow,
    // status and advisory flags are set in column 0 alone.
    EcamMessageBlock blocks[2]{};
    bool messages = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--message" && i + 4 < argc) {
            const int column = std::atoi(argv[i + 1]);
            const int slot = std::atoi(argv[i + 2]);
            // Checked before the indexing below. atoi gives 0 for text that is not a number, so
            // such an operand picks column or slot 0.
            if (column < 0 || column > 1 || slot < 0 || slot > 7)
                return Usage();
            EcamLineRecord& line = blocks[column].lines[slot];
            line.colourCode = std::atoi(argv[i + 3]);
            // Cuts a text longer than the record's field and still ends it with a null.
            std::snprintf(line.text, sizeof line.text, "%s", argv[i + 4]);
            messages = true;
            // Skips the four operands; the loop's own ++i then moves past the option word.
            i += 4;
        } else if (a == "--arrow" || a == "--sts" || a == "--adv") {
            (a == "--arrow" ? blocks[0].arrow : a == "--sts" ? blocks[0].statusLegend : blocks[0].advisory) = 1;
            messages = true;
        } else if (a == "--scale" && i + 1 < argc)
            scale = std::atof(argv[++i]);
        else if (a == "--type" && i + 1 < argc)
            type = std::atoi(argv[++i]);
        else if (count < 2)
            positional[count++] = a;
        else
            return Usage();
    }
    // A scale of 0 passes because it stands for no --scale given and is settled after the fixture
    // is read.
    if (count != 2 || scale < 0.0 || scale > 1.0)
        return Usage();

    std::ifstream in(positional[0]);
    if (!in) {
        std::fprintf(stderr, "EwdRender: cannot read %s\n", positional[0].c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    // Qt chooses its platform plugin when the application object is made, so this has to come
    // first.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plat::EnsureApplication(argc, argv);

    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    SdFixtureSettings settings;
    std::string error;
    if (!ApplySdFixture(text.str(), *sim, settings, error)) {
        std::fprintf(stderr, "EwdRender: %s: %s\n", positional[0].c_str(), error.c_str());
        return 1;
    }
    // The command line wins, then the fixture's scale, then 1.0.
    if (scale <= 0.0)
        scale = settings.scale > 0.0 ? settings.scale : 1.0;
    // A negative type means none was given: the fixture's type is used, or 10 if the block holds
    // 0.
    if (type < 0)
        type = sim->Get(AircraftType) != 0 ? static_cast<int>(sim->Get(AircraftType)) : 10;
    // The block is handed on as a bare pointer here and to the view; sim is declared before view
    // and screen and so is destroyed after them.
    BaseDisplayHead::SetSharedBlock(sim.get());

    OffscreenScreen view(scale, sim.get());
    auto screen = std::make_unique<CEwdDisplay>();
    screen->SetAircraftType(type);
    screen->Initialise(view.head);
    // Two draws hand both columns over; without messages the area stays blank.
    const EwdOutputRecord& e = sim->Record(EwdOutput);
    const bool slow = sim->Get(BlinkPhase60) != 0;
    if (messages) {
        screen->Draw(e, slow, &blocks[0], &blocks[1]);
        screen->Draw(e, slow, &blocks[0], &blocks[1]);
    } else {
        screen->Draw(e, slow);
    }

    std::printf("EwdRender: aircraft type %d at scale %.2f -> %s\n", type, scale, positional[1].c_str());
    if (!plat::SavePicture(view.picture, positional[1])) {
        std::fprintf(stderr, "EwdRender: cannot write %s\n", positional[1].c_str());
        return 1;
    }
    return 0;
}
