/*
 * Turns toolkit events into calls on a window's handlers, and the window calls of the program into
 * changes of widgets. A window's state sits in its HWND__ core, and a registry of live cores tells
 * whether a handle may still be used, since a handler can destroy its own window. Mouse points and
 * control rectangles are in full-size coordinates; the dialog's scale and offset turn them into
 * what is shown. Painting goes into a backing picture, which paintEvent then copies to the screen.
 * A resize lays out the scroll bars, tells the dialog, refits scale and controls, and last renews
 * the backing.
 */
#include "platform/GdiPrivate.h"
#include "platform/WindowPrivate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/ControlsPrivate.h"
#include "platform/Dialog.h"
#include "platform/KeyboardPrivate.h"
#include "platform/MessageBox.h"

namespace plat {

namespace {
// A function-local static is built on first use, so the set exists whatever order the static
// objects of other source files are initialised in.
std::unordered_set<HWND>& LiveWindows()
{
    static std::unordered_set<HWND> s_live;
    return s_live;
}
} // namespace

// Looks up the pointer's value without dereferencing it, so it may be asked about a handle whose
// core is already gone.
bool IsLiveWindow(HWND hWnd)
{
    return hWnd != nullptr && LiveWindows().count(hWnd) != 0;
}
void RegisterLiveWindow(HWND hWnd)
{
    LiveWindows().insert(hWnd);
}
void UnregisterLiveWindow(HWND hWnd)
{
    LiveWindows().erase(hWnd);
}

// Climbs from the widget itself through its parents to the nearest dialog. For a control the
// answer is therefore the dialog's handle, not the control's own, which is why SetFocus goes on to
// search the children.
HWND WindowOfWidget(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* dw = dynamic_cast<const DialogWidget*>(w))
            return dw->core();
    }
    return nullptr;
}

QString ToQString(const char* text)
{
    if (text == nullptr)
        return QString();
    return ToQString(std::string(text));
}

// Decodes as UTF-8 and rereads the whole text as Latin-1 if decoding had to put in a replacement
// character. The single byte E9 is not valid UTF-8 and so becomes "é". The search for the bytes EF
// BF BD keeps a text that really holds that character from being taken for Latin-1.
QString ToQString(const std::string& text)
{
    QString s = QString::fromUtf8(text.data(), (qsizetype)text.size());
    if (s.contains(QChar::ReplacementCharacter) && text.find("\xEF\xBF\xBD") == std::string::npos)
        return QString::fromLatin1(text.data(), (qsizetype)text.size());
    return s;
}

// The length is passed along, so a zero character inside the text does not cut it short.
std::string FromQString(const QString& text)
{
    QByteArray b = text.toUtf8();
    return std::string(b.constData(), (size_t)b.size());
}

// Drops single '&' marks and turns a doubled one into a plain '&': "&File" gives "File", "A && B"
// gives "A & B", and a lone '&' at the end disappears.
QString StripMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

// A group box is drawn into its dialog's backing picture by runPaint, so a change to it shows only
// once that background is erased and drawn again. The erase wipes the whole picture, hence
// paintPending too: OnPaint has to put the rest back.
void RefreshBackgroundControl(HWND control)
{
    if (!IsLiveWindow(control) || control->isDialog || control->kind != ControlKind::GroupBox)
        return;
    HWND dialog = control->parent;
    if (!IsLiveWindow(dialog) || dialog->widget == nullptr)
        return;
    dialog->erasePending = true;
    dialog->paintPending = true;
    dialog->widget->update();
}

// Gives null both for a dead handle and for a live core whose widget is gone, so callers need to
// test one value. After a non-null result they may dereference the handle as well.
QWidget* ClientWidget(HWND hWnd)
{
    return IsLiveWindow(hWnd) ? hWnd->widget.data() : nullptr;
}

// ---------------------------------------------------------------------------
// Scaled windows

namespace {

// A default QSize is -1 by -1, which AvailableScreenArea reads as "not set".
QSize g_testScreenArea;

// Room for the frame and title bar the desktop adds, unknown before the
// window is first shown.
constexpr int kFrameAllowanceX = 16;
constexpr int kFrameAllowanceY = 48;
// A resizable window shows its content at least this small and at most this large.
constexpr double kMinimumScale = 0.25;
// ScreenScale uses the same upper limit for the scale a window opens with.
constexpr double kMaximumScale = 4.0;

// Also true for a window at scale 1.0 that is merely moved by an offset, because its controls then
// no longer sit at their full-size positions.
bool Scaled(HWND hWnd)
{
    return IsTransformed(hWnd);
}

// Scale and offset are kept on the dialog, so a control is swapped for its parent here. A control
// without a live parent, a dialog and null come back as they are. The handle must be null or point
// to an existing core, because it is dereferenced.
HWND DialogOf(HWND hWnd)
{
    if (hWnd != nullptr && !hWnd->isDialog && IsLiveWindow(hWnd->parent))
        return hWnd->parent;
    return hWnd;
}

// The client origin on the screen, in the program's screen terms: a scaled
// window is seen at full size at its place.
QPoint ScreenOrigin(HWND hWnd)
{
    // For a control the dialog's real origin is joined with the control's full-size position. With
    // the dialog at 100,100 and scale 0.5, a control at 40,20 reports 140,120 although it is seen
    // at 120,110; ScreenToClient and ClientToScreen both count from this point, so they undo one
    // another.
    if (hWnd->isDialog || !IsLiveWindow(hWnd->parent) || hWnd->parent->widget == nullptr)
        return hWnd->widget->mapToGlobal(QPoint(0, 0));
    return hWnd->parent->widget->mapToGlobal(QPoint(0, 0)) + ControlGeometry(hWnd).topLeft();
}

// Check-box and radio indicators as large as the scaled window's text: the
// style's own size would overlap the rows of a window shown small.
class ScaledIndicatorStyle : public QProxyStyle {
public:
    double scale = 1.0;
    // Scales the four indicator sizes and passes other metrics through. A base of 13 at scale 1.5
    // gives 20; at 0.25 it would round to 3 and is held at 5.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight || metric == PM_ExclusiveIndicatorWidth ||
            metric == PM_ExclusiveIndicatorHeight)
            return std::max(5, (int)std::lround(base * scale));
        return base;
    }
};

} // namespace

// One style object serves the dialog's check boxes. It is made the first time the scale differs
// from 1.0; once it exists, a return to 1.0 must pass through here too, or the boxes would keep
// their last size.
void ScaleIndicators(HWND dialog)
{
    QWidget* w = dialog != nullptr ? dialog->widget.data() : nullptr;
    if (w == nullptr || (dialog->scale == 1.0 && dialog->indicatorStyle == nullptr))
        return;
    auto* style = static_cast<ScaledIndicatorStyle*>(dialog->indicatorStyle.data());
    if (style == nullptr) {
        style = new ScaledIndicatorStyle;
        // QWidget::setStyle does not take ownership, so the style is given to the dialog's widget,
        // which deletes it along with its other children.
        style->setParent(w);
        dialog->indicatorStyle = style;
    }
    style->scale = dialog->scale;
    for (auto& c : dialog->children)
        if (c->kind == ControlKind::CheckBox && c->widget != nullptr) {
            c->widget->setStyle(style);
            c->widget->update();
        }
}

