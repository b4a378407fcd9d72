// The A320 COND page (code 24): the generic COND page's outline and three
// zone controllers, moved, with the A320 hot-air duct, fan warnings, mode
// text, temperature unit and the optional cargo compartments.
#pragma once

#include "cockpit/DisplayValve.h"
#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/TempCtl.h"
#include "displays/ecam/sd_pages/DisplayCond.h"

// A cargo compartment: its controller with the supply and drop lines, the
// inlet and outlet valves, the frame, the label and the two temperatures.
class A320CargoCtl : public TempCtl {
public:
    // The six fields of one compartment in the page data, from its first.
    struct Fields {
        float ductTemperature;
        float trimValve;
        float compartmentTemperature;
        int32_t inletCode;
        int32_t outletCode;
        uint8_t ductHigh;
    };

    // Places the compartment at x percent; the supply starts at riserEnd.
    void Place(const DisplayBoxRecord& controller, const DisplayBoxRecord& inlet, const DisplayBoxRecord& outlet,
               const DisplayBoxRecord& label, const char* name, POINT riserEnd, double scale);
    void DrawCompartment(const Fields& f, COLORREF line, int frameWidth);

    const RECT& Frame() const { return m_frame; }

private:
    void DrawNumber(POINT at, float value, int status);

    SystemLine m_supply;
    SystemLine m_drop;
    DisplayValve m_inlet;
    DisplayValve m_outlet;
    SdText m_label;
    RECT m_frame{};
    POINT m_compartmentPoint{};
    POINT m_ductPoint{};
};

class CA320SdCond : public CDisplayCond {
public:
    static constexpr int kModeTextSize = 15;

    CA320SdCond();

    void DrawZoneController(int n) override;
    // The hot-air valve's drawing state for its code.
    static int HotAirState(int32_t code);
    // The aft cargo hot-air valve's drawing state for its code.
    static int CargoHotAirState(int32_t code);

    const SystemLine& HotAirDuct() const { return m_hotAirDuct; }
    const A320CargoCtl& Cargo(int i) const { return m_cargo[i]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

private:
    SystemLine m_hotAirDuct;
    DisplayValve m_hotAirValve;
    DisplayValve m_cargoHotAirValve;
    SdText m_modeText;
    SdText m_hot;
    SdText m_air;
    SdText m_fans[2];
    SystemLine m_riser;
    A320CargoCtl m_cargo[2]; // aft, forward
    POINT m_tempPoint{};
    POINT m_riserEnd{};
    bool m_hotAir = false;
};
