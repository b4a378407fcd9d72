// Cockpit controls: image loading and checks, hit tests and state changes
// driven by mouse records, and what each draws.
#include <cstring>
#include <string>

#include "cockpit/BaseCockpitControl.h"
#include "cockpit/BasePanel.h"
#include "cockpit/ButtonClass.h"
#include "cockpit/ControlFixture.h"
#include "cockpit/FcuPanel.h"
#include "cockpit/KnobClass.h"
#include "cockpit/LightClass.h"
#include "cockpit/NavPanel.h"
#include "cockpit/RotaryKnobClass.h"
#include "cockpit/SwitchClass.h"
#include "common/TempFolder.h"
#include "foundation/VersionIdent.h"

namespace {
// Distinct colours per image slot, so a pixel tells which image was drawn.
constexpr COLORREF kSlotColour[8] = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0), RGB(40, 0, 0),
                                     RGB(50, 0, 0), RGB(60, 0, 0), RGB(70, 0, 0), RGB(80, 0, 0)};

// Copies at most one byte less than the slot holds, so a longer path is cut. The last byte is not
// written here, so termination of a cut path relies on that byte already being zero in the record.
void SetPath(ControlSetupRecord& r, int slot, const std::string& path)
{
    std::strncpy(r.imageFiles[slot], path.c_str(), sizeof r.imageFiles[slot] - 1);
}
} // namespace

// ---- Base control -------------------------------------------------------------------

TEST_F(ControlTest, NoImagesLeavesTheControlUninitialised)
{
    // A failed Initialise leaves the type at CONTROL_NONE even though the record asked for a
    // button, and Draw then records no drawing at all.
    CBaseCockpitControl control;
    ControlSetupRecord r;
    r.type = CONTROL_BUTTON;
    EXPECT_FALSE(control.Initialise(r));
    EXPECT_EQ(control.GetType(), CONTROL_NONE);
    m_dc.StartRecording();
    control.Draw(&m_dc);
    EXPECT_TRUE(m_dc.Records().empty());
}

TEST_F(ControlTest, MissingImageIsAReportNotACrash)
{
    // Two of the three images a kind 3 switch needs are created. The setup paths use backslashes
    // while the files are made with forward slashes, so loading has to accept both separators.
    MakeImage("Switches/Left.bmp", 30, 20, kSlotColour[0]);
    MakeImage("Switches/Mid.bmp", 30, 20, kSlotColour[1]);
    CBaseCockpitControl control;
    ControlSetupRecord r;
    r.type = CONTROL_SWITCH;
    r.switchKind = 3;
    SetPath(r, 0, m_folder + "\\Switches\\Left.bmp");
    SetPath(r, 1, m_folder + "\\Switches\\Mid.bmp");
    SetPath(r, 2, m_folder + "\\Switches\\Right.bmp"); // missing
    // A false result does not mean the control is empty: the failed file name and the report are
    // kept for the caller, and the images that did load stay usable.
    EXPECT_FALSE(control.Initialise(r));
    EXPECT_TRUE(control.FileFailed());
    EXPECT_NE(std::string(control.GetFailedFile()).find("Right.bmp"), std::string::npos);
    const std::string report = control.Report().GetReport();
    EXPECT_NE(report.find("CBaseCockpitControl::IsSwitchValid"), std::string::npos);
    EXPECT_NE(report.find("Right.bmp"), std::string::npos);
    // The loaded images still draw.
    control.Draw(&m_dc);
    EXPECT_EQ(Pixel(5, 5), kSlotColour[0]);
}

TEST_F(ControlTest, SwitchKindCheck)
{
    for (int n = 0; n < 3; ++n)
        MakeImage("S/" + std::to_string(n) + ".bmp", 30, 20, kSlotColour[n]);
    // Kinds 1, 3, 5 and 6 are tried with three images, kinds 2 and 4 with two. Kind 3 with two
    // images fails on the count, while 7 and 0 fail although three images are present, because the
    // kind itself is unknown.
    struct Case {
        int kind;
        int images;
        bool valid;
    } cases[] = {{3, 3, true}, {1, 3, true},  {5, 3, true},  {6, 3, true}, {2, 2, true},
                 {4, 2, true}, {3, 2, false}, {7, 3, false}, {0, 3, false}};
    for (const auto& c : cases) {
        CBaseCockpitControl control;
        ControlSetupRecord r;
        r.type = CONTROL_SWITCH;
        r.switchKind = c.kind;
        for (int n = 0; n < c.images; ++n)
            SetPath(r, n, m_folder + "/S/" + std::to_string(n) + ".bmp");
        EXPECT_EQ(control.Initialise(r), c.valid) << "kind " << c.kind;
        if (!c.valid) {
            // The whole report is compared, not a part of it. When a slot was given no path, as
            // for kind 3 with two images, the report says the switch is invalid and names no file,
            // unlike the case where a named file is missing.
            EXPECT_STREQ(control.Report().GetReport().c_str(), "CBaseCockpitControl::IsSwitchValid ... Invalid switch");
        }
    }
}

