// The controls' widgets: creation from a template, the texts of every window,
// and the helpers that the control classes share.
#include "platform/ControlsPrivate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Dialog.h"
#include "platform/GdiPrivate.h"

namespace plat {

namespace {

// Push buttons and check boxes change far less often than the dialog around
// them paints, and the style's drawing of one (bevel, indicator, text layout)
// costs more than the rest of a trainer paint. Each keeps the pictures of its
// last few looks: the pixels behind it with the style's drawing over them,
// keyed by everything the drawing reads. A paint copies the kept picture, so
// what shows is what the style would have drawn there.
bool g_keepButtonPictures = true;

// Everything the style's drawing depends on apart from the pixels behind the button. Two equal
// looks must give the same picture, so any further input to the drawing has to be added here, in
// the comparison and in ButtonPictures::Paint, or a stale picture is shown.
struct ButtonLook {
    int state = 0;
    int features = 0;
    int direction = 0;
    QSize size;
    QString text;
    // The cache keys of icon and palette stand for their contents, which makes comparing them as
    // cheap as comparing two numbers.
    qint64 icon = 0;
    QSize iconSize;
    qint64 palette = 0;
    QFont font;
    const QStyle* style = nullptr;
    int indicator[2] = {0, 0};
    qreal ratio = 1.0;
    int dpi[2] = {0, 0};
    bool operator==(const ButtonLook& o) const
    {
        // The comparison stops at the first difference, and the text and the font, the costlier
        // ones, come last.
        return state == o.state && features == o.features && direction == o.direction && size == o.size &&
               icon == o.icon && iconSize == o.iconSize && palette == o.palette && style == o.style &&
               indicator[0] == o.indicator[0] && indicator[1] == o.indicator[1] && ratio == o.ratio &&
               dpi[0] == o.dpi[0] && dpi[1] == o.dpi[1] && text == o.text && font == o.font;
    }
};

// One finished picture with the background it was drawn over. Both images have the button's size,
// and the picture is valid only over that same background.
struct KeptLook {
    ButtonLook look;
    QImage behind; // the dialog's pixels under the button
    QImage picture;
};

// The kept pixels against the dialog's own under the button, in place.
bool SameBehind(const QImage& kept, const QImage& backing, const QRect& area)
{
    // Counts four bytes a pixel, which Paint ensures by accepting only RGB32. A button 75 pixels
    // wide at left 10 compares 300 bytes a row, starting 40 bytes into the dialog's row.
    const size_t bytes = static_cast<size_t>(area.width()) * 4;
    for (int y = 0; y < area.height(); ++y)
        if (std::memcmp(kept.constScanLine(y), backing.constScanLine(area.top() + y) + area.left() * 4, bytes) != 0)
            return false;
    return true;
}

// A small cache owned by one button and ordered by use: a hit moves its entry to the back, and a
// new entry pushes out the front one once the list is full.
class ButtonPictures {
public:
    // Paints the button from a kept picture, drawn first when new; false
    // when its paint cannot be kept (the dialog scaled, a sibling beneath it,
    // a target of another kind), and the caller paints it itself.
    bool Paint(QWidget& button, HWND dialog, const QStyleOptionButton& option, QStyle::ControlElement element,
               QPaintEvent* e);

private:
    static constexpr size_t kLooks = 6;
    std::vector<KeptLook> m_looks; // the most recent last
};

// The pixel format that a paint on the device writes, or Format_Invalid where it is not known to
// be usable. A pixmap counts as RGB32 only with 32 bits and no alpha channel.
QImage::Format TargetFormat(const QPaintDevice* device)
{
    if (device == nullptr)
        return QImage::Format_Invalid;
    if (device->devType() == QInternal::Image)
        return static_cast<const QImage*>(device)->format();
    if (device->devType() == QInternal::Pixmap) {
        const auto* pixmap = static_cast<const QPixmap*>(device);
        return pixmap->depth() == 32 && !pixmap->hasAlphaChannel() ? QImage::Format_RGB32 : QImage::Format_Invalid;
    }
    return QImage::Format_Invalid;
}

// Siblings drawn before the button that overlap it would lie in its picture.
bool SiblingBeneath(const QWidget& button)
{
    const QWidget* parent = button.parentWidget();
    // Without a parent the stacking is unknown, so the answer is the one that stops the picture
    // from being kept.
    if (parent == nullptr)
        return true;
    // Qt lists child widgets from the bottom of the stack upwards, so the walk can end at the
    // button: later siblings lie above it and do not affect its background. Group boxes carry
    // WA_DontShowOnScreen and are skipped, because they are drawn into the dialog's own picture.
    for (const QObject* o : parent->children()) {
        if (o == &button)
            return false;
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w != nullptr && !w->isHidden() && !w->testAttribute(Qt::WA_DontShowOnScreen) &&
            w->geometry().intersects(button.geometry()))
            return true;
    }
    return true;
}

bool ButtonPictures::Paint(QWidget& button, HWND dialog, const QStyleOptionButton& option,
                           QStyle::ControlElement element, QPaintEvent* e)
{
    // The button must be a direct child of the dialog, because its geometry is used below as a
    // position in the dialog's backing picture.
    if (!g_keepButtonPictures || !IsLiveWindow(dialog) || IsTransformed(dialog) || dialog->backing.IsNull() ||
        button.parentWidget() != dialog->widget.data())
        return false;
    const QImage& backing = ImageOf(dialog->backing);
    const QRect area = button.geometry();
    if (!backing.rect().contains(area) || SiblingBeneath(button))
        return false;
    QPainter p(&button);
    // Which device the paint really lands on is known only from an open painter, and it may be a
    // backing store rather than the button itself.
    const QImage::Format format = TargetFormat(p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr);
    if (format != QImage::Format_RGB32 || backing.format() != QImage::Format_RGB32 ||
        button.devicePixelRatio() != 1.0) {
        // The painter is closed before giving up, since the caller then runs the widget's normal
        // paint, which opens a painter of its own.
        p.end();
        return false;
    }
    ButtonLook look;
    look.state = static_cast<int>(option.state);
    look.features = static_cast<int>(option.features);
    look.direction = static_cast<int>(option.direction);
    look.size = option.rect.size();
    look.text = option.text;
    look.icon = option.icon.cacheKey();
    look.iconSize = option.iconSize;
    look.palette = option.palette.cacheKey();
    look.font = button.font();
    look.style = button.style();
    look.indicator[0] = look.style->pixelMetric(QStyle::PM_IndicatorWidth, &option, &button);
    look.indicator[1] = look.style->pixelMetric(QStyle::PM_IndicatorHeight, &option, &button);
    look.ratio = button.devicePixelRatio();
    look.dpi[0] = button.logicalDpiX();
    look.dpi[1] = button.logicalDpiY();
    // The background is compared only when the look matches, so most misses cost no pixel
    // comparison. If the dialog repaints the area differently, the pixels differ and a new picture
    // is made.
    auto kept = std::find_if(m_looks.begin(), m_looks.end(),
                             [&](const KeptLook& k) { return k.look == look && SameBehind(k.behind, backing, area); });
    if (kept == m_looks.end()) {
        // Two separate copies: one stays untouched for later comparisons, while the other is drawn
        // on, so that smooth or translucent edges blend with the real background.
        QImage behind = backing.copy(area);
        QImage picture = behind.copy();
        // The style lays its text out for the resolution it draws at.
        if (picture.logicalDpiX() != look.dpi[0] || picture.logicalDpiY() != look.dpi[1]) {
            p.end();
            return false;
        }
        {
            // The painter the widget's own paint would get: its pen, font,
            // background and direction.
            QStylePainter sp(&picture, &button);
            sp.setPen(QPen(button.palette().brush(button.foregroundRole()), 1));
            sp.setBackground(button.palette().brush(button.backgroundRole()));
            sp.setFont(button.font());
            sp.setLayoutDirection(button.layoutDirection());
            sp.drawControl(element, option);
        }
        // The front entry is the one unused for longest.
        if (m_looks.size() == kLooks)
            m_looks.erase(m_looks.begin());
        m_looks.push_back(KeptLook{std::move(look), std::move(behind), std::move(picture)});
        // Adding to the vector may move its storage, so the iterator is taken again.
        kept = m_looks.end() - 1;
    } else if (kept != m_looks.end() - 1) {
        // Moves the hit to the back and keeps the order of the others: a hit on b in a, b, c, d
        // gives a, c, d, b. The iterator then points at c, hence the new assignment.
        std::rotate(kept, kept + 1, m_looks.end());
        kept = m_looks.end() - 1;
    }
    // The picture already contains the background, so its pixels replace those of the target
    // instead of blending a second time. Only the exposed rectangles are copied, and each serves
    // as source and target because both start at the button's corner.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : e->region())
        p.drawImage(r.topLeft(), kept->picture, r);
    return true;
}

// A push button that paints from its kept pictures and falls back to Qt's own painting whenever
// Paint answers false.
class KeptPushButton : public QPushButton {
public:
    KeptPushButton(const QString& caption, QWidget* parent, HWND dialog)
        : QPushButton(caption, parent), m_dialog(dialog)
    {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        if (!m_pictures.Paint(*this, m_dialog, option, QStyle::CE_PushButton, e))
            QPushButton::paintEvent(e);
    }

private:
    // The dialog's handle, not the button's: its backing picture supplies the pixels behind.
    HWND m_dialog;
    ButtonPictures m_pictures;
};

class KeptCheckBox : public QCheckBox {
public:
    KeptCheckBox(const QString& caption, QWidget* parent, HWND dialog) : QCheckBox(caption, parent), m_dialog(dialog) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        if (!m_pictures.Paint(*this, m_dialog, option, QStyle::CE_CheckBox, e))
            QCheckBox::paintEvent(e);
    }

private:
    HWND m_dialog;
    ButtonPictures m_pictures;
};

