// Fields that show an entry record: its text or a default, its text or placeholders, its number.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduEntryFields {
public:
    explicit McduEntryFields(CMcduBasePage& page);

    void GetEntryText(McduTextEntry& entry, McduTextItem& item, const char* defaultText);
    void GetEntryTextOrPlaceholder(McduTextEntry& entry, McduTextItem& item, int length);
    void FormatEntryNumber(McduIntegerEntry& entry, McduTextItem& item, int width);

private:
    bool WritePlaceholder(McduTextItem& item, int length);
    CMcduBasePage& m_page;
};