// A width or height of zero or less hands the question back to the real screen.
void SetScreenAreaForTests(int width, int height)
{
    g_testScreenArea = QSize(width, height);
}

// An empty rectangle means that no limit is known, as on the platforms without a real screen.
// Callers test isEmpty() and then leave the window's size alone.
QRect AvailableScreenArea()
{
    if (g_testScreenArea.width() > 0 && g_testScreenArea.height() > 0)
        return QRect(QPoint(0, 0), g_testScreenArea);
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return QRect();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// Null and a dialog that is not registered count as full size, so the result can be used as a
// divisor without a further test for null.
double ScaleOf(HWND hWnd)
{
    if (hWnd == nullptr)
        return 1.0;
    // A control takes its dialog's, also while it is being made.
    if (!hWnd->isDialog && IsLiveWindow(hWnd->parent))
        return hWnd->parent->scale;
    return IsLiveWindow(hWnd) ? hWnd->scale : 1.0;
}

// The offset is in shown pixels and belongs to the dialog; its controls share it. The d == hWnd
// case lets a core that is not in the registry answer from its own field, while a null handle
// gives no offset.
QPoint OffsetOf(HWND hWnd)
{
    HWND d = DialogOf(hWnd);
    return d != nullptr && (IsLiveWindow(d) || d == hWnd) ? d->offset : QPoint();
}

bool IsTransformed(HWND hWnd)
{
    return ScaleOf(hWnd) != 1.0 || !OffsetOf(hWnd).isNull();
}

namespace {
double g_testScreenScale = 0.0;
} // namespace

void SetScreenScaleForTests(double scale)
{
    g_testScreenScale = scale;
}

double ScreenScale()
{
    if (g_testScreenScale > 0.0)
        return g_testScreenScale;
    const QString platform = QGuiApplication::platformName();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return 1.0;
    // A screen of more than 1920 x 1080 pixels, or of more than 96 pixels an
    // inch, shows the program's 96-dot pixels that much larger, in quarter
    // steps, as a desktop set to its screen's scale would.
    const QRect g = screen->geometry();
    // Rounds down to quarters: 2560 x 1440 gives 1.33 by size, hence 1.25, and 3840 x 2160 gives
    // 2.0. By dots, 144 an inch gives 1.5. The larger of the two wins, and a small screen, such as
    // 1366 x 768 with 0.5 by size, is raised to 1.0.
    const double bySize = std::floor(std::min(g.width() / 1920.0, g.height() / 1080.0) * 4.0) / 4.0;
    const double byDots = std::floor(screen->logicalDotsPerInch() / 96.0 * 4.0) / 4.0;
    return std::clamp(std::max(bySize, byDots), 1.0, kMaximumScale);
}

double GetScreenScale()
{
    return ScreenScale();
}

// A font sized in pixels reports a point size of -1, so the two kinds are scaled apart. The factor
// applies to the font's present size; calling this twice scales twice.
void ScaleWidgetFont(QWidget* widget, double scale)
{
    QFont font = widget->font();
    if (font.pointSizeF() > 0.0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * scale)));
    widget->setFont(font);
    // Children made with a font of their own keep it unless told.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        // A child that inherits now reports the new size already and must not be scaled again.
        // Well below the new size means the child kept its own: with 9 points scaled by 2 to 18, a
        // child still at 9 is under 13.5 and is scaled, one at 18 is left.
        QFont own = child->font();
        if (own.pointSizeF() > 0.0 && own.pointSizeF() < font.pointSizeF() * 0.75) {
            own.setPointSizeF(own.pointSizeF() * scale);
            child->setFont(own);
        }
    }
}

// Gives a new dialog its full size, opening scale and first shown size, and returns the scale. The
// font is scaled here as well, so that text and layout shrink or grow together.
double FitWindowToScreen(HWND dialog, int width, int height)
{
    QWidget* w = dialog->widget;
    dialog->logicalClient = QSize(width, height);
    // Taken before the font is scaled below. FitViewToWindow computes later sizes from this base,
    // so repeated resizing does not pile up rounding.
    dialog->baseFontPoints = w->font().pointSizeF();
    // A window is shown at the screen's scale (a resizable one until it is
    // given another size), never larger than the screen.
    double scale = w->isWindow() ? ScreenScale() : 1.0;
    const QRect area = AvailableScreenArea();
    if (!area.isEmpty() && w->isWindow() && width > 0 && height > 0) {
        const double sx = double(area.width() - kFrameAllowanceX) / width;
        const double sy = double(area.height() - kFrameAllowanceY) / height;
        // The tighter direction decides. A 1000 x 900 window at scale 1.0 on a 1296 x 768 area has
        // 1280 / 1000 = 1.28 across and 720 / 900 = 0.8 down, so it opens at 0.8, as 800 x 720.
        scale = std::clamp(std::min({sx, sy, scale}), 0.25, scale);
    }
    dialog->scale = scale;
    if (scale != 1.0) {
        QFont font = w->font();
        font.setPointSizeF(font.pointSizeF() * scale);
        w->setFont(font);
    }
    const QSize shown(std::max(1, (int)std::lround(width * scale)), std::max(1, (int)std::lround(height * scale)));
    if (dialog->resizable) {
        w->setMinimumSize(std::max(1, (int)std::lround(width * kMinimumScale)),
                          std::max(1, (int)std::lround(height * kMinimumScale)));
        w->resize(shown);
    } else {
        // A fixed size sets minimum and maximum alike, so the user cannot resize the window and
        // its scale stays as chosen here.
        w->setFixedSize(shown);
    }
    return scale;
}

bool FitViewToWindow(HWND dialog)
{
    auto* w = dynamic_cast<DialogWidget*>(dialog->widget.data());
    const QSize full = dialog->logicalClient;
    if (w == nullptr || !dialog->resizable || full.isEmpty())
        return false;
    const QSize area = w->clientRect().size();
    if (area.isEmpty())
        return false;
    const double scale =
        std::clamp(std::min(double(area.width()) / full.width(), double(area.height()) / full.height()), kMinimumScale,
                   kMaximumScale);
    // Centred across the window and at its top, below the title bar as at
    // full size (room above the picture would read as a blank band); a
    // picture at full size keeps whole pixels, so that it is copied as it
    // is, not resampled.
    const QPoint offset(std::max(0, (int)std::lround((area.width() - full.width() * scale) / 2.0)), 0);
    // Leaving here when nothing changed spares the controls a new layout and the window a repaint.
    // Callers that changed something else, as SetFullSize does, must ask for their own repaint.
    if (scale == dialog->scale && offset == dialog->offset)
        return false;
    const bool rescaled = scale != dialog->scale;
    // Both must be stored before the loop over the children, because SetControlGeometry and the
    // picture and column calls work from the dialog's current values.
    dialog->scale = scale;
    dialog->offset = offset;
    if (rescaled && dialog->baseFontPoints > 0.0) {
        QFont font = w->font();
        font.setPointSizeF(dialog->baseFontPoints * scale);
        w->setFont(font);
    }
    for (auto& c : dialog->children) {
        if (c->widget == nullptr)
            continue;
        // Starts from the stored full-size rectangle, not from the widget's shown one, so rounding
        // does not add up over many resizes.
        SetControlGeometry(c.get(), c->logicalGeometry);
        // A mere change of offset leaves sizes as they are, so pictures and columns are redone for
        // a new scale only.
        if (rescaled && !c->pictureSource.IsNull())
            ShowControlPicture(c.get(), c->pictureSource);
        if (rescaled && c->kind == ControlKind::ListView)
            FitListColumns(c.get());
    }
    if (rescaled)
        ScaleIndicators(dialog);
    // The full-size picture is as it was: it is only shown anew.
    w->update();
    return true;
}

