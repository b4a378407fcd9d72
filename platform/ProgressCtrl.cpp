/*
 * Keeps a progress bar's range, position and step in the window record behind m_hWnd and shows
 * them on the toolkit's bar. A change of range or position goes to the record first, then
 * ShowProgress sets the bar from it; getters read the record, not the bar. When Progress finds no
 * bar for the handle, calls change nothing and report 0.
 */
#include "platform/ProgressCtrl.h"

#include "platform/ControlsPrivate.h"

#include <QProgressBar>

#include <algorithm>

using namespace plat;

namespace {
void ShowProgress(HWND h)
{
    QProgressBar* p = Progress(h);
    if (p == nullptr)
        return;
    // An empty range shows an empty bar (the toolkit would show a busy bar).
    if (h->scrollMax <= h->scrollMin) {
        p->setRange(0, 1);
        p->setValue(0);
        return;
    }
    p->setRange(h->scrollMin, h->scrollMax);
    p->setValue(std::clamp(h->scrollPos, h->scrollMin, h->scrollMax));
}
} // namespace

void CProgressCtrl::SetRange(short lower, short upper)
{
    SetRange32(lower, upper);
}

void CProgressCtrl::SetRange32(int lower, int upper)
{
    if (Progress(m_hWnd) == nullptr)
        return;
    m_hWnd->scrollMin = lower;
    m_hWnd->scrollMax = upper;
    // std::clamp needs its lower bound first, so a reversed range is sorted for this call, while
    // the record keeps it as given.
    m_hWnd->scrollPos = std::clamp(m_hWnd->scrollPos, std::min(lower, upper), std::max(lower, upper));
    ShowProgress(m_hWnd);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    bool ok = Progress(m_hWnd) != nullptr;
    lower = ok ? m_hWnd->scrollMin : 0;
    upper = ok ? m_hWnd->scrollMax : 0;
}

int CProgressCtrl::SetPos(int pos)
{
    if (Progress(m_hWnd) == nullptr)
        return 0;
    int old = m_hWnd->scrollPos;
    m_hWnd->scrollPos =
        std::clamp(pos, std::min(m_hWnd->scrollMin, m_hWnd->scrollMax), std::max(m_hWnd->scrollMin, m_hWnd->scrollMax));
    ShowProgress(m_hWnd);
    return old;
}

int CProgressCtrl::GetPos() const
{
    return Progress(m_hWnd) != nullptr ? m_hWnd->scrollPos : 0;
}

int CProgressCtrl::OffsetPos(int delta)
{
    if (Progress(m_hWnd) == nullptr)
        return 0;
    return SetPos(m_hWnd->scrollPos + delta);
}

int CProgressCtrl::SetStep(int step)
{
    if (Progress(m_hWnd) == nullptr)
        return 0;
    int old = m_hWnd->progressStep;
    m_hWnd->progressStep = step;
    return old;
}

// With range 0 to 100, step 10 and position 95, next is 105 and wraps to 0 + 5 = 5. A negative
// step does not wrap: the clamp stops it at scrollMin.
int CProgressCtrl::StepIt()
{
    if (Progress(m_hWnd) == nullptr)
        return 0;
    int old = m_hWnd->scrollPos;
    int next = old + m_hWnd->progressStep;
    // Stepping past the end starts again from the bottom.
    if (next > m_hWnd->scrollMax)
        next = m_hWnd->scrollMin + (next - m_hWnd->scrollMax);
    m_hWnd->scrollPos = std::clamp(next, m_hWnd->scrollMin, std::max(m_hWnd->scrollMin, m_hWnd->scrollMax));
    ShowProgress(m_hWnd);
    return old;
}