TEST_F(ControlTest, ButtonImageSetsByStyle)
{
    // Image order matters: the pressed (In) pictures fill the first half of each set and the
    // released (Out) pictures the second half. The index of a name here is the image slot it is
    // loaded into.
    const char* files[8] = {"TopIn", "BotIn", "BothIn", "NoneIn", "TopOut", "BotOut", "BothOut", "NoneOut"};
    const char* onOff[4] = {"OnIn", "OffIn", "OnOut", "OffOut"};
    for (int n = 0; n < 4; ++n)
        MakeImage(std::string("Buttons/Fd/") + onOff[n] + ".bmp", 20, 16, kSlotColour[n]);
    // Just the first four of the eight names are created, so the two-lamp button below finds its
    // pressed pictures and lacks its released ones.
    for (int n = 0; n < 4; ++n)
        MakeImage(std::string("Buttons/Lsk/") + files[n] + ".bmp", 20, 16, kSlotColour[n]);

    ButtonSetupRecord r;
    r.folder = m_folder.c_str();
    r.name = "Buttons\\Fd";
    // The name acts as a subfolder of the setup folder, and the style decides which file names are
    // looked for inside it: four for the on/off style, eight for the two-lamp style.
    r.onOffStyle = 1;
    CButtonClass onOffButton;
    EXPECT_TRUE(onOffButton.Initialise(r));

    // The two-lamp layout needs all eight; four are missing.
    r.name = "Buttons\\Lsk";
    r.onOffStyle = 0;
    CButtonClass twoLamp;
    EXPECT_FALSE(twoLamp.Initialise(r));
    const std::string report = twoLamp.Report().GetReport();
    EXPECT_NE(report.find("No image was loaded from file :"), std::string::npos);
    // TopOut is slot 4, the first of the missing files, so the report must mention it.
    EXPECT_NE(report.find("TopOut.bmp"), std::string::npos);

    for (int n = 4; n < 8; ++n)
        MakeImage(std::string("Buttons/Lsk/") + files[n] + ".bmp", 20, 16, kSlotColour[n]);
    // With all eight files present the same record succeeds on a new button, which shows that the
    // earlier failure came from the files and not from the setup values.
    CButtonClass complete;
    EXPECT_TRUE(complete.Initialise(r));
}

TEST_F(ControlTest, ScaleAndPlacement)
{
    CBaseCockpitControl control;
    // Scales are held between 0.1 and 5.0, and a value outside is moved to the nearer limit
    // instead of being refused. ScaleValue then truncates: 15 x 0.9 is 13.5 and gives 13.
    control.SetScale(7.5);
    EXPECT_DOUBLE_EQ(control.GetScale(), 5.0);
    control.SetScale(0.01);
    EXPECT_DOUBLE_EQ(control.GetScale(), 0.1);
    control.SetScale(0.9);
    EXPECT_EQ(control.ScaleValue(15), 13);

    // A control sits at origin + scaled offset.
    MakeImage("Lights/FcuDot/On.bmp", 10, 10, kSlotColour[0]);
    MakeImage("Lights/FcuDot/Off.bmp", 10, 10, kSlotColour[1]);
    LightClass light;
    ButtonSetupRecord r;
    r.folder = m_folder.c_str();
    r.name = "Lights\\FcuDot";
    r.originX = 100;
    r.originY = 50;
    r.offsetX = 15;
    r.offsetY = 21;
    r.scale = 0.9;
    ASSERT_TRUE(light.Initialise(r));
    // The offset is scaled and truncated before the origin is added, and the origin itself is not
    // scaled: 100 + 13 is 113, and 21 x 0.9 is 18.9, so 50 + 18 is 68.
    EXPECT_EQ(light.GetX(), 113);
    EXPECT_EQ(light.GetY(), 68);
    RECT rect;
    light.GetControlRect(&rect);
    // The rectangle uses the picture's own size without scaling: 113 + 10 is 123 and 68 + 10 is
    // 78. A scaled width of 9 would give 122.
    EXPECT_EQ(rect.right, 123);
    EXPECT_EQ(rect.bottom, 78);
}

TEST_F(ControlTest, LightShowsOnOrOff)
{
    MakeImage("Lights/Ap/On.bmp", 10, 10, kSlotColour[0]);
    MakeImage("Lights/Ap/Off.bmp", 10, 10, kSlotColour[1]);
    LightClass light;
    ButtonSetupRecord r;
    r.folder = m_folder.c_str();
    r.name = "Lights\\Ap";
    ASSERT_TRUE(light.Initialise(r));
    EXPECT_EQ(light.GetType(), CONTROL_LIGHT);
    // The lamp test overrides the lamp: with the lamp off and the test on, the On picture is
    // shown. Image 0 is On and image 1 is Off.
    struct Case {
        bool lamp, test;
        COLORREF shown;
    } cases[] = {{true, false, kSlotColour[0]}, {false, false, kSlotColour[1]}, {false, true, kSlotColour[0]}};
    for (const auto& c : cases) {
        light.SetLight(c.lamp, c.test);
        light.Draw(&m_dc);
        EXPECT_EQ(Pixel(5, 5), c.shown);
    }
    // Every position other than 0 shows image 1.
    for (int position : {1, 2, 5, 7}) {
        light.SetControlPosition(position);
        light.Draw(&m_dc);
        EXPECT_EQ(Pixel(5, 5), kSlotColour[1]) << position;
    }
}

// ---- Push-button --------------------------------------------------------------------