namespace {
double BackingScale(HWND core);
} // namespace

// Changes the size the program draws for while the window on the screen keeps its own. Does
// nothing for a window that is not a resizable dialog, for a size below 1, or for the size it
// already has.
void SetFullSize(CWnd* window, int width, int height)
{
    HWND h = window != nullptr ? window->m_hWnd : nullptr;
    if (!IsLiveWindow(h) || !h->isDialog || !h->resizable || width < 1 || height < 1)
        return;
    if (h->logicalClient == QSize(width, height))
        return;
    h->logicalClient = QSize(width, height);
    FitViewToWindow(h);
    if (auto* w = dynamic_cast<DialogWidget*>(h->widget.data())) {
        // Needed even if FitViewToWindow found scale and offset unchanged: the backing must have
        // the new full size, and its new area holds nothing until the window draws again.
        w->ensureBacking();
        h->erasePending = true;
        h->paintPending = true;
        w->update();
    }
}

double GetDrawingScale(CWnd* window)
{
    HWND h = window != nullptr ? DialogOf(window->m_hWnd) : nullptr;
    return IsLiveWindow(h) ? BackingScale(h) : 1.0;
}

// For a maximised window the size it returns to is reported, together with the maximised flag, so
// that SetShownSize can bring back both. A control or a dead window gives a default ShownSize.
ShownSize GetShownSize(CWnd* window)
{
    ShownSize size;
    QWidget* w = window != nullptr ? ClientWidget(window->m_hWnd) : nullptr;
    if (w == nullptr || !w->isWindow())
        return size;
    size.maximised = w->isMaximized();
    const QSize normal = size.maximised && !w->normalGeometry().isEmpty() ? w->normalGeometry().size() : w->size();
    size.width = normal.width();
    size.height = normal.height();
    return size;
}

void SetShownSize(CWnd* window, const ShownSize& size)
{
    HWND h = window != nullptr ? window->m_hWnd : nullptr;
    QWidget* w = ClientWidget(h);
    if (w == nullptr || !w->isWindow() || !h->resizable)
        return;
    QSize want(size.width, size.height);
    const QRect area = AvailableScreenArea();
    if (!area.isEmpty())
        want = want.boundedTo(QSize(area.width() - kFrameAllowanceX, area.height() - kFrameAllowanceY));
    // Comes after the screen limit, so the window's minimum wins where the two conflict.
    want = want.expandedTo(w->minimumSize());
    w->resize(want);
    // Set after the resize, so that the wanted size is in place as the one to return to from the
    // maximised state.
    if (size.maximised)
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
    // A window not shown yet gets its resize event only when it is shown.
    FitViewToWindow(h);
}

// The full-size rectangle is recorded even when there is no widget; the widget itself gets the
// shown one. A control moved by other means would be put back at the next refit, which reads the
// recorded rectangle.
void SetControlGeometry(HWND control, const QRect& rect)
{
    control->logicalGeometry = rect;
    if (control->widget != nullptr)
        control->widget->setGeometry(Scaled(control) ? ShownRect(control, rect) : rect);
}

// While the dialog is transformed, the widget's rectangle has been rounded outwards and cannot be
// turned back exactly, so the recorded one answers. Untransformed, the widget's own is the truth.
QRect ControlGeometry(HWND control)
{
    if (Scaled(control) || control->widget == nullptr)
        return control->logicalGeometry;
    return control->widget->geometry();
}

// Rounds outwards so that the whole area stays covered: at scale 0.5, x 3 with width 5 runs from
// 1.5 to 4 and becomes x 1 with width 3. Invalidating through this leaves no stale edge.
QRect ShownRect(HWND hWnd, const QRect& rect)
{
    const double s = ScaleOf(hWnd);
    const QPoint o = OffsetOf(hWnd);
    if (s == 1.0)
        return rect.translated(o);
    const int left = (int)std::floor(rect.x() * s), top = (int)std::floor(rect.y() * s);
    const int right = (int)std::ceil((rect.x() + rect.width()) * s);
    const int bottom = (int)std::ceil((rect.y() + rect.height()) * s);
    return QRect(left, top, right - left, bottom - top).translated(o);
}

// The way back from ShownRect, again rounded outwards. At scale 0.5, x 1 with width 3 becomes x 2
// with width 6, which still contains the original 3 to 8. The offset comes off before the division
// because it is in shown pixels.
QRect FullSizeRect(HWND hWnd, const QRect& shownRect)
{
    const double s = ScaleOf(hWnd);
    const QRect shown = shownRect.translated(-OffsetOf(hWnd));
    if (s == 1.0)
        return shown;
    const int left = (int)std::floor(shown.x() / s), top = (int)std::floor(shown.y() / s);
    const int right = (int)std::ceil((shown.x() + shown.width()) / s);
    const int bottom = (int)std::ceil((shown.y() + shown.height()) / s);
    return QRect(left, top, right - left, bottom - top);
}

// Works from the middle of the shown pixel. At scale 2, shown x 5 gives 5.5 / 2 = 2.75, hence 2;
// at scale 0.5, shown x 3 gives 3.5 / 0.5 = 7.
QPoint FullSizePoint(HWND hWnd, const QPointF& shownPoint)
{
    const double s = ScaleOf(hWnd);
    const QPointF shown = shownPoint - QPointF(OffsetOf(hWnd));
    if (s == 1.0)
        return shown.toPoint();
    return QPoint((int)std::floor((shown.x() + 0.5) / s), (int)std::floor((shown.y() + 0.5) / s));
}

// Gives the middle of the area a full-size pixel covers: at scale 2, x 2 becomes 2.5 * 2 - 0.5 =
// 4.5, between shown pixels 4 and 5. FullSizePoint leads from there back to 2.
QPointF ShownPoint(HWND hWnd, const QPoint& point)
{
    const double s = ScaleOf(hWnd);
    const QPointF o(OffsetOf(hWnd));
    if (s == 1.0)
        return QPointF(point) + o;
    return QPointF((point.x() + 0.5) * s - 0.5, (point.y() + 0.5) * s - 0.5) + o;
}

