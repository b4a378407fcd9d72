// The drawn flight control unit on the glareshield: nine push-buttons, five
// value knobs (speed, heading, altitude in 1000-ft and 100-ft form, V/S or
// FPA), four digit windows and the legends and managed-mode dots. It turns the
// mouse into the FCU output record of the shared block and shows what
// autoflight sends back in the input record.
#pragma once

#include <cstdint>
#include <memory>

#include "cockpit/BasePanel.h"
#include "cockpit/ButtonClass.h"
#include "cockpit/InputPrint.h"
#include "cockpit/LightClass.h"
#include "cockpit/PanelDisplay.h"
#include "cockpit/RotaryKnobClass.h"
#include "foundation/Remember.h"
#include "simdata/CockpitFields.h"

class CAtmosphere;

// The selections that scenarios and repositions save and restore.
struct FcuSelectedValues {
    int32_t speedKnotsOrMachX1000 = 0;
    int32_t headingDegrees = 0;
    int32_t altitudeFeet = 0;    // 1000-ft knob
    int32_t altitude100Feet = 0; // 100-ft knob
    int32_t vsFeetPerMinuteOrFpaTenths = 0;
    uint8_t machMode = 0;
    uint8_t trkFpaMode = 0;
    uint8_t altitude100Mode = 0;
};

// Keeps a window showing the selected value for a while after its knob was
// turned although the function is managed.
struct FcuKnobDisplayTimer {
    bool managed = false;
    bool previousTurned = false;
    bool turned = false;
    bool running = false;
    int32_t until = 0;
    int32_t duration = 0;
    int32_t value = 0;
};

class CFcuPanel : public BasePanel {
public:
    enum Knob { SpeedKnob = 0, HeadingKnob = 1, AltitudeKnob = 2, VsKnob = 3 };
    enum Light {
        SpdLegend,
        HdgTrkLegend,
        TrkFpaLegend,
        HdgVsLegend,
        VsFpaLegend,
        AltLegend,
        LatLegend,
        SpeedDot,
        HeadingDot,
        AltitudeDot,
        MachPoint,
        BlankCover,
        LightCount
    };
    static constexpr int kButtons = 9;

    CFcuPanel();
    ~CFcuPanel() override;

    void UpdateIndications() override;
    bool IsAircraftFitValid() override;

    // folder: the cockpit bitmap folder; top and left of the panel in the main picture.
    bool Initialise(const char* folder, int yOffset, int xOffset);
    void Update(const CockpitMouseRecord* mouse);
    void HandleMouse(const CockpitMouseRecord* mouse) { Update(mouse); }
    void Draw(CDC* dc);
    // Draws the panel unless what it shows is what it was last drawn with
    // into the same picture; true when drawn.
    bool DrawIfChanged(CDC* dc);
    // The picture under the panel was drawn anew: its windows draw again.
    void ForgetShown();

    void SetSelectedValues(const FcuSelectedValues& v);
    void GetSelectedValues(FcuSelectedValues& v) const;
    // The selections a saved lesson keeps: the present ones, but while the
    // speed is managed its target, which the speed window follows, and while
    // the heading is (NAV) the aircraft's heading, so that a lesson loads
    // with the speed and heading it flew rather than old selections.
    void GetValuesToKeep(FcuSelectedValues& v) const;

    // Speed/Mach conversions at the aircraft altitude of the shared block.
    double MachOfCasMetresPerSecond(double casMetresPerSecond);
    double CasMetresPerSecondOfMach(double mach);

    bool IsMachMode() const { return m_machMode; }
    bool IsTrkFpaMode() const { return m_trkFpaMode; }
    bool IsAltitude100Mode() const { return m_altitude100Mode; }
    bool IsVsDisplayTimerRunning() const;
    const char* GetWindowText(int window) const; // 0 ALT, 1 V/S, 2 HDG, 3 SPD
    const RotaryKnobClass& GetKnob(int index) const { return m_knobs[index < 0 || index > 4 ? 0 : index]; }
    const CButtonClass& GetButton(int index) const { return m_buttons[index < 0 || index >= kButtons ? 0 : index]; }
    const LightClass& GetLight(int index) const { return m_lights[index < 0 || index >= LightCount ? 0 : index]; }

private:
    enum KnobIndex { KSpeed = 0, KHeading = 1, KAlt1000 = 2, KAlt100 = 3, KVs = 4 };
    enum Window { WAlt = 0, WVs = 1, WHdg = 2, WSpd = 3 };

    bool InitialiseButtons(const char* folder);
    bool InitialiseKnob(int index, const char* folder, const char* pulled, const char* pushed, const char* plain, int x,
                        int y, int step, int maximum, int minimum);
    bool InitialiseWindow(int window, const char* folder, int cells, int x, int y);
    bool InitialiseLight(int light, const char* folder, int id, const char* name, int x, int y);

    void UpdateKnobs(const CockpitMouseRecord* mouse);
    void TakeWheel(int knobIndex, int eventKnob, const CockpitMouseRecord* mouse);
    // The selected altitude, feet.
    int UpdateAltitude(const CockpitMouseRecord* mouse);
    void ExpireKnobEvents();
    void SetSpeedValue(int knotsOrMachX1000);
    // Sets the speed knob while keeping the mode the caller chose.
    void SetSpeedInMode(int knotsOrMachX1000, bool mach);
    void SetInitialSpeed();
    void ToggleSpeedMach();
    void SwitchToSpeed();
    void SwitchToMach();
    int FormatSpeed(char* out, int size, int knotsOrMachX1000) const;
    void UpdateDisplayTimer(FcuKnobDisplayTimer& timer, int value, bool managed);
    bool TimerRunning(const FcuKnobDisplayTimer& timer) const;
    void UpdateWindowTexts();
    bool DrawPanel(CDC* dc, bool always);
    int SimTime() const;

    char m_windowTexts[4][6] = {};
    bool m_a320 = false;
    int32_t m_captureSpeedKnotsOrMachX1000 = 0;
    int32_t m_pullSpeedKnotsOrMachX1000 = 0;
    bool m_blankCoverLoaded = false;
    CButtonClass m_buttons[kButtons];
    RotaryKnobClass m_knobs[5];
    CPanelDisplay m_windows[4];
    LightClass m_lights[LightCount];
    bool m_events[4][3] = {}; // per knob: pushed, pulled, none
    int32_t m_eventHoldCount = 0;
    bool m_altitude100Mode = false;
    const FcuPanelInputRecord* m_input = nullptr;
    FcuPanelOutputRecord* m_output = nullptr;
    FcuKnobDisplayTimer m_timers[4]; // heading, speed, V/S, altitude
    int32_t m_knobRowY = 100;
    bool m_machMode = false;
    Zelk_Remember m_spdMachLatch;
    std::unique_ptr<CAtmosphere> m_atmosphere;
    bool m_trkFpaMode = false;
    Zelk_Remember m_trkFpaLatch;
    int32_t m_previousMouseState = 0;
    DrawnPrint m_drawn;
};
