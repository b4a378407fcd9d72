#include <cstring>

#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduRouteSummary.h"

McduRouteSummary::McduRouteSummary(CMcduBasePage& page) : m_page(page) {}

void McduRouteSummary::ParseRouteSummary(const char* text)
{
    if (!text)
        return;
    char copy[2048];
    CopyText(copy, text, sizeof copy);
    if (char* end = strchr(copy, '\n'))
        *end = '\0';
    constexpr int kMaxTokens = 200;
    const char* tokens[kMaxTokens];
    int count = 0;
    // Bars part the tokens; so do blanks, for route files keep the route
    // between origin and destination as one text ("DVR R803 SANDY"), which
    // would fill a line without a gap after the origin.
    auto separates = [](char c) { return c == '|' || c == ' '; };
    for (char* c = copy; *c && count < kMaxTokens;) {
        while (separates(*c))
            *c++ = '\0';
        if (!*c)
            break;
        tokens[count++] = c;
        while (*c && !separates(*c))
            ++c;
    }
    if (count > 0)
        if (const char* equals = strchr(tokens[0], '='))
            tokens[0] = equals + 1;
    m_summaryCount = (count + 3) / 4;
    if (m_summaryCount > kSummaryLines)
        m_summaryCount = kSummaryLines;
    for (int line = 0; line < m_summaryCount; ++line) {
        char text24[64] = {};
        int length = 0;
        // A token too long for the rest of the line ends the line there.
        for (int t = 4 * line; t < 4 * line + 4 && t < count; ++t) {
            const int written = FormatText(text24 + length, static_cast<int>(sizeof text24) - length, "%6s", tokens[t]);
            if (written < 0)
                break;
            length += written;
        }
        CopyText(m_summaryLines[line], text24, sizeof m_summaryLines[line]);
    }
}

void McduRouteSummary::ShowRouteSummaryLines(int firstRow, int lastRow, int firstLine)
{
    if (firstRow < 0 || firstRow > lastRow || lastRow >= 6 || firstLine < 0)
        return;
    int k = firstLine;
    for (int row = firstRow; row < lastRow; ++row) {
        if (k < m_summaryCount)
            m_page.SendText(McduScreenText::Item(m_summaryLines[k], kMcduGreen, false, row, 0));
        ++k;
        if (row < 5) {
            if (k < m_summaryCount)
                m_page.SendText(McduScreenText::Item(m_summaryLines[k], kMcduGreen, false, row + 1, 0, true));
            ++k;
        }
    }
}
