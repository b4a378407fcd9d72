/*
 * Drives a combo box through the toolkit widget that Combo finds for the window handle, and
 * answers CB_ERR or does nothing when there is none. The program's item values do not live in the
 * widget but in the handle's itemData vector, index for index with the items. Inserting, deleting
 * and clearing must therefore change both, or values end up on the wrong items. Both searches
 * share one helper, and SelectString joins a search to SetCurSel.
 */
#include "platform/ComboBox.h"

#include "platform/ControlsPrivate.h"

#include <QComboBox>

#include <cstring>
#include <string>

using namespace plat;

int CComboBox::AddString(const char* text)
{
    QComboBox* c = Combo(m_hWnd);
    if (c == nullptr)
        return CB_ERR;
    QString q = ToQString(text);
    int index = c->count();
    if (m_hWnd->style & CBS_SORT) {
        // Equal texts are passed over, so a new item lands after its equals: adding "Beta" to
        // "Alpha", "beta" gives index 2.
        index = 0;
        while (index < c->count() && QString::compare(c->itemText(index), q, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    return InsertString(index, text);
}

int CComboBox::InsertString(int index, const char* text)
{
    QComboBox* c = Combo(m_hWnd);
    if (c == nullptr)
        return CB_ERR;
    if (index < 0 || index > c->count())
        index = c->count();
    QuietChange quiet(m_hWnd);
    // Qt selects the first item put into an empty box and copies its text into the edit field, so
    // the text and the selection are noted first and put back below.
    QString edit = c->isEditable() ? c->currentText() : QString();
    int current = c->currentIndex();
    c->insertItem(index, ToQString(text));
    // The new item starts with the value 0, and the later values move up with their items.
    m_hWnd->itemData.insert(m_hWnd->itemData.begin() + index, 0);
    // Adding items selects nothing, as on the desktop.
    if (current < 0) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(edit);
    }
    return index;
}

int CComboBox::DeleteString(UINT index)
{
    QComboBox* c = Combo(m_hWnd);
    if (c == nullptr || (int)index >= c->count())
        return CB_ERR;
    QuietChange quiet(m_hWnd);
    c->removeItem((int)index);
    m_hWnd->itemData.erase(m_hWnd->itemData.begin() + index);
    // Answers the number of items left, not the index.
    return c->count();
}

void CComboBox::ResetContent()
{
    QComboBox* c = Combo(m_hWnd);
    if (c == nullptr)
        return;
    QuietChange quiet(m_hWnd);
    c->clear();
    if (c->isEditable())
        c->setEditText(QString());
    m_hWnd->itemData.clear();
}

int CComboBox::GetCount() const
{
    QComboBox* c = Combo(m_hWnd);
    return c != nullptr ? c->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    QComboBox* c = Combo(m_hWnd);
    if (c == nullptr)
        return CB_ERR;
    return c->currentIndex();
}

int CComboBox::SetCurSel(int index)
{
    QComboBox* c = Combo(m_hWnd);
    if (c == nullptr)
        return CB_ERR;
    QuietChange quiet(m_hWnd);
    // Passing -1 is how a caller clears the selection, and that call also answers CB_ERR.
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
}

void CComboBox::GetLBText(int index, std::string& text) const
{
    text.clear();
    QComboBox* c = Combo(m_hWnd);
    if (c == nullptr || index < 0 || index >= c->count())
        return;
    text = FromQString(c->itemText(index));
}

int CComboBox::GetLBText(int index, char* buffer) const
{
    QComboBox* c = Combo(m_hWnd);
    if (c == nullptr || index < 0 || index >= c->count() || buffer == nullptr)
        return CB_ERR;
    std::string s;
    GetLBText(index, s);
    // The buffer must hold GetLBTextLen bytes plus the terminating zero, since no size is passed
    // in.
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return (int)s.size();
}

int CComboBox::GetLBTextLen(int index) const
{
    QComboBox* c = Combo(m_hWnd);
    if (c == nullptr || index < 0 || index >= c->count())
        return CB_ERR;
    std::string s;
    GetLBText(index, s);
    return (int)s.size();
}

namespace {
// The first item after `startAfter` (wrapping round; from the top where
// `startAfter` is out of range) whose text begins with `text`, or equals it
// where `exact`, ignoring case; CB_ERR where none does.
int FindComboItem(HWND h, int startAfter, const char* text, bool exact)
{
    QComboBox* c = Combo(h);
    if (c == nullptr || c->count() == 0)
        return CB_ERR;
    QString q = ToQString(text);
    int n = c->count();
    // With 4 items and startAfter 2 the order is 3, 0, 1, 2, so the starting item itself is tried
    // last.
    int first = (startAfter < 0 || startAfter >= n) ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        const QString item = c->itemText(i);
        if (exact ? QString::compare(item, q, Qt::CaseInsensitive) == 0 : item.startsWith(q, Qt::CaseInsensitive))
            return i;
    }
    return CB_ERR;
}
} // namespace

int CComboBox::FindString(int startAfter, const char* text) const
{
    return FindComboItem(m_hWnd, startAfter, text, false);
}

int CComboBox::FindStringExact(int startAfter, const char* text) const
{
    return FindComboItem(m_hWnd, startAfter, text, true);
}

int CComboBox::SelectString(int startAfter, const char* text)
{
    // A prefix is enough to match; when nothing matches, the selection stays as it was.
    int i = FindString(startAfter, text);
    if (i == CB_ERR)
        return CB_ERR;
    return SetCurSel(i);
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    QComboBox* c = Combo(m_hWnd);
    if (c == nullptr || index < 0 || index >= (int)m_hWnd->itemData.size())
        return CB_ERR;
    m_hWnd->itemData[(size_t)index] = data;
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const
{
    QComboBox* c = Combo(m_hWnd);
    // The error value has the same type as the data, so a stored value equal to it cannot be told
    // from a failure.
    if (c == nullptr || index < 0 || index >= (int)m_hWnd->itemData.size())
        return (DWORD_PTR)CB_ERR;
    return m_hWnd->itemData[(size_t)index];
}
