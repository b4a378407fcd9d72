// The A320 CAB PRESS page (code 31): the generic CAB PRESS page with the A320
// outline, one outflow valve, and the landing elevation shown only outside
// manual pressure control.
#pragma once

#include "displays/ecam/sd_pages/DisplayCabPressure.h"

class CA320SdPress : public CDisplayCabPressure {
public:
    CA320SdPress();

    void DrawOutflowValves(const uint8_t* record) override;
    void DrawLandingElevation(const uint8_t* record) override;

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;
};
