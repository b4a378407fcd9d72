// One character cell of a panel readout: shows its character as a bitmap from
// a character table shared by all cells, and draws only when the character
// changes (the main picture keeps what was drawn).
#pragma once

#include <cstdint>
#include <string>

#include "cockpit/BaseCockpitControl.h"

struct DisplaySegmentRecord {
    int32_t index = 0;       // the cell's place in its row
    const char* folder = ""; // holds the "DigitalDisplay" image folder
    int32_t x = 0;           // pixels of the row's start
    int32_t y = 0;
};

class CDisplaySegment : public CBaseCockpitControl {
public:
    static constexpr int kEntries = 39;

    CDisplaySegment();
    ~CDisplaySegment() override;

    bool Initialise(const DisplaySegmentRecord& s);
    bool LoadAllBitMaps();
    bool LoadBitMap(const char* path, int entry);
    bool SetCharacter(char c, CDC* dc);
    bool DrawImage(int entry, CDC* dc);
    bool DrawTextCharacter(char c, CDC* dc);
    char GetCurrentCharacter() const { return m_current; }
    // The picture under the cell was drawn anew: the next character is drawn
    // whatever the cell showed.
    void ForgetShown() { m_current = kNoneShown; }
    POINT GetCellPosition() const { return POINT{m_cellX, m_cellY}; }

    // Table entry of a character (14, the blank, for characters without one).
    static int EntryOf(char c);
    static bool TableLoaded();
    static int EntryWidth(int entry);
    // Drops the shared character table (tests, program end).
    static void ResetTable();

private:
    CFont m_font;
    bool m_fontCreated = false;
    int32_t m_cellX = 0;
    int32_t m_cellY = 0;
    std::string m_folder;
    static constexpr char kNoneShown = '@';
    char m_current = kNoneShown;
    POINT m_textPoint{};
};
