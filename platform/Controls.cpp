#include "platform/WindowPrivate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>

#include "platform/Dialog.h"

namespace plat {

namespace {

// A check box that the owner checks itself (BS_CHECKBOX, BS_3STATE): a click
// only sends the command.
class ManualCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

// A track bar: scroll messages after the position has moved, and the end of a
// drag or key action, like the desktop's.
class TrackBar : public QSlider {
public:
    TrackBar(HWND core, Qt::Orientation o, QWidget* parent) : QSlider(o, parent), m_core(core)
    {
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
            if (m_core->notifyBlock == 0)
                m_pending = CodeOf(action);
        });
        connect(this, &QAbstractSlider::valueChanged, this, [this](int value) {
            if (m_pending >= 0 && m_core->notifyBlock == 0) {
                UINT code = (UINT)m_pending;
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
        setSliderDown(true);
        setSliderPosition(pos);
        setSliderDown(false);
        endAction(true);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QSlider::mouseReleaseEvent(e);
        endAction(true);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        QSlider::keyReleaseEvent(e);
        endAction(false);
    }

private:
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
        m_pending = -1;
        if (!IsLiveWindow(m_core) || m_core->notifyBlock != 0)
            return;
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
    ListWatcher(HWND core, QTreeWidget* tree) : QObject(tree), m_core(core), m_tree(tree) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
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

QString EditText(const std::string& text)
{
    QString q = ToQString(text);
    q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return q;
}

void SetShownText(HWND h, const QString& shown)
{
    QWidget* w = h->widget;
    if (w == nullptr)
        return;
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
            int i = cb->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            if (i >= 0)
                cb->setCurrentIndex(i);
        }
        break;
    }
    default: break;
    }
}

QString CurrentText(HWND h)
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
template <class Widget> Widget* ControlOf(HWND h, ControlKind kind)
{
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

// Blocks the control's own notifications while the program changes it.
struct QuietChange {
    explicit QuietChange(HWND h) : core(h) { ++core->notifyBlock; }
    ~QuietChange() { --core->notifyBlock; }
    HWND core;
};

void ShowPicture(HWND h, const QImage& image)
{
    QWidget* w = h->widget;
    if (w == nullptr)
        return;
    const QImage shown = ShownImage(h, image);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(shown));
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
            h->shownText = QString();
        }
    }
}

