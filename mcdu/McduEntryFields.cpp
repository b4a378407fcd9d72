/*
 * Fills a display item from an entry record and sends it to the page. Text entries fall back to a
 * default or to placeholder marks, and number entries to placeholders when they are not valid.
 * Drawing can also change the record: a text entry marked as entered but found empty can go back
 * to not entered, with its flag raised.
 */
#include <cstring>

#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduEntryFields.h"

namespace {
size_t BoundedLength(const char* text, size_t size)
{
    return text ? strnlen(text, size) : 0;
}
} // namespace

McduEntryFields::McduEntryFields(CMcduBasePage& page) : m_page(page) {}

bool McduEntryFields::WritePlaceholder(McduTextItem& item, int length)
{
    const char mark = item.Dashes ? '-' : '@';
    for (int i = 0; i < length; ++i)
        item.Text[i] = mark;
    item.Text[length] = '\0';
    return true;
}

void McduEntryFields::GetEntryText(McduTextEntry& entry, McduTextItem& item, const char* defaultText)
{
    const char* fallback = defaultText ? defaultText : "";
    if (entry.Entered) {
        CopyText(item.Text, entry.Text, sizeof item.Text);
        // A default of 25 characters or more is not used here; the field is then blank and the
        // entry stays marked as entered.
        if (item.Text[0] == '\0' && BoundedLength(fallback, 26) < 25) {
            CopyText(item.Text, fallback, sizeof item.Text);
            entry.Entered = false;
            entry.Flag = true;
        }
    } else {
        CopyText(item.Text, fallback, sizeof item.Text);
    }
    m_page.SendText(item);
}

void McduEntryFields::GetEntryTextOrPlaceholder(McduTextEntry& entry, McduTextItem& item, int length)
{
    if (length < 0 || length > 24)
        return;
    if (entry.Entered) {
        CopyText(item.Text, entry.Text, length + 1);
        if (item.Text[0] == '\0') {
            // An emptied entry gets '@' marks even if the item asked for dashes, while one not
            // entered follows the item's own choice.
            item.Dashes = 0;
            WritePlaceholder(item, length);
            entry.Entered = false;
            entry.Flag = true;
        }
    } else {
        WritePlaceholder(item, length);
    }
    m_page.SendText(item);
}

void McduEntryFields::FormatEntryNumber(McduIntegerEntry& entry, McduTextItem& item, int width)
{
    if (width < 0 || width > 24)
        return;
    if (entry.Valid) {
        // Widths 1 to 6 right-align the number, so 52 in width 4 gets two leading spaces; a longer
        // number is not cut. Other widths pad to 7.
        const int shown = width >= 1 && width <= 6 ? width : 7;
        FormatText(item.Text, sizeof item.Text, "%*d", shown, entry.Value);
    } else {
        WritePlaceholder(item, width);
    }
    m_page.SendText(item);
}
