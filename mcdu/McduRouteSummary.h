// The company-route summary: the route's text cut into lines of four idents, and their display.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduRouteSummary {
public:
    explicit McduRouteSummary(CMcduBasePage& page);

    void ParseRouteSummary(const char* text);
    void ShowRouteSummaryLines(int firstRow, int lastRow, int firstLine);
    int GetLineCount() const { return m_summaryCount; }
    const char* GetLine(int i) const { return i >= 0 && i < m_summaryCount ? m_summaryLines[i] : ""; }
    void Clear() { m_summaryCount = 0; }

    static constexpr int kSummaryLines = 20;

private:
    CMcduBasePage& m_page;
    char m_summaryLines[kSummaryLines][25]{};
    int m_summaryCount = 0;
};
