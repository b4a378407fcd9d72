/*
 * Formats a model's debug text straight into the fixed lines of the shared block. Initialise must
 * come first, since it stores the block pointer; WriteTitle then tells the caller whether its page
 * is selected and which sub-page to fill. The line writers check for a block but not for the
 * selection, so a caller that goes on after -1 overwrites the selected page's text.
 */
#include "foundation/DataScreenPage.h"

#include <algorithm>
#include <cstring>

#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"

void ResetDataScreenArea(SimBlock& sim)
{
    for (int i = 0; i < kDataScreenLines; ++i)
        std::memset(sim.TextBuffer(DebugScreenLines[i]), 0, kDataScreenLineSize);
    // Page 0 matches no writer, because WriteTitle rejects a page number of 0 before comparing.
    sim.Set(DataScreenPage, uint16_t{0});
    sim.Set(DataScreenSubPage, uint16_t{1});
}

CDataScreenPage::CDataScreenPage() : m_setup{}, m_titleLine{}, m_valueText{} {}

CDataScreenPage::~CDataScreenPage() = default;

void CDataScreenPage::Initialise(const DataScreenPageSetup& setup)
{
    m_setup = setup;
    // A title that fills all 40 bytes would have no terminator, and the %s in WriteTitle would
    // read past it.
    m_setup.title[sizeof m_setup.title - 1] = '\0';
    m_sim = setup.data;
}

void CDataScreenPage::Initialise(SimBlock* sim, int pageNumber, int lastSubPage, const char* title)
{
    DataScreenPageSetup setup{};
    setup.pageNumber = pageNumber;
    setup.lastSubPage = lastSubPage;
    FormatText(setup.title, sizeof setup.title, "%s", title);
    setup.data = sim;
    Initialise(setup);
}

int CDataScreenPage::WriteTitle()
{
    if (m_setup.pageNumber == 0 || m_sim == nullptr)
        return -1;
    // The selection words are signed: stepping back from sub-page 0 gives -1.
    if (static_cast<int16_t>(m_sim->Get(DataScreenPage)) != m_setup.pageNumber)
        return -1;
    int subPage = static_cast<int16_t>(m_sim->Get(DataScreenSubPage));
    // Stepping goes round in both directions: with lastSubPage 3, -1 becomes 3 and 4 becomes 0.
    if (subPage < 0)
        subPage = m_setup.lastSubPage;
    if (subPage > m_setup.lastSubPage)
        subPage = 0;
    m_sim->Set(DataScreenSubPage, static_cast<uint16_t>(subPage));
    FormatText(m_titleLine, sizeof m_titleLine, "%s...%d", m_setup.title, subPage);
    FormatText(Line(0), kDataScreenLineSize, "%s", m_titleLine);
    return subPage;
}

char* CDataScreenPage::Line(int line)
{
    return m_sim->TextBuffer(DebugScreenLines[static_cast<uint32_t>(std::clamp(line, 0, kDataScreenLines - 1))]);
}

void CDataScreenPage::ClearLine(int line)
{
    if (m_sim == nullptr)
        return;
    char* l = Line(line);
    std::memset(l, ' ', kDataScreenLineSize - 1);
    l[kDataScreenLineSize - 1] = '\0';
}

void CDataScreenPage::WriteLineText(int line, const char* text)
{
    if (m_sim != nullptr)
        CopyText(Line(line), text, kDataScreenLineSize);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// The format must hold one conversion that fits the value; the compiler's check of it is off for
// these three writers.
void CDataScreenPage::WriteLineInt(int line, const char* format, int32_t value)
{
    if (m_sim != nullptr)
        FormatText(Line(line), kDataScreenLineSize, format, value);
}

void CDataScreenPage::WriteLineDouble(int line, const char* format, double value)
{
    if (m_sim != nullptr)
        FormatText(Line(line), kDataScreenLineSize, format, value);
}

void CDataScreenPage::WriteLineString(int line, const char* format, const char* text)
{
    if (m_sim != nullptr)
        FormatText(Line(line), kDataScreenLineSize, format, text);
}
#pragma GCC diagnostic pop

void CDataScreenPage::WriteLastLine(const char* text)
{
    WriteLineText(kDataScreenLines - 1, text);
}

const char* CDataScreenPage::OpenClosedText(bool open)
{
    CopyText(m_valueText, open ? "OPEN" : "CLOSED", sizeof m_valueText);
    return m_valueText;
}