QImage ShownImage(HWND hWnd, const ControlPicture& picture)
{
    const double s = ScaleOf(hWnd);
    const QImage& image = picture.image;
    if (s == 1.0 || image.isNull())
        return image;
    // The sharper source is asked for only when enlarging. The target size still comes from the
    // plain image, so a picture 100 wide at scale 1.5 is shown 150 wide whichever source was used.
    const PictureData* sharper = s > 1.0 && picture.source ? picture.source->Sharper() : nullptr;
    return (sharper != nullptr ? sharper->image : image)
        .scaled(std::max(1, (int)std::lround(image.width() * s)), std::max(1, (int)std::lround(image.height() * s)),
                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ---------------------------------------------------------------------------
// Dialog widget

DialogWidget::DialogWidget(HWND core, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_core(core)
{
    // Without tracking, the toolkit reports moves only while a button is held, and OnMouseMove
    // would miss the rest.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Tells the toolkit not to clear the background first, so paintEvent has to fill the exposed
    // area itself, including the room beside a scaled picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The window less its own scroll bars. It uses the bars' size hints, not their present geometry,
// so the answer holds before layoutScrollBars has placed them.
QRect DialogWidget::clientRect() const
{
    QRect r = rect();
    if (m_core != nullptr) {
        if (m_core->windowBar[SB_HORZ] != nullptr)
            r.setBottom(r.bottom() - m_core->windowBar[SB_HORZ]->sizeHint().height());
        if (m_core->windowBar[SB_VERT] != nullptr)
            r.setRight(r.right() - m_core->windowBar[SB_VERT]->sizeHint().width());
    }
    return r;
}

void DialogWidget::layoutScrollBars()
{
    if (m_core == nullptr)
        return;
    // QRect::bottom() is the last row inside, hence the + 1 below. With a height of 400 and a bar
    // of 16, the client has rows 0 to 383 and the bar starts at 384.
    QRect c = clientRect();
    if (QScrollBar* h = m_core->windowBar[SB_HORZ])
        h->setGeometry(0, c.bottom() + 1, c.width(), height() - c.height());
    if (QScrollBar* v = m_core->windowBar[SB_VERT])
        v->setGeometry(c.right() + 1, 0, width() - c.width(), c.height());
}

QSize DialogWidget::fullSizeClient() const
{
    QSize shown = clientRect().size();
    if (m_core == nullptr || (m_core->scale == 1.0 && !m_core->resizable))
        return shown;
    // The window's scroll bars keep their own size; the rest is the picture.
    const double s = m_core->scale;
    // The bars take shown pixels away from the full-size picture, so their thickness is divided by
    // the scale. With 800 x 600 at scale 0.5 and a horizontal bar of 16, 16 / 0.5 = 32 rows go,
    // leaving 800 x 568.
    QSize full = m_core->logicalClient;
    if (m_core->windowBar[SB_HORZ] != nullptr)
        full.rheight() -= (int)std::lround((height() - shown.height()) / s);
    if (m_core->windowBar[SB_VERT] != nullptr)
        full.rwidth() -= (int)std::lround((width() - shown.width()) / s);
    return full;
}

namespace {
COLORREF WindowColour(const QPalette& palette)
{
    const QColor c = palette.color(QPalette::Window);
    return RGB(c.red(), c.green(), c.blue());
}

double BackingScale(HWND core)
{
    // The window's picture is drawn at the size it is shown: sharp when
    // larger than its full size, and when smaller its text is drawn at the
    // rows it is seen at rather than resampled, which blends the single
    // blank row that parts two lines of text into them.
    return core != nullptr ? core->scale : 1.0;
}
} // namespace

// Makes the backing match the full-size client and the drawing scale, and keeps it when both
// already fit, since a new one costs the drawn content. The size is held at 1 x 1 or more, so
// there is a picture to draw into even for an empty client.
void DialogWidget::ensureBacking()
{
    if (m_core == nullptr)
        return;
    QSize want = fullSizeClient().expandedTo(QSize(1, 1));
    Picture& backing = m_core->backing;
    const double scale = BackingScale(m_core);
    if (!backing.IsNull() && backing.Width() == want.width() && backing.Height() == want.height() &&
        backing.Scale() == scale)
        return;
    Picture next = ScaledPicture(want.width(), want.height(), scale, WindowColour(palette()));
    if (!backing.IsNull()) {
        // What was drawn shows, resampled, until the window draws it again.
        QPainter p(&ImageOf(next));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The old image is stretched by the ratio of the two scales: one made at 1.0 and 800
        // pixels wide covers 1200 in a new one made at 1.5.
        const double k = scale / backing.Scale();
        const QImage& old = ImageOf(backing);
        p.drawImage(QRectF(0, 0, old.width() * k, old.height() * k), old);
    }
    backing = next;
}

// Brings the backing up to date in a fixed order: right size, background and group boxes if an
// erase is due, then the dialog's OnPaint on top. With callHook false it stops before OnPaint. The
// region is in shown coordinates.
void DialogWidget::runPaint(const QRegion& region, bool callHook)
{
    if (m_core == nullptr)
        return;
    ensureBacking();
    // Kept in a local so that the registry can be asked about the window after OnPaint without
    // reading this widget's members.
    HWND core = m_core;
    if (core->erasePending) {
        QImage& image = ImageOf(core->backing);
        QPainter ep(&image);
        ep.fillRect(image.rect(), palette().color(QPalette::Window));
        if (IsTransformed(core)) { // the group boxes are shown scaled and moved
            // Widgets sit at shown positions with the offset included, while the backing begins at
            // the picture's corner. The offset therefore comes off first and the rest is scaled by
            // k, which is 1 when the backing has the window's scale: a box shown at x 250 with
            // offset 200 lands at 50.
            const double k = core->backing.Scale() / core->scale;
            ep.scale(k, k);
            ep.translate(-core->offset);
        }
        for (auto& c : core->children) {
            QWidget* w = c->widget;
            if (c->kind == ControlKind::GroupBox && w != nullptr && !w->isHidden())
                RenderBackgroundControl(w, ep);
        }
        core->erasePending = false;
    }
    // Cleared before OnPaint runs, so that an Invalidate made inside the handler is kept for
    // another pass and not wiped afterwards.
    core->paintPending = false;
    core->dcOnlyUpdate = false;
    if (!callHook || core->dialog == nullptr)
        return;
    if (!IsTransformed(core)) {
        core->paintRegion = region;
    } else {
        QRegion full;
        // OnPaint works in full-size coordinates, so the region is converted rectangle by
        // rectangle; rounding outwards may make it a little larger than what was exposed.
        for (const QRect& r : region)
            full += FullSizeRect(core, r);
        core->paintRegion = full;
    }
    core->inPaint = true;
    core->dialog->OnPaint();
    if (!IsLiveWindow(core))
        return; // the paint handler destroyed the window
    core->inPaint = false;
    core->paintRegion = QRegion();
}

void DialogWidget::paintEvent(QPaintEvent* e)
{
    if (m_core == nullptr)
        return;
    HWND core = m_core;
    // The handler is left out only when dcOnlyUpdate is set and no paint is pending. An ordinary
    // expose, with neither flag set, still runs it. The flags must be read here, as runPaint
    // clears them.
    bool callHook = !(core->dcOnlyUpdate && !core->paintPending);
    runPaint(e->region(), callHook);
    if (!IsLiveWindow(core) || m_core == nullptr)
        return;
    QPainter p(this);
    const QImage& picture = ImageOf(core->backing);
    // At full size, each rectangle to be painted is copied as it is: a straight
    // copy of its pixels, where a clip of several rectangles would blend them
    // span by span.
    const auto copy = [&](const QPoint& offset) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // The source rectangle is moved back by the offset: with offset 200, shown column 250
        // comes from column 50 of the picture.
        for (const QRect& r : e->region())
            p.drawImage(r.topLeft(), picture, r.translated(-offset));
    };
    if (!IsTransformed(core)) {
        copy(QPoint());
        return;
    }
    // A resizable window: the room its picture leaves is the window's own,
    // painted up to the rows and columns the picture covers whole (a row it
    // covers in part is painted first and then drawn over).
    const bool copied = core->scale == 1.0 || core->backing.Scale() == core->scale;
    const QSizeF shown =
        copied ? QSizeF(picture.size()) : QSizeF(picture.width() * core->scale, picture.height() * core->scale);
    const QRect covered(
        core->offset, QSize(static_cast<int>(std::floor(shown.width())), static_cast<int>(std::floor(shown.height()))));
    const QRegion room = QRegion(clientRect()) - QRegion(covered);
    for (const QRect& r : room & e->region())
        p.fillRect(r, palette().color(QPalette::Window));
    if (copied) {
        copy(core->offset); // drawn at the size shown: a copy, not a resampling
        return;
    }
    p.setClipRegion(e->region());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(core->offset), shown), picture);
}

// The order matters: OnSize may change the full size, and the fit that follows must see it. Ending
// with ensureBacking gives the next paint a picture of the final size and scale.
void DialogWidget::resizeEvent(QResizeEvent*)
{
    layoutScrollBars();
    if (m_core != nullptr && m_core->resizable) {
        // The program may rearrange itself for the size first.
        if (m_core->dialog != nullptr && !m_core->logicalClient.isEmpty()) {
            // The handler gets shown pixels, not full-size ones. It is not called until
            // FitWindowToScreen or another call has set a full size.
            const QSize shown = clientRect().size();
            HWND core = m_core;
            core->dialog->OnSize(isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, shown.width(), shown.height());
            if (!IsLiveWindow(core))
                return;
        }
        FitViewToWindow(m_core);
    }
    ensureBacking();
}

static UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

static CPoint ClientPoint(HWND core, const QMouseEvent* e)
{
    QPoint p = FullSizePoint(core, e->position());
    return CPoint(p.x(), p.y());
}

// Left and right presses are passed on with the point converted to full size; other buttons reach
// no press handler, though the middle one shows in the flags.
void DialogWidget::mousePressEvent(QMouseEvent* e)
{
    if (m_core == nullptr || m_core->dialog == nullptr)
        return;
    UINT flags = MouseFlags(e->buttons(), e->modifiers());
    if (e->button() == Qt::LeftButton)
        m_core->dialog->OnLButtonDown(flags, ClientPoint(m_core, e));
    else if (e->button() == Qt::RightButton)
        m_core->dialog->OnRButtonDown(flags, ClientPoint(m_core, e));
}

void DialogWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_core == nullptr || m_core->dialog == nullptr)
        return;
    // The toolkit's buttons() no longer contains the button just released, so the flags tell which
    // others are still held.
    UINT flags = MouseFlags(e->buttons(), e->modifiers());
    if (e->button() == Qt::LeftButton)
        m_core->dialog->OnLButtonUp(flags, ClientPoint(m_core, e));
    else if (e->button() == Qt::RightButton)
        m_core->dialog->OnRButtonUp(flags, ClientPoint(m_core, e));
}

