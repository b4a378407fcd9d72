// The twelve status lines beside the cockpit panels: altitude and vertical
// speed, speeds, heading, position, time, phase of flight, targets, flight
// plan warnings, the simulation's state, fuel and EPR, flaps and trim. They are
// drawn into the main picture by every simulation step.
#pragma once

#include <cstdint>

#include "cockpit/DisplayEcamLine.h"

class BaseDisplay;
struct SimBlock;

namespace kestro {

// What the lines show beside the shared block: the main dialog's state and
// the answers of the aircraft model's models, gathered by the dialog each step.
struct StatusLineInputs {
    double simulatedTime = 0.0; // seconds since the run started
    bool shutDown = false;      // the shut-down is done: nothing is drawn
    bool paused = false;
    bool blinkPhase = false;
    bool speedBrake = false;
    double fuelOnBoardKg = 0.0;
    double engine1Epr = 0.0;
    const char* flapLeverText = "";
    bool inHold = false;
    bool holdExitArmed = false;
    bool routeDiscontinuity = false;
    int trimProgressPercent = 0;
    // The Save button is greyed: it saves only in level, wings-level flight
    // or at rest, which line 9 tells the pilot.
    bool saveGreyed = false;
};

class StatusLines {
public:
    static constexpr int kLines = 12;
    static constexpr int kTextSize = 24;
    // Line 9 while Save is greyed and nothing else is to be said there.
    static constexpr const char* kSaveGreyedText = "SAVE: LEVEL, WINGS LVL";

    StatusLines();
    ~StatusLines();
    StatusLines(const StatusLines&) = delete;
    StatusLines& operator=(const StatusLines&) = delete;

    // Places the lines on the canvas (origin 892, 12 in both layouts).
    void Initialise(BaseDisplay* canvas);
    // Keeps the step's values for the lines. False (and the lines not to be
    // drawn) during the first 5 simulated seconds and after the shut-down.
    bool Capture(const SimBlock& sim, const StatusLineInputs& in);
    // Draws the lines from the values last kept; false when they are not shown.
    // Lines whose texts and colours are those last drawn into the same target
    // are left as drawn.
    bool Draw();
    // Whether the last Draw drew the lines.
    bool WasDrawn() const { return m_lastDrawn; }
    // With it off every Draw draws the lines (for comparing and measuring).
    void SetSkipUnchanged(bool skip)
    {
        m_skipUnchanged = skip;
        m_drawnValid = false;
    }
    // The picture under the lines was drawn over: the next Draw draws them.
    void ForgetDrawn() { m_drawnValid = false; }
    // Keeps the values and draws the lines at once.
    bool Update(const SimBlock& sim, const StatusLineInputs& in);
    // Keeps the values and fills the texts and colours without drawing.
    bool Fill(const SimBlock& sim, const StatusLineInputs& in);

    const char* GetText(int line) const
    {
        Format();
        return m_records[Index(line)].text;
    }
    int GetColour(int line) const
    {
        Format();
        return m_records[Index(line)].colourCode;
    }
    const DisplayEcamLine& GetLine(int line) const { return m_lines[Index(line)]; }
    bool IsInitialised() const { return m_initialised; }

    // "TIME:hh:mm:ss" of a block's UTC time value.
    static void FormatUtcTime(const SimBlock& sim, char* out, int size);
    static void FormatUtcTime(int32_t seconds, char* out, int size);
    static const char* PhaseOfFlightName(int phase);

private:
    // What a step left for the lines to show.
    struct Values {
        StatusLineInputs in;
        double altitude = 0.0;
        double verticalVelocity = 0.0;
        double indicatedAirspeed = 0.0;
        double mach = 0.0;
        double heading = 0.0;
        double latitude = 0.0;
        double longitude = 0.0;
        int32_t universalTime = 0;
        int32_t phase = 0;
        int targetSpeedMetresPerSecond = 0;
        int targetMachX1000 = 0;
        int targetAltitudeHundredsOfFeet = 0;
        bool gearLeverUp = false;
        double heightAboveTerrain = 0.0;
        int32_t simulationMode = 0;
        bool positionFrozen = false;
        double timeAcceleration = 0.0;
        bool kilograms = false;
        double stabiliser = 0.0;
    };

    static int Index(int line) { return line < 0 ? 0 : (line >= kLines ? kLines - 1 : line); }
    // The texts and colours of the values kept, once per step's values.
    void Format() const;
    void Set(int line, const char* text, int colour) const;

    DisplayEcamLine m_lines[kLines];
    mutable EcamLineRecord m_records[kLines]{};
    Values m_values;
    bool m_shown = false;
    mutable bool m_formatted = false;
    bool m_initialised = false;
    BaseDisplay* m_canvas = nullptr;
    bool m_skipUnchanged = true;
    bool m_drawnValid = false;
    uint64_t m_drawnPrint = 0;
    bool m_lastDrawn = false;
};

} // namespace kestro
