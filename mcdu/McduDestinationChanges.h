// ENABLE ALTN and NEW DEST: the diversion to the alternate and the pending new destination.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduDestinationChanges {
public:
    explicit McduDestinationChanges(CMcduBasePage& page);

    // ENABLE ALTN: the diversion to the inserted alternate after the slot, as a temporary plan.
    bool EnableAlternate(int slot);
    // The alternate is gone (diverted to, or dropped): the record and the plan forget it.
    void ResetAlternateSelection();
    // NEW DEST: a known airport becomes the pending destination after a discontinuity behind the revised slot.
    bool NewDestinationEntry(int revisedSlot, const char* ident);
    // INSERT of a pending NEW DEST, marked as taken on this side.
    void InsertNewDestinationIfAllowed();

private:
    CMcduBasePage& m_page;
};