// A check box that the owner checks itself (BS_CHECKBOX, BS_3STATE): a click
// only sends the command.
class ManualCheckBox : public KeptCheckBox {
public:
    using KeptCheckBox::KeptCheckBox;

protected:
    // Qt calls this on a click before it emits clicked, so leaving it empty keeps the mark
    // unchanged while the command still goes out.
    void nextCheckState() override {}
};

// A group box is part of the dialog's background: the dialog draws it into
// its client picture before its own painting, which may cover it. On screen
// it draws nothing of its own, or it would come back over that painting on
// every repaint of the area under it.
class BackgroundGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    // Raised by RenderBackgroundControl just for the time of its own rendering; at other times
    // paint events draw nothing.
    bool drawing = false;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (drawing)
            QGroupBox::paintEvent(e);
    }
};

// A track bar: scroll messages after the position has moved, and the end of a
// drag or key action, like the desktop's.
class TrackBar : public QSlider {
public:
    TrackBar(HWND core, Qt::Orientation o, QWidget* parent) : QSlider(o, parent), m_core(core)
    {
        // Qt reports the action before the value changes, so the code is held here and sent by the
        // valueChanged handler, when the new position can be read. An action that does not change
        // the value, such as a page step at the end of the range, sends no scroll code of its own.
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
            if (m_core->notifyBlock == 0)
                m_pending = CodeOf(action);
        });
        connect(this, &QAbstractSlider::valueChanged, this, [this](int value) {
            if (m_pending >= 0 && m_core->notifyBlock == 0) {
                UINT code = (UINT)m_pending;
                // Cleared before sending, because the receiver may set the position again and
                // cause another valueChanged.
                m_pending = -1;
                SendControlScroll(m_core, code, value);
            }
        });
        connect(this, &QAbstractSlider::sliderReleased, this, [this] {
            if (m_core->notifyBlock == 0)
                SendControlScroll(m_core, TB_THUMBPOSITION, value());
        });
    }

    // A drag of the thumb to the position, as the user would make it.
    void dragTo(int pos)
    {
        // Goes through the same signals as a real drag: TB_THUMBTRACK if the position changes,
        // TB_THUMBPOSITION on release, then TB_ENDTRACK and NM_RELEASEDCAPTURE from endAction.
        setSliderDown(true);
        setSliderPosition(pos);
        setSliderDown(false);
        endAction(true);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The base class runs first, so that the release signal sends TB_THUMBPOSITION before the
        // end of the action is reported.
        QSlider::mouseReleaseEvent(e);
        endAction(true);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        QSlider::keyReleaseEvent(e);
        endAction(false);
    }

