/*
 * Writes a model's identity texts and its latest error into two tables of the shared block, both
 * indexed by the slot number. The constructor decides once whether block and slot are usable, and
 * both setters rely on that flag before they touch the block.
 */
#include "foundation/InitMessage.h"

#include "foundation/TextFunctions.h"

ZelkP0001_02_InitMessage::ZelkP0001_02_InitMessage(SimBlock* block, int slot)
    : m_slot(slot), m_enabled(block && slot >= 1 && slot <= kModelSlots), m_block(block)
{}

ZelkP0001_02_InitMessage::~ZelkP0001_02_InitMessage() = default;

void ZelkP0001_02_InitMessage::SetInitMessage(const char* name, const char* version, const char* description)
{
    if (!m_enabled)
        return;
    InitMessageSlot& s = m_block->Record(ModelTable[static_cast<uint32_t>(m_slot)]);
    // CopyText zero-fills behind the text and terminates at the field's end.
    CopyText(s.name, name ? name : "", sizeof s.name);
    CopyText(s.version, version ? version : "", sizeof s.version);
    CopyText(s.description, description ? description : "", sizeof s.description);
}

void ZelkP0001_02_InitMessage::SetInitError(const char* source, const char* text)
{
    if (!m_enabled)
        return;
    InitErrorRecord& r = m_block->Record(InitErrorRecords[static_cast<uint32_t>(m_slot)]);
    // The count grows with every error, while source and text keep only the latest.
    r.count += 1;
    CopyText(r.source, source ? source : "", sizeof r.source);
    CopyText(r.text, text ? text : "", sizeof r.text);
    r.newError = 1;
}
