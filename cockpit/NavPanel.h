// The drawn EFIS control panel of one pilot side: seven push-buttons, the
// navigation display's range and mode knobs, two ADF/VOR switches and the
// barometric reference knob with its readout. It writes the side's EFIS
// output record and copies it over the other side's, so that both sides see
// the one panel drawn.
#pragma once

#include <cstdint>

#include "cockpit/BasePanel.h"
#include "cockpit/ButtonClass.h"
#include "cockpit/InputPrint.h"
#include "cockpit/KnobClass.h"
#include "cockpit/LightClass.h"
#include "cockpit/PanelDisplay.h"
#include "cockpit/RotaryKnobClass.h"
#include "cockpit/SwitchClass.h"
#include "simdata/CockpitFields.h"

class CNavPanel : public BasePanel {
public:
    enum Button { Cstr, Wpt, VorD, Ndb, Arpt, Fd, Ls, ButtonCount };

    CNavPanel();
    ~CNavPanel() override;

    void UpdateIndications() override;
    void ResetControls() override;
    bool IsAircraftFitValid() override;

    // folder: the cockpit bitmap folder; top and left in the main picture;
    // side 0 captain, 1 first officer.
    bool Initialise(const char* folder, int yOffset, int xOffset, int side, double scale);
    bool Initialise(const char* folder, int yOffset, int xOffset, int side)
    {
        return Initialise(folder, yOffset, xOffset, side, 1.0);
    }
    void Update(const CockpitMouseRecord* mouse);
    void HandleMouse(const CockpitMouseRecord* mouse) { Update(mouse); }
    void CopyToOtherSide();
    // The cockpit manager's per-turn call: the other side sees this side's record.
    void KeepSwitchStates() { CopyToOtherSide(); }
    void Draw(CDC* dc);
    // Draws the panel unless what it shows is what it was last drawn with
    // into the same picture; true when drawn.
    bool DrawIfChanged(CDC* dc);
    // The picture under the panel was drawn anew: its readout draws again.
    void ForgetShown()
    {
        m_baroReadout.ForgetShown();
        m_drawn = DrawnPrint{};
    }

    int GetSide() const { return m_side; }
    bool IsA320() const { return m_a320; }
    bool IsStandard() const { return m_standard; }
    bool IsInHgMode() const { return m_inHgMode; }
    int GetHpa() const { return m_hpa; }
    int GetInHg() const { return m_inHg; }
    const CButtonClass& GetButton(int i) const { return m_buttons[i < 0 || i >= ButtonCount ? 0 : i]; }
    const KnobClass& GetRangeKnob() const { return m_rangeKnob; }
    const KnobClass& GetModeKnob() const { return m_modeKnob; }
    const SwitchClass& GetSwitch(int i) const { return m_switches[i == 1 ? 1 : 0]; }
    const RotaryKnobClass& GetHpaKnob() const { return m_hpaKnob; }
    const RotaryKnobClass& GetInHgKnob() const { return m_inHgKnob; }
    const LightClass& GetBaroLight() const { return m_baroLight; }

private:
    void SetStandardBaro();
    bool DrawPanel(CDC* dc, bool always);
    int UpdateBaro(const CockpitMouseRecord* mouse);

    int32_t m_side = 0;
    bool m_a320 = false;
    bool m_standardRequest = true;
    int32_t m_hpa = 1013;
    int32_t m_inHg = 2992;
    bool m_standard = false;
    bool m_inHgMode = false;
    EfisPanelOutputRecord* m_output = nullptr;
    EfisPanelOutputRecord* m_otherOutput = nullptr;
    const EfisPanelInputRecord* m_input = nullptr;
    CButtonClass m_buttons[ButtonCount];
    KnobClass m_rangeKnob;
    KnobClass m_modeKnob;
    SwitchClass m_switches[2];
    CPanelDisplay m_baroReadout;
    RotaryKnobClass m_hpaKnob;
    RotaryKnobClass m_inHgKnob;
    LightClass m_blankCover;
    LightClass m_baroLight;
    int32_t m_previousMouseState = 0;
    bool m_blankCoverLoaded = false;
    DrawnPrint m_drawn;
};
