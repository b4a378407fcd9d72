/*
 * Checks that initialising the data screen empties its text lines and resets its page fields
 * whatever the aircraft fit, while an unsupported fit only adds an error report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "displays/DataScreenDisplay.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"

namespace {

TEST(DataScreenDisplay, InitialisationClearsTheAreaAndChecksTheFit)
{
    // The cases sit on both sides of the limits: 7 and 13 are accepted, 6 and 14 are reported.
    struct Case {
        int fit;
        bool reported;
    } cases[] = {{9, false}, {7, false}, {13, false}, {14, true}, {6, true}};
    for (const Case& c : cases) {
        // A new block per case keeps one case's clearing from hiding a failure in the next.
        auto sim = std::make_unique<SimBlock>();
        sim->Clear();
        sim->SetText(DebugScreenLines[3], "LEFT OVER");
        sim->Set(DataScreenPage, uint16_t{20});
        CDataScreenDisplay screen;
        DisplayHeadInitRecord r;
        r.data = sim.get();
        r.right = 100;
        r.bottom = 100;
        screen.Initialise(r, c.fit);
        EXPECT_TRUE(screen.IsInitialised());
        EXPECT_EQ(sim->GetText(DebugScreenLines[3]), "") << c.fit;
        EXPECT_EQ(sim->Get(DataScreenPage), 0) << c.fit;
        EXPECT_EQ(sim->Get(DataScreenSubPage), 1) << c.fit;
        const std::string error = screen.Report().GetErrorText();
        EXPECT_EQ(error == "CDataScreenDisplay::Initialise --> Incorrect aircraft fit", c.reported) << c.fit;
    }
}

} // namespace
