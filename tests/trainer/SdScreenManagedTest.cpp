// The trainer's system display: handed to the display manager, which places
// and initialises it at its entry; nothing in the trainer draws it.
#include <gtest/gtest.h>

#include <memory>

#include "cockpit/BaseDisplay.h"
#include "foundation/SimBlock.h"
#include "trainer/DisplayManager.h"
#include "trainer/PfdScreen.h"

TEST(SdScreenManagedTest, DisplayManagerInitialisesTheSystemDisplayAtItsEntry)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    BaseDisplay canvas;
    auto sd = std::make_unique<kestro::SdScreen>();
    kestro::DisplayManager manager;
    manager.SetScreen(kestro::DisplayManager::SystemDisplay, sd.get());
    ASSERT_TRUE(manager.Initialise(sim.get(), &canvas));

    const kestro::ScreenPlacement& p = manager.GetPlacement(kestro::DisplayManager::SystemDisplay);
    EXPECT_TRUE(sd->Display().Status().IsInitialised());
    EXPECT_TRUE(sd->Display().A320Engine().IsInitialised());
    const RECT line = sd->Display().DataLine().GetStoredRect();
    EXPECT_EQ(line.left, p.left);
    EXPECT_EQ(line.top, p.top + static_cast<int>(88.0 / 100.0 * 800.0 * manager.GetScale()));
    EXPECT_EQ(sd->Display().A320Engine().GetUpdateCount(), 0);
}