// The toolkit sends this in place of the second press, so a double click arrives as down, up,
// double click, up. A handler that counts presses sees one.
void DialogWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (m_core == nullptr || m_core->dialog == nullptr)
        return;
    UINT flags = MouseFlags(e->buttons(), e->modifiers());
    if (e->button() == Qt::LeftButton)
        m_core->dialog->OnLButtonDblClk(flags, ClientPoint(m_core, e));
    else if (e->button() == Qt::RightButton)
        m_core->dialog->OnRButtonDblClk(flags, ClientPoint(m_core, e));
}

void DialogWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (m_core == nullptr || m_core->dialog == nullptr)
        return;
    m_core->dialog->OnMouseMove(MouseFlags(e->buttons(), e->modifiers()), ClientPoint(m_core, e));
}

void DialogWidget::wheelEvent(QWheelEvent* e)
{
    if (m_core == nullptr || m_core->dialog == nullptr)
        return;
    // Some systems report a turn with a modifier key held as horizontal, so the other axis is used
    // when the vertical one is zero.
    int dy = e->angleDelta().y();
    if (dy == 0)
        dy = e->angleDelta().x();
    // The handler takes a short; without the limit, 40000 would wrap round to -25536 and scroll
    // the other way.
    dy = std::clamp(dy, -32768, 32767);
    QPoint g = e->globalPosition().toPoint();
    // The handler gets a screen point. For a transformed window it is the window's real origin
    // plus the full-size point, so that ScreenToClient, which takes off the same origin, yields
    // the full-size client point.
    if (IsTransformed(m_core))
        g = mapToGlobal(QPoint(0, 0)) + FullSizePoint(m_core, e->position());
    m_core->dialog->OnMouseWheel(MouseFlags(e->buttons(), e->modifiers()), (short)dy, CPoint(g.x(), g.y()));
}

// Keys are taken in order: the window menu's keys, Escape as a cancel command, Enter for a button,
// and what is left goes to OnKeyDown. A dialog's OnKeyDown therefore does not see Enter, nor
// Escape without modifiers.
void DialogWidget::keyPressEvent(QKeyEvent* e)
{
    if (m_core == nullptr || m_core->dialog == nullptr)
        return;
    HWND core = m_core;
    if ((e->key() == Qt::Key_Space && (e->modifiers() & Qt::AltModifier)) ||
        (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier)) {
        showSystemMenu(mapToGlobal(QPoint(0, 0)));
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        core->dialog->SendCommand(IDCANCEL);
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // A focused push button takes Enter; otherwise the default button.
        QWidget* focus = QApplication::focusWidget();
        if (auto* b = qobject_cast<QAbstractButton*>(focus); b != nullptr && window() == focus->window()) {
            // A focused check box or other button that is not a push button falls through, so
            // Enter reaches the default button from there.
            if (qobject_cast<QPushButton*>(b) != nullptr) {
                b->click();
                return;
            }
        }
        // IDOK stands in when no push button has the default style; if several have it, the first
        // child wins.
        int defId = IDOK;
        for (auto& c : core->children) {
            if (c->kind == ControlKind::PushButton && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                defId = c->id;
                break;
            }
        }
        // A disabled default button takes no Enter, as it takes no click.
        for (auto& c : core->children)
            if (c->id == defId && c->widget != nullptr && !c->widget->isEnabled())
                return;
        core->dialog->SendCommand((UINT)defId);
        return;
    }
    int vk = VirtualKeyOfEvent(e);
    // The flag bit 0x4000 tells the handler that the key was already down, so it can ignore
    // repeats.
    if (vk != 0)
        core->dialog->OnKeyDown((UINT)vk, 1, e->isAutoRepeat() ? 0x4000u : 0u);
}

void DialogWidget::keyReleaseEvent(QKeyEvent* e)
{
    if (m_core == nullptr || m_core->dialog == nullptr)
        return;
    // Zero means that the key has no virtual key code; the handler is then not called.
    int vk = VirtualKeyOfEvent(e);
    if (vk != 0)
        m_core->dialog->OnKeyUp((UINT)vk, 1, 0xC000u);
}

