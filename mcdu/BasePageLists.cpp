// Base page: list scrolling per side, the company-route summary lines and small page services.
#include <cstring>

#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "navdb/NavFcns.h"

namespace {
// Indexes into one side's row of the list view. The last one starts a run of five, so a row uses
// indexes 0 to 8.
enum ListView { kFirstLine = 0, kMinimum = 1, kMaximum = 2, kFirstShown = 3, kFollowing = 4 };
} // namespace

// Static and indexed by side: all base pages of one side share a position, which therefore
// outlives a change of page until ResetScrollList or SetScrollPosition changes it.
int32_t CMcduBasePage::s_scrollPosition[2] = {};
int32_t CMcduBasePage::s_listView[2][kListViewSize] = {};

void CMcduBasePage::SetScrollList(McduKey key, int min, int count, int visible)
{
    int32_t* view = s_listView[m_side];
    // The highest first line that still fills the page: 10 lines with 4 visible give 6. With 3
    // lines it is negative, but then the list does not scroll and the first line is 0.
    view[kMaximum] = count - visible;
    view[kMinimum] = min;
    // A list that fits skips ScrollClamp, so the key has no effect and no arrows are requested.
    view[kFirstLine] = count > visible ? ScrollClamp(key, view[kMinimum], view[kMaximum]) : 0;
    view[kFirstShown] = view[kFirstLine];
    // These numbers are not held to the count: a first line of 6 gives 7 to 11 even in a list of
    // 10, so whoever reads them must check them against the list.
    for (int i = 0; i < 5; ++i)
        view[kFollowing + i] = view[kFirstLine] + 1 + i;
}

// Raising the side's arrows request as well keeps the arrows past the page
// manager, which copies the request into the screen after every update.
int CMcduBasePage::ScrollWrap(McduKey key, int min, int max)
{
    if (McduScreenRecord* screen = Screen())
        screen->ScrollArrows = 1;
    if (m_fmcSharedData)
        m_fmcSharedData->ScreenFlag[m_side] = true;
    int32_t& position = s_scrollPosition[m_side];
    // Steps past either end to the other: with limits 0 and 3, Down at 3 gives 0 and Up at 0 gives
    // 3. Other keys return the position unchanged.
    if (key == McduKey::kArrowDown) {
        if (++position > max)
            position = min;
    } else if (key == McduKey::kArrowUp) {
        if (--position < min)
            position = max;
    }
    return position;
}

int CMcduBasePage::ScrollClamp(McduKey key, int min, int max)
{
    if (McduScreenRecord* screen = Screen())
        screen->ScrollArrows = 1;
    if (m_fmcSharedData)
        m_fmcSharedData->ScreenFlag[m_side] = true;
    // Stops at the ends instead of wrapping. The limits only hold back a step, so the position
    // must already lie between them when the list is first shown.
    int32_t& position = s_scrollPosition[m_side];
    if (key == McduKey::kArrowDown && position < max)
        ++position;
    else if (key == McduKey::kArrowUp && position > min)
        --position;
    return position;
}

void CMcduBasePage::SetScrollPosition(int position)
{
    s_scrollPosition[m_side] = position;
}

void CMcduBasePage::ResetScrollList()
{
    if (McduScreenRecord* screen = Screen())
        screen->ScrollArrows = 0;
    s_scrollPosition[m_side] = 0;
    s_listView[m_side][kMinimum] = 0;
    s_listView[m_side][kMaximum] = 0;
    if (m_fmcSharedData)
        m_fmcSharedData->ScreenFlag[m_side] = false;
}

// ------------------------------------------------------------------ scratchpad tests

bool CMcduBasePage::IsScratchpadClr() const
{
    // Needs the exact text; "CLR" with a further character is an ordinary entry.
    return strcmp(m_scratchpadEntry.Text, "CLR") == 0;
}

bool CMcduBasePage::IsEntryEmpty() const
{
    return m_scratchpadEntry.Text[0] == '\0';
}

// ------------------------------------------------------------------ route summary

