/*
 * Writes text into the side's screen record as cells of one character and one attribute, which
 * holds colour and size bits. The senders look the record up on each call and check that the text
 * fits before they touch a cell; a line keeps whatever cells the new text does not cover, while
 * SendTitleFrom blanks the whole title first. Title additions by SendTitleText and SendTitleArrow
 * must therefore come after it. SendTextBlock keeps its last built cells, so an unchanged page is
 * copied and not built again.
 */
#include "mcdu/McduScreenText.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/ErrorReport.h"
#include "foundation/SimBlock.h"

namespace {
constexpr const char* kSendText = "CMcduBasePage::SendText";

// Null counts as empty, and a text without a terminator counts as the full size, so nothing past
// the field is read.
size_t BoundedLength(const char* text, size_t size)
{
    return text ? strnlen(text, size) : 0;
}

// Up to 48 bytes (an even count at most) from `from` to `to`, in at most
// three moves of fixed size that overlap rather than reach past the count.
void CopyShort(void* to, const void* from, size_t count)
{
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    // For 40 bytes the moves cover bytes 0 to 15, 16 to 31 and 24 to 39. Above 48 bytes a gap
    // would open before the last move.
    if (count >= 32) {
        std::memcpy(d, s, 16);
        std::memcpy(d + 16, s + 16, 16);
        std::memcpy(d + count - 16, s + count - 16, 16);
    } else if (count >= 16) {
        // For 20 bytes the second move starts at byte 4 and writes bytes 4 to 15 a second time
        // with the same values.
        std::memcpy(d, s, 16);
        std::memcpy(d + count - 16, s + count - 16, 16);
    } else if (count >= 8) {
        std::memcpy(d, s, 8);
        std::memcpy(d + count - 8, s + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(d, s, 4);
        std::memcpy(d + count - 4, s + count - 4, 4);
    } else {
        // At most three bytes are left here; a count of zero touches neither pointer.
        for (size_t i = 0; i < count; ++i)
            d[i] = s[i];
    }
}

// Pages write every line of their screen on every update, so cells are
// built four at a time: the characters spread into the low bytes of the
// 16-bit cells, the attribute fills the high ones. At most 24 characters
// (every caller has checked that the text fits its line); nothing is read
// or written past them.
void WriteCells(McduCell* cells, const char* text, int length, uint8_t attribute)
{
    // The packing below relies on this layout: the character in the first byte of a cell, the
    // attribute in the second.
    static_assert(sizeof(McduCell) == 2 && offsetof(McduCell, Attribute) == 1);
    const size_t n = static_cast<size_t>(length);
    // Only on a little-endian machine does the low byte of each 16-bit part land first in memory,
    // where Char lies.
    if constexpr (std::endian::native == std::endian::little) {
        // The zeroed copy lets the loop read all 24 characters in fours, however short the text
        // is.
        unsigned char local[32] = {};
        CopyShort(local, text, n);
        uint64_t image[12];
        // The multiplication repeats the attribute in the high byte of each of four cells: 4 gives
        // 0x0400040004000400.
        const uint64_t high = 0x0100010001000100ULL * attribute;
        for (int i = 0; i < 6; ++i) {
            uint32_t four = 0;
            std::memcpy(&four, local + 4 * i, sizeof four);
            uint64_t spread = four;
            // "ABCD" is read as 0x44434241. This step parts it into pairs, 0x0000444300004241, and
            // the next into single characters, 0x0044004300420041, which leaves the high bytes
            // free for the attribute.
            spread = (spread | (spread << 16)) & 0x0000FFFF0000FFFFULL;
            spread = (spread | (spread << 8)) & 0x00FF00FF00FF00FFULL;
            image[i] = spread | high;
        }
        // Only the cells of the text are written, two bytes each, so the padding never reaches the
        // screen.
        CopyShort(cells, image, 2 * n);
    } else {
        for (int i = 0; i < length; ++i)
            cells[i] = McduCell{text[i], attribute};
    }
}
} // namespace

McduScreenText::McduScreenText(SimBlock* const& sim, const int& side, Zelk_ErrorReport& report)
    : m_sim(sim), m_side(side), m_report(report)
{}

// Null until there is a shared block, so every sender tests the result before it writes.
McduScreenRecord* McduScreenText::Screen() const
{
    return m_sim ? &m_sim->Record(McduScreenRecords[static_cast<uint32_t>(m_side)]) : nullptr;
}

McduTextItem McduScreenText::Item(const char* text, uint8_t colour, bool large, int row, int column, bool label)
{
    McduTextItem item{};
    // The item starts zeroed, so copying the text's characters is CopyText's result.
    if (text)
        std::memcpy(item.Text, text, strnlen(text, sizeof item.Text - 1));
    item.Colour = colour;
    item.Large = large ? 1 : 0;
    item.Row = row;
    item.Column = column;
    item.IsLabel = label ? 1 : 0;
    return item;
}

bool McduScreenText::SendText(const McduTextItem& item)
{
    McduScreenRecord* screen = Screen();
    if (!screen) {
        m_report.ReportError(kSendText, "Shared Memory Not Yet Set");
        return false;
    }
    const uint8_t attribute = static_cast<uint8_t>(item.Colour | (item.Large ? kMcduLargeBit : 0));
    // Kept before the range checks, so an item refused for its place still changes the attribute
    // remembered here.
    m_textAttribute = attribute;
    const int length = static_cast<int>(BoundedLength(item.Text, sizeof item.Text));
    // The last character may stand in column 23 at most: four characters fit from column 20 but
    // not from 21. A negative column can pass this test and is caught by the next.
    if (length + item.Column >= 25) {
        m_report.ReportError(kSendText, "String too Far over to right");
        return false;
    }
    if (item.Column < 0) {
        m_report.ReportError(kSendText, "String starts past left side");
        return false;
    }
    if (item.Row > 5) {
        m_report.ReportError(kSendText, "Invalid Row", item.Row);
        return false;
    }
    if (item.Row < 0) {
        m_report.ReportError(kSendText, "Negative Row", item.Row);
        return false;
    }
    McduLine& line = item.IsLabel ? screen->LabelLines[item.Row] : screen->DataLines[item.Row];
    WriteCells(line.Cells + item.Column, item.Text, length, attribute);
    // Both lines of the row get their terminator, whichever one was written.
    screen->LabelLines[item.Row].Terminator = '\0';
    screen->DataLines[item.Row].Terminator = '\0';
    return true;
}

bool McduScreenText::SendTitle(const McduTextItem& item)
{
    const int length = static_cast<int>(BoundedLength(item.Text, sizeof item.Text));
    // Ten characters start at column 12 - 5 = 7; with an odd length the half is rounded down, so
    // five start at column 10.
    return SendTitleFrom(12 - length / 2, item);
}

bool McduScreenText::SendTitleFrom(int startColumn, const McduTextItem& item)
{
    McduScreenRecord* screen = Screen();
    if (!screen) {
        m_report.ReportError(kSendText, "Shared Memory Not Yet Set");
        return false;
    }
    const int length = static_cast<int>(BoundedLength(item.Text, sizeof item.Text));
    if (length > 25) {
        m_report.ReportError(kSendText, "String too large");
        return false;
    }
    // A title ends at cell 24 at the latest (a centred title of 25 characters
    // loses its last one to the terminator); it never reaches data line 0.
    if (startColumn < 0) {
        m_report.ReportError(kSendText, "String starts past left side");
        return false;
    }
    if (startColumn + length > 25) {
        m_report.ReportError(kSendText, "String too Far over to right");
        return false;
    }
    // The item's Large flag is not used here; the panel draws the title in the large font anyway.
    m_textAttribute = static_cast<uint8_t>(item.Colour | kMcduTitleBit);
    // Blanking all cells removes the previous title, including an arrow in cell 23, and gives the
    // blanks the new attribute.
    for (McduCell& cell : screen->Title) {
        cell.Char = ' ';
        cell.Attribute = m_textAttribute;
    }
    for (int i = 0; i < length; ++i)
        screen->Title[startColumn + i].Char = item.Text[i];
    // Written after the text, so the terminator wins when the title reaches this cell.
    screen->Title[24].Char = '\0';
    return true;
}

bool McduScreenText::SendTitleText(const McduTextItem& item)
{
    McduScreenRecord* screen = Screen();
    if (!screen) {
        m_report.ReportError(kSendText, "Shared Memory Not Yet Set");
        return false;
    }
    const int length = static_cast<int>(BoundedLength(item.Text, sizeof item.Text));
    if (length > 25) {
        m_report.ReportError(kSendText, "String too large");
        return false;
    }
    // Within the shown title cells, as SendText keeps a line's text.
    if (length + item.Column >= 25) {
        m_report.ReportError(kSendText, "String too Far over to right");
        return false;
    }
    if (item.Column < 0) {
        m_report.ReportError(kSendText, "String starts past left side");
        return false;
    }
    m_textAttribute = static_cast<uint8_t>(item.Colour | kMcduTitleBit | (item.Large ? kMcduLargeBit : 0));
    // Only these cells change, so a title can hold parts in different colours and sizes.
    for (int i = 0; i < length; ++i) {
        screen->Title[item.Column + i].Char = item.Text[i];
        screen->Title[item.Column + i].Attribute = m_textAttribute;
    }
    return true;
}

bool McduScreenText::SendTitleArrow(int mark, uint8_t colour)
{
    McduScreenRecord* screen = Screen();
    if (!screen) {
        m_report.ReportError(kSendText, "Shared Memory Not Yet Set");
        return false;
    }
    // Any other mark is refused without a report.
    if (mark != 0 && mark != 1)
        return false;
    // The panel draws these two characters as a left and a right arrow in the last visible column.
    screen->Title[23].Char = mark == 0 ? '{' : '}';
    screen->Title[23].Attribute = static_cast<uint8_t>(colour | kMcduTitleBit);
    return true;
}

bool McduScreenText::SendTextBlock(const char lines[12][25], uint8_t labelColour, uint8_t dataColour)
{
    McduScreenRecord* screen = Screen();
    if (!screen) {
        // Refused line by line, with each line's report.
        bool ok = true;
        for (int i = 0; i < 12; ++i) {
            const bool label = i % 2 == 0;
            // The call stands before "&& ok", so the remaining lines are still sent and reported
            // after the first refusal.
            ok = SendBlockLine(i / 2, label ? 1 : 0, lines[i], label ? labelColour : dataColour) && ok;
        }
        return ok;
    }
    BuiltBlock& b = m_block;
    // The whole lines are compared, including bytes behind a terminator; a difference there only
    // costs a rebuild. The colours count too, as they are part of the built cells.
    if (!b.built || b.labelColour != labelColour || b.dataColour != dataColour ||
        std::memcmp(b.text, lines, sizeof b.text) != 0) {
        std::memcpy(b.text, lines, sizeof b.text);
        b.labelColour = labelColour;
        b.dataColour = dataColour;
        for (int i = 0; i < 12; ++i) {
            const bool label = i % 2 == 0;
            const uint8_t attribute = label ? labelColour : static_cast<uint8_t>(dataColour | kMcduLargeBit);
            const int length = static_cast<int>(BoundedLength(lines[i], sizeof(McduTextItem::Text) - 1));
            b.length[i] = static_cast<uint8_t>(length);
            WriteCells(b.cells[i], lines[i], length, attribute);
        }
        b.built = true;
    }
    // What SendBlockLine does with each line, the cells copied as built.
    for (int i = 0; i < 12; ++i) {
        const int row = i / 2;
        McduLine& line = i % 2 == 0 ? screen->LabelLines[row] : screen->DataLines[row];
        // Copied even when the block is unchanged, because other senders may have written over
        // these cells since. An empty line copies nothing and leaves the old cells.
        std::memcpy(line.Cells, b.cells[i], sizeof(McduCell) * b.length[i]);
        screen->LabelLines[row].Terminator = '\0';
        screen->DataLines[row].Terminator = '\0';
    }
    // The last line is a data line, so this is the attribute that sending line by line would leave
    // behind.
    m_textAttribute = static_cast<uint8_t>(dataColour | kMcduLargeBit);
    return true;
}

bool McduScreenText::SendBlockLine(int row, uint8_t isLabel, const char* text, uint8_t colour)
{
    McduScreenRecord* screen = Screen();
    // Refusals go the item's way, with its reports.
    if (!screen || row < 0 || row > 5)
        return SendText(Item(text, colour, isLabel == 0, row, 0, isLabel != 0));
    // What SendText does with the item, without building it: at most 24
    // characters from column 0 always fit.
    const uint8_t attribute = static_cast<uint8_t>(colour | (isLabel == 0 ? kMcduLargeBit : 0));
    m_textAttribute = attribute;
    // A null text has length zero: no cell changes, and the call still succeeds.
    const int length = static_cast<int>(BoundedLength(text, sizeof(McduTextItem::Text) - 1));
    McduLine& line = isLabel != 0 ? screen->LabelLines[row] : screen->DataLines[row];
    WriteCells(line.Cells, text, length, attribute);
    screen->LabelLines[row].Terminator = '\0';
    screen->DataLines[row].Terminator = '\0';
    return true;
}

void McduScreenText::SetLampRequest(int pair, int value)
{
    McduScreenRecord* screen = Screen();
    // Without a screen the request is dropped silently, unlike the text senders, which report it;
    // a pair other than 0 or 1 is ignored too.
    if (!screen)
        return;
    if (pair == 0)
        screen->LeftLamps = value;
    else if (pair == 1)
        screen->RightLamps = value;
}
