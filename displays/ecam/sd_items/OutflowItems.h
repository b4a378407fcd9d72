// The lower half of the cabin pressure page: the fuselage section with the
// pressurisation legends and edge valves, and the outflow valves on its floor.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/sd_items/DialItems.h"
#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/SystemBox.h"

// One outflow valve: a partial dial whose needle shows the opening.
class SdOutFlow : public BaseDisplayItem {
public:
    SdOutFlow();
    // 0 "FWD", anything else "AFT".
    void SetValve(int index);
    void Draw(double opening, bool manual);
    void DrawA320(double opening, bool manual, bool showName, bool normal);

    // The dial value for an opening (fraction 0..1).
    static double DialValue(double opening);
    int GetValveIndex() const { return m_index; }
    const char* GetName() const { return m_name; }
    const RECT& StemLine() const { return m_stem; }
    const DisplayDial& Dial() const { return m_dial; }

protected:
    void OnInitialise() override;

private:
    void DrawWith(double opening, bool manual, bool showName, COLORREF needle);

    RECT m_pivot{};
    RECT m_topCircle{};
    DisplayDial m_dial;
    SdText m_nameText;
    SdText m_manText;
    RECT m_stem{};
    RECT m_bottom{};
    int m_index = 0;
    char m_name[4] = "---";
};

class SdPressOutline : public BaseDisplayItem {
public:
    SdPressOutline();
    void SetA320() { m_a320 = true; }
    void Draw(const uint8_t* record);

    enum Group { kOutlet, kSafety, kGroundCooling, kInlet, kGroupCount };
    enum Blade { kOpen, kClosed, kPartlyOpen };
    const RECT& GetBlade(Group g, Blade b) const { return m_groups[g].blades[b]; }

protected:
    void OnInitialise() override;

private:
    struct ValveGroup {
        SystemBox box;
        RECT blades[3]{};
        RECT sides[2]{};
        RECT pivot{};
        SdText legend;
    };
    void DrawGroup(ValveGroup& g, Blade blade);

    bool m_a320 = false;
    ValveGroup m_groups[kGroupCount];
    SdText m_systems[2];
    SdText m_man;
    SdText m_vent;
};