class ButtonTest : public ControlTest {
protected:
    // The base SetUp runs first because the images are written into the folder that the fixture
    // provides.
    void SetUp() override
    {
        ControlTest::SetUp();
        const char* onOff[4] = {"OnIn", "OffIn", "OnOut", "OffOut"};
        for (int n = 0; n < 4; ++n)
            MakeImage(std::string("Buttons/Ls/") + onOff[n] + ".bmp", 40, 20, kSlotColour[n]);
    }
    // The button covers (100, 100) to (140, 120), since its pictures are 40 x 20, and the default
    // pointer of Step sits at its centre. The result is passed back so that a test can stop if the
    // images did not load.
    bool Make(CButtonClass& button, bool momentary)
    {
        ButtonSetupRecord r;
        r.id = 7;
        r.folder = m_folder.c_str();
        r.name = "Buttons\\Ls";
        r.originX = 100;
        r.originY = 100;
        r.momentary = momentary ? 1 : 0;
        r.onOffStyle = 1;
        return button.Initialise(r);
    }
    // One panel step with the mouse over (or away from) the button.
    void Step(CButtonClass& button, int state, int x = 120, int y = 110)
    {
        const CockpitMouseRecord m = Mouse(state, x, y);
        button.SetLightAndDraw(&m, true, false);
    }
};

