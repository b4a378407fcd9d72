/*
 * Passes a dialog slider's range, position and steps through to the QSlider found from the window
 * handle. The slider is looked up anew in each call and nothing is cached here, so without one a
 * setter does nothing and a getter gives 0. Range and position changes run while a QuietChange
 * object is alive; step and tick changes do not.
 */
#include "platform/SliderCtrl.h"

#include "platform/ControlsPrivate.h"

#include <QSlider>

#include <algorithm>

using namespace plat;

void CSliderCtrl::SetRange(int minPos, int maxPos, BOOL)
{
    if (QSlider* s = Slider(m_hWnd)) {
        QuietChange quiet(m_hWnd);
        // An upper end below the lower one is raised to it: SetRange(5, 2) gives 5..5. Qt also
        // pulls the current value into the new range.
        s->setRange(minPos, std::max(minPos, maxPos));
    }
}

void CSliderCtrl::SetRangeMin(int minPos, BOOL bRedraw)
{
    SetRange(minPos, GetRangeMax(), bRedraw);
}
void CSliderCtrl::SetRangeMax(int maxPos, BOOL bRedraw)
{
    SetRange(GetRangeMin(), maxPos, bRedraw);
}

namespace {
// One of a slider's numbers, 0 where there is no slider.
int SliderNumber(HWND h, int (QAbstractSlider::*get)() const)
{
    QSlider* s = Slider(h);
    return s != nullptr ? (s->*get)() : 0;
}

// Sets one of a slider's steps, giving back the old one (0 where there is no slider).
int SetSliderStep(HWND h, int size, int (QAbstractSlider::*get)() const, void (QAbstractSlider::*set)(int))
{
    QSlider* s = Slider(h);
    if (s == nullptr)
        return 0;
    int old = (s->*get)();
    (s->*set)(size);
    return old;
}
} // namespace

int CSliderCtrl::GetRangeMin() const
{
    return SliderNumber(m_hWnd, &QAbstractSlider::minimum);
}

int CSliderCtrl::GetRangeMax() const
{
    return SliderNumber(m_hWnd, &QAbstractSlider::maximum);
}

void CSliderCtrl::SetPos(int pos)
{
    if (QSlider* s = Slider(m_hWnd)) {
        QuietChange quiet(m_hWnd);
        // Qt clamps the value to the current range, so the range has to be set first.
        s->setValue(pos);
    }
}

int CSliderCtrl::GetPos() const
{
    return SliderNumber(m_hWnd, &QAbstractSlider::value);
}

int CSliderCtrl::SetPageSize(int size)
{
    return SetSliderStep(m_hWnd, size, &QAbstractSlider::pageStep, &QAbstractSlider::setPageStep);
}

int CSliderCtrl::SetLineSize(int size)
{
    return SetSliderStep(m_hWnd, size, &QAbstractSlider::singleStep, &QAbstractSlider::setSingleStep);
}

void CSliderCtrl::SetTicFreq(int freq)
{
    if (QSlider* s = Slider(m_hWnd))
        s->setTickInterval(std::max(0, freq));
}
