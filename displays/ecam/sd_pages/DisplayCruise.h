// The CRUISE page (code 20): fuel used, oil and vibrations of both engines,
// and the cabin's landing elevation, pressure, vertical speed, altitude and
// zone temperatures.
#pragma once

#include "cockpit/BaseDisplay.h"
#include "displays/TextItems.h"
#include "displays/ecam/sd_items/CabPressItems.h"
#include "displays/ecam/sd_items/DialItems.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/SdFusalage.h"
#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_items/UpDnArrow.h"
#include "displays/ecam/sd_pages/SdPage.h"

// Where the cabin half's items go, in percent of the reference square.
struct CruiseCabinLayout {
    double deltaLeft = 40;
    double pLeft = 44;
    double deltaValueLeft = 46;
    double deltaTop = 55;
    double landingTop = 50;
    double cabinLabelLeft = 80;
    double cabinValueLeft = 72;
    double vsTop = 72;
    double altTop = 82;
    double arrowLeft = 70;
    double arrowTop = 73;
    double dialLeft = 68;
    double dialTop = 65;
};

class CDisplayCruise : public SdPage {
public:
    // The centre legends, in the order of the legend array.
    enum Legend { kFuelUsed, kOil, kN1, kN2, kN3, kVib, kLegendCount };
    // Byte 140 of the record: the zone temperatures are valid.
    static constexpr int kZonesValidOffset = 140;

    CDisplayCruise();

    // The zone entries handed to the fuselage: status 1 (no digits) for all
    // when the writer marks the temperatures invalid, else 0.
    static void ZoneEntries(const uint8_t* record, SdZoneValue out[6]);
    // The drawing steps of Update, open to a page that holds this one.
    void DrawCabinVs(const uint8_t* record);
    void DrawCabinTexts(const uint8_t* record);
    void DrawDeltaP(const uint8_t* record);
    void DrawLandingElevation(const uint8_t* record);
    void DrawZones(const uint8_t* record);

    // Before the initialisation: a page holding this one moves the cabin half.
    void SetCabinLayout(const CruiseCabinLayout& l) { m_cabin = l; }
    CSdTitle& Title() { return m_title; }
    CSdTitle& AirTitle() { return m_airTitle; }
    CSdTitle& EngineTitle() { return m_engineTitle; }
    SdFusalage& Fuselage() { return m_fuselage; }

    SdCabVs& VsDial() { return m_vsDial; }
    const UpDnArrow& VsArrow() const { return m_vsArrow; }
    const RECT& BlackRect() const { return m_blackRect; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;
    void ReportItemVersions() override {}

private:
    CruiseCabinLayout m_cabin;
    CSdTitle m_airTitle;
    CSdTitle m_engineTitle;
    CenterDash m_legends[kLegendCount];
    DisplaySdValue m_fuelUsed[2];
    DisplaySdValue m_fuelUsedTotal;
    DisplaySdValue m_oil[2];
    DisplaySdValue m_vibrations[9]; // numbers 3, 6 and 9 are never used
    SdText m_cabVsLabel;
    SdText m_cabAltLabel;
    DisplaySdValue m_cabVs;
    DisplaySdValue m_cabAlt;
    SdText m_landingLabel;
    SdText m_modeText;
    DisplaySdValue m_landingElevation;
    SdText m_pText;
    DisplaySdValue m_deltaP;
    SystemTriangle m_delta;
    SdFusalage m_fuselage;
    UpDnArrow m_vsArrow;
    SdCabVs m_vsDial;
    RECT m_blackRect{};
};
