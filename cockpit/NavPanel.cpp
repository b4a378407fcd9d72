/*
 * Runs the navigation panel of one side: buttons, range and mode knobs, two switches and the
 * barometer setting. IsAircraftFitValid points the panel at its records in shared memory, and
 * Update, DrawPanel and UpdateIndications do nothing while those pointers are null. Update carries
 * mouse input into the output record and lamp states from the input record to the buttons.
 * DrawPanel forms the barometer text, stores it in the output record and paints when told to or
 * when something changed. UpdateIndications works the other way and sets the controls from the
 * records.
 */
#include "cockpit/NavPanel.h"

#include <cstring>

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {
const char* kSourceIdent = "$Id: NavPanel.cpp kestro 1.0 Zelk-P-0001-03-2016 $";
const char* kHeaderIdent = "$Id: NavPanel.h kestro 1.0 Zelk-P-0001-03-2016 $";

struct ButtonEntry {
    const char* name;
    int x[2]; // per side
    int y;
    bool latching;
};

// The row number is the button's index, which also selects its lamp in the input record and its
// slot in buttonPressed, so the rows cannot be reordered on their own.
const ButtonEntry kButtonTable[CNavPanel::ButtonCount] = {
    {"Buttons\\Cstr", {96, 194}, 28, false},  {"Buttons\\Wpt", {142, 148}, 28, false},
    {"Buttons\\VorD", {188, 102}, 28, false}, {"Buttons\\Ndb", {234, 56}, 28, false},
    {"Buttons\\Aprt", {280, 10}, 28, false},  {"Buttons\\Fd", {10, 283}, 145, true},
    {"Buttons\\Ls", {57, 235}, 145, true},
};

} // namespace

CNavPanel::CNavPanel() : BasePanel(kSourceIdent, kHeaderIdent)
{
    SetStandardBaro();
    // Makes the first Update set standard pressure once more, after Initialise has given the knobs
    // their limits.
    m_standardRequest = true;
    m_inHgMode = false;
    m_a320 = false;
}

CNavPanel::~CNavPanel() = default;

// Picks the records by fit and side: fit 8 on side 1 writes to EfisPanelOutputFit7[1] and has
// EfisPanelOutputFit7[0] as the other side. A fit outside 7 to 13 returns false and leaves the
// pointers as they were.
bool CNavPanel::IsAircraftFitValid()
{
    SimBlock* sim = GetSharedMemory();
    if (sim == nullptr)
        return false;
    const int side = m_side == 1 ? 1 : 0;
    if (m_aircraftFit >= 7 && m_aircraftFit <= 9) {
        m_output = &sim->Record(EfisPanelOutputFit7[side]);
        m_otherOutput = &sim->Record(EfisPanelOutputFit7[1 - side]);
        m_input = &sim->Record(EfisPanelInputFit7[side]);
        return true;
    }
    if (m_aircraftFit >= 10 && m_aircraftFit <= 13) {
        m_output = &sim->Record(EfisPanelOutputA320[side]);
        m_otherOutput = &sim->Record(EfisPanelOutputA320[1 - side]);
        m_input = &sim->Record(EfisPanelInputA320[side]);
        m_a320 = true;
        return true;
    }
    return false;
}

