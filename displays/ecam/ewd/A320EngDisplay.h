// The engine section of the A320-family E/WD: per engine the EPR or N1 dial,
// EGT dial, secondary N1 dial and N2 readout chosen by the engine type, the
// centre labels, and the "IDLE" and "ALPHA FLOOR" messages.
#pragma once

#include "displays/ecam/ewd/DisplayN1Data.h"
#include "displays/ecam/ewd/EgtDial.h"
#include "displays/ecam/ewd/EwdCenter.h"
#include "displays/ecam/ewd/EwdHead.h"
#include "displays/ecam/sd_items/EngineValueItems.h"
#include "simdata/DisplayFields.h"

class A320EngDisplay : public EwdEngineSection {
public:
    A320EngDisplay() = default;
    A320EngDisplay(const A320EngDisplay&) = delete;
    A320EngDisplay& operator=(const A320EngDisplay&) = delete;

    void Initialise(const DisplayHeadInitRecord& r);
    void Update(const EwdOutputRecord& e);

    bool IsEprEngine() const { return m_epr; }
    POINT GetIdleAnchor() const { return m_idle; }
    POINT GetAlphaFloorAnchor() const { return m_alphaFloor; }

private:
    void DrawMessages(const EwdOutputRecord& e, bool idle);
    N1GaugeRecord N1Record(const EwdOutputRecord& e, int i, bool availAllowed) const;
    static EprDialRecord EprRecord(const EwdOutputRecord& e, int i);
    static bool N1Idle(const EwdOutputRecord& e, double threshold);

    EwdCenter m_eprCentre;
    EwdCenter m_n1Centre;
    DisplayN1Data m_primaryN1[2];
    DisplayN1Data m_secondaryN1[2];
    EgtDial m_n1EngineEgt[2];
    EgtDial m_eprEngineEgt[2];
    DisplayN2 m_n2[2];
    DisplayEpr m_eprDial[2];
    DisplayN3 m_labelledN2[2];
    bool m_initialised = false;
    bool m_epr = false;
    POINT m_idle{}, m_alphaFloor{};
};
