// The trainer's dialogs are laid out for their texts at the screen's scale:
// shown at 1:1 and at twice the size, every text has room in its control and
// stands clear of the controls around it (a group box's title clear of the
// controls above and inside it).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "platform/DialogDriver.h"
#include "platform/Window.h"
#include "trainer/AboutDlg.h"
#include "trainer/AskMe.h"
#include "trainer/StartUpSettings.h"

namespace {

bool Intersect(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

void ExpectLaidOutForItsTexts(CWnd& dialog)
{
    const std::vector<plat::ShownControl> controls = plat::ShownControls(&dialog);
    ASSERT_FALSE(controls.empty());
    for (const plat::ShownControl& c : controls) {
        if (c.textRect.right <= c.textRect.left)
            continue;
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(c.textFits) << "control " << c.id;
        for (const plat::ShownControl& other : controls) {
            if (&other == &c)
                continue;
            // A control inside a group box lies over the box's frame, not its title.
            if (other.kind == plat::ControlKind::GroupBox && Contains(other.rect, c.rect))
                continue;
            EXPECT_FALSE(Intersect(c.textRect, other.rect))
                << "control " << c.id << " under control " << other.id << " \"" << other.text << "\"";
        }
    }
}

struct DialogLayout : RunningDialogFixture {
    DialogLayout() : RunningDialogFixture("DialogLayoutTest", true) {}
    void TearDown() override
    {
        plat::SetScreenScaleForTests(0.0);
        plat::SetScreenAreaForTests(0, 0);
        RunningDialogFixture::TearDown();
    }
    // The dialog that `open` shows modally, at the screen's scale: after
    // `fill` (what the user enters first), its texts have room.
    void ExpectLaidOut(const std::function<void()>& open, const std::function<void(CDialog&)>& fill = nullptr)
    {
        for (double scale : {1.0, 2.0}) {
            SCOPED_TRACE(scale);
            plat::SetScreenAreaForTests(3840, 2160);
            plat::SetScreenScaleForTests(scale);
            bool shown = false;
            plat::ScriptNextModal([&](CDialog& d) {
                shown = true;
                if (fill)
                    fill(d);
                ExpectLaidOutForItsTexts(d);
                d.EndDialog(IDCANCEL);
            });
            open();
            EXPECT_TRUE(shown);
        }
    }
    std::function<void()> Button(int id)
    {
        return [this, id] { ASSERT_TRUE(plat::ClickButton(dlg.get(), id)); };
    }
};

TEST_F(DialogLayout, TheAirportDialogWithAnAirportShown)
{
    ExpectLaidOut(Button(1001), [](CDialog& d) {
        ASSERT_TRUE(plat::TypeText(&d, 1024, "EGLL"));
        ASSERT_TRUE(plat::ClickButton(&d, 1025));
    });
}

TEST_F(DialogLayout, TheDialogsOfTheMainButtons)
{
    const struct {
        int button;
        const char* name;
    } buttons[] = {{1002, "Weights"}, {1005, "Reposition"}, {1007, "Vert. Plan"}, {1008, "Maps"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        ExpectLaidOut(Button(b.button));
    }
}

// The main window's own buttons, check boxes and lines, at 1:1 and shown at
// twice its size.
TEST_F(DialogLayout, TheMainWindow)
{
    dlg->ShowWindow(SW_SHOW);
    RECT client{};
    dlg->GetClientRect(&client);
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        plat::SetShownSize(dlg.get(), plat::ShownSize{client.right * scale, client.bottom * scale, false});
        ExpectLaidOutForItsTexts(*dlg);
    }
    plat::SetShownSize(dlg.get(), plat::ShownSize{client.right, client.bottom, false});
}

TEST_F(DialogLayout, TheLayoutChoiceAndTheAboutBox)
{
    ExpectLaidOut([this] {
        CAskMe ask(dlg.get());
        LayoutChoice choice;
        ask.SetChoice(&choice);
        ask.DoModal();
    });
    ExpectLaidOut([this] {
        CAboutDlg about(dlg.get());
        about.DoModal();
    });
}

} // namespace