private:
    // The track bar code for a slider action, or -1 for an action that sends nothing. Adding to
    // the value counts as down, subtracting as up.
    static int CodeOf(int action)
    {
        switch (action) {
        case SliderSingleStepAdd: return (int)TB_LINEDOWN;
        case SliderSingleStepSub: return (int)TB_LINEUP;
        case SliderPageStepAdd: return (int)TB_PAGEDOWN;
        case SliderPageStepSub: return (int)TB_PAGEUP;
        case SliderToMinimum: return (int)TB_TOP;
        case SliderToMaximum: return (int)TB_BOTTOM;
        case SliderMove: return (int)TB_THUMBTRACK;
        default: return -1;
        }
    }
    void endAction(bool mouse)
    {
        // Drops a code whose action moved nothing, so that it cannot be sent with a later,
        // unrelated change of the value.
        m_pending = -1;
        if (!IsLiveWindow(m_core) || m_core->notifyBlock != 0)
            return;
        // The receiver of TB_ENDTRACK may close the dialog and destroy this widget with it. The
        // handle is therefore held in a local and checked again before the second message, without
        // touching a member.
        HWND core = m_core;
        SendControlScroll(core, TB_ENDTRACK, value());
        if (mouse && IsLiveWindow(core)) {
            NMHDR hdr;
            hdr.code = NM_RELEASEDCAPTURE;
            SendControlNotify(core, &hdr);
        }
    }

    HWND m_core;
    int m_pending = -1;
};

// The same mapping for scroll bars, with SB_ENDSCROLL for actions that have no code of their own.
UINT ScrollCodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
    }
}

