/*
 * Drives a QTreeWidget as a desktop-style list whose rows are the tree's top-level items. List
 * finds the widget behind the window handle, and without one a call returns a failure or empty
 * value. Texts, selection and item data sit in the tree items, while the program's column count,
 * unscaled widths and alignments are dynamic properties of the widget. Inserting or deleting a
 * column moves the row texts, updates the header and the properties, and then refits the shown
 * widths from them. The selection calls that hand out positions are built on GetNextItem.
 */
#include "platform/ListCtrl.h"

#include "platform/ControlsPrivate.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace plat;

namespace {
// The program's own column count, which can be 0 while the widget still has one column. An unset
// property reads as 0.
int ListColumns(QTreeWidget* l)
{
    return l->property("kestroColumns").toInt();
}

// The columns' widths as the program gave them, in its dialog's full-size
// pixels.
std::vector<int> ProgramWidths(QTreeWidget* l)
{
    std::vector<int> widths;
    for (const QVariant& w : l->property("kestroWidths").toList())
        widths.push_back(w.toInt());
    // Gives one width per column: missing entries become 100 and surplus ones are cut, so callers
    // may index the result by any column below ListColumns.
    widths.resize(static_cast<size_t>(ListColumns(l)), 100);
    return widths;
}

void SetProgramWidths(QTreeWidget* l, const std::vector<int>& widths)
{
    QVariantList list;
    for (int w : widths)
        list << w;
    l->setProperty("kestroWidths", list);
}

// A column made wider when a row's text in it needs more room in the shown font.
void MakeRoomFor(QTreeWidget* l, int row, int column)
{
    // This only widens the shown column. The program's stored width stays as it was, so
    // FitListColumns still starts from that.
    const int needed = l->sizeHintForIndex(l->model()->index(row, column)).width();
    if (needed > l->columnWidth(column))
        l->setColumnWidth(column, needed);
}
} // namespace

namespace plat {
// Gives each column the largest of its scaled program width, its heading's need and its rows'
// need. A width of 100 at scale 1.5 shows as 150 unless a text needs more.
void FitListColumns(HWND h)
{
    QTreeWidget* l = List(h);
    if (l == nullptr)
        return;
    const double scale = ScaleOf(h);
    const std::vector<int> widths = ProgramWidths(l);
    for (int i = 0; i < ListColumns(l); ++i) {
        const int shown = static_cast<int>(std::lround(widths[static_cast<size_t>(i)] * scale));
        // The cast is needed because QTreeView redeclares sizeHintForColumn as protected. The call
        // is virtual, so the tree's own version still runs.
        l->setColumnWidth(i, std::max({shown, l->header()->sectionSizeHint(i),
                                       static_cast<const QAbstractItemView*>(l)->sizeHintForColumn(i)}));
    }
}
} // namespace plat

// Returns the index the column really got, or -1 without a widget. A position outside 0 .. n
// appends, and a negative width becomes 100.
int CListCtrl::InsertColumn(int nCol, const char* heading, int nFormat, int nWidth, int)
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr)
        return -1;
    int n = ListColumns(l);
    if (nCol < 0 || nCol > n)
        nCol = n;
    QStringList labels;
    for (int i = 0; i < n; ++i)
        labels << l->headerItem()->text(i);
    labels.insert(nCol, ToQString(heading));
    std::vector<int> widths = ProgramWidths(l);
    widths.insert(widths.begin() + nCol, nWidth >= 0 ? nWidth : 100);
    // Rows keep their texts in their columns.
    for (int row = 0; row < l->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = l->topLevelItem(row);
        // Works from the right so that each text is read before it is overwritten. With n 3 and
        // nCol 1, text 2 goes to 3 and text 1 to 2, and then column 1 is blanked.
        for (int i = n; i > nCol; --i)
            item->setText(i, item->text(i - 1));
        if (nCol < n)
            item->setText(nCol, QString());
    }
    l->setColumnCount(n + 1);
    l->setHeaderLabels(labels);
    l->setProperty("kestroColumns", n + 1);
    SetProgramWidths(l, widths);
    Qt::Alignment a = nFormat == LVCFMT_RIGHT    ? Qt::AlignRight
                      : nFormat == LVCFMT_CENTER ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
    l->headerItem()->setTextAlignment(nCol, a | Qt::AlignVCenter);
    // Kept for SetItemText, which aligns each cell as it is filled. Qt::AlignLeft is not 0, so a 0
    // read back there means that no alignment was stored.
    l->setProperty(("kestroAlign" + std::to_string(nCol)).c_str(), (int)a);
    // Must come after the count and the widths are stored, because it reads both back from the
    // properties.
    FitListColumns(m_hWnd);
    return nCol;
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr || nCol < 0 || nCol >= ListColumns(l))
        return FALSE;
    int n = ListColumns(l);
    QStringList labels;
    for (int i = 0; i < n; ++i)
        if (i != nCol)
            labels << l->headerItem()->text(i);
    for (int row = 0; row < l->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = l->topLevelItem(row);
        // Works from the left, the reverse of InsertColumn, for the same reason: with n 3 and nCol
        // 0, text 1 goes to 0 and then text 2 to 1.
        for (int i = nCol; i < n - 1; ++i)
            item->setText(i, item->text(i + 1));
    }
    std::vector<int> widths = ProgramWidths(l);
    widths.erase(widths.begin() + nCol);
    // The widget keeps one column with an empty heading when the last one goes, while the stored
    // count drops to 0, so the next InsertColumn starts again at column 0.
    l->setColumnCount(std::max(1, n - 1));
    l->setHeaderLabels(labels.isEmpty() ? QStringList{QString()} : labels);
    l->setProperty("kestroColumns", n - 1);
    SetProgramWidths(l, widths);
    FitListColumns(m_hWnd);
    return TRUE;
}

