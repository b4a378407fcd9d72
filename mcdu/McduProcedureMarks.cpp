/*
 * Keeps four picks for each procedure kind in the FMC shared data and shows them on the MCDU. A
 * new pick is first marked selected, which empties the marks that depend on it;
 * LoadActiveProcedures later turns selected marks into active ones, while LoadProcedureNames makes
 * marks active straight from a record. The clearing follows each mark's role, so the roles written
 * by ResetProcedureBlock must be in place before a pick is made.
 */
#include <cstring>

#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduProcedureMarks.h"

namespace {
constexpr int kNameSize = 8; // seven characters and the terminator
// The names lie at fixed offsets in one text: mark 3 starts at 2 + 2 * 27 = 56.
constexpr int kNameSpacing = 27;
constexpr int kFirstNameAt = 2;
// Roles of marks 1 to 4 as they lie in a block.
constexpr int32_t kRoles[4] = {0, 3, 1, 4};
constexpr int kRoleRunway = 0;
constexpr int kRoleProcedure = 1;
// Roles are not mark numbers: this one belongs to mark 2.
constexpr int kRoleFourth = 3;

bool ValidKind(int kind)
{
    return kind >= 0 && kind < kProcedureKinds;
}
} // namespace

McduProcedureMarks::McduProcedureMarks(CMcduBasePage& page) : m_page(page) {}

ProcedureMark* McduProcedureMarks::GetProcedureMark(int kind, int mark)
{
    // Marks count from 1, so 0 and 5 both give null.
    if (!m_page.GetFmcSharedData() || !ValidKind(kind) || mark < 1 || mark > 4)
        return nullptr;
    return &m_page.GetFmcSharedData()->ProcedureBlocks[kind].Marks[mark - 1];
}

bool McduProcedureMarks::SelectProcedureBlock(int kind)
{
    // On failure the block selected before stays current.
    if (!m_page.GetFmcSharedData() || !ValidKind(kind))
        return false;
    m_procedureBlock = &m_page.GetFmcSharedData()->ProcedureBlocks[kind];
    m_procedureNames = m_page.GetFmcSharedData()->ProcedureNames[kind];
    return true;
}

void McduProcedureMarks::ResetProcedureBlock(int kind)
{
    if (!m_page.GetFmcSharedData() || !ValidKind(kind))
        return;
    ProcedureSelection& block = m_page.GetFmcSharedData()->ProcedureBlocks[kind];
    // This replaces the roles too, so they are written again below; without them
    // MarkProcedureSelected would clear the wrong marks.
    block = ProcedureSelection{};
    for (int i = 0; i < 4; ++i)
        block.Marks[i].Role = kRoles[i];
}

void McduProcedureMarks::SetProcedureMark(bool active, ProcedureMark& m, const char* name)
{
    // Only a selected mark can become active here; one without a pending pick keeps its name and
    // state.
    if (active && !m.Selected)
        return;
    m.Selected = false;
    m.Active = active;
    CopyText(m.Name, name ? name : "", kNameSize);
}

void McduProcedureMarks::ClearProcedureMark(int kind, int mark)
{
    if (ProcedureMark* m = GetProcedureMark(kind, mark))
        SetProcedureMark(false, *m, "");
}

void McduProcedureMarks::MarkProcedureSelected(int kind, ProcedureMark& m, const char* name)
{
    // Picking the name a mark already holds changes nothing, so its dependent picks survive and an
    // active mark stays active.
    if (CompareIgnoringSpaces(m.Name, name ? name : ""))
        return;
    // A new pick empties the picks that depend on it.
    if (m.Role == kRoleRunway) {
        ClearProcedureMark(kind, 3);
        ClearProcedureMark(kind, 2);
        ClearProcedureMark(kind, 4);
    } else if (m.Role == kRoleProcedure || m.Role == kRoleFourth) {
        ClearProcedureMark(kind, 2);
        ClearProcedureMark(kind, 4);
    }
    // This must follow the clearing: a pick on mark 2 has just cleared mark 2 itself. The call
    // also drops both flags, so Selected is set last.
    SetProcedureMark(false, m, name);
    m.Selected = true;
}

void McduProcedureMarks::LoadActiveProcedures(int kind)
{
    if (!m_page.GetFmcSharedData() || !ValidKind(kind))
        return;
    const char* names = m_page.GetFmcSharedData()->ProcedureNames[kind];
    for (int mark : {3, 2, 1, 4}) {
        char name[kNameSize];
        CopyText(name, names + kFirstNameAt + (mark - 1) * kNameSpacing, sizeof name);
        // Marks that are not selected pass through unchanged, as SetProcedureMark refuses them.
        SetProcedureMark(true, *GetProcedureMark(kind, mark), name);
    }
}

void McduProcedureMarks::LoadProcedureNames(int kind, const ActiveProcedureRecord& record)
{
    if (!record.Inserted || !ValidKind(kind))
        return;
    // Marks 1, 3, 2 and 4 take names 1, 2, 5 and 4.
    const int marks[4] = {1, 3, 2, 4};
    const int names[4] = {0, 1, 4, 3};
    for (int i = 0; i < 4; ++i) {
        char name[kNameSize];
        CopyText(name, record.Names[names[i]], sizeof name);
        // Unlike LoadActiveProcedures, this also overwrites marks that are not selected, and drops
        // a pending pick.
        SetProcedureMarkName(name, *GetProcedureMark(kind, marks[i]));
    }
}

void McduProcedureMarks::SetProcedureMarkName(const char* name, ProcedureMark& m)
{
    CopyText(m.Name, name ? name : "", kNameSize);
    m.Active = true;
    m.Selected = false;
}

bool McduProcedureMarks::IsProcedureName(const ProcedureMark& m, const char* name)
{
    // A pick that is only selected does not match, even with the same name.
    return m.Active && CompareIgnoringSpaces(m.Name, name ? name : "");
}

int McduProcedureMarks::GetProcedureMarkColour(const ProcedureMark& m)
{
    // Yellow is a pending pick, green an active one, cyan a mark with neither flag.
    if (m.Selected && !m.Active)
        return kMcduYellow;
    if (m.Active)
        return kMcduGreen;
    return kMcduCyan;
}

void McduProcedureMarks::ShowProcedureListEntry(int position, const ProcedureMark& m)
{
    char name[kNameSize];
    CopyText(name, m.Name, sizeof name);
    const int length = static_cast<int>(strlen(name));
    int column = 23;
    // Positions 102 and 104 are set against the right edge: a name of five characters starts at
    // column 24 - 5 = 19 and ends at column 23.
    switch (position) {
    case 100: column = 0; break;
    case 101: column = 11; break;
    case 102:
    case 104: column = length > 0 ? 24 - length : 19; break;
    case 103: column = 9; break;
    default: break;
    }
    McduTextItem item = McduScreenText::Item(m.Selected || m.Active ? name : "----",
                                             static_cast<uint8_t>(GetProcedureMarkColour(m)), true, 0, column);
    item.Dashes = 1;
    m_page.SendText(item);
}

void McduProcedureMarks::ShowEndPrompt(int row)
{
    m_page.SendText(McduScreenText::Item("END", kMcduWhite, true, row, 11));
}
