// The F/CTL page: spoilers, surface scales with their hydraulic letters, the
// flight-control computers, pitch trim and rudder, in its generic form (code
// 17) and its A320 form (code 27), which share one set of items.
#pragma once

#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/FltCtlsItems.h"
#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/Spoilers.h"
#include "displays/ecam/sd_items/SurfaceScale.h"
#include "displays/ecam/sd_pages/SdPage.h"

class CDisplayFltCtls : public SdPage {
public:
    CDisplayFltCtls();

    // Code 17 is the page's Update; code 27 is this one.
    void UpdateA320();
    int GetA320UpdateCount() const { return m_a320Updates; }

    enum Scale { kLeftAileron, kRightAileron, kLeftElevator, kRightElevator };
    const SdSurfaceLine& Surface(Scale s) const { return m_scales[s]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;
    void ReportItemVersions() override;

private:
    enum Letters {
        kLetLeftAileron,
        kLetRightAileron,
        kLetLeftIndex,
        kLetRightIndex,
        kLetTopLeft,
        kLetPitchTrim,
        kLetLeftElevator,
        kLetRightElevator,
        kLetRudder,
        kBoxLeftAileron,
        kBoxRightAileron,
        kBoxLeftElevator,
        kBoxRightElevator,
        kLetterCount
    };

    void DrawA320(const uint8_t* record);
    void DrawCommonLetters(const uint8_t* a);
    void DrawWing(const POINT (&p)[8]);
    void DrawTexts();
    void DrawPitchTrim(const uint8_t* a);
    void DrawRudderAndTail(const uint8_t* a);
    void DrawSpoilers(Spoilers& row, int count, const uint8_t* a);

    Spoilers m_spoilers;
    SdSurfaceLine m_scales[4];
    FltCtlsSysId m_letters[kLetterCount];
    SdText m_ail[2];
    SdText m_elev[2];
    POINT m_labelPoints[4]{};
    POINT m_trimPoint{};
    SdText m_speedBrake;
    SdFccBox m_prim[3];
    SdFccBox m_sec[2];
    SdFccBox m_elac[2];
    SdFccBox m_secA320[3];
    SdText m_pitchTrim;
    DisplaySdValue m_trimValue;
    SdOutLine m_tail;
    FltCtlsRudder m_rudder;
    Spoilers m_spoilersA320;
    SdText m_anchors[8];
    int m_anchorHeight = 0;
    POINT m_wing[8]{};
    POINT m_wingA320[8]{};
    int m_a320Updates = 0;
};