// Watches a list view's rows for clicks and double clicks (also off the rows).
class ListWatcher : public QObject {
public:
    // Being a child of the tree, the watcher is deleted together with it.
    ListWatcher(HWND core, QTreeWidget* tree) : QObject(tree), m_core(core), m_tree(tree) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Every path answers false, so the tree still handles each event itself. A double click
        // reaches Qt as press, release, double click and release, so the program gets NM_CLICK,
        // NM_DBLCLK and NM_CLICK again.
        if (e->type() != QEvent::MouseButtonDblClick && e->type() != QEvent::MouseButtonRelease)
            return false;
        if (!IsLiveWindow(m_core))
            return false;
        UINT code = 0;
        auto* me = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonDblClick)
            code = me->button() == Qt::RightButton ? NM_RDBLCLK : NM_DBLCLK;
        else if (e->type() == QEvent::MouseButtonRelease)
            code = me->button() == Qt::RightButton ? NM_RCLICK : NM_CLICK;
        if (code == 0)
            return false;
        QPoint p = me->position().toPoint();
        // The filter sits on the tree's viewport, so the mouse position is already in the
        // coordinates that indexAt expects.
        QModelIndex index = m_tree->indexAt(p);
        NMITEMACTIVATE nm;
        nm.hdr.code = code;
        nm.iItem = index.isValid() ? index.row() : -1;
        nm.iSubItem = index.isValid() ? index.column() : 0;
        nm.ptAction = POINT{p.x(), p.y()};
        SendControlNotify(m_core, &nm.hdr);
        return false;
    }

private:
    HWND m_core;
    QTreeWidget* m_tree;
};

} // namespace

void RenderBackgroundControl(QWidget* control, QPainter& painter)
{
    auto* box = dynamic_cast<BackgroundGroupBox*>(control);
    if (box != nullptr)
        box->drawing = true;
    // DrawChildren alone leaves out the widget's own background, so what the dialog has painted
    // stays visible inside the frame. The target offset is the control's place in the dialog.
    control->render(&painter, control->pos(), QRegion(), QWidget::DrawChildren);
    if (box != nullptr)
        box->drawing = false;
}

// Edit widgets break lines with a bare line feed; GetWindowText puts the carriage returns back for
// multi-line edits.
QString EditText(const std::string& text)
{
    QString q = ToQString(text);
    q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return q;
}

// Puts a text into whichever widget the handle has. The casts by kind rely on CreateControl having
// made the matching widget type, so a new kind or widget must be changed in both places.
static void SetShownText(HWND h, const QString& shown)
{
    QWidget* w = h->widget;
    if (w == nullptr)
        return;
    // Comes before the switch because a dialog's handle is told by this flag and not by its kind.
    if (h->isDialog) {
        w->setWindowTitle(shown);
        return;
    }
    switch (h->kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox: static_cast<QAbstractButton*>(w)->setText(shown); break;
    case ControlKind::GroupBox: static_cast<QGroupBox*>(w)->setTitle(shown); break;
    case ControlKind::Static:
        static_cast<QLabel*>(w)->setText((h->style & SS_NOPREFIX) ? shown : StripMnemonic(shown));
        break;
    case ControlKind::Edit:
        if (auto* le = qobject_cast<QLineEdit*>(w)) {
            QString t = shown;
            // The case styles are applied here as well, since the handler that applies them to
            // typing listens to textEdited, which setText does not emit.
            if (h->style & ES_UPPERCASE)
                t = t.toUpper();
            else if (h->style & ES_LOWERCASE)
                t = t.toLower();
            le->setText(t);
        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
            pe->setPlainText(shown);
        }
        break;
    case ControlKind::ComboBox: {
        auto* cb = static_cast<QComboBox*>(w);
        if (cb->isEditable()) {
            cb->setEditText(shown);
        } else {
            // A box without an edit field can show only one of its items: the text must match a
            // whole item, case included, or the selection stays as it is.
            int i = cb->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            if (i >= 0)
                cb->setCurrentIndex(i);
        }
        break;
    }
    default: break;
    }
}

// The counterpart of SetShownText: the text as the widget has it now, including what the user
// typed or chose. For kinds without a text of their own it answers the remembered one.
static QString CurrentText(HWND h)
{
    QWidget* w = h->widget;
    if (w == nullptr)
        return QString();
    if (h->isDialog)
        return w->windowTitle();
    switch (h->kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox: return static_cast<QAbstractButton*>(w)->text();
    case ControlKind::GroupBox: return static_cast<QGroupBox*>(w)->title();
    case ControlKind::Static: return h->shownText; // nobody but the program changes a static text
    case ControlKind::Edit:
        if (auto* le = qobject_cast<QLineEdit*>(w))
            return le->text();
        if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
            return pe->toPlainText();
        return QString();
    case ControlKind::ComboBox: return static_cast<QComboBox*>(w)->currentText();
    default: return h->shownText;
    }
}