int CListCtrl::GetColumnCount() const
{
    QTreeWidget* l = List(m_hWnd);
    return l != nullptr ? ListColumns(l) : 0;
}

int CListCtrl::InsertItem(int nItem, const char* text)
{
    return InsertItem(LVIF_TEXT, nItem, text, 0, 0, 0, 0);
}

// Returns the row where the item landed. An index outside 0 .. count appends: 10 in a list of 4
// rows gives row 4.
int CListCtrl::InsertItem(UINT nMask, int nItem, const char* text, UINT nState, UINT nStateMask, int, LPARAM lParam)
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr)
        return -1;
    int count = l->topLevelItemCount();
    if (nItem < 0 || nItem > count)
        nItem = count;
    auto* item = new QTreeWidgetItem;
    if (nMask & LVIF_TEXT)
        item->setText(0, ToQString(text));
    // The program's value lives in column 0 under Qt::UserRole, where GetItemData reads it.
    // Without LVIF_PARAM it is 0, whatever lParam holds.
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>((nMask & LVIF_PARAM) ? (qulonglong)lParam : 0));
    {
        QuietChange quiet(m_hWnd);
        l->insertTopLevelItem(nItem, item);
    }
    // The item must already be in the tree, since it is measured through its model index.
    // SetItemState below also finds it by row, and runs outside the QuietChange scope.
    MakeRoomFor(l, nItem, 0);
    if ((nMask & LVIF_STATE) && (nStateMask & (LVIS_SELECTED | LVIS_FOCUSED)))
        SetItemState(nItem, nState, nStateMask);
    return nItem;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const char* text)
{
    QTreeWidget* l = List(m_hWnd);
    // Column 0 takes a text even before the program has inserted a column, hence the lower bound
    // of 1.
    if (l == nullptr || nItem < 0 || nItem >= l->topLevelItemCount() || nSubItem < 0 ||
        nSubItem >= std::max(1, ListColumns(l)))
        return FALSE;
    QTreeWidgetItem* item = l->topLevelItem(nItem);
    item->setText(nSubItem, ToQString(text));
    int a = l->property(("kestroAlign" + std::to_string(nSubItem)).c_str()).toInt();
    if (a != 0)
        item->setTextAlignment(nSubItem, Qt::Alignment(a) | Qt::AlignVCenter);
    MakeRoomFor(l, nItem, nSubItem);
    return TRUE;
}

std::string CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr || nItem < 0 || nItem >= l->topLevelItemCount() || nSubItem < 0)
        return std::string();
    return FromQString(l->topLevelItem(nItem)->text(nSubItem));
}

// Copies at most maxCount - 1 bytes and ends them with a zero: "abcdef" with maxCount 4 gives
// "abc" and returns 3. A bad row leaves an empty string in the buffer.
int CListCtrl::GetItemText(int nItem, int nSubItem, char* buffer, int maxCount) const
{
    if (buffer == nullptr || maxCount <= 0)
        return 0;
    std::string s = GetItemText(nItem, nSubItem);
    size_t n = std::min(s.size(), (size_t)maxCount - 1);
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return (int)n;
}

