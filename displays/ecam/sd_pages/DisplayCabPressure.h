// The CAB PRESS page (code 8): differential pressure, cabin vertical speed
// and cabin altitude dials, landing elevation, the pressurisation outline
// with its valves, the outflow valves and the packs.
#pragma once

#include "displays/ecam/sd_items/CabPressItems.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/OutflowItems.h"
#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_pages/SdPage.h"

struct PackLegend {
    SdText text;
    SystemTriangle arrow;
};

class CDisplayCabPressure : public SdPage {
public:
    CDisplayCabPressure();

    // The drawing steps, in slot order; the derived page replaces the last two.
    virtual void DrawDeltaP(const uint8_t* record);
    virtual void DrawCabinVs(const uint8_t* record);
    virtual void DrawCabinAltitude(const uint8_t* record);
    virtual void DrawOutline(const uint8_t* record);
    virtual void DrawOutflowValves(const uint8_t* record);
    virtual void DrawLandingElevation(const uint8_t* record);
    virtual void DrawPacks(const uint8_t* record);

    SdOutFlow& OutflowValve(int i) { return m_outflow[i]; }
    const SdDeltaP& DeltaP() const { return m_deltaP; }
    const SdPressOutline& Outline() const { return m_outline; }
    SdCAbAlt& CabinAltitude() { return m_cabinAltitude; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

    void InitTitle();
    void InitDeltaP();
    void InitCabinVs();
    void InitCabinAltitude();
    void InitOutline();
    void InitOutflowValves();
    void InitLandingElevation();
    void InitPacks();

    SdDeltaP m_deltaP;
    SdCabVs m_cabinVs;
    SdCAbAlt m_cabinAltitude;
    SdPressOutline m_outline;
    SdOutFlow m_outflow[2];
    SdText m_landingLegend;
    SdText m_modeLegend;
    DisplaySdValue m_landingElevation;
    PackLegend m_packs[2];
};