void DialogWidget::closeEvent(QCloseEvent* e)
{
    // The window goes only through EndDialog or DestroyWindow.
    e->ignore();
    // Goes the way of the menu's Close entry: OnSysCommand calls OnClose, which calls
    // DestroyWindow. A dialog can thus step in at one place for both.
    if (m_core != nullptr && m_core->dialog != nullptr)
        m_core->dialog->OnSysCommand(SC_CLOSE, 0);
}

void DialogWidget::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu key names no useful place, so the menu opens at the client's corner, without asking
    // OpensWindowMenuAt.
    if (e->reason() == QContextMenuEvent::Keyboard) {
        showSystemMenu(mapToGlobal(QPoint(0, 0)));
        return;
    }
    // Only the window's bare background: a control keeps its own right click.
    if (m_core == nullptr || m_core->dialog == nullptr || childAt(e->pos()) != nullptr)
        return;
    const QPoint p = FullSizePoint(m_core, e->pos());
    if (m_core->dialog->OpensWindowMenuAt(CPoint(p.x(), p.y())))
        showSystemMenu(e->globalPos());
}

void FillWindowMenu(QMenu& menu, HWND window)
{
    // Its text as large as the window's own: a window shown larger than its
    // full size (on a screen of a larger scale, or resized) shows its menu
    // larger too; one shown smaller keeps the desktop's menu font.
    QFont font = QApplication::font(&menu);
    const double scale = std::max(1.0, ScaleOf(window));
    if (font.pointSizeF() > 0.0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * scale)));
    menu.setFont(font);
    if (window != nullptr && window->systemMenu != nullptr)
        for (const CMenu::Item& item : window->systemMenu->Items()) {
            if (item.flags & MF_SEPARATOR) {
                menu.addSeparator();
                continue;
            }
            // The command number travels as the action's data; showSystemMenu reads it back and
            // passes it to OnSysCommand.
            QAction* a = menu.addAction(ToQString(item.text));
            a->setData(item.id);
            a->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
        }
    menu.addSeparator();
    // Added here, not stored in the CMenu, so the program's own entries stay above it and a window
    // with an empty menu can still be closed from it.
    QAction* closeAction = menu.addAction(QStringLiteral("Close"));
    closeAction->setData(SC_CLOSE);
}

void DialogWidget::showSystemMenu(const QPoint& globalPos)
{
    if (m_core == nullptr || m_core->systemMenu == nullptr || m_core->dialog == nullptr)
        return;
    QMenu menu(this);
    FillWindowMenu(menu, m_core);
    QAction* chosen = menu.exec(globalPos);
    // exec runs its own event loop, in which the window may lose its core or dialog, so both are
    // tested again before the command is sent.
    if (chosen != nullptr && m_core != nullptr && m_core->dialog != nullptr)
        m_core->dialog->OnSysCommand(chosen->data().toUInt(), 0);
}

} // namespace plat

using namespace plat;

// Wrappers outlive cores, so their handles are cleared first; their later calls then fail the live
// test and do nothing. Children go while this core is still registered, so code run by their
// destruction still finds the parent live.
HWND__::~HWND__()
{
    for (CWnd* w : attached)
        w->m_hWnd = nullptr;
    attached.clear();
    children.clear();
    UnregisterLiveWindow(this);
}

// ---------------------------------------------------------------------------
// CMenu

BOOL CMenu::AppendMenu(UINT nFlags, uintptr_t nIDNewItem, const char* text)
{
    Item item;
    item.flags = nFlags;
    item.id = (UINT)nIDNewItem;
    if (text != nullptr)
        item.text = text;
    m_items.push_back(item);
    return TRUE;
}

// A position outside the menu gives the largest UINT and a separator gives 0, so callers can tell
// the two apart.
UINT CMenu::GetMenuItemID(int pos) const
{
    if (pos < 0 || pos >= (int)m_items.size())
        return (UINT)-1;
    return (m_items[(size_t)pos].flags & MF_SEPARATOR) ? 0 : m_items[(size_t)pos].id;
}

// The first entry with the number wins. Separators are passed over, since they too carry an id and
// could match a search for 0. When nothing matches, the text is emptied and 0 returned.
int CMenu::GetMenuString(UINT id, std::string& text) const
{
    for (const Item& i : m_items) {
        if ((i.flags & MF_SEPARATOR) == 0 && i.id == id) {
            text = i.text;
            return (int)text.size();
        }
    }
    text.clear();
    return 0;
}

bool CMenu::HasCommand(UINT id) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [id](const Item& i) { return (i.flags & MF_SEPARATOR) == 0 && i.id == id; });
}

// ---------------------------------------------------------------------------
// CWnd

CWnd::CWnd() = default;

// The wrapper must leave the core's list, or ~HWND__ would later write through a dangling pointer.
// The window itself lives on.
CWnd::~CWnd()
{
    if (IsLiveWindow(m_hWnd)) {
        auto& a = m_hWnd->attached;
        a.erase(std::remove(a.begin(), a.end(), this), a.end());
        if (m_hWnd->permanent == this)
            m_hWnd->permanent = nullptr;
    }
    m_hWnd = nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!IsLiveWindow(hWnd))
        return nullptr;
    return hWnd->permanent;
}

// Adds this wrapper to the core's list but does not make it the permanent one, so FromHandle,
// GetDlgItem and GetParent do not come to return it through this call. A dead handle is refused
// before the present attachment is given up.
BOOL CWnd::Attach(HWND hWnd)
{
    if (!IsLiveWindow(hWnd))
        return FALSE;
    Detach();
    m_hWnd = hWnd;
    hWnd->attached.push_back(this);
    return TRUE;
}

// Returns the old handle even if its window has gone. The permanent pointer is left as it was.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (IsLiveWindow(h)) {
        auto& a = h->attached;
        a.erase(std::remove(a.begin(), a.end(), this), a.end());
    }
    m_hWnd = nullptr;
    return h;
}

bool CWnd::IsWindow() const
{
    return IsLiveWindow(m_hWnd) && m_hWnd->widget != nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return IsLiveWindow(m_hWnd) ? m_hWnd->id : 0;
}

// Looks at direct children only, and the first with the number wins. IDC_STATIC is shared by
// labels that nobody addresses, so it finds nothing. The result may also be null for a child
// without a permanent wrapper, so callers must test it.
CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!IsLiveWindow(m_hWnd))
        return nullptr;
    for (auto& c : m_hWnd->children) {
        if (c->id == nID && nID != IDC_STATIC)
            return c->permanent;
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const
{
    if (!IsLiveWindow(m_hWnd) || m_hWnd->parent == nullptr)
        return nullptr;
    return m_hWnd->parent->permanent;
}

// As in the desktop API, the result is TRUE if the window was disabled before, not whether the
// call worked. The toolkit also counts a control as disabled while its parent is.
BOOL CWnd::EnableWindow(BOOL enable)
{
    QWidget* w = ClientWidget(m_hWnd);
    if (w == nullptr)
        return FALSE;
    BOOL wasDisabled = !w->isEnabled();
    w->setEnabled(enable != FALSE);
    RefreshBackgroundControl(m_hWnd);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    QWidget* w = ClientWidget(m_hWnd);
    return w != nullptr && w->isEnabled();
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* w = ClientWidget(m_hWnd);
    if (w == nullptr)
        return FALSE;
    // Inside a dialog that is not shown yet, isVisible() is false for the controls too, so a
    // control is judged by its own hidden flag.
    BOOL wasVisible = m_hWnd->isDialog ? w->isVisible() : !w->isHidden();
    switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        if (w->isWindow())
            w->showMinimized();
        else
            w->show();
        break;
    case SW_SHOWMAXIMIZED: w->show(); break;
    case SW_RESTORE:
        if (w->isWindow())
            w->showNormal();
        else
            w->show();
        break;
    default: w->show(); break;
    }
    RefreshBackgroundControl(m_hWnd);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* w = ClientWidget(m_hWnd);
    if (w == nullptr)
        return FALSE;
    // A control needs both its own flag and a visible top-level window to count as visible.
    return m_hWnd->isDialog ? w->isVisible() : !w->isHidden() && w->window()->isVisible();
}

