/*
 * Typed characters edit the scratchpad in one side's input record of the shared block, and '&'
 * raises one of two CLR flags there. TypeCharacter marks a CLR press in m_clrTyped; the next
 * Update only drops that mark, and the one after it clears both flags. Both methods do nothing
 * until Attach has given a block.
 */
#include "trainer/McduKeyboardInput.h"

#include <cstring>

#include "foundation/SimBlock.h"
#include "mcdu/SimFields.h"

void McduKeyboardInput::Attach(SimBlock* sim, int side)
{
    m_sim = sim;
    // Any side but 1 becomes 0, which keeps the index into McduInputRecords in range.
    m_side = side == 1 ? 1 : 0;
    m_clrTyped = false;
}

void McduKeyboardInput::Update(const CockpitMouseRecord*)
{
    if (m_sim == nullptr)
        return;
    if (m_clrTyped) {
        // The press stays visible for one whole turn of the pages.
        m_clrTyped = false;
        return;
    }
    McduInputRecord& record = m_sim->Record(McduInputRecords[m_side]);
    record.ClrWithEntry = 0;
    record.ClrRequest = 0;
}

void McduKeyboardInput::TypeCharacter(char c)
{
    if (m_sim == nullptr || c == '\0')
        return;
    McduInputRecord& record = m_sim->Record(McduInputRecords[m_side]);
    // The block may hold anything: the scratchpad is read within its field.
    size_t length = strnlen(record.Scratchpad, kScratchpadLength);
    record.Scratchpad[length] = '\0';
    if (c == '&') {
        m_clrTyped = true;
        if (length > 0) {
            record.Scratchpad[length - 1] = '\0';
            record.ClrWithEntry = 1;
            record.ClrRequest = 0;
        } else {
            record.ClrRequest = 1;
        }
        return;
    }
    if (length >= static_cast<size_t>(kScratchpadLength))
        return;
    record.Scratchpad[length] = c;
    record.Scratchpad[length + 1] = '\0';
}