// Gives a button or picture control its new bitmap and answers the one it had.
HBITMAP SwapPicture(HWND h, HBITMAP bitmap)
{
    if (!IsLiveWindow(h))
        return nullptr;
    HBITMAP old = h->bitmap;
    h->bitmap = bitmap;
    ShowPicture(h, ImageOfBitmap(bitmap));
    return old;
}

} // namespace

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
        auto* b = new QPushButton(caption, parent);
        b->setAutoDefault(false);
        if ((t.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            b->setDefault(true);
        if (t.style & BS_PUSHLIKE)
            b->setCheckable(true);
        QObject::connect(b, &QAbstractButton::clicked, b, [h] { SendControlCommand(h, BN_CLICKED); });
        w = b;
        wrapper = new CButton;
        break;
    }
    case ControlKind::CheckBox: {
        DWORD type = t.style & BS_TYPEMASK;
        bool manual = type == BS_CHECKBOX || type == BS_3STATE;
        QCheckBox* c = manual ? new ManualCheckBox(caption, parent) : new QCheckBox(caption, parent);
        c->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        QObject::connect(c, &QAbstractButton::clicked, c, [h] { SendControlCommand(h, BN_CLICKED); });
        w = c;
        wrapper = new CButton;
        break;
    }
    case ControlKind::GroupBox: {
        auto* g = new QGroupBox(caption, parent);
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A group box is part of the dialog's background: the dialog draws it
        // into its client picture before its own painting, which may cover it.
        g->setAttribute(Qt::WA_DontShowOnScreen);
        w = g;
        wrapper = new CButton;
        break;
    }
    case ControlKind::Static:
    case ControlKind::Picture: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        bool picture = t.kind == ControlKind::Picture || (t.style & SS_TYPEMASK) == SS_BITMAP;
        if (picture) {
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
            if (t.style & SS_CENTERIMAGE)
                a = (a & ~Qt::AlignTop) | Qt::AlignVCenter;
            l->setAlignment(a);
            l->setText((t.style & SS_NOPREFIX) ? caption : StripMnemonic(caption));
        }
        if (t.style & SS_SUNKEN)
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if ((t.style & SS_NOTIFY) == 0)
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = l;
        wrapper = new CStatic;
        break;
    }
    case ControlKind::Edit: {
        if (t.style & ES_MULTILINE) {
            auto* e = new QPlainTextEdit(parent);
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
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(std::max(5, (r.height() - 20) / 14));
        if (c->isEditable()) {
            c->setCompleter(nullptr);
            c->setEditText(caption);
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [h] { SendControlCommand(h, CBN_EDITCHANGE); });
        }
        QObject::connect(c, qOverload<int>(&QComboBox::activated), c, [h] { SendControlCommand(h, CBN_SELCHANGE); });
        // The template's height includes the dropped list.
        r.setHeight(c->sizeHint().height());
        w = c;
        wrapper = new CComboBox;
        break;
    }
    case ControlKind::ListView: {
        auto* l = new QTreeWidget(parent);
        l->setRootIsDecorated(false);
        l->setUniformRowHeights(true);
        l->setAllColumnsShowFocus(true);
        l->setItemsExpandable(false);
        l->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->setSelectionMode((t.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                      : QAbstractItemView::ExtendedSelection);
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
                             auto send = [h](const QItemSelection& sel, UINT newState, UINT oldState) {
                                 std::vector<int> rows;
                                 for (const QItemSelectionRange& range : sel) {
                                     for (int row = range.top(); row <= range.bottom(); ++row)
                                         if (std::find(rows.begin(), rows.end(), row) == rows.end())
                                             rows.push_back(row);
                                 }
                                 std::sort(rows.begin(), rows.end());
                                 for (int row : rows) {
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
    h->rawText = t.caption;
    h->shownText = caption;
    h->ownedWrapper.reset(wrapper);
    h->permanent = wrapper;
    RegisterLiveWindow(h);
    wrapper->Attach(h);
    if (t.bitmapId != 0 && (h->kind == ControlKind::Picture || h->kind == ControlKind::PushButton))
        ShowPicture(h, LoadBitmapResourceImage(t.bitmapId));
    return core;
}

} // namespace plat

using namespace plat;

// ---------------------------------------------------------------------------
// Texts of every window

void CWnd::SetWindowText(const char* text)
{
    if (!IsLiveWindow(m_hWnd))
        return;
    std::string raw = text != nullptr ? text : "";
    QString shown = m_hWnd->kind == ControlKind::Edit && !m_hWnd->isDialog ? EditText(raw) : ToQString(raw);
    m_hWnd->rawText = raw;
    SetShownText(m_hWnd, shown);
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
    if (current == m_hWnd->shownText) {
        text = m_hWnd->rawText;
        return;
    }
    text = FromQString(current);
    if (!m_hWnd->isDialog && m_hWnd->kind == ControlKind::Edit && (m_hWnd->style & ES_MULTILINE)) {
        std::string crlf;
        for (char c : text) {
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
    size_t n = std::min(s.size(), (size_t)maxCount - 1);
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return (int)n;
}

int CWnd::GetWindowTextLength() const
{
    std::string s;
    GetWindowText(s);
    return (int)s.size();
}

// ---------------------------------------------------------------------------
// CButton, CStatic, CEdit

void CButton::SetCheck(int nCheck)
{
    if (!IsLiveWindow(m_hWnd))
        return;
    auto* b = qobject_cast<QAbstractButton*>(m_hWnd->widget.data());
    if (b == nullptr)
        return;
    QuietChange quiet(m_hWnd);
    if (auto* c = qobject_cast<QCheckBox*>(b)) {
        c->setCheckState(nCheck == BST_CHECKED                            ? Qt::Checked
                         : nCheck == BST_INDETERMINATE && c->isTristate() ? Qt::PartiallyChecked
                                                                          : Qt::Unchecked);
    } else if (b->isCheckable()) {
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

HBITMAP CStatic::SetBitmap(HBITMAP bitmap)
{
    return SwapPicture(m_hWnd, bitmap);
}

HBITMAP CStatic::GetBitmap() const
{
    return IsLiveWindow(m_hWnd) ? m_hWnd->bitmap : nullptr;
}

void CEdit::LimitText(int nChars)
{
    if (!IsLiveWindow(m_hWnd))
        return;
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

// ---------------------------------------------------------------------------
// CComboBox

int CComboBox::AddString(const char* text)
{
    QComboBox* c = Combo(m_hWnd);
    if (c == nullptr)
        return CB_ERR;
    QString q = ToQString(text);
    int index = c->count();
    if (m_hWnd->style & CBS_SORT) {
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
    QString edit = c->isEditable() ? c->currentText() : QString();
    int current = c->currentIndex();
    c->insertItem(index, ToQString(text));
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
    if (c == nullptr || index < 0 || index >= (int)m_hWnd->itemData.size())
        return (DWORD_PTR)CB_ERR;
    return m_hWnd->itemData[(size_t)index];
}

// ---------------------------------------------------------------------------
// CListCtrl

namespace {
int ListColumns(QTreeWidget* l)
{
    return l->property("kestroColumns").toInt();
}
} // namespace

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
    std::vector<int> widths;
    for (int i = 0; i < n; ++i)
        widths.push_back(l->columnWidth(i));
    widths.insert(widths.begin() + nCol, nWidth >= 0 ? nWidth : 100);
    // Rows keep their texts in their columns.
    for (int row = 0; row < l->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = l->topLevelItem(row);
        for (int i = n; i > nCol; --i)
            item->setText(i, item->text(i - 1));
        if (nCol < n)
            item->setText(nCol, QString());
    }
    l->setColumnCount(n + 1);
    l->setHeaderLabels(labels);
    l->setProperty("kestroColumns", n + 1);
    for (int i = 0; i <= n; ++i)
        l->setColumnWidth(i, widths[(size_t)i]);
    Qt::Alignment a = nFormat == LVCFMT_RIGHT    ? Qt::AlignRight
                      : nFormat == LVCFMT_CENTER ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
    l->headerItem()->setTextAlignment(nCol, a | Qt::AlignVCenter);
    l->setProperty(("kestroAlign" + std::to_string(nCol)).c_str(), (int)a);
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
        for (int i = nCol; i < n - 1; ++i)
            item->setText(i, item->text(i + 1));
    }
    l->setColumnCount(std::max(1, n - 1));
    l->setHeaderLabels(labels.isEmpty() ? QStringList{QString()} : labels);
    l->setProperty("kestroColumns", n - 1);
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
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>((nMask & LVIF_PARAM) ? (qulonglong)lParam : 0));
    {
        QuietChange quiet(m_hWnd);
        l->insertTopLevelItem(nItem, item);
    }
    if ((nMask & LVIF_STATE) && (nStateMask & (LVIS_SELECTED | LVIS_FOCUSED)))
        SetItemState(nItem, nState, nStateMask);
    return nItem;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const char* text)
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr || nItem < 0 || nItem >= l->topLevelItemCount() || nSubItem < 0 ||
        nSubItem >= std::max(1, ListColumns(l)))
        return FALSE;
    QTreeWidgetItem* item = l->topLevelItem(nItem);
    item->setText(nSubItem, ToQString(text));
    int a = l->property(("kestroAlign" + std::to_string(nSubItem)).c_str()).toInt();
    if (a != 0)
        item->setTextAlignment(nSubItem, Qt::Alignment(a) | Qt::AlignVCenter);
    return TRUE;
}

std::string CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr || nItem < 0 || nItem >= l->topLevelItemCount() || nSubItem < 0)
        return std::string();
    return FromQString(l->topLevelItem(nItem)->text(nSubItem));
}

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
    m_hWnd->selectionMark = -1;
    return TRUE;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    QTreeWidget* l = List(m_hWnd);
    if (l == nullptr || nItem >= l->topLevelItemCount())
        return FALSE;
    auto apply = [&](int row) {
        QTreeWidgetItem* item = l->topLevelItem(row);
        if (nMask & LVIS_SELECTED) {
            bool want = (nState & LVIS_SELECTED) != 0;
            if (want && l->selectionMode() == QAbstractItemView::SingleSelection)
                l->clearSelection();
            item->setSelected(want);
            if (want)
                m_hWnd->selectionMark = row;
        }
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

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int row = GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? nullptr : (POSITION)(intptr_t)(row + 1);
}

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
    l->scrollToItem(l->topLevelItem(nItem));
    return TRUE;
}

// ---------------------------------------------------------------------------
// CProgressCtrl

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

// ---------------------------------------------------------------------------
// CSliderCtrl

void CSliderCtrl::SetRange(int minPos, int maxPos, BOOL)
{
    if (QSlider* s = Slider(m_hWnd)) {
        QuietChange quiet(m_hWnd);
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

// ---------------------------------------------------------------------------
// CScrollBar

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