TEST_F(ButtonTest, MomentaryButtonFollowsTheLeftButton)
{
    CButtonClass button;
    ASSERT_TRUE(Make(button, true));
    EXPECT_EQ(button.GetId(), 7);
    Step(button, MOUSE_LEFT_DOWN);
    EXPECT_TRUE(button.IsPressed());
    // A second step with the button still held must not toggle it. The press state follows the
    // mouse, so repeated down records are harmless.
    Step(button, MOUSE_LEFT_DOWN);
    EXPECT_TRUE(button.IsPressed());
    Step(button, MOUSE_CLEAR);
    EXPECT_FALSE(button.IsPressed());

    // Press, drag outside: released as soon as the mouse leaves.
    Step(button, MOUSE_LEFT_DOWN);
    EXPECT_TRUE(button.IsPressed());
    // The left button is still down here; moving the pointer away is enough to release a momentary
    // button.
    Step(button, MOUSE_LEFT_DOWN, 200, 110);
    EXPECT_FALSE(button.IsPressed());
    Step(button, MOUSE_CLEAR, 200, 110);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(ButtonTest, LatchingButtonTogglesOnPressAndRelease)
{
    CButtonClass button;
    ASSERT_TRUE(Make(button, false));
    // A latching button goes from Pressed to Latched when the mouse button comes up, and IsPressed
    // is true in both states. The next press then releases it at once, and the clear record that
    // follows must not latch it again.
    Step(button, MOUSE_LEFT_DOWN);
    EXPECT_EQ(button.GetPressState(), CButtonClass::Pressed);
    Step(button, MOUSE_CLEAR);
    EXPECT_EQ(button.GetPressState(), CButtonClass::Latched);
    EXPECT_TRUE(button.IsPressed());
    // Leaving the button does not release a latching one.
    Step(button, MOUSE_CLEAR, 5, 5);
    EXPECT_TRUE(button.IsPressed());
    // Released at the next press, not at its release.
    Step(button, MOUSE_LEFT_DOWN);
    EXPECT_FALSE(button.IsPressed());
    Step(button, MOUSE_CLEAR);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(ButtonTest, HitZoneIncludesItsEdges)
{
    // Both edges belong to the button: x from 100 to 140 and y from 100 to 120 count as hits, so
    // the zone is one pixel wider and taller than the picture. The knobs and switches below treat
    // their edges as outside.
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{100, 100, true},  {140, 120, true},  {99, 110, false},
                 {141, 110, false}, {120, 121, false}, {120, 99, false}};
    for (const auto& c : cases) {
        // A new button for each point keeps a press from an earlier hit out of the next result.
        CButtonClass button;
        ASSERT_TRUE(Make(button, true));
        Step(button, MOUSE_LEFT_DOWN, c.x, c.y);
        EXPECT_EQ(button.IsPressed(), c.hit) << c.x << "," << c.y;
    }
}

TEST_F(ButtonTest, OtherMouseStatesDoNotPress)
{
    for (int state : {MOUSE_RIGHT_DOWN, MOUSE_BACK, MOUSE_FORWARD, MOUSE_DBL_CLK}) {
        CButtonClass button;
        ASSERT_TRUE(Make(button, true));
        Step(button, state);
        EXPECT_FALSE(button.IsPressed()) << CockpitMouseStateName(state);
    }
    CButtonClass inhibited;
    ASSERT_TRUE(Make(inhibited, true));
    // Inhibiting comes after Initialise and stops a left press that would otherwise count, as the
    // pointer is at the centre of the button.
    inhibited.SetInhibited(true);
    Step(inhibited, MOUSE_LEFT_DOWN);
    EXPECT_FALSE(inhibited.IsPressed());
}

TEST_F(ButtonTest, LampImagesFollowPressState)
{
    CButtonClass button;
    ASSERT_TRUE(Make(button, true));
    // Released, lamp on: image 2; the press shows at the next step (image 0).
    Step(button, MOUSE_CLEAR);
    EXPECT_EQ(button.GetControlPosition(), 2);
    Step(button, MOUSE_LEFT_DOWN);
    // The second identical step is needed: the image position is chosen before the new press is
    // taken into account, so one step alone would still give the released position.
    Step(button, MOUSE_LEFT_DOWN);
    EXPECT_EQ(button.GetControlPosition(), 0);
    button.Draw(&m_dc);
    EXPECT_EQ(Pixel(110, 105), kSlotColour[0]);
    EXPECT_EQ(button.GetLastButtonImage(), 0);

    const CockpitMouseRecord m = Mouse(MOUSE_LEFT_DOWN, 120, 110);
    // With the lamp and the test both off, the lamp code is 3 and the pressed on/off button shows
    // image 1, OffIn. Switching on the test makes the code 0 and brings back image 0, OnIn, with
    // the same mouse record.
    button.SetLightAndDraw(&m, false, false);
    EXPECT_EQ(button.GetLamp(), 3);
    EXPECT_EQ(button.GetControlPosition(), 1);
    button.SetLightAndDraw(&m, false, true); // lamp test lights it
    EXPECT_EQ(button.GetLamp(), 0);
    button.DrawButtonImage(&m_dc);
    EXPECT_EQ(Pixel(110, 105), kSlotColour[0]);

    // SetPressed moves the position directly, with no mouse step. From lamp code 0 it goes to 4,
    // whereas a released step with the lamp on gave 2 at the start of this test.
    button.SetPressed(false);
    EXPECT_EQ(button.GetControlPosition(), 4);
}

TEST(ButtonLamps, LampCodeTable)
{
    // The third argument is the lamp test and wins over the two lamp flags. The codes match the
    // order of the pressed two-lamp pictures: TopIn is 0, BotIn is 1, BothIn is 2 and NoneIn is 3,
    // so a test lights both lamps.
    EXPECT_EQ(CButtonClass::GetLampCode(false, false, true), 2);
    EXPECT_EQ(CButtonClass::GetLampCode(true, true, false), 2);
    EXPECT_EQ(CButtonClass::GetLampCode(true, false, false), 0);
    EXPECT_EQ(CButtonClass::GetLampCode(false, true, false), 1);
    EXPECT_EQ(CButtonClass::GetLampCode(false, false, false), 3);
}

TEST_F(ControlTest, ButtonWithoutPicturesStillWorksAtItsNominalSize)
{
    CButtonClass button;
    // The nominal size is set before Initialise and stands in for the picture size when no picture
    // loads. With the origin at (100, 100), it makes the point (130, 110) a hit.
    button.SetNominalSize(40, 20);
    ButtonSetupRecord r;
    r.folder = m_folder.c_str();
    r.name = "Buttons\\Missing";
    r.originX = 100;
    r.originY = 100;
    r.onOffStyle = 1;
    EXPECT_FALSE(button.Initialise(r));
    EXPECT_NE(button.Report().GetReport().find("This image was not loaded"), std::string::npos);
    CockpitMouseRecord m = Mouse(MOUSE_LEFT_DOWN, 130, 110);
    // A false result from Initialise does not disable the button: it still presses and releases,
    // so a panel without its image files keeps working.
    button.SetLightAndDraw(&m, false, false);
    EXPECT_TRUE(button.IsPressed());
    m = Mouse(MOUSE_CLEAR, 130, 110);
    button.SetLightAndDraw(&m, false, false);
    EXPECT_FALSE(button.IsPressed());
    button.Draw(&m_dc); // nothing to draw, no crash
}

// ---- Knob ----------------------------------------------------------------------------

class KnobTest : public ControlTest {
protected:
    // Creates pictures and sets flags just for the listed positions. The file names carry an angle
    // in steps of 45 degrees, so position n stands at n x 45 degrees; position 3, for example,
    // uses Knob135.
    bool Make(KnobClass& knob, std::initializer_list<int> positions)
    {
        const char* files[8] = {"Knob000", "Knob045", "Knob090", "Knob135", "Knob180", "Knob225", "Knob270", "Knob315"};
        KnobSetupRecord r;
        for (int n : positions) {
            r.positions[n] = 1;
            MakeImage(std::string("Knobs/Range/") + files[n] + ".bmp", 30, 30, kSlotColour[n]);
        }
        r.folder = m_folder.c_str();
        r.name = "Knobs\\Range";
        r.originX = 60;
        r.originY = 40;
        return knob.Initialise(r);
    }
};

TEST_F(KnobTest, ClicksTurnTheKnobToExistingPositions)
{
    KnobClass knob;
    ASSERT_TRUE(Make(knob, {0, 1, 2}));
    // Cells of 10 x 10 from (60, 40), taken in turn: each click leaves the knob where it says.
    struct Click {
        // dx and dy count from the knob's top left corner. Position is the expected result after
        // the click, and it depends on the earlier rows because the same knob is used for the
        // whole table.
        int button, dx, dy, position;
        const char* what;
    };
    const Click clicks[] = {
        {MOUSE_LEFT_DOWN, 25, 15, 2, "position 2 is the middle right cell"},
        {MOUSE_LEFT_DOWN, 5, 25, 2, "position 5 (bottom left) does not exist"},
        {MOUSE_LEFT_DOWN, 20, 5, 2, "on a zone's edge: outside"},
        {MOUSE_CLEAR, 15, 5, 2, "top middle with no button: nothing happens"},
        {MOUSE_RIGHT_DOWN, 15, 5, 0, "top middle: position 0"},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.what);
        // The zone rectangles leave out their borders. With dx at 20 the pointer is on the line
        // between the top middle and top right cells and hits neither, so the knob stays at 2. The
        // right button turns the knob just as the left one does.
        CockpitMouseRecord m = Mouse(c.button, 60 + c.dx, 40 + c.dy);
        knob.UpdateFromMouse(&m);
        EXPECT_EQ(knob.GetPosition(), c.position);
    }

    // SetPosition ignores a request it cannot meet instead of clamping it: 8 is out of range and 5
    // has no picture on this knob, so both leave it at 0.
    knob.SetPosition(8);
    EXPECT_EQ(knob.GetPosition(), 0);
    knob.SetPosition(5);
    EXPECT_EQ(knob.GetPosition(), 0);
    knob.SetPosition(1);
    EXPECT_EQ(knob.GetPosition(), 1);
    knob.Draw(&m_dc);
    EXPECT_EQ(Pixel(70, 50), kSlotColour[1]);
}

