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
};

class StatusLines {
public:
    static constexpr int kLines = 12;
    static constexpr int kTextSize = 24;

    StatusLines();
    ~StatusLines();
    StatusLines(const StatusLines&) = delete;
    StatusLines& operator=(const StatusLines&) = delete;

    // Places the lines on the canvas (origin 892, 12 in both layouts).
    void Initialise(BaseDisplay* canvas);
    // Fills and draws the lines. False (and nothing drawn) during the first
    // 5 simulated seconds and after the shut-down.
    bool Update(const SimBlock& sim, const StatusLineInputs& in);
    // Fills the texts and colours without drawing.
    bool Fill(const SimBlock& sim, const StatusLineInputs& in);

    const char* GetText(int line) const { return m_records[Index(line)].text; }
    int GetColour(int line) const { return m_records[Index(line)].colourCode; }
    const DisplayEcamLine& GetLine(int line) const { return m_lines[Index(line)]; }
    bool IsInitialised() const { return m_initialised; }

    // "TIME:hh:mm:ss" of a block's UTC time value.
    static void FormatUtcTime(const SimBlock& sim, char* out, int size);
    static const char* PhaseOfFlightName(int phase);

private:
    static int Index(int line) { return line < 0 ? 0 : (line >= kLines ? kLines - 1 : line); }
    void Set(int line, const char* text, int colour);

    DisplayEcamLine m_lines[kLines];
    EcamLineRecord m_records[kLines]{};
    bool m_initialised = false;
};

} // namespace kestro
