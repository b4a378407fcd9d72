#include "platform/WindowDC.h"

#include "platform/GdiPrivate.h"
#include "platform/WindowPrivate.h"

using namespace plat;

namespace {

// The picture a DC of the window draws into: the dialog's client picture, or a
// scratch picture of a control's size.
Picture TargetOf(HWND h)
{
    if (!IsLiveWindow(h) || h->widget == nullptr)
        return Picture(1, 1);
    if (h->isDialog) {
        if (auto* dw = dynamic_cast<DialogWidget*>(h->widget.data()))
            dw->ensureBacking();
        return h->backing;
    }
    const QSize size = ControlGeometry(h).size();
    return Picture(std::max(1, size.width()), std::max(1, size.height()));
}

} // namespace

CPaintDC::CPaintDC(CWnd* window) : m_window(window != nullptr ? window->m_hWnd : nullptr)
{
    CreatePictureDC(TargetOf(m_window));
    m_ps.hdc = m_hDC;
    if (IsLiveWindow(m_window) && m_window->widget != nullptr) {
        // A scaled window paints its full-size picture.
        QRect r = m_window->inPaint && !m_window->paintRegion.isEmpty() ? m_window->paintRegion.boundingRect()
                  : !IsTransformed(m_window)                            ? m_window->widget->rect()
                  : m_window->isDialog
                      ? QRect(QPoint(0, 0), static_cast<DialogWidget*>(m_window->widget.data())->fullSizeClient())
                      : QRect(QPoint(0, 0), ControlGeometry(m_window).size());
        m_ps.rcPaint = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        // As the desktop's paint DC, it draws only into the area to be
        // painted: what lies outside shows as it was.
        if (m_window->inPaint && !m_window->paintRegion.isEmpty()) {
            CRgn area;
            area.CreateRectRgn(0, 0, 0, 0);
            static_cast<RegionData&>(*area.Data()).region = m_window->paintRegion;
            SelectClipRgn(&area);
        }
    }
}

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* window) : m_window(window != nullptr ? window->m_hWnd : nullptr)
{
    CreatePictureDC(TargetOf(m_window));
}

CClientDC::~CClientDC()
{
    // What was drawn shows at once; it asks for no paint message.
    if (IsLiveWindow(m_window) && m_window->isDialog && m_window->widget != nullptr && !m_window->inPaint) {
        if (!m_window->paintPending)
            m_window->dcOnlyUpdate = true;
        m_window->widget->update();
    }
}

CDC* GetWindowDC(CWnd* window)
{
    return new CClientDC(window);
}

int ReleaseWindowDC(CWnd*, CDC* dc)
{
    if (dc == nullptr)
        return 0;
    delete dc;
    return 1;
}

CDC* CWnd::GetDC()
{
    return GetWindowDC(this);
}
int CWnd::ReleaseDC(CDC* dc)
{
    return ReleaseWindowDC(this, dc);
}
