// The A320 ENGINE page (code 30): fuel used, oil dials and temperature,
// vibrations and filter clogs, and the nacelle temperatures or the start
// valves, start-air pressure and igniters.
#pragma once

#include "cockpit/DisplayValve.h"
#include "displays/ecam/sd_items/DialItems.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/EngineValueItems.h"
#include "displays/ecam/sd_pages/SdPage.h"
#include "simdata/EcamRecords.h"

class CA320SdEng : public SdPage {
public:
    CA320SdEng();

    // The start-air text: whole psi, truncated; blank unless status 0 or 4.
    static void StartAirText(float pascals, int status, char* out, int size);

    // The N1 and N2 vibrations of both engines; the CRUISE page draws its
    // own record's.
    void DrawVibrations(const SdValue (&n1)[2], const SdValue (&n2)[2]);

protected:
    CA320SdEng(const char* classIdent, const char* initIdent, const char* updateIdent);
    void Layout() override;
    void Draw(const uint8_t* record) override;

private:
    struct Mark {
        RECT dash{};
        RECT tick{};
    };
    void DrawStart(const SdA320EngineData& d);
    void DrawNacelle(const SdA320EngineData& d);
    void DrawMark(const Mark& m);
    Mark MarkAt(int midX, int y) const;

    // Column centres in percent of the reference square.
    double m_columnX[2] = {12.0, 52.0};
    double m_legendX = 32.0;
    double m_vibrationX[2] = {78.0, 90.0};
    int m_legendRaise = 35;

    POINT m_vibN1Points[2]{}; // "VIB", "(N1)"
    POINT m_vibN2Points[2]{}; // "VIB", "(N2)"
    POINT m_oilFilterPoint{};
    POINT m_fuelFilterPoint{};
    POINT m_oilClogPoints[2]{};
    POINT m_fuelClogPoints[2]{};
    Mark m_marks[4]; // N1, N2, oil filter, fuel filter
    char m_unit[4] = "KG";
    int m_separatorPen = 1;
    RECT m_separator{};
    POINT m_pressurePoints[2]{};
    POINT m_aPoints[2]{};
    POINT m_bPoints[2]{};
    POINT m_ignPoint{};
    RECT m_valveLines[6]{};

    CenterDash m_fuelUsedLegend;
    DisplayFuelUsed m_fuelUsed[2];
    CenterDash m_oilLegend;
    BasicDial m_oilQuantity[2];
    CenterDash m_pressureLegend;
    BasicDial m_oilPressure[2];
    DisplaySdValue m_vibN1[2];
    DisplaySdValue m_vibN2[2];
    CenterDash m_oilTempLegend;
    DisplayFuelUsed m_oilTemp[2];
    DisplayValve m_startValves[2];
    CenterDash m_nacelleLegend;
    DisplayFuelUsed m_nacelle[2];
    SdValueStyle m_vibStyle{1, 1, 1, 1};
};
