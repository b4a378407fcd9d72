/*
 * Shows a text one character per cell in a row of segment objects that the display creates and
 * owns. Initialise has to succeed first, since the drawing calls otherwise just report an error.
 * SetDisplay writes the leading cells and SetDisplayPadded goes on to blank the remaining ones.
 * When a cell fails to initialise or to take a character in SetDisplay, its error text is copied
 * into the display's own report.
 */
#include "cockpit/PanelDisplay.h"

#include <cstring>

#include "foundation/NumericHelpers.h"
#include "foundation/VersionIdent.h"

namespace {
const char* kSourceIdent = "$Id: PanelDisplay.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: PanelDisplay.h kestro 1.0 $";
bool g_identsRegistered = false;
} // namespace

CPanelDisplay::CPanelDisplay()
{
    RegisterVersionIdents(g_identsRegistered, nullptr, {kSourceIdent, kHeaderIdent});
}

CPanelDisplay::~CPanelDisplay()
{
    for (auto& cell : m_cells) {
        delete cell;
        cell = nullptr;
    }
}

void CPanelDisplay::RegisterVersions()
{
    RegisterIdentGroup(nullptr, {kSourceIdent, kHeaderIdent});
}

bool CPanelDisplay::Initialise(const PanelDisplayRecord& r)
{
    m_initialised = false;
    m_count = r.count;
    if (m_count < 1)
        return false;
    // A count of 50 or more becomes 49, so the last entry of the 50-entry array stays null.
    if (m_count >= 50)
        m_count = kMaxCells;
    m_scale = LimitValue(0.1, r.scale, 5.0);
    // Origin and offset are added before scaling: 100 + 20 at scale 1.5 gives 180. The adjustment
    // is added unscaled, and it takes effect only if set before this call.
    const int x0 = static_cast<int>((r.originX + r.offsetX) * m_scale) + m_xAdjustment;
    const int y0 = static_cast<int>((r.originY + r.offsetY) * m_scale);
    for (int i = 0; i < m_count; ++i) {
        // Cells of an earlier call are used again, so a repeated Initialise leaks none.
        if (m_cells[i] == nullptr)
            m_cells[i] = new CDisplaySegment();
        DisplaySegmentRecord s{i, r.folder, x0, y0};
        if (!m_cells[i]->Initialise(s)) {
            m_report.SetErrorText(m_cells[i]->GetErrorText());
            return false;
        }
    }
    m_initialised = true;
    return true;
}

bool CPanelDisplay::SetDisplay(const char* text, CDC* dc)
{
    if (!m_initialised) {
        m_report.ReportError("CPanelDisplay::SetDisplay", "Object Not Initialise");
        return false;
    }
    if (text == nullptr)
        return true;
    // Text beyond the last cell is cut, and cells beyond a short text keep what they show.
    const int n = static_cast<int>(strnlen(text, static_cast<size_t>(m_count)));
    bool result = true;
    for (int i = 0; i < n; ++i) {
        // A failing cell does not stop the others; the last failure's text remains.
        if (!m_cells[i]->SetCharacter(text[i], dc)) {
            m_report.SetErrorText(m_cells[i]->GetErrorText());
            result = false;
        }
    }
    return result;
}

void CPanelDisplay::ForgetShown()
{
    for (int i = 0; i < m_count; ++i)
        if (m_cells[i] != nullptr)
            m_cells[i]->ForgetShown();
}

bool CPanelDisplay::SetDisplayPadded(const char* text, CDC* dc)
{
    const bool result = SetDisplay(text, dc);
    if (!m_initialised)
        return result;
    // A null text counts as empty, so all cells are blanked.
    const int n = text != nullptr ? static_cast<int>(strnlen(text, static_cast<size_t>(m_count))) : 0;
    for (int i = n; i < m_count; ++i)
        m_cells[i]->SetCharacter(' ', dc);
    return result;
}

bool CPanelDisplay::SetDisplayNumber(char c, CDC* dc, int index)
{
    if (!m_initialised || index < 0 || index >= m_count) {
        m_report.ReportError("CPanelDisplay::SetDisplayNumber", "Wrong Segment");
        return false;
    }
    return m_cells[index]->DrawTextCharacter(c, dc);
}