// The toolkit widget behind a live control of the given kind, or null.
template <class Widget> static Widget* ControlOf(HWND h, ControlKind kind)
{
    // Both the kind and, below, the widget's real type must fit, so a wrong or dead handle gives
    // null and the control classes need just one test.
    if (!IsLiveWindow(h) || h->isDialog || h->kind != kind)
        return nullptr;
    return qobject_cast<Widget*>(h->widget.data());
}

QComboBox* Combo(HWND h)
{
    return ControlOf<QComboBox>(h, ControlKind::ComboBox);
}
QTreeWidget* List(HWND h)
{
    return ControlOf<QTreeWidget>(h, ControlKind::ListView);
}
QProgressBar* Progress(HWND h)
{
    return ControlOf<QProgressBar>(h, ControlKind::Progress);
}
QSlider* Slider(HWND h)
{
    return ControlOf<QSlider>(h, ControlKind::Slider);
}
QScrollBar* Bar(HWND h)
{
    return ControlOf<QScrollBar>(h, ControlKind::ScrollBar);
}

void ShowControlPicture(HWND h, const ControlPicture& picture)
{
    QWidget* w = h->widget;
    if (w == nullptr)
        return;
    h->pictureSource = picture;
    const QImage& image = picture.image;
    const QImage shown = ShownImage(h, picture);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(shown));
        // The control takes the size of the source image, while the pixmap set above is the
        // version prepared for showing.
        if (!image.isNull() && (h->style & SS_CENTERIMAGE) == 0) // a picture control takes its bitmap's size
            SetControlGeometry(h, QRect(ControlGeometry(h).topLeft(), image.size()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(shown)));
        if (!image.isNull())
            button->setIconSize(shown.size());
        // A bitmap button shows its picture instead of its caption; the
        // caption stays its window text.
        if ((h->style & BS_BITMAP) && !image.isNull() && !button->text().isEmpty()) {
            button->setText(QString());
            // The remembered text is emptied along with the widget's, so the two still agree and
            // GetWindowText goes on answering the caption from rawText.
            h->shownText = QString();
        }
    }
}

// Gives a button or picture control its new bitmap and answers the one it had.
HBITMAP SwapPicture(HWND h, HBITMAP bitmap)
{
    if (!IsLiveWindow(h))
        return nullptr;
    // The old bitmap is handed back and not deleted here, so what becomes of it is up to the
    // caller.
    HBITMAP old = h->bitmap;
    h->bitmap = bitmap;
    ShowControlPicture(h, PictureOfBitmap(bitmap));
    return old;
}

