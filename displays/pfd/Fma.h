// The flight mode annunciator across the top of the PFD: five columns of
// three rows of mode texts as the autoflight writes them, with their colours,
// boxes and merged texts.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"

// The flight-mode record as the annunciator reads it; the autoflight writes it.
struct FmaRecord {
    struct Cell {
        char text[14];
        uint16_t attribute;
    };
    Cell cells[15]; // column c, row r at 3c + r
    char textA[28]; // over columns 1 and 2, row 0
    uint16_t attributeA;
    char textB[28]; // over columns 1 and 2, row 2
    uint16_t attributeB;
    char textC[28]; // over columns 0 and 1, row 2
    uint16_t attributeC;
    uint8_t showC;
    uint8_t spare;
};
static_assert(sizeof(FmaRecord) == 332);

// Bits of a cell's attribute word.
enum FmaAttribute : uint16_t {
    kFmaCentre = 0x0001,
    kFmaLeft = 0x0002,
    kFmaLeftToo = 0x0004,
    kFmaYellow = 0x0008,
    kFmaGreen = 0x0010,
    kFmaRed = 0x0020,
    kFmaWhite = 0x0040,
    kFmaMagenta = 0x0080,
    kFmaCyan = 0x0100,
    kFmaWhiteBox = 0x0200,
    kFmaAmberBox = 0x0400,
    kFmaGreenBox = 0x0800,
    kFmaJoinedBox = 0x1000,
    kFmaNoBox = 0x2000,
    kFmaTwoColour = 0x8000,
};

class CFma : public BaseDisplayItem {
public:
    CFma();
    ~CFma() override;

    void Draw(const FmaRecord& record);

    static COLORREF TextColour(uint16_t attribute);
    // 0 when the attribute names no box.
    static COLORREF BoxColour(uint16_t attribute);

protected:
    void OnInitialise() override;

private:
    void DrawCell(int column, int row);

    FmaRecord m_record{};
    int m_x[5] = {};
    int m_y[3] = {};
    int m_textX[5] = {};
    int m_inset = 0;
    int m_rowHeight = 0;
    int m_boxWidth = 0;
    int m_font = 213;
};