TEST_F(KnobTest, ZoneGrid)
{
    KnobClass knob;
    ASSERT_TRUE(Make(knob, {0, 1, 2, 3, 4, 5, 6, 7}));
    // Zones run clockwise from the top middle, and the centre cell belongs to none of them. They
    // are relative to the knob's own corner, so the origin (60, 40) does not appear. A 30 pixel
    // picture gives cells of 30 / 3 = 10 pixels.
    const RECT want[8] = {{10, 0, 20, 10},  {20, 0, 30, 10}, {20, 10, 30, 20}, {20, 20, 30, 30},
                          {10, 20, 20, 30}, {0, 20, 10, 30}, {0, 10, 10, 20},  {0, 0, 10, 10}};
    for (int n = 0; n < 8; ++n) {
        RECT z;
        knob.GetZoneRect(&z, n);
        EXPECT_EQ(z.left, want[n].left) << n;
        EXPECT_EQ(z.top, want[n].top) << n;
        EXPECT_EQ(z.right, want[n].right) << n;
        EXPECT_EQ(z.bottom, want[n].bottom) << n;
    }
}

// ---- Rotary knob ------------------------------------------------------------------------

class RotaryTest : public ControlTest {
protected:
    // The three pictures are, in slot order, pulled, pushed and at rest. The record gives the base
    // folder and bare file names, so the class itself has to look in the RotaryKnobs subfolder.
    // The face covers (100, 100) to (140, 140).
    bool Make(RotaryKnobClass& knob, int step, int maximum, int minimum)
    {
        MakeImage("RotaryKnobs/HdgPull.bmp", 40, 40, kSlotColour[0]);
        MakeImage("RotaryKnobs/HdgPush.bmp", 40, 40, kSlotColour[1]);
        MakeImage("RotaryKnobs/Hdg.bmp", 40, 40, kSlotColour[2]);
        RotaryKnobSetupRecord r;
        r.folder = m_folder.c_str();
        r.names[0] = "HdgPull.bmp";
        r.names[1] = "HdgPush.bmp";
        r.names[2] = "Hdg.bmp";
        r.originX = 100;
        r.originY = 100;
        r.step = step;
        r.maximum = maximum;
        r.minimum = minimum;
        return knob.Initialise(r);
    }
};

TEST_F(RotaryTest, HeldButtonStepsOncePausesThenRepeats)
{
    RotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1, 1000, 0));
    // Without this call a held button acts on every other update, and the expected values below
    // would be spread out over more updates.
    knob.SetFast(); // every update acts
    CockpitMouseRecord m = Mouse(MOUSE_LEFT_DOWN, 130, 120);
    int values[12];
    for (int i = 0; i < 12; ++i) {
        knob.UpdateFromMouse(&m);
        values[i] = knob.GetValue();
        // HasChanged is true through the pause as well, although the value stands still there. It
        // tells that the knob handled a held button, not that the value differs from the last one.
        EXPECT_TRUE(knob.HasChanged());
    }
    // The first update steps to 1, the next seven hold that value, and from the ninth on each
    // update adds one step.
    const int want[12] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(values[i], want[i]) << "update " << i;
    // Release: nothing changes, the next press acts at once.
    m = Mouse(MOUSE_CLEAR, 130, 120);
    knob.UpdateFromMouse(&m);
    EXPECT_FALSE(knob.HasChanged());
    m = Mouse(MOUSE_LEFT_DOWN, 110, 120); // left half steps down
    knob.UpdateFromMouse(&m);
    EXPECT_EQ(knob.GetValue(), 4);
}

TEST_F(RotaryTest, HeldButtonActsEveryOtherUpdateUnlessFast)
{
    RotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 10, 1000, 0));
    // Continuous mode removes the pause after the first step, but not the rule of acting on every
    // other update. Updates 0, 2, 4, 6 and 8 of the nine act, so the value is 5 x 10 = 50.
    knob.SetContinuous();
    CockpitMouseRecord m = Mouse(MOUSE_LEFT_DOWN, 130, 120);
    int acted = 0;
    for (int i = 0; i < 9; ++i) {
        knob.UpdateFromMouse(&m);
        acted += knob.HasChanged() ? 1 : 0;
    }
    EXPECT_EQ(acted, 5); // the first at once, then every other update
    EXPECT_EQ(knob.GetValue(), 50);
    // On the dividing line between the halves: neither zone.
    m = Mouse(MOUSE_LEFT_DOWN, 120, 120);
    // Several updates are run so that a skipped one cannot be mistaken for a click that hit
    // neither half.
    for (int i = 0; i < 4; ++i)
        knob.UpdateFromMouse(&m);
    EXPECT_EQ(knob.GetValue(), 50);
}

