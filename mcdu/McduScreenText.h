// The screen-text side of a page: text items written into its side's screen
// record (lines, title, blocks) and the lamp requests.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"
#include "simdata/McduFields.h"

class SimBlock;
class Zelk_ErrorReport;

class McduScreenText {
public:
    // Bound to the page's block and side, which the page sets when it is
    // initialised; refusals are reported under the page's name.
    McduScreenText(SimBlock* const& sim, const int& side, Zelk_ErrorReport& report);

    // A text item on the stack: text, colour, large, row, column, label.
    static McduTextItem Item(const char* text, uint8_t colour, bool large, int row, int column, bool label = false);
    McduScreenRecord* Screen() const;

    // False and a report under "CMcduBasePage::SendText" when refused, nothing written then.
    bool SendText(const McduTextItem& item);
    bool SendTitle(const McduTextItem& item);
    bool SendTitleFrom(int startColumn, const McduTextItem& item);
    bool SendTitleText(const McduTextItem& item);
    bool SendTitleArrow(int mark, uint8_t colour);
    bool SendTextBlock(const char lines[12][25], uint8_t labelColour, uint8_t dataColour);
    bool SendBlockLine(int row, uint8_t isLabel, const char* text, uint8_t colour);
    void SetLampRequest(int pair, int value);

private:
    SimBlock* const& m_sim;
    const int& m_side;
    Zelk_ErrorReport& m_report;
    uint8_t m_textAttribute = 0;
    // The cells of the block last sent: pages send the same block on every
    // update, so its cells are built again only when its text or colours
    // change. A line fills only the cells of its text's length.
    struct BuiltBlock {
        bool built = false;
        uint8_t labelColour = 0;
        uint8_t dataColour = 0;
        char text[12][25] = {};
        uint8_t length[12] = {};
        McduCell cells[12][24] = {};
    };
    BuiltBlock m_block;
};
