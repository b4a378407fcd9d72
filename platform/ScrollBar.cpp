/*
 * Keeps a scroll bar's range and position in the window record behind m_hWnd and mirrors them to
 * the toolkit's bar while a QuietChange is in scope. Getters answer from the record; without a
 * bar, calls change nothing and report 0.
 */
#include "platform/ScrollBar.h"

#include "platform/ControlsPrivate.h"

#include <QScrollBar>

#include <algorithm>
#include <utility>

using namespace plat;

int CScrollBar::SetScrollPos(int pos, BOOL)
{
    QScrollBar* s = Bar(m_hWnd);
    if (s == nullptr)
        return 0;
    int old = m_hWnd->scrollPos;
    m_hWnd->scrollPos = std::clamp(pos, m_hWnd->scrollMin, m_hWnd->scrollMax);
    QuietChange quiet(m_hWnd);
    s->setValue(m_hWnd->scrollPos);
    return old;
}

int CScrollBar::GetScrollPos() const
{
    return Bar(m_hWnd) != nullptr ? m_hWnd->scrollPos : 0;
}

void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL)
{
    QScrollBar* s = Bar(m_hWnd);
    if (s == nullptr)
        return;
    // Sorted because std::clamp, here and in SetScrollPos, needs the lower bound first: 10 and 0
    // are stored as 0 to 10.
    if (maxPos < minPos)
        std::swap(minPos, maxPos);
    m_hWnd->scrollMin = minPos;
    m_hWnd->scrollMax = maxPos;
    m_hWnd->scrollPos = std::clamp(m_hWnd->scrollPos, minPos, maxPos);
    QuietChange quiet(m_hWnd);
    s->setRange(minPos, maxPos);
    s->setValue(m_hWnd->scrollPos);
}

void CScrollBar::GetScrollRange(int* minPos, int* maxPos) const
{
    bool ok = Bar(m_hWnd) != nullptr;
    if (minPos != nullptr)
        *minPos = ok ? m_hWnd->scrollMin : 0;
    if (maxPos != nullptr)
        *maxPos = ok ? m_hWnd->scrollMax : 0;
}
