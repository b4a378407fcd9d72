// List scrolling of a page's side, shared by all pages of that side: the scroll position
// and the list view (first line, minimum, maximum, first shown line and the five after it).
#pragma once

#include <cstdint>

#include "mcdu/McduKeyCodes.h"
#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduListScroll {
public:
    explicit McduListScroll(CMcduBasePage& page);

    void SetScrollList(McduKey key, int min, int count, int visible);
    int ScrollWrap(McduKey key, int min, int max);
    int ScrollClamp(McduKey key, int min, int max);
    void SetScrollPosition(int position);
    void ResetScrollList();
    int GetScrollPosition() const;
    const int32_t* GetListView() const;
    // Both sides back to their start values.
    static void ResetSides();

    static constexpr int kListViewSize = 9;

private:
    CMcduBasePage& m_page;
    static int32_t s_scrollPosition[2];
    static int32_t s_listView[2][kListViewSize];
};