bool CNavPanel::Initialise(const char* folder, int yOffset, int xOffset, int side, double scale)
{
    m_report.SetErrorText("Initialising Nav Panel Items");
    if (folder == nullptr)
        folder = "";
    // The side has to be settled before IsAircraftFitValid runs, because that selects the records
    // by it. Anything but 1 counts as side 0.
    m_side = side == 1 ? 1 : 0;
    m_scale = scale;
    m_x = xOffset;
    m_y = yOffset;
    if (!ReadyToInitialise("CNavPanel"))
        return false;
    // Two layouts by scale: above 0.9 the knobs sit at y 90 and the side 0 readout at 16, 40;
    // otherwise they sit at y 70 and at 6, 30.
    const int s = m_scale > 0.9 ? 20 : 0;
    const int t = m_scale > 0.9 ? 0 : 10;
    const int sd = m_side;

    for (int i = 0; i < ButtonCount; ++i) {
        ButtonSetupRecord r;
        r.id = i;
        r.folder = folder;
        r.name = kButtonTable[i].name;
        r.momentary = kButtonTable[i].latching ? 0 : 1;
        r.onOffStyle = 1;
        PlaceItem(r, kButtonTable[i].x[sd], kButtonTable[i].y);
        if (!InitialiseItem(m_buttons[i], r, "CNavPanel::Initialise --> Could not set up panel buttons"))
            return false;
    }

    KnobSetupRecord range;
    const uint8_t rangePositions[8] = {1, 1, 1, 1, 0, 0, 1, 1};
    std::memcpy(range.positions, rangePositions, sizeof rangePositions);
    range.folder = folder;
    range.name = "Knobs\\RangeKnob";
    PlaceItem(range, sd == 0 ? 243 : 15, 70 + s);
    if (!InitialiseItem(m_rangeKnob, range, "CNavPanel::Initialise --> Could not set up panel range knob"))
        return false;

    KnobSetupRecord mode;
    // Position 3 is left out on the A320, so its mode knob has five positions instead of six and a
    // click in that zone is ignored. m_a320 must therefore be known before this point.
    const uint8_t modePositions[8] = {1, 1, 1, static_cast<uint8_t>(m_a320 ? 0 : 1), 0, 0, 1, 1};
    std::memcpy(mode.positions, modePositions, sizeof modePositions);
    mode.folder = folder;
    mode.name = m_a320 ? "Knobs\\A320NavDisplayKnob" : "Knobs\\NavDisplayKnob";
    PlaceItem(mode, sd == 0 ? 133 : 130, 70 + s);
    if (!InitialiseItem(m_modeKnob, mode, "CNavPanel::Initialise --> Could not set up mode knob"))
        return false;

    for (int i = 0; i < 2; ++i) {
        SwitchSetupRecord r;
        r.folder = folder;
        r.kind = 3;
        CopyText(r.names[0], "SwitchAdf.bmp", sizeof r.names[0]);
        CopyText(r.names[1], "SwitchNoVorAdf.bmp", sizeof r.names[1]);
        CopyText(r.names[2], "SwitchVOR.bmp", sizeof r.names[2]);
        PlaceItem(r, i == 0 ? (sd == 0 ? 130 : 15) : (sd == 0 ? 250 : 130), 150);
        if (!InitialiseItem(m_switches[i], r, "CNavPanel::Initialise --> Could not set up switches"))
            return false;
    }

    PanelDisplayRecord readout;
    readout.count = 4;
    readout.folder = folder;
    PlaceItem(readout, sd == 0 ? 16 - t : 250 + t, 40 - t);
    if (!InitialiseItem(m_baroReadout, readout, "CNavPanel::Initialise --> Could not set up Baro display"))
        return false;

    RotaryKnobSetupRecord hpa;
    hpa.folder = folder;
    hpa.names[0] = "BaroKnobPull.bmp";
    hpa.names[1] = "BaroKnob.bmp";
    hpa.names[2] = "BaroKnob.bmp";
    hpa.step = 1;
    hpa.maximum = 1100;
    hpa.minimum = 750;
    PlaceItem(hpa, sd == 0 ? 16 : 250, 85);
    // Copied after PlaceItem so that both knobs lie on the same spot; m_inHgMode decides which one
    // is used and drawn. This one counts hundredths of an inch, so its range is 25.00 to 35.00.
    RotaryKnobSetupRecord inHg = hpa;
    inHg.names[1] = "BaroKnobHg.bmp";
    inHg.names[2] = "BaroKnobHg.bmp";
    inHg.maximum = 3500;
    inHg.minimum = 2500;
    if (!m_hpaKnob.Initialise(hpa) || !m_inHgKnob.Initialise(inHg)) {
        m_report.SetErrorText("CNavPanel::Initialise --> Could not set up Baro knob");
        return false;
    }
    m_hpaKnob.SetContinuous();
    m_hpaKnob.SetValue(m_hpa);
    m_inHgKnob.SetValue(m_inHg);

    ButtonSetupRecord light;
    light.id = 43;
    light.folder = folder;
    light.name = "Lights\\Baro";
    PlaceItem(light, sd == 0 ? 10 : 250, 30);
    if (!InitialiseItem(m_baroLight, light, "CNavPanel::Initialise --> Could not set up Baro Text"))
        return false;

    ButtonSetupRecord cover = light;
    cover.id = 32;
    cover.name = "Blanks\\NavPanel";
    cover.offsetX = sd == 0 ? 10 : 100;
    cover.offsetY = 10;
    // A cover that fails to load is only noted in the flag and does not fail the panel.
    m_blankCoverLoaded = m_blankCover.Initialise(cover);
    m_report.SetErrorText("");
    return true;
}

