// The EFOB, reserve, alternate, final, extra, fuel-on-board and minimum destination fuel fields.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;
struct waypoint;

class McduFuelFields {
public:
    explicit McduFuelFields(CMcduBasePage& page);

    // Fuel display fields.
    void ShowEfobField(int row, int column, bool isLabel, const waypoint& w);
    void ShowReserveFuelPercent(int row);
    void ShowFuelAndTime(int colour, int row, double fuel, bool fuelLarge, int time, bool timeLarge);
    void ShowAlternateFuel(int row);
    void ShowFinalFuel(int row);
    void ShowExtraFuel(int row);
    void ShowFuelValue(const char* label, int row, int column);
    void ShowMinDestFob(int row);

private:
    CMcduBasePage& m_page;
    McduTextItem m_fieldItem{}; // the one text item of the fuel fields
};