TEST_F(RotaryTest, LimitsClampOrWrap)
{
    RotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1, 359, 0));
    knob.SetContinuous();
    knob.SetValue(359);
    CockpitMouseRecord up = Mouse(MOUSE_LEFT_DOWN, 130, 120);
    // The plain update stops at the maximum. The wrapping update further down turns 359 + 1 into 0
    // and 0 - 1 into 359, as a heading needs.
    knob.UpdateFromMouse(&up);
    EXPECT_EQ(knob.GetValue(), 359);
    CockpitMouseRecord clear = Mouse(MOUSE_CLEAR, 130, 120);
    // A release goes between the presses so that each press is new and acts at once; otherwise it
    // could fall on a skipped update and leave the value as it was.
    knob.UpdateFromMouse(&clear);
    up = Mouse(MOUSE_LEFT_DOWN, 130, 120);
    knob.UpdateFromMouseWrapping(&up);
    EXPECT_EQ(knob.GetValue(), 0);
    clear = Mouse(MOUSE_CLEAR, 130, 120);
    knob.UpdateFromMouseWrapping(&clear);
    CockpitMouseRecord down = Mouse(MOUSE_LEFT_DOWN, 105, 120);
    knob.UpdateFromMouseWrapping(&down);
    EXPECT_EQ(knob.GetValue(), 359);

    // Setting a value directly clamps at both ends and does not wrap, even after wrapping updates:
    // 5000 becomes 359 and -3 becomes 0.
    knob.SetValue(5000);
    EXPECT_EQ(knob.GetValue(), 359);
    knob.SetValue(-3);
    EXPECT_EQ(knob.GetValue(), 0);
}

TEST_F(RotaryTest, PullAndPushCountOnceAndShowForFiveUpdates)
{
    RotaryKnobClass knob;
    ASSERT_TRUE(Make(knob, 1, 100, 0));
    bool pulled = false, pushed = false;
    CockpitMouseRecord back = Mouse(MOUSE_BACK, 125, 120);
    // The result says whether this call counted a new pull or push. On such a call both flags are
    // written, so a flag left over from the opposite action is cleared.
    EXPECT_TRUE(knob.HandleWheel(&back, &pulled, &pushed));
    EXPECT_TRUE(pulled);
    EXPECT_FALSE(pushed);
    knob.Draw(&m_dc);
    EXPECT_EQ(Pixel(110, 110), kSlotColour[0]);
    // These four calls complete the five for which the pulled picture shows. They return false and
    // do not write the flags, so a caller must use the return value to avoid counting one pull
    // several times.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(knob.HandleWheel(&back, &pulled, &pushed)) << i;
    EXPECT_TRUE(pulled); // left as it was
    CockpitMouseRecord forward = Mouse(MOUSE_FORWARD, 125, 120);
    EXPECT_TRUE(knob.HandleWheel(&forward, &pulled, &pushed));
    EXPECT_FALSE(pulled);
    EXPECT_TRUE(pushed);
    knob.Draw(&m_dc);
    EXPECT_EQ(Pixel(110, 110), kSlotColour[1]);
    // Four more calls let the push run out. After that, a wheel record away from the knob clears
    // both flags and brings back the picture at rest.
    for (int i = 0; i < 4; ++i)
        knob.HandleWheel(&forward, &pulled, &pushed);
    CockpitMouseRecord away = Mouse(MOUSE_BACK, 10, 10);
    EXPECT_FALSE(knob.HandleWheel(&away, &pulled, &pushed));
    EXPECT_FALSE(pulled);
    EXPECT_FALSE(pushed);
    knob.Draw(&m_dc);
    EXPECT_EQ(Pixel(110, 110), kSlotColour[2]); // at rest

    RotaryKnobClass missing;
    RotaryKnobSetupRecord r;
    r.folder = m_folder.c_str();
    r.names[0] = r.names[1] = r.names[2] = "None.bmp";
    // With no picture loaded, Initialise fails and the knob does not accept the wheel.
    EXPECT_FALSE(missing.Initialise(r));
    EXPECT_FALSE(missing.HandleWheel(&back, &pulled, &pushed));
}