void CNavPanel::SetStandardBaro()
{
    m_hpa = 1013;
    m_inHgMode = false;
    m_hpaKnob.SetValue(1013);
    m_standard = true;
}

// Returns the setting in hPa. The knob of the present unit takes the mouse and the other is set
// from it, so that a change of unit starts near the same pressure. Both conversions drop the
// fraction: 2992 becomes 1013 hPa, while 1013 hPa becomes 2991. The caller must have checked mouse
// and m_output.
int CNavPanel::UpdateBaro(const CockpitMouseRecord* mouse)
{
    // Only the change from no button to the right button counts, so holding it down over the knob
    // changes the unit once and not at each call.
    const bool rightPress = mouse->state == MOUSE_RIGHT_DOWN && m_previousMouseState == MOUSE_CLEAR;
    int hpa;
    bool pulled = false;
    bool pushed = false;
    if (m_inHgMode) {
        m_inHgKnob.UpdateFromMouse(mouse);
        if (m_inHgKnob.HandleWheel(mouse, &pulled, &pushed) && pulled)
            SetStandardBaro();
        hpa = static_cast<int>(m_inHgKnob.GetValue() / 100.0 * kPascalsPerInchOfMercury / 100.0);
        m_hpaKnob.SetValue(hpa);
        m_inHgKnob.UpdateHover(mouse);
        if (rightPress && m_inHgKnob.IsHovering())
            m_inHgMode = false;
        m_inHg = m_inHgKnob.GetValue();
    } else {
        m_hpaKnob.UpdateFromMouse(mouse);
        if (m_hpaKnob.HandleWheel(mouse, &pulled, &pushed) && pulled)
            SetStandardBaro();
        // Read after the wheel handling, so that a pull gives 1013 here and m_standard survives
        // the comparison in Update.
        hpa = m_hpaKnob.GetValue();
        m_inHgKnob.SetValue(static_cast<int>(hpa * kInchesOfMercuryPerHectopascal * 100.0));
        m_hpaKnob.UpdateHover(mouse);
        if (rightPress && m_hpaKnob.IsHovering())
            m_inHgMode = true;
    }
    m_previousMouseState = mouse->state;
    m_output->inHgMode = m_inHgMode ? 1 : 0;
    return hpa;
}

void CNavPanel::Update(const CockpitMouseRecord* mouse)
{
    if (m_output == nullptr || m_input == nullptr || mouse == nullptr)
        return;
    if (m_standardRequest) {
        SetStandardBaro();
        m_standardRequest = false;
    }
    const bool lampTest = m_input->lampTest != 0;
    for (int i = 0; i < ButtonCount; ++i) {
        m_buttons[i].SetLightAndDraw(mouse, m_input->Lamp(i) != 0, lampTest);
        m_output->buttonPressed[i] = m_buttons[i].IsPressed() ? 1 : 0;
    }

    m_rangeKnob.UpdateFromMouse(mouse);
    m_output->rangeKnob = m_rangeKnob.GetPosition();
    m_modeKnob.UpdateFromMouse(mouse);
    m_output->modeKnob = m_modeKnob.GetPosition();

    bool flags[2] = {false, false};
    m_switches[0].UpdateFromMouse(mouse);
    m_switches[0].GetOutputs(flags);
    m_output->switch1Adf = flags[0] ? 1 : 0;
    m_output->switch1Vor = flags[1] ? 1 : 0;
    m_switches[1].UpdateFromMouse(mouse);
    m_switches[1].GetOutputs(flags);
    m_output->switch2Adf = flags[0] ? 1 : 0;
    m_output->switch2Vor = flags[1] ? 1 : 0;

    m_hpa = UpdateBaro(mouse);

    float reference;
    // Standard lasts only while the setting stays at 1013. Turning to 1014 clears the flag, this
    // call still gives 1013.25 and the next one gives 1014. Turning back to 1013 does not restore
    // it.
    if (m_standard) {
        if (m_hpa != 1013)
            m_standard = false;
        reference = 1013.25f;
    } else {
        // The unit depends on the mode, 1013 for hPa but 2992 for inches, so a reader needs
        // inHgMode as well.
        reference = static_cast<float>(m_inHgMode ? m_inHg : m_hpa);
    }
    m_output->baroReference = reference;

    // The text is the one DrawPanel last stored. Inch settings run from 2500 to 3500 and so begin
    // with 2 or 3, while hPa settings are padded to four digits and begin with 0 or 1. The light
    // is thus on for hPa, standard and the 8888 of a lamp test.
    const char first = m_output->baroText[0];
    m_baroLight.SetLight(first != '2' && first != '3', lampTest);
}