BOOL CWnd::IsIconic() const
{
    QWidget* w = ClientWidget(m_hWnd);
    return w != nullptr && w->isWindow() && w->isMinimized();
}

// The previous holder is worked out before the focus moves. It is the control that is, or
// contains, the focused widget, such as a list with an inner edit field; failing that the dialog,
// and null when the focus is outside these windows.
CWnd* CWnd::SetFocus()
{
    QWidget* w = ClientWidget(m_hWnd);
    CWnd* previous = nullptr;
    if (QWidget* f = QApplication::focusWidget()) {
        HWND h = WindowOfWidget(f);
        if (h != nullptr) {
            previous = h->permanent;
            for (auto& c : h->children) {
                if (c->widget != nullptr && (c->widget == f || c->widget->isAncestorOf(f)))
                    previous = c->permanent;
            }
        }
    }
    if (w != nullptr)
        w->setFocus(Qt::OtherFocusReason);
    return previous;
}

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL bErase)
{
    QWidget* w = ClientWidget(m_hWnd);
    if (w == nullptr)
        return;
    // The flags belong to the whole backing: an erase wipes all of it even if the rectangle is
    // small. Passing FALSE does not take back an erase asked for earlier.
    if (m_hWnd->isDialog) {
        if (bErase)
            m_hWnd->erasePending = true;
        m_hWnd->paintPending = true;
    }
    // A RECT excludes its right and bottom edges while a QRect made from two points includes them,
    // hence the - 1: left 10 and right 20 mean columns 10 to 19.
    if (rect == nullptr)
        w->update();
    else
        w->update(ShownRect(m_hWnd, QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))));
}

void CWnd::UpdateWindow()
{
    QWidget* w = ClientWidget(m_hWnd);
    if (w == nullptr)
        return;
    // repaint() paints at once, before returning. A dialog with nothing pending is skipped, so its
    // OnPaint is not run for no reason.
    if (!m_hWnd->isDialog || m_hWnd->paintPending)
        w->repaint();
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (rect == nullptr)
        return;
    *rect = RECT{};
    QWidget* w = ClientWidget(m_hWnd);
    if (w == nullptr)
        return;
    // Reports the full size the program draws for, whatever size is shown. For a dead window the
    // caller gets the zeros set above.
    QSize s = m_hWnd->isDialog ? static_cast<DialogWidget*>(w)->fullSizeClient() : ControlGeometry(m_hWnd).size();
    rect->right = s.width();
    rect->bottom = s.height();
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (rect == nullptr)
        return;
    *rect = RECT{};
    QWidget* w = ClientWidget(m_hWnd);
    if (w == nullptr)
        return;
    QRect g = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (Scaled(m_hWnd)) {
        if (w->isWindow()) {
            const QSize full = static_cast<DialogWidget*>(w)->fullSizeClient();
            const QSize shown = static_cast<DialogWidget*>(w)->clientRect().size();
            // Keeps the frame's real thickness and swaps the shown client for the full one: a
            // frame of 416 x 348 round a client of 400 x 300 at scale 0.5 becomes 816 x 648.
            g.setSize(g.size() - shown + full);
        } else {
            g = QRect(ScreenOrigin(m_hWnd), ControlGeometry(m_hWnd).size());
        }
    }
    rect->left = g.left();
    rect->top = g.top();
    // Left plus width, because QRect::right() is the last column inside and a RECT wants the one
    // after it.
    rect->right = g.left() + g.width();
    rect->bottom = g.top() + g.height();
}

void CWnd::ScreenToClient(POINT* point) const
{
    QWidget* w = ClientWidget(m_hWnd);
    if (w == nullptr || point == nullptr)
        return;
    // Screen points of a transformed window are already in full-size terms, measured from
    // ScreenOrigin, so a subtraction is enough and no scale is applied.
    QPoint p = Scaled(m_hWnd) ? QPoint(point->x, point->y) - ScreenOrigin(m_hWnd)
                              : w->mapFromGlobal(QPoint(point->x, point->y));
    point->x = p.x();
    point->y = p.y();
}

void CWnd::ScreenToClient(RECT* rect) const
{
    if (rect == nullptr)
        return;
    POINT a{rect->left, rect->top};
    POINT b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(POINT* point) const
{
    QWidget* w = ClientWidget(m_hWnd);
    if (w == nullptr || point == nullptr)
        return;
    QPoint p =
        Scaled(m_hWnd) ? ScreenOrigin(m_hWnd) + QPoint(point->x, point->y) : w->mapToGlobal(QPoint(point->x, point->y));
    point->x = p.x();
    point->y = p.y();
}

void CWnd::ClientToScreen(RECT* rect) const
{
    if (rect == nullptr)
        return;
    POINT a{rect->left, rect->top};
    POINT b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

// For a top-level window, width and height are the full-size client, which is then shown at the
// present scale; for a control they are its full-size rectangle. Sizes are held at 1 or more for a
// window and at 0 or more for a control.
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL)
{
    QWidget* w = ClientWidget(m_hWnd);
    if (w == nullptr)
        return;
    if (w->isWindow()) {
        w->move(x, y);
        const double s = ScaleOf(m_hWnd);
        if (m_hWnd->isDialog)
            m_hWnd->logicalClient = QSize(std::max(1, width), std::max(1, height));
        const QSize shown(std::max(1, (int)std::lround(width * s)), std::max(1, (int)std::lround(height * s)));
        if (m_hWnd->resizable)
            w->resize(shown);
        else
            w->setFixedSize(shown);
    } else {
        SetControlGeometry(m_hWnd, QRect(x, y, std::max(0, width), std::max(0, height)));
    }
}

void CWnd::MoveWindow(const RECT* rect, BOOL bRepaint)
{
    if (rect != nullptr)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, bRepaint);
}

void CWnd::SetDlgItemText(int nID, const char* text)
{
    if (CWnd* c = GetDlgItem(nID))
        c->SetWindowText(text);
}

// A missing control gives an empty, terminated string and 0, so the buffer can be read without
// testing the result.
int CWnd::GetDlgItemText(int nID, char* buffer, int maxCount) const
{
    if (CWnd* c = GetDlgItem(nID))
        return c->GetWindowText(buffer, maxCount);
    if (buffer != nullptr && maxCount > 0)
        buffer[0] = '\0';
    return 0;
}

