// The prompts, lines and fields many pages share: RETURN/ERASE/INSERT prompts, the destination
// and runway lines, the weight and CG fields, the F, S and green-dot speeds.
#pragma once

#include <cstdint>

#include "foundation/TextFunctions.h"
#include "mcdu/McduPageRecords.h"

class CMcduBasePage;
struct RunwayRecord;

// What a destination line shows: the ident, its time, the distance along the
// plan and the fuel there. Without a prediction (no destination waypoint, or
// the destination beyond a discontinuity) TIME and EFOB show dashes.
struct DestinationLineValues {
    const char* name = "";
    bool timeShown = false; // a destination waypoint gives the TIME field
    int eta = 0;            // s; 0: none predicted
    double metres = -1.0;   // along the plan; negative: none
    bool efobPredicted = false;
    double efobKg = 0.0;
};

class McduCommonLines {
public:
    explicit McduCommonLines(CMcduBasePage& page);

    // Common prompts, lines and fields.
    void ShowReturnInsertPrompt();
    void ShowReturnAndInsertPrompts();
    void ShowEraseInsertPrompt();
    void ShowErasePrompt();
    void ShowInsertPrompt();
    void ShowFixInfoPrompt();
    void ShowDestinationHeader(int row);
    void ShowDestinationLine();
    // A destination line's values on the data line of `row` (its header is the caller's).
    void ShowDestinationValues(int row, const DestinationLineValues& values);
    void ShowRunwayLine(const RunwayRecord& runway, const char* selectedName, int row);
    void ShowAlternateEnablePrompt();
    // A field not entered yet: brackets on the secondary plan, amber boxes on the active one.
    void ShowMissingEntry(const char* secBoxes, const char* amberPrompt, int row, int column);
    void ShowWeightField(int row, int column);
    void ShowCgField(int row, int column);
    void ShowGrossWeightField(int row, int column, uint8_t colour);
    void ShowGrossWeightCgField(int row, int column, uint8_t colour);
    void ShowFlightLevel(int row, int column, double altitude);
    void ShowFSpeed(int phase);
    void ShowSSpeed(int phase);
    void ShowGreenDotSpeed(int phase);
    // One speed of the phase's F, S and green-dot set, on row `index`.
    void ShowSpeedOfSet(int phase, int index);
    void ShowNewDestField(int number, const char* text);
    void ShowNextWptField(int row, const char* text);

private:
    CMcduBasePage& m_page;
    char m_runwayName[7]{};       // the name the last runway line showed
    KeptNumberText m_flightLevel; // a page shows the same level step after step
};