// Copies the whole record, knobs and buttons included. A panel on the other side keeps the copied
// knob and switch positions only if its UpdateIndications runs before its next Update, which
// writes its own positions there. The test for equal pointers matters because memcpy must not be
// given overlapping memory.
void CNavPanel::CopyToOtherSide()
{
    if (m_output != nullptr && m_otherOutput != nullptr && m_output != m_otherOutput)
        std::memcpy(m_otherOutput, m_output, sizeof(EfisPanelOutputRecord));
}

void CNavPanel::Draw(CDC* dc)
{
    DrawPanel(dc, true);
}

bool CNavPanel::DrawIfChanged(CDC* dc)
{
    return DrawPanel(dc, false);
}

bool CNavPanel::DrawPanel(CDC* dc, bool always)
{
    if (m_output == nullptr || m_input == nullptr)
        return false;
    // The readout's text, and the output that carries it, whether drawn or not.
    char text[8];
    // Blanking wins over the lamp test, and the lamp test over standard. A blanked panel shows
    // spaces but leaves baroText as it was, so readers of the output record keep the last text.
    const bool blanked = m_input->blanked != 0;
    if (blanked)
        CopyText(text, "    ", sizeof text);
    else if (m_input->lampTest != 0)
        CopyText(text, "8888", sizeof text);
    else if (m_standard)
        CopyText(text, " Std", sizeof text);
    else if (m_hpa < 2)
        CopyText(text, "    ", sizeof text);
    else
        FormatText(text, sizeof text, "%04d", m_inHgMode ? m_inHg : m_hpa);
    // Each branch fills exactly four characters, one for each cell of the readout, and the print
    // below reads all four.
    text[4] = '\0';
    if (!blanked)
        CopyText(m_output->baroText, text, sizeof m_output->baroText);

    // Whatever affects the picture has to go into this print, or DrawIfChanged would leave an
    // outdated panel on the screen. Both barometer knobs are added although one is drawn, and the
    // mode flag tells which.
    ControlsPrint shown;
    shown.AddAll(m_buttons);
    for (const CBaseCockpitControl* control :
         {static_cast<const CBaseCockpitControl*>(&m_rangeKnob), static_cast<const CBaseCockpitControl*>(&m_modeKnob),
          static_cast<const CBaseCockpitControl*>(&m_switches[0]),
          static_cast<const CBaseCockpitControl*>(&m_switches[1]), static_cast<const CBaseCockpitControl*>(&m_inHgKnob),
          static_cast<const CBaseCockpitControl*>(&m_hpaKnob), static_cast<const CBaseCockpitControl*>(&m_baroLight)})
        shown.Add(*control);
    shown.print.Add(m_inHgMode ? 1 : 0);
    shown.print.Add(text, 4);
    if (!shown.MustDraw(m_drawn, dc, always))
        return false;

    for (auto& button : m_buttons)
        button.Draw(dc);
    m_rangeKnob.Draw(dc);
    m_modeKnob.Draw(dc);
    m_switches[0].Draw(dc);
    m_switches[1].Draw(dc);
    if (m_inHgMode)
        m_inHgKnob.Draw(dc);
    else
        m_hpaKnob.Draw(dc);
    m_baroReadout.SetDisplay(text, dc);
    m_baroLight.Draw(dc);
    return true;
}

// Moves only the switches themselves; the output record follows at the next Update.
void CNavPanel::ResetControls()
{
    m_switches[0].SetPositionFromState(2);
    m_switches[1].SetPositionFromState(2);
}

// Lets the controls follow the records without any mouse input. A knob position that does not
// exist on this panel is ignored by SetPosition, and the barometer setting is not taken over.
void CNavPanel::UpdateIndications()
{
    if (m_input == nullptr || m_output == nullptr)
        return;
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i].SetLight(m_input->Lamp(i) != 0, m_input->lampTest != 0);
    m_rangeKnob.SetPosition(m_output->rangeKnob);
    m_modeKnob.SetPosition(m_output->modeKnob);
    const bool s1[2] = {m_output->switch1Adf != 0, m_output->switch1Vor != 0};
    const bool s2[2] = {m_output->switch2Adf != 0, m_output->switch2Vor != 0};
    m_switches[0].SetFromFlags(s1);
    m_switches[1].SetFromFlags(s2);
}
