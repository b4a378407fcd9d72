/*
 * Passes edit box calls on to the Qt widget behind the window. Each method first checks that the
 * window is live, then casts the widget, so a call on a dead window or another kind of widget does
 * nothing. Only SetReadOnly also handles the multi-line QPlainTextEdit.
 */
#include "platform/Edit.h"

#include "platform/ControlsPrivate.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

using namespace plat;

void CEdit::LimitText(int nChars)
{
    if (!IsLiveWindow(m_hWnd))
        return;
    // Zero or a negative count lifts the limit to 32767, which is QLineEdit's own default.
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd->widget.data()))
        e->setMaxLength(nChars <= 0 ? 32767 : nChars);
}

void CEdit::SetReadOnly(BOOL bReadOnly)
{
    if (!IsLiveWindow(m_hWnd))
        return;
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd->widget.data()))
        e->setReadOnly(bReadOnly != FALSE);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(m_hWnd->widget.data()))
        p->setReadOnly(bReadOnly != FALSE);
}

void CEdit::SetSel(int start, int end, BOOL)
{
    if (!IsLiveWindow(m_hWnd))
        return;
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd->widget.data())) {
        int len = (int)e->text().size();
        if (start < 0) {
            e->deselect();
            return;
        }
        // With 5 characters, (0, -1) selects all 5 and (2, 99) selects 3 from position 2.
        if (end < 0 || end > len)
            end = len;
        start = std::min(start, len);
        e->setSelection(start, end - start);
    }
}

void CEdit::ReplaceSel(const char* text, BOOL)
{
    if (!IsLiveWindow(m_hWnd))
        return;
    if (auto* e = qobject_cast<QLineEdit*>(m_hWnd->widget.data()))
        e->insert(ToQString(text));
}