int CListCtrl::GetItemCount() const
{
    QTreeWidget* l = List(m_hWnd);
    return l != nullptr ? l->topLevelItemCount() : 0;
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr || nItem < 0 || nItem >= l->topLevelItemCount())
        return FALSE;
    QuietChange quiet(m_hWnd);
    // takeTopLevelItem only detaches the item and passes its ownership here, so it must be
    // deleted. Later rows move up by one, so a caller deleting several rows should go from the
    // last to the first.
    delete l->takeTopLevelItem(nItem);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr)
        return FALSE;
    QuietChange quiet(m_hWnd);
    l->clear();
    // The mark named a row that is now gone. The columns stay, because clear removes the items and
    // not the header.
    m_hWnd->selectionMark = -1;
    return TRUE;
}

// Changes only the states named in nMask. A negative nItem applies the change to every row.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr || nItem >= l->topLevelItemCount())
        return FALSE;
    auto apply = [&](int row) {
        QTreeWidgetItem* item = l->topLevelItem(row);
        if (nMask & LVIS_SELECTED) {
            bool want = (nState & LVIS_SELECTED) != 0;
            // Keeps to one selected row in this mode. With a negative nItem each row clears the
            // one before it, so the last row ends up selected.
            if (want && l->selectionMode() == QAbstractItemView::SingleSelection)
                l->clearSelection();
            item->setSelected(want);
            if (want)
                m_hWnd->selectionMark = row;
        }
        // NoUpdate moves the focus without touching the selection. A state without LVIS_FOCUSED
        // leaves the current item as it is.
        if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED))
            l->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    };
    if (nItem < 0) {
        for (int row = 0; row < l->topLevelItemCount(); ++row)
            apply(row);
    } else {
        apply(nItem);
    }
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr || nItem < 0 || nItem >= l->topLevelItemCount())
        return 0;
    QTreeWidgetItem* item = l->topLevelItem(nItem);
    UINT state = 0;
    if (item->isSelected())
        state |= LVIS_SELECTED;
    if (l->currentItem() == item)
        state |= LVIS_FOCUSED;
    return state & nMask;
}

UINT CListCtrl::GetSelectedCount() const
{
    QTreeWidget* l = List(m_hWnd);
    return l != nullptr ? (UINT)l->selectedItems().size() : 0;
}

// A position is the row plus 1 stored in a pointer, so row 0 becomes 1 and stays distinct from
// null, which means no selected row.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int row = GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? nullptr : (POSITION)(intptr_t)(row + 1);
}

// Returns the row pos names and moves pos to the next selected one. With rows 1 and 4 selected,
// pos starts at 2; the first call returns 1 and sets pos to 5, the second returns 4 and sets it to
// null, where the caller must stop.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    int row = (int)(intptr_t)pos - 1;
    int next = GetNextItem(row, LVNI_SELECTED);
    pos = next < 0 ? nullptr : (POSITION)(intptr_t)(next + 1);
    return row;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr)
        return -1;
    // The search begins after nItem, so -1 starts at row 0. A row must meet every flag given, and
    // with neither flag the next row is the answer.
    for (int row = std::max(0, nItem + 1); row < l->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = l->topLevelItem(row);
        bool ok = true;
        if ((nFlags & LVNI_SELECTED) && !item->isSelected())
            ok = false;
        if ((nFlags & LVNI_FOCUSED) && l->currentItem() != item)
            ok = false;
        if (ok)
            return row;
    }
    return -1;
}

int CListCtrl::GetSelectionMark() const
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr)
        return -1;
    // The focused row wins over the stored mark, which counts only while the widget has no current
    // item.
    if (QTreeWidgetItem* current = l->currentItem())
        return l->indexOfTopLevelItem(current);
    return m_hWnd->selectionMark;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR data)
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr || nItem < 0 || nItem >= l->topLevelItemCount())
        return FALSE;
    l->topLevelItem(nItem)->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr || nItem < 0 || nItem >= l->topLevelItemCount())
        return 0;
    return (DWORD_PTR)l->topLevelItem(nItem)->data(0, Qt::UserRole).toULongLong();
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle)
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr)
        return 0;
    DWORD old = m_hWnd->listExStyle;
    m_hWnd->listExStyle = exStyle;
    return old;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    return List(m_hWnd) != nullptr ? m_hWnd->listExStyle : 0;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL)
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr || nItem < 0 || nItem >= l->topLevelItemCount())
        return FALSE;
    // Scrolls no further than needed, so a row already in view stays where it is.
    l->scrollToItem(l->topLevelItem(nItem));
    return TRUE;
}
