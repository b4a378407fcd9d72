// The trainer's E/WD: handed to the display manager, which places and
// initialises it at its entry; the manager's frame never draws it.
#include <gtest/gtest.h>

#include <memory>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "foundation/SimBlock.h"
#include "platform/Gdi.h"
#include "trainer/DisplayManager.h"
#include "trainer/PfdScreen.h"

TEST(EwdScreenManagedTest, DisplayManagerInitialisesTheEwdAtItsEntryAndNeverDrawsIt)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    plat::Picture picture(400, 400, CanvasColour::Black);
    CDC dc;
    dc.CreatePictureDC(picture);
    BaseDisplay canvas;
    canvas.AttachDeviceContext(&dc);
    auto ewd = std::make_unique<kestro::EwdScreen>();
    kestro::DisplayManager manager;
    manager.SetScreen(kestro::DisplayManager::Ewd, ewd.get());
    ASSERT_TRUE(manager.Initialise(sim.get(), &canvas));

    const kestro::ScreenPlacement& p = manager.GetPlacement(kestro::DisplayManager::Ewd);
    CEwdDisplay& screen = ewd->Display();
    EXPECT_TRUE(screen.IsA320Family());
    EXPECT_TRUE(screen.Generic().IsInitialised());
    const RECT frame = screen.GetFrame();
    EXPECT_EQ(frame.left, p.left - 2);
    EXPECT_EQ(frame.top, p.top - 2);
    EXPECT_EQ(frame.right, p.right + 2);
    EXPECT_EQ(frame.bottom, p.bottom + 2);
    // The generic display sits on the same screen: its IDLE legend at the top centre.
    EXPECT_EQ(screen.Generic().GetIdleAnchor().x, p.left + (p.right - p.left) / 2);

    dc.StartRecording();
    manager.DrawFirstSide(&dc);
    EXPECT_TRUE(dc.Records().empty());
    BaseDisplayHead::SetSharedBlock(nullptr);
}
