// The digital window of a drawn panel: a row of character cells.
#pragma once

#include <cstdint>

#include "cockpit/DisplaySegment.h"
#include "foundation/ErrorReport.h"

struct PanelDisplayRecord {
    int32_t count = 0;       // character cells, 1..49
    const char* folder = ""; // holds the "DigitalDisplay" image folder
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    double scale = 1.0; // limited to 0.1..5.0; scales origin + offset
};

class CPanelDisplay {
public:
    static constexpr int kMaxCells = 49;

    CPanelDisplay();
    ~CPanelDisplay();
    CPanelDisplay(const CPanelDisplay&) = delete;
    CPanelDisplay& operator=(const CPanelDisplay&) = delete;

    void RegisterVersions();
    bool Initialise(const PanelDisplayRecord& r);
    bool SetDisplay(const char* text, CDC* dc);
    bool SetDisplayPadded(const char* text, CDC* dc);
    bool SetDisplayNumber(char c, CDC* dc, int index);
    // The picture under the readout was drawn anew: its cells draw again.
    void ForgetShown();
    void SetXAdjustment(int adjustment) { m_xAdjustment = adjustment; }
    int GetCellCount() const { return m_count; }
    bool IsInitialised() const { return m_initialised; }
    CDisplaySegment* GetCell(int i) const { return (i >= 0 && i < 50) ? m_cells[i] : nullptr; }
    Zelk_ErrorReport& Report() { return m_report; }
    const char* GetErrorText() { return m_report.GetErrorText(); }

private:
    Zelk_ErrorReport m_report;
    double m_scale = 1.0;
    int32_t m_xAdjustment = 0;
    int32_t m_count = 0;
    bool m_initialised = false;
    CDisplaySegment* m_cells[50] = {};
};
