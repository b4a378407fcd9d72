// Cabin pressure dials of the system pages: a round dial with needle, digits
// and legends, fed with the SI value and a display status.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/sd_items/DialItems.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/SystemTriangle.h"

// Cabin altitude: dial 0..10000 ft with a red band at the top end.
class SdCAbAlt : public BaseDisplayItem {
public:
    SdCAbAlt();
    void Draw(float metres, int status);
    const DisplayDial& Dial() const { return m_dial; }

protected:
    void OnInitialise() override;

private:
    DisplayDial m_dial;
    DisplaySdValue m_value;
    SdText m_lowLabel;
    SdText m_highLabel;
    SdText m_name;
    SdText m_unit;
};

// Cabin differential pressure: dial 0..10 psi, amber beyond 9, one decimal.
class SdDeltaP : public BaseDisplayItem {
public:
    SdDeltaP();
    void Draw(float pascals, int status);

protected:
    void OnInitialise() override;

private:
    DisplayDial m_dial;
    DisplaySdValue m_value;
    SdText m_lowLabel;
    SdText m_highLabel;
    SdText m_name;
    SdText m_unit;
    SystemTriangle m_delta;
};

// Cabin vertical speed: dial 0..4 where 2 is level flight, one unit per
// 1000 ft/min; the digits show the unlimited feet per minute.
class SdCabVs : public BaseDisplayItem {
public:
    // Status under which the digits go dark (the blink's off phase).
    static constexpr int kDarkStatus = 6;

    SdCabVs();
    void Draw(float metresPerSecond, int status);
    // Leaves out the name and unit for good.
    void HideLegends() { m_legendsHidden = true; }

    // The dial value for a vertical speed in metres per second.
    static double DialValue(float metresPerSecond);
    const DisplayDial& Dial() const { return m_dial; }

protected:
    void OnInitialise() override;

private:
    DisplayDial m_dial;
    DisplaySdValue m_value;
    SdText m_upperLabel;
    SdText m_lowerLabel;
    SdText m_name;
    SdText m_unit;
    bool m_legendsHidden = false;
};
