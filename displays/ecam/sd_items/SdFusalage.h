// Side view of the fuselage on the cruise page: upper deck zones with their
// temperatures above two cargo compartments, in a four- and a three-zone form.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/SdText.h"

struct SdZoneValue {
    float value;
    int32_t status;
};

class SdFusalage : public BaseDisplayItem {
public:
    SdFusalage();
    // Six entries: CKPT, FWD, MID, AFT, forward cargo, bulk cargo.
    void Draw(const SdZoneValue* zones);
    // Entries 0, 1 and 3: CKPT, FWD, AFT.
    void DrawThreeZones(const SdZoneValue* zones);

protected:
    void OnInitialise() override;

private:
    struct Form {
        RECT top, deck;
        RECT separators[3];
        int separatorCount;
        RECT tailArc;
        POINT tailStart, tailEnd;
        RECT tailMask;
    };
    void DrawOutline(const Form& f, const RECT* bottoms, int bottomCount);

    SdText m_texts[5]; // CKPT, FWD, MID, AFT, AFT of the three-zone form
    DisplaySdValue m_values[7];
    Form m_four{};
    Form m_three{};
    RECT m_bottoms[2]{};
    RECT m_gaps[2]{};
    RECT m_noseArc{};
    POINT m_noseStart{};
    POINT m_noseEnd{};
};