// The wheel, the page keys and the right button act on the knob wherever the
// pointer is on its face, the column where its two halves meet included;
// only a left click there has no side to step to.
TEST_F(RotaryTest, PullPushAndHoverCoverTheWholeFace)
{
    struct Case {
        int x, y;
        bool onKnob;
    };
    // The knob's face: (100, 100) to (140, 140), its halves meeting at x = 120.
    const Case cases[] = {
        {120, 120, true}, {120, 101, true},  {120, 139, true},  {101, 101, true},  {139, 139, true},  {110, 120, true},
        {130, 120, true}, {100, 120, false}, {140, 120, false}, {120, 100, false}, {120, 140, false}, {160, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        for (int state : {MOUSE_BACK, MOUSE_FORWARD}) {
            // A new knob is made for each wheel direction, because one that has just been pulled
            // ignores further wheel records for several updates.
            RotaryKnobClass knob;
            ASSERT_TRUE(Make(knob, 1, 100, 0));
            bool pulled = false, pushed = false;
            CockpitMouseRecord m = Mouse(state, c.x, c.y);
            EXPECT_EQ(knob.HandleWheel(&m, &pulled, &pushed), c.onKnob);
            EXPECT_EQ(pulled, c.onKnob && state == MOUSE_BACK);
            EXPECT_EQ(pushed, c.onKnob && state == MOUSE_FORWARD);
            knob.UpdateHover(&m);
            EXPECT_EQ(knob.IsHovering(), c.onKnob);
        }
    }
}

// ---- Switch ------------------------------------------------------------------------------

class SwitchTest : public ControlTest {
protected:
    // Three pictures are supplied for every kind, including the two-position one. As with the
    // rotary knobs, the names have no subfolder, so the class looks in Switches by itself. The
    // face covers (200, 100) to (230, 130).
    bool Make(SwitchClass& sw, int kind)
    {
        for (int n = 0; n < 3; ++n)
            MakeImage("Switches/Nav" + std::to_string(n) + ".bmp", 30, 30, kSlotColour[n]);
        SwitchSetupRecord r;
        r.folder = m_folder.c_str();
        r.kind = kind;
        for (int n = 0; n < 3; ++n)
            std::snprintf(r.names[n], sizeof r.names[n], "Nav%d.bmp", n);
        r.originX = 200;
        r.originY = 100;
        return sw.Initialise(r);
    }
};

TEST_F(SwitchTest, HorizontalThreePositions)
{
    SwitchClass sw;
    // -1 means that no position is known yet; a successful Initialise has to come before the mouse
    // can move the switch.
    EXPECT_EQ(sw.GetPosition(), -1);
    ASSERT_TRUE(Make(sw, 3));
    struct Case {
        int state, x, y;
        int position;
    } cases[] = {
        {MOUSE_LEFT_DOWN, 205, 110, 0}, {MOUSE_LEFT_DOWN, 215, 110, 1}, {MOUSE_LEFT_DOWN, 225, 110, 2},
        {MOUSE_CLEAR, 205, 110, 2},     {MOUSE_LEFT_DOWN, 210, 110, 2}, // on the edge of the left third
        {MOUSE_LEFT_DOWN, 250, 110, 2}, {MOUSE_LEFT_DOWN, 205, 110, 0},
    };
    for (const auto& c : cases) {
        CockpitMouseRecord m = Mouse(c.state, c.x, c.y);
        sw.UpdateFromMouse(&m);
        EXPECT_EQ(sw.GetPosition(), c.position) << c.x;
    }
    // The two outputs stand for the end positions: position 0 sets the first. SetFromFlags is the
    // way back, where the second flag alone gives position 2.
    bool out[2] = {false, false};
    sw.GetOutputs(out);
    EXPECT_TRUE(out[0]);
    EXPECT_FALSE(out[1]);
    sw.Draw(&m_dc);
    EXPECT_EQ(Pixel(210, 110), kSlotColour[0]);

    const bool flags[2] = {false, true};
    sw.SetFromFlags(flags);
    EXPECT_EQ(sw.GetPosition(), 2);
    // An unknown state is ignored and not clamped, so the switch stays at 2.
    sw.SetPositionFromState(7);
    EXPECT_EQ(sw.GetPosition(), 2);
}

TEST_F(SwitchTest, VerticalKinds)
{
    SwitchClass three, two;
    ASSERT_TRUE(Make(three, 1));
    ASSERT_TRUE(Make(two, 2));
    struct Case {
        // For these kinds the position depends on y. The lower position of the two-position switch
        // is 2, not 1, so the end positions have the same numbers in both kinds. At y = 115,
        // halfway down, the two-position switch keeps its 0.
        int y, three, two;
    } cases[] = {{105, 0, 0}, {115, 1, 0}, {125, 2, 2}};
    for (const auto& c : cases) {
        CockpitMouseRecord m = Mouse(MOUSE_LEFT_DOWN, 215, c.y);
        three.UpdateFromMouse(&m);
        two.UpdateFromMouse(&m);
        EXPECT_EQ(three.GetPosition(), c.three) << c.y;
        EXPECT_EQ(two.GetPosition(), c.two) << c.y;
    }
}

TEST_F(SwitchTest, SpringLoadedSwitchReturnsToTheMiddle)
{
    SwitchClass sw;
    ASSERT_TRUE(Make(sw, 5));
    bool out[2];
    // Let the countdown run below -1 in the middle.
    for (int i = 0; i < 3; ++i)
        sw.GetOutputs(out);
    CockpitMouseRecord m = Mouse(MOUSE_LEFT_DOWN, 215, 105);
    sw.UpdateFromMouse(&m);
    ASSERT_EQ(sw.GetPosition(), 0);
    for (int i = 0; i < 11; ++i) {
        // The array is cleared before each call, so a true value must come from that call and not
        // from the one before.
        out[0] = out[1] = false;
        sw.GetOutputs(out);
        EXPECT_TRUE(out[0]) << "call " << i + 1;
        EXPECT_FALSE(out[1]);
    }
    // Eleven calls report the held position; the twelfth lets go and puts the switch at position
    // 1. The array still holds true from the last loop pass, so this also checks that GetOutputs
    // writes false itself.
    sw.GetOutputs(out);
    EXPECT_FALSE(out[0]);
    EXPECT_FALSE(out[1]);
    EXPECT_EQ(sw.GetPosition(), 1);
}

TEST_F(SwitchTest, UninitialisedSwitchGivesNoOutputs)
{
    SwitchClass sw;
    SwitchSetupRecord r;
    r.folder = m_folder.c_str();
    r.kind = 3;
    EXPECT_FALSE(sw.Initialise(r));
    // The array starts as true to show that it is left untouched: a switch that failed to
    // initialise does not write its outputs, and the caller's own values remain.
    bool out[2] = {true, true};
    sw.GetOutputs(out);
    EXPECT_TRUE(out[0]);
    EXPECT_EQ(sw.GetPosition(), -1);
}

// ---- Panel base and panel position -----------------------------------------------------

namespace {
// Passes its own source and header idents to the base, so that the test can read one back through
// GetSourceIdent.
class TestPanel : public BasePanel {
public:
    TestPanel() : BasePanel("src", "hdr") {}
};
} // namespace

TEST(BasePanelTest, SharedBlockScaleAndFit)
{
    // An invented address, used just for comparing pointers; nothing may read through it.
    SimBlock* fake = reinterpret_cast<SimBlock*>(0x1000);
    {
        BasePanel temporary;
        // The pointer is shared by all panels, so this check needs earlier tests to have left it
        // null. That is also why the test sets it back to null at its end.
        EXPECT_EQ(BasePanel::GetSharedMemory(), nullptr);
        temporary.SetSharedMemory(fake);
    }
    EXPECT_EQ(BasePanel::GetSharedMemory(), fake); // the temporary leaves it set
    TestPanel panel;
    EXPECT_EQ(BasePanel::GetSharedMemory(), fake);
    // The aircraft fit starts at 9. An unsupported value such as 13 is stored as given, and
    // IsAircraftFitValid is what reports the problem, so callers have to ask.
    EXPECT_EQ(panel.GetAircraftFit(), 9);
    panel.SetAircraftFit(13);
    EXPECT_EQ(panel.GetAircraftFit(), 13);
    EXPECT_FALSE(panel.IsAircraftFitValid());
    panel.SetScale(7.0);
    EXPECT_DOUBLE_EQ(panel.GetScale(), 5.0);
    panel.SetScale(0.0);
    EXPECT_DOUBLE_EQ(panel.GetScale(), 0.1);
    panel.SetPanelRect(RECT{10, 10, 20, 20});
    // The panel's right and top borders count as inside: x = 20 is in and x = 21 is out.
    EXPECT_TRUE(panel.IsInsidePanel(20, 10));
    EXPECT_FALSE(panel.IsInsidePanel(21, 10));
    EXPECT_STREQ(panel.GetSourceIdent(), "src");
    BasePanel::SetSharedMemory(nullptr);
}

TEST(PanelPositionTest, PointerRelativeToPictureAndControl)
{
    // The first pair and the second pair are added per axis: 10 + 100 is 110 and 20 + 0 is 20.
    // These offsets are static, which is why they can be set before a position object exists.
    CPanelPosition::SetViewOffsets(10, 20, 100, 0);
    CPanelPosition position;
    const POINT picture = position.GetPictureOffset();
    EXPECT_EQ(picture.x, 110);
    EXPECT_EQ(picture.y, 20);
    position.SetPosition(50, 60);
    POINT out;
    // The result is the picture offset minus the control's position: 110 - 50 is 60 and 20 - 60 is
    // -40, so a negative value is normal.
    position.GetOffsetFromPosition(out);
    EXPECT_EQ(out.x, 60);
    EXPECT_EQ(out.y, -40);
    CPanelPosition::SetPictureSize(1196, 945);
    EXPECT_EQ(CPanelPosition::GetPictureWidth(), 1196);
    // Clears the static offsets and size so that later tests do not inherit them.
    CPanelPosition::ResetShared();
}

// ---- Version idents -----------------------------------------------------------------

// Each control and panel lists its own idents whenever asked; the idents of
// the base class it shares with the others appear once per run.
TEST(ControlAndPanelVersions, BaseIdentsOnceOwnIdentsEachCall)
{
    TempFolder tmp("kestro_control_idents");
    const std::string path = tmp.File("report.txt");
    // The report has to be open before the controls register, and closed before its text is read
    // back below.
    ASSERT_TRUE(ConfigControl(path.c_str()));
    SwitchClass switchA;
    SwitchClass switchB;
    CButtonClass button;
    CNavPanel efis;
    CFcuPanel fcu;
    switchA.RegisterVersions();
    switchB.RegisterVersions();
    button.RegisterVersions();
    efis.RegisterVersions();
    fcu.RegisterVersions();
    efis.RegisterVersions();
    CloseConfigReport();
    const std::string text = tmp.Read("report.txt");
    // Counts how often a text occurs, moving on by one character after each match so that the
    // search does not find the same place again.
    auto count = [&text](const char* what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    struct Case {
        const char* file;
        int rows;
    } cases[] = {{"SwitchClass.cpp", 2}, {"ButtonClass.h", 1}, {"NavPanel.cpp", 2}, {"FcuPanel.h", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(count(c.file), c.rows) << c.file;
    // The base idents may have been listed by an earlier test of this program: at most once.
    EXPECT_LE(count("BaseCockpitControl.cpp"), 1);
    EXPECT_LE(count("BasePanel.h"), 1);
}
