// The engine section of the E/WD for the aircraft outside the A320 family, also
// shown on the ND in its engine mode: gauges, secondary values, thrust limit,
// fuel on board, flap and slat indication, "IDLE" and "ALPHA FLOOR".
#pragma once

#include <cstdint>

#include "displays/ecam/ewd/DisplayN1Data.h"
#include "displays/ecam/ewd/EgtDial.h"
#include "displays/ecam/ewd/EwdCenter.h"
#include "displays/ecam/ewd/EwdHead.h"
#include "displays/ecam/ewd/FlapSlatDisplay.h"
#include "displays/ecam/sd_items/EngineValueItems.h"
#include "simdata/DisplayFields.h"

class EngineDisplay : public EwdEngineSection {
public:
    EngineDisplay() = default;
    EngineDisplay(const EngineDisplay&) = delete;
    EngineDisplay& operator=(const EngineDisplay&) = delete;

    // Lays everything out on the screen of the record; may run again.
    void Initialise(const DisplayHeadInitRecord& r);
    // One frame from the record; nothing before the first Initialise.
    void Update(const EwdOutputRecord& e);

    bool IsInitialised() const { return m_initialised; }
    bool IsEprEngine() const { return m_epr; }
    EgtDial& N1EngineEgt(int i) { return m_n1EngineEgt[i & 1]; }
    FlapSlatDisplay& FlapSlat() { return m_flapSlat; }
    POINT GetIdleAnchor() const { return m_anchors[IdleText]; }
    POINT GetFobValueAnchor() const { return m_anchors[FobValue]; }

private:
    enum Anchor {
        N1LimitText,
        N1LimitValue,
        N1LimitPercent,
        N1Temperature,
        N1Celsius,
        EprLimitText,
        EprLimitValue,
        EprLimitPercent,
        EprTemperature,
        EprCelsius,
        ModeFrameTopLeft,
        ModeFrameBottomRight,
        ModeBlankTopLeft,
        ModeBlankBottomRight,
        ModeText,
        FobLabel,
        FobValue,
        FobUnit,
        IdleText,
        AlphaFloorText,
        AnchorCount
    };

    void DrawN1Sequence(const EwdOutputRecord& e);
    void DrawEprSequence(const EwdOutputRecord& e, bool n3);
    void DrawN1Limit(const EwdOutputRecord& e);
    void DrawEprLimit(const EwdOutputRecord& e);
    void DrawTemperature(const EwdOutputRecord& e, Anchor value, Anchor celsius);
    void DrawFuelOnBoard(const EwdOutputRecord& e);
    void DrawIdle(const EwdOutputRecord& e);
    void DrawFlapSlat(const EwdOutputRecord& e);
    void DrawText(Anchor at, const char* text, COLORREF colour, uint16_t flags);
    N1GaugeRecord N1Record(const EwdOutputRecord& e, int i, bool availAllowed) const;
    static EprDialRecord EprRecord(const EwdOutputRecord& e, int i);

    bool m_initialised = false;
    EwdCenter m_eprCentre;
    EwdCenter m_n1Centre;
    DisplayN1Data m_n1EngineN1[2];
    DisplayN1Data m_eprEngineN1[2];
    EgtDial m_n1EngineEgt[2];
    EgtDial m_eprEngineEgt[2];
    FlapSlatDisplay m_flapSlat;
    DisplayN2 m_n2[2];
    DisplayFf m_ff[2];
    DisplayEpr m_eprDial[2];
    DisplayN3 m_n3[2];
    DisplayN3 m_labelledN2[2];
    DisplayEprFf m_eprFf[2];
    POINT m_anchors[AnchorCount]{};
    bool m_epr = false;
};