// Builds one control in three parts: the handle, the toolkit widget as a child of the dialog's
// widget, and the wrapper object of the matching class. The signal handlers capture the bare
// handle pointer, so the caller must keep the returned object alive for as long as the widget can
// emit. Moving the unique_ptr does not change that address.
std::unique_ptr<HWND__> CreateControl(HWND dialog, const ControlTemplate& t)
{
    auto core = std::make_unique<HWND__>();
    HWND h = core.get();
    h->kind = t.kind;
    h->id = t.id;
    h->style = t.style;
    h->parent = dialog;
    QWidget* parent = dialog->widget;
    QRect r(DialogUnitsToPixelsX(t.x), DialogUnitsToPixelsY(t.y), DialogUnitsToPixelsX(t.cx),
            DialogUnitsToPixelsY(t.cy));
    QWidget* w = nullptr;
    CWnd* wrapper = nullptr;
    QString caption = ToQString(t.caption);

    switch (t.kind) {
    case ControlKind::PushButton: {
        auto* b = new KeptPushButton(caption, parent, dialog);
        // Qt makes push buttons in a dialog automatic defaults, so the focused one would take the
        // Enter key. Turned off, the default is left to the button with the default style.
        b->setAutoDefault(false);
        if ((t.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            b->setDefault(true);
        // Being checkable is what CButton's SetCheck and GetCheck look for on a push button.
        if (t.style & BS_PUSHLIKE)
            b->setCheckable(true);
        QObject::connect(b, &QAbstractButton::clicked, b, [h] { SendControlCommand(h, BN_CLICKED); });
        w = b;
        wrapper = new CButton;
        break;
    }
    case ControlKind::CheckBox: {
        // The type is a number held in the masked bits and not a set of flags, so it is compared
        // whole.
        DWORD type = t.style & BS_TYPEMASK;
        bool manual = type == BS_CHECKBOX || type == BS_3STATE;
        QCheckBox* c = manual ? new ManualCheckBox(caption, parent, dialog) : new KeptCheckBox(caption, parent, dialog);
        // CButton::SetCheck accepts the indeterminate state only on boxes made tristate here.
        c->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        QObject::connect(c, &QAbstractButton::clicked, c, [h] { SendControlCommand(h, BN_CLICKED); });
        w = c;
        wrapper = new CButton;
        break;
    }
    case ControlKind::GroupBox: {
        auto* g = new BackgroundGroupBox(caption, parent);
        // The frame covers the controls it surrounds, so mouse events have to pass through it.
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->setAttribute(Qt::WA_DontShowOnScreen);
        w = g;
        wrapper = new CButton;
        break;
    }
    case ControlKind::Static:
    case ControlKind::Picture: {
        auto* l = new QLabel(parent);
        // Otherwise QLabel guesses the format, and a text that looks like markup would be shown as
        // rich text.
        l->setTextFormat(Qt::PlainText);
        bool picture = t.kind == ControlKind::Picture || (t.style & SS_TYPEMASK) == SS_BITMAP;
        if (picture) {
            // A static with the bitmap style becomes a picture from here on, which is why the end
            // of the function tests the handle's kind and not the template's.
            h->kind = ControlKind::Picture;
            l->setAlignment((t.style & SS_CENTERIMAGE) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
        } else {
            l->setWordWrap(true);
            Qt::Alignment a = Qt::AlignTop;
            switch (t.style & SS_TYPEMASK) {
            case SS_CENTER: a |= Qt::AlignHCenter; break;
            case SS_RIGHT: a |= Qt::AlignRight; break;
            default: a |= Qt::AlignLeft; break;
            }
            // On a text control this style centres the line vertically instead of an image.
            if (t.style & SS_CENTERIMAGE)
                a = (a & ~Qt::AlignTop) | Qt::AlignVCenter;
            l->setAlignment(a);
            l->setText((t.style & SS_NOPREFIX) ? caption : StripMnemonic(caption));
        }
        if (t.style & SS_SUNKEN)
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Without the notify style a click goes through to what lies beneath the label.
        if ((t.style & SS_NOTIFY) == 0)
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = l;
        wrapper = new CStatic;
        break;
    }
    case ControlKind::Edit: {
        if (t.style & ES_MULTILINE) {
            auto* e = new QPlainTextEdit(parent);
            // Set before the signal is connected, so the initial text sends no EN_CHANGE.
            e->setPlainText(EditText(t.caption));
            e->setReadOnly((t.style & ES_READONLY) != 0);
            QObject::connect(e, &QPlainTextEdit::textChanged, e, [h] { SendControlCommand(h, EN_CHANGE); });
            w = e;
        } else {
            auto* e = new QLineEdit(caption, parent);
            e->setReadOnly((t.style & ES_READONLY) != 0);
            if (t.style & ES_PASSWORD)
                e->setEchoMode(QLineEdit::Password);
            switch (t.style & 0x3) {
            case ES_CENTER: e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
            case ES_RIGHT: e->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
            default: break;
            }
            // Runs for the user's edits and not for setText, so correcting the text here does not
            // call it again. With ES_NUMBER, typing "a" after "12" gives "12a", which is put back
            // to "12" with the cursor moved from 3 to 2.
            QObject::connect(e, &QLineEdit::textEdited, e, [h, e](const QString& text) {
                QString want = text;
                if (h->style & ES_UPPERCASE)
                    want = text.toUpper();
                else if (h->style & ES_LOWERCASE)
                    want = text.toLower();
                if (h->style & ES_NUMBER)
                    want.remove(QRegularExpression(QStringLiteral("[^0-9]")));
                if (want != text) {
                    int pos = e->cursorPosition();
                    e->setText(want);
                    e->setCursorPosition(std::min(pos, (int)want.size()));
                }
            });
            QObject::connect(e, &QLineEdit::textChanged, e, [h] { SendControlCommand(h, EN_CHANGE); });
            w = e;
        }
        wrapper = new CEdit;
        break;
    }
    case ControlKind::ComboBox: {
        auto* c = new QComboBox(parent);
        DWORD type = t.style & 0x3;
        c->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
        // Pressing Enter in the edit field must not add an item, or the box would have an item
        // without an entry in itemData.
        c->setInsertPolicy(QComboBox::NoInsert);
        // Uses the template's full height, list included, so it has to run before the height is
        // replaced below. A height of 160 gives 10 rows; 60 would give 2 and is raised to 5.
        c->setMaxVisibleItems(std::max(5, (r.height() - 20) / 14));
        if (c->isEditable()) {
            // Qt's completer would extend what the user types with a matching item.
            c->setCompleter(nullptr);
            c->setEditText(caption);
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [h] { SendControlCommand(h, CBN_EDITCHANGE); });
        }
        // The activated signal comes from the user's choice, not from setCurrentIndex, so a
        // selection made by the program is not reported as CBN_SELCHANGE.
        QObject::connect(c, qOverload<int>(&QComboBox::activated), c, [h] { SendControlCommand(h, CBN_SELCHANGE); });
        // The template's height includes the dropped list. The box takes the
        // toolkit's height for its font, which in a dialog shown at a scale
        // is that scale's: in the dialog's own pixels, that height divided
        // by the scale (taken whole, it came out taller by the scale again).
        r.setHeight(static_cast<int>(std::ceil(c->sizeHint().height() / ScaleOf(dialog))));
        w = c;
        wrapper = new CComboBox;
        break;
    }
    case ControlKind::ListView: {
        auto* l = new QTreeWidget(parent);
        // The tree widget serves as a flat table: no expanders, whole rows selected, no editing in
        // place.
        l->setRootIsDecorated(false);
        l->setUniformRowHeights(true);
        l->setAllColumnsShowFocus(true);
        l->setItemsExpandable(false);
        l->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->setSelectionMode((t.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                      : QAbstractItemView::ExtendedSelection);
        // The widget starts with one blank column while the property set below says 0, so the two
        // counts differ until columns are added.
        l->setColumnCount(1);
        l->setHeaderLabels(QStringList{QString()});
        l->header()->setStretchLastSection(false);
        l->header()->setSectionsClickable(true);
        l->header()->setSectionsMovable(false);
        l->setProperty("kestroColumns", 0);
        QObject::connect(l->selectionModel(), &QItemSelectionModel::selectionChanged, l,
                         [h](const QItemSelection& selected, const QItemSelection& deselected) {
                             if (h->notifyBlock != 0)
                                 return;
                             // Sends one notification for each row, in ascending order. A row can
                             // occur in more than one range, as a selection is made of cells, so
                             // repeated rows are dropped first.
                             auto send = [h](const QItemSelection& sel, UINT newState, UINT oldState) {
                                 std::vector<int> rows;
                                 for (const QItemSelectionRange& range : sel) {
                                     for (int row = range.top(); row <= range.bottom(); ++row)
                                         if (std::find(rows.begin(), rows.end(), row) == rows.end())
                                             rows.push_back(row);
                                 }
                                 std::sort(rows.begin(), rows.end());
                                 for (int row : rows) {
                                     // Checked for every row, because the program may close the
                                     // dialog while handling the previous one.
                                     if (!IsLiveWindow(h))
                                         return;
                                     NMLISTVIEW nm;
                                     nm.hdr.code = LVN_ITEMCHANGED;
                                     nm.iItem = row;
                                     nm.uNewState = newState;
                                     nm.uOldState = oldState;
                                     nm.uChanged = LVIF_STATE;
                                     SendControlNotify(h, &nm.hdr);
                                 }
                             };
                             // Lost selections are reported before new ones: moving from row 2 to
                             // row 5 sends row 2 with old state LVIS_SELECTED, then row 5 with new
                             // state LVIS_SELECTED.
                             send(deselected, 0, LVIS_SELECTED);
                             send(selected, LVIS_SELECTED, 0);
                         });
        QObject::connect(l->header(), &QHeaderView::sectionClicked, l, [h](int section) {
            NMLISTVIEW nm;
            nm.hdr.code = LVN_COLUMNCLICK;
            nm.iItem = -1;
            nm.iSubItem = section;
            SendControlNotify(h, &nm.hdr);
        });
        // Mouse events of a scrolling widget arrive at its viewport, so the watcher is installed
        // there and not on the tree.
        l->viewport()->installEventFilter(new ListWatcher(h, l));
        w = l;
        wrapper = new CListCtrl;
        break;
    }
    case ControlKind::Progress: {
        auto* p = new QProgressBar(parent);
        p->setTextVisible(false);
        p->setOrientation((t.style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
        p->setRange(0, 100);
        p->setValue(0);
        // The handle starts with the same range and position as the widget.
        h->scrollMin = 0;
        h->scrollMax = 100;
        h->scrollPos = 0;
        w = p;
        wrapper = new CProgressCtrl;
        break;
    }
    case ControlKind::Slider: {
        auto* s = new TrackBar(h, (t.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
        s->setRange(0, 100);
        s->setPageStep(20);
        s->setSingleStep(1);
        s->setTickPosition((t.style & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
        w = s;
        wrapper = new CSliderCtrl;
        break;
    }
    case ControlKind::ScrollBar: {
        auto* s = new QScrollBar((t.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
        s->setRange(0, 100);
        h->scrollMin = 0;
        h->scrollMax = 100;
        h->scrollPos = 0;
        // The bar moves only when its owner sets the position.
        QObject::connect(s, &QAbstractSlider::actionTriggered, s, [h, s](int action) {
            if (h->notifyBlock != 0)
                return;
            // At this moment Qt has worked out the new position but not yet applied it. Putting
            // the old one back cancels the move, while the owner still learns the wanted position:
            // at 40 with a page step of 10, it gets SB_PAGEDOWN with 50 and the bar stays at 40. A
            // drag is left alone so that the thumb follows the mouse.
            int pos = s->sliderPosition();
            if (action != QAbstractSlider::SliderMove)
                s->setSliderPosition(h->scrollPos);
            SendControlScroll(h, ScrollCodeOf(action), pos);
        });
        QObject::connect(s, &QAbstractSlider::sliderReleased, s, [h, s] {
            if (h->notifyBlock != 0)
                return;
            SendControlScroll(h, SB_THUMBPOSITION, s->sliderPosition());
            if (!IsLiveWindow(h))
                return;
            {
                QuietChange quiet(h);
                // After a drag the thumb goes to the position the owner has set, which is the old
                // one if the owner ignored the message. The quiet span ends before SB_ENDSCROLL is
                // sent.
                s->setValue(h->scrollPos);
            }
            SendControlScroll(h, SB_ENDSCROLL, h->scrollPos);
        });
        w = s;
        wrapper = new CScrollBar;
        break;
    }
    }

    h->widget = w;
    SetControlGeometry(h, r);
    if (!t.visible)
        w->hide();
    if (!t.enabled || (t.style & WS_DISABLED))
        w->setEnabled(false);
    // The program's own bytes and the text as shown are kept side by side; GetWindowText compares
    // the second with the widget to decide whether the first is still valid.
    h->rawText = t.caption;
    h->shownText = caption;
    // The handle owns the wrapper through this pointer; the next line keeps a plain pointer to the
    // same object.
    h->ownedWrapper.reset(wrapper);
    h->permanent = wrapper;
    // The wrapper's methods test IsLiveWindow, so the handle is registered before the wrapper is
    // attached to it.
    RegisterLiveWindow(h);
    wrapper->Attach(h);
    // Must follow the setting of the texts above, because showing a picture on a bitmap button
    // empties the caption and shownText; the other order would bring the old shownText back.
    if (t.bitmapId != 0 && (h->kind == ControlKind::Picture || h->kind == ControlKind::PushButton))
        ShowControlPicture(h, LoadBitmapResourcePicture(t.bitmapId));
    return core;
}

void KeepButtonPictures(bool keep)
{
    // Turning this off makes Paint fall back at once but does not discard kept pictures. When it
    // is turned on again they can be used, after the usual check of look and background.
    g_keepButtonPictures = keep;
}
} // namespace plat

using namespace plat;

// ---------------------------------------------------------------------------
// Texts of every window

void CWnd::SetWindowText(const char* text)
{
    if (!IsLiveWindow(m_hWnd))
        return;
    // A null text counts as an empty one.
    std::string raw = text != nullptr ? text : "";
    QString shown = m_hWnd->kind == ControlKind::Edit && !m_hWnd->isDialog ? EditText(raw) : ToQString(raw);
    m_hWnd->rawText = raw;
    SetShownText(m_hWnd, shown);
    // Read back from the widget, which may hold something else than was asked for: upper case by
    // style, or the old item of a list that lacks the text. The handle is checked again because
    // the change may have run a handler that closed the window.
    if (IsLiveWindow(m_hWnd))
        m_hWnd->shownText = CurrentText(m_hWnd);
    RefreshBackgroundControl(m_hWnd);
}

void CWnd::GetWindowText(std::string& text) const
{
    text.clear();
    if (!IsLiveWindow(m_hWnd))
        return;
    QString current = CurrentText(m_hWnd);
    // Nothing has changed since the program set the text, so it gets its exact bytes back,
    // untouched by the conversion to the widget's form.
    if (current == m_hWnd->shownText) {
        text = m_hWnd->rawText;
        return;
    }
    text = FromQString(current);
    if (!m_hWnd->isDialog && m_hWnd->kind == ControlKind::Edit && (m_hWnd->style & ES_MULTILINE)) {
        std::string crlf;
        for (char c : text) {
            // The widget's "a" and "b" on two lines come back with a carriage return before the
            // line feed, as the program expects in a multi-line edit.
            if (c == '\n')
                crlf += '\r';
            crlf += c;
        }
        text = crlf;
    }
}

std::string CWnd::GetWindowText() const
{
    std::string s;
    GetWindowText(s);
    return s;
}

int CWnd::GetWindowText(char* buffer, int maxCount) const
{
    if (buffer == nullptr || maxCount <= 0)
        return 0;
    std::string s;
    GetWindowText(s);
    // One byte is reserved for the terminating zero: a text of 10 bytes with maxCount 5 copies 4
    // and answers 4. The cut counts bytes, not characters.
    size_t n = std::min(s.size(), (size_t)maxCount - 1);
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return (int)n;
}

int CWnd::GetWindowTextLength() const
{
    std::string s;
    GetWindowText(s);
    // Bytes without the terminating zero, so a buffer for the whole text needs one more. Carriage
    // returns that GetWindowText adds are included.
    return (int)s.size();
}
