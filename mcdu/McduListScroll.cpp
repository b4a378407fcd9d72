/*
 * Moves a list's first line with the vertical slew keys and stores the resulting window for the
 * page to read. Position and view are static, one set per side, so they outlive a page change
 * until they are reset. SetScrollList goes through ScrollClamp, which stops at the ends, while
 * ScrollWrap runs past one end to the other.
 */
#include <cstring>

#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduListScroll.h"
#include "navdb/NavFcns.h"

namespace {
// Slots of a list view; kFollowing starts five entries, 4 to 8, which fill kListViewSize = 9.
enum ListView { kFirstLine = 0, kMinimum = 1, kMaximum = 2, kFirstShown = 3, kFollowing = 4 };
} // namespace

McduListScroll::McduListScroll(CMcduBasePage& page) : m_page(page) {}

int32_t McduListScroll::s_scrollPosition[2] = {};
int32_t McduListScroll::s_listView[2][kListViewSize] = {};

void McduListScroll::SetScrollList(McduKey key, int min, int count, int visible)
{
    int32_t* view = s_listView[m_page.GetSide()];
    view[kMaximum] = count - visible;
    view[kMinimum] = min;
    // With 12 lines and 5 visible the maximum is 7, and a down key moves the first line from 3 to
    // 4, with 5 to 9 following. A list that fits starts at 0 and skips ScrollClamp, so no arrows
    // are requested.
    view[kFirstLine] = count > visible ? ScrollClamp(key, view[kMinimum], view[kMaximum]) : 0;
    view[kFirstShown] = view[kFirstLine];
    for (int i = 0; i < 5; ++i)
        view[kFollowing + i] = view[kFirstLine] + 1 + i;
}

// Raising the side's arrows request as well keeps the arrows past the page
// manager, which copies the request into the screen after every update.
int McduListScroll::ScrollWrap(McduKey key, int min, int max)
{
    if (McduScreenRecord* screen = m_page.Screen())
        screen->ScrollArrows = 1;
    if (m_page.GetFmcSharedData())
        m_page.GetFmcSharedData()->ScreenFlag[m_page.GetSide()] = true;
    int32_t& position = s_scrollPosition[m_page.GetSide()];
    if (key == McduKey::kArrowDown) {
        // Between 0 and 3, down from 3 gives 0 and up from 0 gives 3.
        if (++position > max)
            position = min;
    } else if (key == McduKey::kArrowUp) {
        if (--position < min)
            position = max;
    }
    return position;
}

int McduListScroll::ScrollClamp(McduKey key, int min, int max)
{
    if (McduScreenRecord* screen = m_page.Screen())
        screen->ScrollArrows = 1;
    if (m_page.GetFmcSharedData())
        m_page.GetFmcSharedData()->ScreenFlag[m_page.GetSide()] = true;
    int32_t& position = s_scrollPosition[m_page.GetSide()];
    // At either limit the key leaves the position where it is.
    if (key == McduKey::kArrowDown && position < max)
        ++position;
    else if (key == McduKey::kArrowUp && position > min)
        --position;
    return position;
}

void McduListScroll::SetScrollPosition(int position)
{
    s_scrollPosition[m_page.GetSide()] = position;
}

void McduListScroll::ResetScrollList()
{
    if (McduScreenRecord* screen = m_page.Screen())
        screen->ScrollArrows = 0;
    s_scrollPosition[m_page.GetSide()] = 0;
    s_listView[m_page.GetSide()][kMinimum] = 0;
    s_listView[m_page.GetSide()][kMaximum] = 0;
    if (m_page.GetFmcSharedData())
        m_page.GetFmcSharedData()->ScreenFlag[m_page.GetSide()] = false;
}

int McduListScroll::GetScrollPosition() const
{
    return s_scrollPosition[m_page.GetSide()];
}

const int32_t* McduListScroll::GetListView() const
{
    return s_listView[m_page.GetSide()];
}

void McduListScroll::ResetSides()
{
    for (int side = 0; side < 2; ++side) {
        s_scrollPosition[side] = 0;
        for (int32_t& v : s_listView[side])
            v = 0;
    }
}
