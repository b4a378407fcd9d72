/*
 * Reads and sets the check state and the picture of a dialog button through the toolkit widget
 * behind its window handle; a dead handle makes the calls do nothing or answer 0 or null.
 */
#include "platform/Button.h"

#include "platform/ControlsPrivate.h"

#include <QAbstractButton>
#include <QCheckBox>

using namespace plat;

void CButton::SetCheck(int nCheck)
{
    if (!IsLiveWindow(m_hWnd))
        return;
    auto* b = qobject_cast<QAbstractButton*>(m_hWnd->widget.data());
    if (b == nullptr)
        return;
    QuietChange quiet(m_hWnd);
    if (auto* c = qobject_cast<QCheckBox*>(b)) {
        // BST_INDETERMINATE on a box without a third state ends up unchecked, as does an unknown
        // value.
        c->setCheckState(nCheck == BST_CHECKED                            ? Qt::Checked
                         : nCheck == BST_INDETERMINATE && c->isTristate() ? Qt::PartiallyChecked
                                                                          : Qt::Unchecked);
    } else if (b->isCheckable()) {
        // For a checkable push button any value but BST_UNCHECKED, BST_INDETERMINATE included,
        // means pressed.
        b->setChecked(nCheck != BST_UNCHECKED);
    }
}

int CButton::GetCheck() const
{
    if (!IsLiveWindow(m_hWnd))
        return 0;
    auto* b = qobject_cast<QAbstractButton*>(m_hWnd->widget.data());
    if (b == nullptr)
        return 0;
    if (auto* c = qobject_cast<QCheckBox*>(b)) {
        switch (c->checkState()) {
        case Qt::Checked: return BST_CHECKED;
        case Qt::PartiallyChecked: return BST_INDETERMINATE;
        default: return BST_UNCHECKED;
        }
    }
    // A button that is not checkable reports BST_UNCHECKED.
    return b->isCheckable() && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap)
{
    return SwapPicture(m_hWnd, bitmap);
}

HBITMAP CButton::GetBitmap() const
{
    return IsLiveWindow(m_hWnd) ? m_hWnd->bitmap : nullptr;
}