int CWnd::GetDlgItemText(int nID, std::string& text) const
{
    text.clear();
    if (CWnd* c = GetDlgItem(nID))
        c->GetWindowText(text);
    return (int)text.size();
}

void CWnd::SetDlgItemInt(int nID, UINT value, BOOL bSigned)
{
    // The same bits read two ways: 0xFFFFFFFF is written as "-1" when signed and as "4294967295"
    // otherwise.
    std::string s = bSigned ? std::to_string((int)value) : std::to_string(value);
    SetDlgItemText(nID, s.c_str());
}

// The whole text must be a number apart from blanks around it: " 12 " gives 12, while "12a" and an
// empty text give 0. Only `translated` tells such a failure from a real 0. A signed result comes
// back as its bits in a UINT.
UINT CWnd::GetDlgItemInt(int nID, BOOL* translated, BOOL bSigned) const
{
    std::string s;
    GetDlgItemText(nID, s);
    QString q = ToQString(s).trimmed();
    bool ok = false;
    UINT value = 0;
    if (bSigned) {
        int v = q.toInt(&ok);
        value = (UINT)v;
    } else {
        value = q.toUInt(&ok);
    }
    if (translated != nullptr)
        *translated = ok ? TRUE : FALSE;
    return ok ? value : 0;
}

void CWnd::CheckDlgButton(int nID, UINT check)
{
    if (CWnd* c = GetDlgItem(nID); c != nullptr && IsLiveWindow(c->m_hWnd)) {
        ControlKind k = c->m_hWnd->kind;
        // The kind is tested because static_cast makes no check of its own; a label or edit field
        // with this number is left alone.
        if (k == ControlKind::CheckBox || k == ControlKind::PushButton)
            static_cast<CButton*>(c)->SetCheck((int)check);
    }
}

UINT CWnd::IsDlgButtonChecked(int nID) const
{
    if (CWnd* c = GetDlgItem(nID); c != nullptr && IsLiveWindow(c->m_hWnd)) {
        ControlKind k = c->m_hWnd->kind;
        if (k == ControlKind::CheckBox || k == ControlKind::PushButton)
            return (UINT) static_cast<CButton*>(c)->GetCheck();
    }
    return 0;
}

// Besides finding the bar, this guards the index: only SB_HORZ and SB_VERT get through, so callers
// use nBar on barPos, barMin and barMax only after a non-null result.
static QScrollBar* WindowBar(HWND h, int nBar)
{
    if (!IsLiveWindow(h) || !h->isDialog || (nBar != SB_HORZ && nBar != SB_VERT))
        return nullptr;
    return h->windowBar[nBar];
}

int CWnd::SetScrollPos(int nBar, int pos, BOOL)
{
    if (nBar == SB_CTL && IsLiveWindow(m_hWnd) && m_hWnd->kind == ControlKind::ScrollBar && !m_hWnd->isDialog)
        return static_cast<CScrollBar*>(this)->SetScrollPos(pos);
    QScrollBar* bar = WindowBar(m_hWnd, nBar);
    if (bar == nullptr)
        return 0;
    int old = m_hWnd->barPos[nBar];
    // With a range of 0 to 100, a position of 150 is stored as 100. The result is the position
    // before the call.
    pos = std::clamp(pos, m_hWnd->barMin[nBar], m_hWnd->barMax[nBar]);
    m_hWnd->barPos[nBar] = pos;
    // The toolkit signals value changes made by the program as well, so the block is raised around
    // setValue. It is a counter, so such sections may nest.
    ++m_hWnd->notifyBlock;
    bar->setValue(pos);
    --m_hWnd->notifyBlock;
    return old;
}

int CWnd::GetScrollPos(int nBar) const
{
    if (nBar == SB_CTL && IsLiveWindow(m_hWnd) && m_hWnd->kind == ControlKind::ScrollBar && !m_hWnd->isDialog)
        return m_hWnd->scrollPos;
    return WindowBar(m_hWnd, nBar) != nullptr ? m_hWnd->barPos[nBar] : 0;
}

void CWnd::SetScrollRange(int nBar, int minPos, int maxPos, BOOL)
{
    QScrollBar* bar = WindowBar(m_hWnd, nBar);
    if (bar == nullptr)
        return;
    // std::clamp needs its bounds in order, so a reversed range is turned round before use.
    if (maxPos < minPos)
        std::swap(minPos, maxPos);
    m_hWnd->barMin[nBar] = minPos;
    m_hWnd->barMax[nBar] = maxPos;
    // A position outside the new range is pulled to its nearer end, and the bar is set to match
    // while notifications are blocked.
    m_hWnd->barPos[nBar] = std::clamp(m_hWnd->barPos[nBar], minPos, maxPos);
    ++m_hWnd->notifyBlock;
    bar->setRange(minPos, maxPos);
    bar->setValue(m_hWnd->barPos[nBar]);
    --m_hWnd->notifyBlock;
}

void CWnd::GetScrollRange(int nBar, int* minPos, int* maxPos) const
{
    bool has = WindowBar(m_hWnd, nBar) != nullptr;
    if (minPos != nullptr)
        *minPos = has ? m_hWnd->barMin[nBar] : 0;
    if (maxPos != nullptr)
        *maxPos = has ? m_hWnd->barMax[nBar] : 0;
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type)
{
    return ::MessageBox(m_hWnd, text, caption, type);
}

// The menu is made on first request, and showSystemMenu opens nothing until then. With bRevert a
// fresh empty menu replaces the old one and null is returned; pointers from earlier calls are then
// no longer valid.
CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    if (!IsLiveWindow(m_hWnd) || !m_hWnd->isDialog)
        return nullptr;
    if (m_hWnd->systemMenu == nullptr || bRevert)
        m_hWnd->systemMenu = std::make_unique<CMenu>();
    return bRevert ? nullptr : m_hWnd->systemMenu.get();
}

HICON CWnd::SetIcon(HICON icon, BOOL)
{
    return icon;
}

BOOL CWnd::DestroyWindow()
{
    return FALSE;
}

// By default a message is ignored, so a window class writes only the handlers it needs.
void CWnd::OnPaint() {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnRButtonDblClk(UINT, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKeyUp(UINT, UINT, UINT) {}
void CWnd::OnHScroll(UINT, UINT, CWnd*) {}
void CWnd::OnVScroll(UINT, UINT, CWnd*) {}

// A right click on the bare background opens no window menu unless a class says otherwise for that
// point.
bool CWnd::OpensWindowMenuAt(CPoint) const
{
    return false;
}
void CWnd::OnSize(UINT, int, int) {}

void CWnd::OnSysCommand(UINT nID, LPARAM)
{
    QWidget* w = ClientWidget(m_hWnd);
    // The desktop API keeps the low four bits of a system command for itself, so they are masked
    // off: 0xF063 still counts as SC_CLOSE, 0xF060. Entries a program adds itself end in the
    // default case and do nothing here.
    switch (nID & 0xFFF0) {
    case SC_CLOSE: OnClose(); break;
    case SC_MINIMIZE:
        if (w != nullptr)
            w->showMinimized();
        break;
    case SC_RESTORE:
        if (w != nullptr)
            w->showNormal();
        break;
    default: break;
    }
}

void CWnd::OnClose()
{
    DestroyWindow();
}
void CWnd::OnDestroy() {}
