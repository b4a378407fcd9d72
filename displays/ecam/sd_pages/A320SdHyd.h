// The A320 HYD page (code 23): the GREEN, BLUE and YELLOW systems as
// columns with their pressures, the PTU between green and yellow, the
// electric pumps and the RAT.
#pragma once

#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/HydSysLine.h"
#include "displays/ecam/sd_items/SdPtu.h"
#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_pages/SdPage.h"
#include "simdata/EcamRecords.h"

class CA320SdHyd : public SdPage {
public:
    static constexpr float kPsiPerBar = 14.503996f;

    CA320SdHyd();

    // The pressure shown for a system: psi to the nearest ten, 0 below 20.
    static int ShownPressure(float bar);
    // The PTU symbol's state from the record's PTU bytes.
    static int PtuState(const SdA320HydData& record);

    const HydSysLine& Column(int i) const { return m_columns[i]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

private:
    void DrawElecPump(const SdA320HydElecPump& pump, SdText& elec, SdText& overheat);

    HydSysLine m_columns[3]; // GREEN, BLUE, YELLOW
    DisplaySdValue m_pressures[3];
    POINT m_namePoints[3]{};
    SdText m_psi[2];
    SdText m_engines[2];
    SdText m_blueElec;
    SdText m_yellowElec;
    SdText m_blueOverheat;
    SdText m_yellowOverheat;
    SdText m_rat;
    SystemTriangle m_yellowPumpArrow;
    SystemTriangle m_ratArrow;
    SystemTriangle m_systemArrows[3];
    SdPtu m_ptu;
};
