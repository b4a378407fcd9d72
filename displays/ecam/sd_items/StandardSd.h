// Permanent data line at the foot of the system display: air temperatures,
// time, gross weight and its centre of gravity.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "simdata/DisplayFields.h"

class StandardSd : public BaseDisplayItem {
public:
    StandardSd();

    void RegisterVersions() override;
    // Frame lines, SAT, TAT, GW, GWCG and the time.
    void Draw(const StandardSdRecord* record);

protected:
    void OnInitialise() override;

private:
    enum Anchor {
        TatLabel,
        TatValue,
        SatLabel,
        SatValue,
        Hours,
        HoursMark,
        Minutes,
        GwLabel,
        GwValue,
        GwcgLabel,
        GwcgValue,
        AnchorCount
    };

    void DrawFrameLines();
    void DrawTemperature(Anchor label, Anchor value, const char* name, float degrees, int status);
    void DrawGrossWeight();
    void DrawGwcg();
    void DrawTime();
    void DrawValue(Anchor at, COLORREF colour);

    const StandardSdRecord* m_record = nullptr;
    char m_text[20] = "";
    POINT m_anchors[AnchorCount]{};
};
