// The upper ECAM screen (E/WD): for the A320 family its engine section, thrust
// limit, fuel flows, fuel on board and flap and slat indication, for other
// types the generic engine display, drawn from the E/WD record; below them the
// warning and memo area.
#pragma once

#include "displays/ecam/ewd/A320EngDisplay.h"
#include "displays/ecam/ewd/A320EwdValues.h"
#include "displays/ecam/ewd/A320Flap.h"
#include "displays/ecam/ewd/DisplayEcam.h"
#include "displays/ecam/ewd/EngineDisplay.h"
#include "displays/ecam/ewd/EwdHead.h"
#include "simdata/DisplayFields.h"

class CEwdDisplay : public EwdHead {
public:
    CEwdDisplay() = default;
    CEwdDisplay(const CEwdDisplay&) = delete;
    CEwdDisplay& operator=(const CEwdDisplay&) = delete;

    // Call before Initialise: the flap detents are laid out from it.
    void SetAircraftType(int type);
    void Initialise(const DisplayHeadInitRecord& r);
    // One frame from the record; the slow flash drives the flashing lock texts.
    // With message blocks, one column's block goes to the message area per
    // draw, the left and right columns in turn.
    void Draw(const EwdOutputRecord& e, bool slowFlash, const EcamMessageBlock* left = nullptr,
              const EcamMessageBlock* right = nullptr);

    const RECT& GetFrame() const { return m_frame; }
    bool DrewA320Items() const { return m_drewA320; }
    EngineDisplay& Generic() { return m_generic; }
    A320Flap& Flap() { return m_flap; }
    A320EngDisplay& Engines() { return m_engines; }
    CDisplayEcam& Messages() { return m_messages; }

private:
    EngineDisplay m_generic;
    A320EngDisplay m_engines;
    A320FuelFlow m_fuelFlow;
    A320Fob m_fob;
    A320EngLim m_engLim;
    A320Flap m_flap;
    CDisplayEcam m_messages;
    int m_nextColumn = 0;
    int m_aircraftType = 10;
    bool m_drewA320 = false;
};