void CMcduBasePage::ParseRouteSummary(const char* text)
{
    if (!text)
        return;
    // The tokens point into this copy, so it must last until the lines are built. Only the text
    // before the first line feed is used.
    char copy[2048];
    CopyText(copy, text, sizeof copy);
    if (char* end = strchr(copy, '\n'))
        *end = '\0';
    constexpr int kMaxTokens = 200;
    const char* tokens[kMaxTokens];
    int count = 0;
    for (char* c = copy; *c && count < kMaxTokens;) {
        // Writing zeros over the separators also ends the token before them. A run of bars counts
        // as one, so an empty field gives up its place to the next.
        while (*c == '|')
            *c++ = '\0';
        if (!*c)
            break;
        tokens[count++] = c;
        while (*c && *c != '|')
            ++c;
    }
    // Drops a name before an equals sign, so that "NAME=AB" starts the summary with "AB".
    if (count > 0)
        if (const char* equals = strchr(tokens[0], '='))
            tokens[0] = equals + 1;
    // Four tokens to a line, rounded up: 5 tokens give (5 + 3) / 4 = 2 lines, the second with one
    // token.
    m_summaryCount = (count + 3) / 4;
    if (m_summaryCount > kSummaryLines)
        m_summaryCount = kSummaryLines;
    for (int line = 0; line < m_summaryCount; ++line) {
        char text24[64] = {};
        int length = 0;
        // A token too long for the rest of the line ends the line there.
        for (int t = 4 * line; t < 4 * line + 4 && t < count; ++t) {
            // Each token is set right in six places, so four short ones fill 24 characters and
            // stand in columns.
            const int written = FormatText(text24 + length, static_cast<int>(sizeof text24) - length, "%6s", tokens[t]);
            if (written < 0)
                break;
            length += written;
        }
        CopyText(m_summaryLines[line], text24, sizeof m_summaryLines[line]);
    }
}

void CMcduBasePage::ShowRouteSummaryLines(int firstRow, int lastRow, int firstLine)
{
    if (firstRow < 0 || firstRow > lastRow || lastRow >= 6 || firstLine < 0)
        return;
    int k = firstLine;
    for (int row = firstRow; row < lastRow; ++row) {
        if (k < m_summaryCount)
            SendText(Item(m_summaryLines[k], kMcduGreen, false, row, 0));
        ++k;
        if (row < 5) {
            if (k < m_summaryCount)
                SendText(Item(m_summaryLines[k], kMcduGreen, false, row + 1, 0, true));
            ++k;
        }
    }
}

// ------------------------------------------------------------------ small services

void CMcduBasePage::CopyName10(char dst[10], const char* src)
{
    // Holds nine characters and the terminator.
    CopyText(dst, src ? src : "", 10);
}

double CMcduBasePage::CourseFromOrigin(double latitude, double longitude) const
{
    if (!m_fmcSharedData)
        return 0.0;
    // Longitude comes first in a position, the reverse of this method's parameters.
    const LonLatPosition from{m_fmcSharedData->Longitude, m_fmcSharedData->Latitude, 0.0};
    const LonLatPosition to{longitude, latitude, 0.0};
    return CourseBetween(from, to);
}

void CMcduBasePage::ActivateApproachPhase()
{
    if (m_fmcSharedData)
        m_fmcSharedData->ActivateApproachRequest = true;
}

void CMcduBasePage::SplitFromTo()
{
    if (!m_fmcSharedData)
        return;
    FmcSharedData& data = *m_fmcSharedData;
    // "KIAD/EDDM" gives the two codes. GetSlashField leaves its target alone when a field is
    // absent, so the dashes must be written here or an old code would remain.
    if (!GetSlashField(data.FromTo.Text, data.OriginIcao, sizeof data.OriginIcao, 0))
        CopyText(data.OriginIcao, "----", sizeof data.OriginIcao);
    if (!GetSlashField(data.FromTo.Text, data.DestinationIcao, sizeof data.DestinationIcao, 1))
        CopyText(data.DestinationIcao, "----", sizeof data.DestinationIcao);
}
