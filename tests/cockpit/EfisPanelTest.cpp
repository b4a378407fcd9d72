/*
 * Drives the navigation display control panel with made-up mouse steps and checks what it writes
 * to the shared output records. The fixture starts each test with a captain's panel; a test that
 * needs another side or aircraft fit builds a new one. A mouse step runs Update and then
 * CopyToOtherSide, while the baro text is refreshed by Draw, so a test must draw before it reads
 * that text. Lamp, lamp test and blanking inputs are set straight in the input record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PanelFixture.h"
#include "cockpit/NavPanel.h"
#include "tools/pictures/PanelPictures.h"

namespace {

// The side picks the record to check, and the corner turns panel pixels into mouse positions. With
// kFirstOfficer a click at panel (250, 113) arrives at (810, 109).
struct Layout {
    int side;
    int left;
    int top;
};
constexpr Layout kCaptain{0, -4, -4};
constexpr Layout kFirstOfficer{1, 560, -4};

class EfisPanelTest : public PanelTest {
protected:
    // Replaces the current panel, so a test may call this again for another side or fit. The fit
    // is set before Initialise, which refuses one it does not know. Initialise takes top before
    // left. A failed ASSERT here leaves this helper but does not stop the test that called it.
    void Build(const Layout& l, int fit = 13)
    {
        m_layout = l;
        m_panel = std::make_unique<CNavPanel>();
        m_panel->SetAircraftFit(fit);
        ASSERT_TRUE(m_panel->Initialise(PanelPictureFolder().c_str(), l.top, l.left, l.side))
            << m_panel->Report().GetErrorText();
    }
    void SetUp() override
    {
        PanelTest::SetUp();
        Build(kCaptain);
    }

    // Reads the record of the A320 fits. A panel built with fit 8 writes to EfisPanelOutputFit7
    // instead, so its results do not show up here.
    EfisPanelOutputRecord& Out(int side) { return m_sim->Record(EfisPanelOutputA320[side]); }
    EfisPanelOutputRecord& Out() { return Out(m_layout.side); }
    EfisPanelInputRecord& In() { return m_sim->Record(EfisPanelInputA320[m_layout.side]); }

    // (x, y) in panel pixels.
    void Step(int state, int x, int y)
    {
        const CockpitMouseRecord m = Mouse(state, m_layout.left + x, m_layout.top + y);
        m_panel->Update(&m);
        m_panel->CopyToOtherSide();
    }
    void Click(int x, int y)
    {
        Step(MOUSE_LEFT_DOWN, x, y);
        Step(MOUSE_CLEAR, x, y);
    }
    void RightClick(int x, int y)
    {
        Step(MOUSE_RIGHT_DOWN, x, y);
        Step(MOUSE_CLEAR, x, y);
    }
    // Draw writes the text even without a device context. The length is bounded by the field size,
    // so a text that fills the field without a closing zero is not read past its end.
    std::string BaroText()
    {
        m_panel->Draw(nullptr);
        return std::string(Out().baroText, strnlen(Out().baroText, sizeof Out().baroText));
    }
    int BaroKnobX() const { return m_layout.side == 0 ? 16 : 250; }

    Layout m_layout{};
    std::unique_ptr<CNavPanel> m_panel;
};

TEST_F(EfisPanelTest, InitialisationFailuresReportTheStep)
{
    CNavPanel wrongFit;
    wrongFit.SetAircraftFit(3);
    EXPECT_FALSE(wrongFit.Initialise(PanelPictureFolder().c_str(), 0, 0, 0));
    EXPECT_STREQ(wrongFit.Report().GetErrorText(), "CNavPanel::Initialise --> Incorrect aircraft fit");

    CNavPanel noPictures;
    noPictures.SetAircraftFit(13);
    EXPECT_FALSE(noPictures.Initialise("/nonexistent", 0, 0, 0));
    EXPECT_STREQ(noPictures.Report().GetErrorText(), "CNavPanel::Initialise --> Could not set up panel buttons");

    // The pointer is shared by all panels, so it is cleared last, after the cases that need it.
    // The fit and picture folder below are valid, which leaves the missing block as the cause of
    // the failure.
    BasePanel::SetSharedMemory(nullptr);
    CNavPanel noBlock;
    noBlock.SetAircraftFit(13);
    EXPECT_FALSE(noBlock.Initialise(PanelPictureFolder().c_str(), 0, 0, 0));
    EXPECT_STREQ(noBlock.Report().GetErrorText(), "CNavPanel::Initialise --> SharedMemory ptr not set");
}

TEST_F(EfisPanelTest, StartsInStd)
{
    Step(MOUSE_CLEAR, 0, 0);
    EXPECT_EQ(BaroText(), " Std");
    EXPECT_FLOAT_EQ(Out().baroReference, 1013.25f);
}

TEST_F(EfisPanelTest, TurningTheBaroKnobLeavesStd)
{
    Step(MOUSE_CLEAR, 0, 0);
    // An offset of 45 lands on the half of the knob that turns the value up, so one click goes
    // from the standard 1013 to 1014.
    Click(BaroKnobX() + 45, 113);
    EXPECT_EQ(m_panel->GetHpa(), 1014);
    EXPECT_FLOAT_EQ(Out().baroReference, 1014.0f);
    EXPECT_EQ(BaroText(), "1014");
    EXPECT_FALSE(m_panel->IsStandard());
}

TEST_F(EfisPanelTest, RightClickSwitchesToInchesAndAPullReturnsToStd)
{
    Step(MOUSE_CLEAR, 0, 0);
    RightClick(BaroKnobX() + 45, 113);
    EXPECT_TRUE(m_panel->IsInHgMode());
    EXPECT_EQ(Out().inHgMode, 1);
    Click(BaroKnobX() + 45, 113);
    // Inches are held in hundredths: 2992 is 29.92 inHg, or about 1013.2 hPa, hence 1013 on the
    // other knob. The record carries the number in the selected unit, so readers need inHgMode to
    // interpret baroReference.
    EXPECT_EQ(m_panel->GetInHg(), 2992);
    EXPECT_EQ(m_panel->GetHpa(), 1013) << "the hPa knob follows";
    EXPECT_EQ(BaroText(), "2992");
    EXPECT_FLOAT_EQ(Out().baroReference, 2992.0f);
    Step(MOUSE_CLEAR, 0, 0);
    EXPECT_EQ(m_panel->GetBaroLight().GetControlPosition(), 1) << "baro light off for inches";

    RightClick(BaroKnobX() + 45, 113);
    EXPECT_FALSE(m_panel->IsInHgMode());
    // Leaves a set pressure in hPa first, so that the pull in the next step has something to
    // cancel.
    Click(BaroKnobX() + 45, 113);
    Step(MOUSE_BACK, BaroKnobX() + 45, 113);
    EXPECT_TRUE(m_panel->IsStandard());
    EXPECT_EQ(BaroText(), " Std");
    EXPECT_FLOAT_EQ(Out().baroReference, 1013.25f);
}

TEST_F(EfisPanelTest, RangeAndModeKnobsTakeOnlyTheirPositions)
{
    // Zone centres of the knob's 3 x 3 grid: column and row -> point.
    const int rangeX = 243, modeX = 133, y = 90;
    const int cw = kestro::kEightKnobWidth / 3, ch = kestro::kEightKnobHeight / 3;
    auto at = [&](int x, int column, int row) { return POINT{x + column * cw + cw / 2, y + row * ch + ch / 2}; };
    struct Case {
        int column;
        int row;
        int range; // expected range position after the click
    };
    // Positions count clockwise from 0 at the top centre. Cells (1, 2) and (0, 2) would be 4 and
    // 5, which this knob lacks, so the range stays at the 3 set by the case before. The order of
    // the cases therefore matters.
    const Case cases[] = {{1, 0, 0}, {2, 0, 1}, {2, 1, 2}, {2, 2, 3}, {1, 2, 3}, {0, 2, 3}, {0, 1, 6}, {0, 0, 7}};
    for (const Case& c : cases) {
        const POINT p = at(rangeX, c.column, c.row);
        Click(p.x, p.y);
        EXPECT_EQ(Out().rangeKnob, c.range) << c.column << "," << c.row;
    }
    Click(at(modeX, 2, 1).x, at(modeX, 2, 1).y);
    EXPECT_EQ(Out().modeKnob, 2);
    Click(at(modeX, 2, 2).x, at(modeX, 2, 2).y); // position 3: not on the A320 knob
    EXPECT_EQ(Out().modeKnob, 2);
    Click(at(modeX, 0, 0).x, at(modeX, 0, 0).y);
    EXPECT_EQ(Out().modeKnob, 7);

    // The new panel has the same layout but another fit, so the result is read from the Fit7
    // record and not through Out().
    Build(kCaptain, 8);
    Click(at(modeX, 2, 2).x, at(modeX, 2, 2).y);
    EXPECT_EQ(m_sim->Record(EfisPanelOutputFit7[0]).modeKnob, 3) << "the older knob has position 3";
}

TEST_F(EfisPanelTest, AdfVorSwitches)
{
    const int x = 130, y = 150;                // switch 1
    const int zone = kestro::kSwitchWidth / 3; // ADF, OFF, VOR
    Click(x + zone / 2, y + 18);
    EXPECT_EQ(Out().switch1Adf, 1);
    EXPECT_EQ(Out().switch1Vor, 0);
    // The middle zone clears both bytes: OFF has no byte of its own and is shown by ADF and VOR
    // both being 0.
    Click(x + zone + zone / 2, y + 18);
    EXPECT_EQ(Out().switch1Adf, 0);
    EXPECT_EQ(Out().switch1Vor, 0);
    Click(x + 2 * zone + zone / 2, y + 18);
    EXPECT_EQ(Out().switch1Vor, 1);
    Click(250 + zone / 2, y + 18);
    EXPECT_EQ(Out().switch2Adf, 1);
    EXPECT_EQ(Out().switch1Vor, 1);
}

TEST_F(EfisPanelTest, FdLatchesAndCstrSpringsBack)
{
    Click(10 + 20, 145 + 15);
    EXPECT_EQ(Out().buttonPressed[CNavPanel::Fd], 1);
    // A step with the pointer away from the button shows that FD stays in by itself, until a
    // second click lets it out.
    Step(MOUSE_CLEAR, 200, 200);
    EXPECT_EQ(Out().buttonPressed[CNavPanel::Fd], 1);
    Click(10 + 20, 145 + 15);
    EXPECT_EQ(Out().buttonPressed[CNavPanel::Fd], 0);

    Step(MOUSE_LEFT_DOWN, 96 + 20, 28 + 15);
    EXPECT_EQ(Out().buttonPressed[CNavPanel::Cstr], 1);
    Step(MOUSE_CLEAR, 96 + 20, 28 + 15);
    EXPECT_EQ(Out().buttonPressed[CNavPanel::Cstr], 0);
}

TEST_F(EfisPanelTest, LampTestAndBlanking)
{
    Step(MOUSE_CLEAR, 0, 0);
    In().lampTest = 1;
    EXPECT_EQ(BaroText(), "8888");
    In().lampTest = 0;
    // No step is needed, as Draw reads these inputs itself. The 8888 is left over from the lamp
    // test; a blanked draw that still wrote the setting would give " Std".
    In().blanked = 1;
    EXPECT_EQ(BaroText(), "8888") << "a blanked panel leaves the text";
}

TEST_F(EfisPanelTest, FirstOfficersPanelWritesBothRecords)
{
    Build(kFirstOfficer);
    // Button positions include the panel's left edge. The sides are not laid out alike: CSTR is at
    // 96 for the captain and 194 here, FD at 10 and 283.
    EXPECT_EQ(m_panel->GetButton(CNavPanel::Cstr).GetX(), 560 + 194);
    EXPECT_EQ(m_panel->GetButton(CNavPanel::Fd).GetX(), 560 + 283);
    Click(194 + 20, 28 + 15); // CSTR, on the right for this side
    Step(MOUSE_LEFT_DOWN, 283 + 20, 145 + 15);
    Click(250 + 45, 113); // baro knob on the right
    // Draw changes the baro text after the last step has copied the record, so the copy is
    // repeated. Without it the byte-by-byte comparison could meet an older text on side 0.
    m_panel->Draw(nullptr);
    m_panel->CopyToOtherSide();
    EXPECT_EQ(Out(1).buttonPressed[CNavPanel::Fd], 1);
    EXPECT_FLOAT_EQ(Out(1).baroReference, 1014.0f);
    EXPECT_EQ(std::memcmp(&Out(0), &Out(1), sizeof(EfisPanelOutputRecord)), 0);
}

TEST_F(EfisPanelTest, IndicationsAndResetWithoutTheMouse)
{
    // Without a mouse step, UpdateIndications takes knob and switch positions back from the output
    // record and lamps from the input record. ADF set to 1 becomes switch position 0, and a lamp
    // byte of 1 becomes GetLamp 0.
    Out().rangeKnob = 6;
    Out().switch1Adf = 1;
    In().lamps[2 * CNavPanel::Wpt] = 1;
    m_panel->UpdateIndications();
    EXPECT_EQ(m_panel->GetRangeKnob().GetPosition(), 6);
    EXPECT_EQ(const_cast<SwitchClass&>(m_panel->GetSwitch(0)).GetPosition(), 0);
    EXPECT_EQ(m_panel->GetButton(CNavPanel::Wpt).GetLamp(), 0);
    m_panel->ResetControls();
    EXPECT_EQ(const_cast<SwitchClass&>(m_panel->GetSwitch(0)).GetPosition(), 2);
}

} // namespace
