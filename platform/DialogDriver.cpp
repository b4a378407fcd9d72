/*
 * Plays a user's input on the program's dialogs and reports what their windows show, through the
 * Qt widgets behind the CWnd objects. Functions that act on a control look it up by identifier and
 * refuse one the user could not use, then call the widget or send it an event directly, so the
 * input is delivered before they return. A true result tells that the input was delivered, not
 * what a handler did with it. Since a handler can end the window, the list double-click, the
 * slider drag and GrabClient ask IsLiveWindow again between steps. The reporting half measures
 * text, rectangles and pixels from the widgets and their styles.
 */
#include "platform/DialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QTreeWidget>

#include <QWheelEvent>
#include <cmath>

#include "platform/GdiPrivate.h"
#include "platform/WindowPrivate.h"

namespace plat {

namespace {

// The control's window when the user can reach it.
HWND Reachable(CWnd* dialog, int id, std::initializer_list<ControlKind> kinds)
{
    if (dialog == nullptr)
        return nullptr;
    CWnd* item = dialog->GetDlgItem(id);
    if (item == nullptr || !IsLiveWindow(item->m_hWnd))
        return nullptr;
    HWND h = item->m_hWnd;
    // The kind check is what lets callers static_cast the widget to its Qt class without a test of
    // their own, so a kind added to a caller's list must match the cast that follows there.
    bool kindOk = false;
    for (ControlKind k : kinds)
        kindOk = kindOk || h->kind == k;
    QWidget* w = h->widget;
    // isHidden tells of the control's own state, so a control that is not hidden itself still
    // passes while its window is off the screen. isEnabled is also false when a parent widget is
    // disabled.
    if (!kindOk || w == nullptr || !w->isEnabled() || w->isHidden())
        return nullptr;
    return h;
}

// A list view's item notification to its parent, as a click on the row sends it.
void SendListNotify(HWND h, UINT code, int row)
{
    NMITEMACTIVATE nm;
    nm.hdr.code = code;
    nm.iItem = row;
    SendControlNotify(h, &nm.hdr);
}

// The widget under a point of the window's client area, with the point in its own and in screen terms.
// A scaled window gets the point where its full-size pixel is shown.
bool FindMouseTarget(CWnd* window, int x, int y, QWidget*& target, QPointF& local, QPointF& global)
{
    if (window == nullptr || !IsLiveWindow(window->m_hWnd) || window->m_hWnd->widget == nullptr)
        return false;
    QWidget* top = window->m_hWnd->widget;
    const QPointF shown = ShownPoint(window->m_hWnd, QPoint(x, y));
    // childAt takes whole pixels, so the point is rounded to the nearest one, halves upward: 10.4
    // looks under pixel 10 and 10.5 under pixel 11. Only this lookup is rounded; the local and
    // global points keep their fraction.
    target = top->childAt(QPoint((int)std::floor(shown.x() + 0.5), (int)std::floor(shown.y() + 0.5)));
    if (target == nullptr)
        target = top;
    // Both points are derived from the same shown point, one relative to the widget found and one
    // to the screen, so the event built from them is consistent.
    local = target->mapFrom(top, shown);
    global = top->mapToGlobal(shown);
    return true;
}

} // namespace

bool ClickButton(CWnd* dialog, int id)
{
    HWND h = Reachable(dialog, id, {ControlKind::PushButton, ControlKind::CheckBox});
    if (h == nullptr)
        return false;
    // click() presses and releases the button as a user would: a checkable button changes its
    // state and the clicked signal follows, which setting the state directly would not give.
    static_cast<QAbstractButton*>(h->widget.data())->click();
    return true;
}

bool SelectComboItem(CWnd* dialog, int id, int index)
{
    HWND h = Reachable(dialog, id, {ControlKind::ComboBox});
    if (h == nullptr)
        return false;
    auto* c = static_cast<QComboBox*>(h->widget.data());
    // Bounds are checked first because an index such as -1 would clear the combo box's selection
    // in Qt rather than fail.
    if (index < 0 || index >= c->count())
        return false;
    c->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted here by hand. It also goes out when the item was already the current one, a case in
    // which setCurrentIndex signals nothing.
    emit c->activated(index);
    return true;
}

bool TypeText(CWnd* dialog, int id, const std::string& text)
{
    HWND h = Reachable(dialog, id, {ControlKind::Edit, ControlKind::ComboBox});
    if (h == nullptr)
        return false;
    QWidget* w = h->widget;
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    // An editable combo box is typed into through its inner line edit. One with a fixed list has
    // none, so edit stays null, the multi-line cast below fails too, and the result is false.
    if (auto* c = qobject_cast<QComboBox*>(w))
        edit = c->lineEdit();
    if (edit != nullptr) {
        if (edit->isReadOnly())
            return false;
        // With everything selected, the insertion replaces the old text instead of adding to it:
        // typing "5" over "12" leaves "5", not "125".
        edit->selectAll();
        edit->insert(ToQString(text)); // as typed: textEdited follows
        return true;
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (p->isReadOnly())
            return false;
        p->setPlainText(ToQString(text));
        return true;
    }
    return false;
}

bool PressEnterIn(CWnd* dialog, int id)
{
    HWND h = Reachable(dialog, id,
                       {ControlKind::Edit, ControlKind::ComboBox, ControlKind::PushButton, ControlKind::CheckBox,
                        ControlKind::ListView, ControlKind::Slider});
    if (h == nullptr)
        return false;
    QWidget* w = h->widget;
    // Focus moves first, as it would before a real key press, so handlers that ask which control
    // has the focus see this one.
    w->setFocus(Qt::OtherFocusReason);
    // Sent to the control: what it leaves goes on to its window, as typed.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &release);
    return true;
}

bool TextShowsWhole(CWnd* dialog, int id)
{
    CWnd* item = dialog != nullptr ? dialog->GetDlgItem(id) : nullptr;
    if (item == nullptr || !IsLiveWindow(item->m_hWnd) || item->m_hWnd->kind != ControlKind::Static)
        return false;
    auto* label = qobject_cast<QLabel*>(item->m_hWnd->widget.data());
    // Asks how high the text becomes at the label's present width and compares that with the
    // present height. Reachable is not used, so a hidden or disabled label is judged as well.
    return label != nullptr && label->heightForWidth(label->width()) <= label->height();
}

bool ClickListRow(CWnd* dialog, int id, int row, bool addToSelection)
{
    HWND h = Reachable(dialog, id, {ControlKind::ListView});
    if (h == nullptr)
        return false;
    auto* l = static_cast<QTreeWidget*>(h->widget.data());
    if (row < 0 || row >= l->topLevelItemCount())
        return false;
    QTreeWidgetItem* item = l->topLevelItem(row);
    // A list of single selection takes a control-click as a plain click, as the user sees it.
    const bool adds = addToSelection && l->selectionMode() != QAbstractItemView::SingleSelection;
    // Toggle works as a control-click does: it adds an unselected row and drops a selected one,
    // leaving the others alone. ClearAndSelect leaves just this row selected. Rows extends either
    // to the whole row, although the current item is set in column 0.
    auto flags = adds ? QItemSelectionModel::Toggle | QItemSelectionModel::Rows
                      : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    l->setCurrentItem(item, 0, flags);
    // The notification goes out after the selection has changed, so a handler that reads the
    // selection finds the clicked row already in it.
    SendListNotify(h, NM_CLICK, row);
    return true;
}

bool DoubleClickListRow(CWnd* dialog, int id, int row)
{
    HWND h = Reachable(dialog, id, {ControlKind::ListView});
    if (h == nullptr)
        return false;
    auto* l = static_cast<QTreeWidget*>(h->widget.data());
    // Only the upper bound is refused. A negative row stands for a double click on the empty part
    // of the list, which selects nothing and sends no NM_CLICK.
    if (row >= l->topLevelItemCount())
        return false;
    // A double click on a row begins with a plain click. For row 3 the parent gets NM_CLICK with
    // item 3, then NM_DBLCLK with item 3.
    if (row >= 0 && !ClickListRow(dialog, id, row))
        return false;
    // The click's handler may have closed the dialog. The input did arrive, so this counts as
    // success, but the second notification must not be sent to a window that is gone.
    if (!IsLiveWindow(h))
        return true;
    SendListNotify(h, NM_DBLCLK, row < 0 ? -1 : row);
    return true;
}

bool DragSlider(CWnd* dialog, int id, int pos)
{
    HWND h = Reachable(dialog, id, {ControlKind::Slider});
    if (h == nullptr)
        return false;
    auto* s = static_cast<QSlider*>(h->widget.data());
    // The track bar's own drag: track, position, end and release.
    s->setSliderDown(true);
    // While the slider is down, Qt reports this as a user's movement through sliderMoved. The
    // position is held to the slider's range, so 150 on a range of 0 to 100 becomes 100.
    s->setSliderPosition(pos);
    // Handlers run inside these calls and may end the window, so the slider is touched again only
    // after a check. The same holds after the release below.
    if (!IsLiveWindow(h))
        return true;
    s->setSliderDown(false);
    if (!IsLiveWindow(h))
        return true;
    // setSliderDown changes the slider's state but makes no mouse event, so the button release is
    // sent separately. The held buttons are empty because the left one has just gone up.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(s, &release);
    return true;
}

bool ScrollAction(CWnd* window, int id, int nBar, UINT code, int pos)
{
    if (window == nullptr || !IsLiveWindow(window->m_hWnd))
        return false;
    QScrollBar* bar = nullptr;
    // Identifier 0 means the window's own scroll bars, chosen by nBar. With another identifier
    // nBar is ignored and a scroll bar control is looked up, so an unknown nBar or a missing
    // control both leave bar null and end in false.
    if (id == 0) {
        if (nBar == SB_HORZ || nBar == SB_VERT)
            bar = window->m_hWnd->windowBar[nBar];
    } else if (HWND h = Reachable(window, id, {ControlKind::ScrollBar})) {
        bar = static_cast<QScrollBar*>(h->widget.data());
    }
    if (bar == nullptr || !bar->isEnabled())
        return false;
    // triggerAction moves the bar by its own step and page sizes within its range, and signals the
    // action as a user's. Down adds to the value and up subtracts, so SB_TOP is the minimum and
    // SB_BOTTOM the maximum.
    switch (code) {
    case SB_LINEDOWN: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SB_LINEUP: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SB_PAGEDOWN: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case SB_PAGEUP: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SB_TOP: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case SB_BOTTOM: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Either thumb code plays a whole drag: press, move, release. Only these codes use pos,
        // and the bar limits it to its range.
        bar->setSliderDown(true);
        bar->setSliderPosition(pos);
        bar->setSliderDown(false);
        break;
    default: return false;
    }
    return true;
}

bool ChooseSystemMenuItem(CWnd* window, UINT id)
{
    if (window == nullptr || !IsLiveWindow(window->m_hWnd) || !window->m_hWnd->isDialog)
        return false;
    CMenu* menu = window->m_hWnd->systemMenu.get();
    // The low four bits are masked off before the comparison, so 0xF063 counts as SC_CLOSE,
    // 0xF060. Closing needs no menu entry, while another identifier must be a command of the
    // system menu. OnSysCommand below still gets the identifier unmasked.
    bool known = (id & 0xFFF0) == SC_CLOSE || (menu != nullptr && menu->HasCommand(id));
    if (!known)
        return false;
    window->OnSysCommand(id, 0);
    return true;
}

bool CloseWindow(CWnd* window)
{
    if (window == nullptr || !IsLiveWindow(window->m_hWnd) || window->m_hWnd->widget == nullptr)
        return false;
    // close() sends the widget a close event, which its handler may refuse. The answer is dropped,
    // so true means that closing was asked for, not that the window is gone.
    window->m_hWnd->widget->close();
    return true;
}

void SendMouse(CWnd* window, MouseAction action, int x, int y)
{
    QWidget* target = nullptr;
    QPointF local;
    QPointF global;
    if (!FindMouseTarget(window, x, y, target, local, global))
        return;
    QEvent::Type type = QEvent::MouseButtonPress;
    Qt::MouseButton button = Qt::LeftButton;
    // Follows Qt's rule for mouse events: button is the one that caused the event, held the ones
    // down after it. A press therefore names its button in both, a release leaves held empty, and
    // a move has no causing button.
    Qt::MouseButtons held = Qt::NoButton;
    switch (action) {
    case MouseAction::LeftDown:
        type = QEvent::MouseButtonPress;
        held = Qt::LeftButton;
        break;
    case MouseAction::LeftUp: type = QEvent::MouseButtonRelease; break;
    // Sends the double-click event alone. A caller that wants the full sequence of a real double
    // click sends the first press and release, and the last release, itself.
    case MouseAction::LeftDoubleClick:
        type = QEvent::MouseButtonDblClick;
        held = Qt::LeftButton;
        break;
    case MouseAction::RightDown:
        type = QEvent::MouseButtonPress;
        button = Qt::RightButton;
        held = Qt::RightButton;
        break;
    case MouseAction::RightUp:
        type = QEvent::MouseButtonRelease;
        button = Qt::RightButton;
        break;
    case MouseAction::RightDoubleClick:
        type = QEvent::MouseButtonDblClick;
        button = Qt::RightButton;
        held = Qt::RightButton;
        break;
    case MouseAction::Move:
        type = QEvent::MouseMove;
        button = Qt::NoButton;
        break;
    }
    QMouseEvent e(type, local, global, button, held, Qt::NoModifier);
    // The target is found anew on each call from the point given, so a press and its release reach
    // the same widget only when both points lie over it.
    QCoreApplication::sendEvent(target, &e);
}

void SendMouseAtShownPixel(CWnd* window, MouseAction action, int x, int y)
{
    if (window == nullptr || !IsLiveWindow(window->m_hWnd))
        return;
    // The full-size pixel under the shown pixel's centre, reached as SendMouse reaches it.
    const QPoint full = FullSizePoint(window->m_hWnd, QPointF(x, y));
    SendMouse(window, action, full.x(), full.y());
}

SIZE ShownClientSize(CWnd* window)
{
    if (window == nullptr || !IsLiveWindow(window->m_hWnd) || !window->m_hWnd->isDialog)
        return SIZE{0, 0};
    auto* dw = dynamic_cast<DialogWidget*>(window->m_hWnd->widget.data());
    if (dw == nullptr)
        return SIZE{0, 0};
    // Reads the same client rectangle that GrabClient paints. Windows that are dead or not dialogs
    // give 0 by 0.
    return SIZE{dw->clientRect().width(), dw->clientRect().height()};
}

Picture GrabShown(CWnd* window)
{
    if (window == nullptr || !IsLiveWindow(window->m_hWnd) || window->m_hWnd->widget == nullptr)
        return Picture();
    // grab() renders the widget with its child widgets into a picture, so nothing need be on the
    // screen. The conversion gives 32-bit pixels without transparency.
    return PictureFromImage(window->m_hWnd->widget->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void SendWheel(CWnd* window, int x, int y, int delta)
{
    QWidget* target = nullptr;
    QPointF local;
    QPointF global;
    if (!FindMouseTarget(window, x, y, target, local, global))
        return;
    // delta goes into the vertical angle, which Qt counts in eighths of a degree: 120 is 15
    // degrees, one notch of a common wheel. The pixel distance is left empty, as for a plain wheel
    // mouse.
    QWheelEvent e(local, global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &e);
}

std::vector<ShownColumn> ShownListColumns(CWnd* dialog, int id)
{
    std::vector<ShownColumn> columns;
    CWnd* item = dialog != nullptr ? dialog->GetDlgItem(id) : nullptr;
    auto* l = item != nullptr && IsLiveWindow(item->m_hWnd) && item->m_hWnd->kind == ControlKind::ListView
                  ? qobject_cast<QTreeWidget*>(item->m_hWnd->widget.data())
                  : nullptr;
    // A missing, dead or different control leaves l null, so the loop does not start and the
    // result is empty.
    for (int i = 0; l != nullptr && i < l->columnCount(); ++i) {
        ShownColumn c;
        c.heading = FromQString(l->headerItem()->text(i));
        c.width = l->header()->sectionSize(i);
        // A column has room when its heading and the cells of its rows fit its width. At width 80,
        // a heading of 60 passes, a cell of 75 passes, and a cell of 92 makes hasRoom false and
        // ends the row loop.
        c.hasRoom = l->header()->sectionSizeHint(i) <= c.width;
        for (int row = 0; row < l->topLevelItemCount() && c.hasRoom; ++row)
            c.hasRoom = l->sizeHintForIndex(l->model()->index(row, i)).width() <= c.width;
        columns.push_back(std::move(c));
    }
    return columns;
}

Picture ShownWindowMenu(CWnd* window)
{
    if (window == nullptr || !IsLiveWindow(window->m_hWnd) || !window->m_hWnd->isDialog ||
        window->m_hWnd->widget == nullptr)
        return Picture();
    // The menu is built only for the picture and never opened. It goes out of scope here, leaving
    // the window as it was.
    QMenu menu(window->m_hWnd->widget);
    FillWindowMenu(menu, window->m_hWnd);
    // A menu that has not been shown has neither its final style nor its size, so both are settled
    // before the grab.
    menu.ensurePolished();
    menu.adjustSize();
    return PictureFromImage(menu.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

Picture GrabClient(CWnd* window)
{
    if (window == nullptr || !IsLiveWindow(window->m_hWnd) || !window->m_hWnd->isDialog)
        return Picture();
    HWND h = window->m_hWnd;
    auto* dw = dynamic_cast<DialogWidget*>(h->widget.data());
    if (dw == nullptr)
        return Picture();
    // Painting still due is done at once over the whole client area, so the backing holds the
    // present state and not the last painted one.
    if (h->paintPending || h->erasePending)
        dw->runPaint(QRegion(dw->clientRect()), true);
    // Painting can run the program's own handlers, so the window is checked again before its
    // backing is read.
    if (!IsLiveWindow(h))
        return Picture();
    return h->backing.Clone();
}

namespace {

RECT ToRect(const QRect& r)
{
    // RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
    // itself. Left 10 and width 30 give right 40, where right() would say 39.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Where a control's text is drawn, in its own pixels, and whether it has room.
QRect TextArea(QWidget* w, ControlKind kind, const QString& text, bool& fits)
{
    // Without text there is nothing to cut off, so fits stays true and the rectangle is empty.
    fits = true;
    if (text.isEmpty())
        return QRect();
    const QFontMetrics fm = w->fontMetrics();
    const int advance = fm.horizontalAdvance(text);
    const QRect whole = w->rect();
    switch (kind) {
    case ControlKind::GroupBox: {
        auto* box = static_cast<QGroupBox*>(w);
        QStyleOptionGroupBox opt;
        // The option is filled by hand to describe the box to the style, which then tells where it
        // places the title. The label must be named in subControls for it to count as a part of
        // the box.
        opt.initFrom(box);
        opt.text = box->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = box->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        // The title fits when the style's label area is at least as wide as the text and lies
        // wholly inside the box.
        fits = label.width() >= advance && whole.contains(label);
        return label;
    }
    case ControlKind::PushButton:
    case ControlKind::CheckBox: {
        auto* button = static_cast<QAbstractButton*>(w);
        if (auto* check = qobject_cast<QCheckBox*>(button)) {
            QStyleOptionButton opt;
            opt.initFrom(check);
            opt.text = text;
            const QRect contents = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, check);
            // The text starts where the style puts the contents, right of the check mark. Both
            // right edges below are last pixels, so in a box 100 wide with contents at 20, a text
            // of 80 ends at 99 and fits, and one of 81 does not.
            const QRect drawn(contents.left(), (whole.height() - fm.height()) / 2, advance, fm.height());
            fits = drawn.right() <= whole.right() && fm.height() <= whole.height();
            return drawn;
        }
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const QRect drawn((whole.width() - advance) / 2, (whole.height() - fm.height()) / 2, advance, fm.height());
        // The text needs the style's margin on both sides. With width 75, margin 4 and text 60, 68
        // is needed and it fits, drawn from 7. The rectangle is returned even when the text is too
        // wide, and then reaches past the button.
        fits = advance + 2 * margin <= whole.width() && fm.height() <= whole.height();
        return drawn;
    }
    case ControlKind::Static: {
        auto* label = static_cast<QLabel*>(w);
        if (label->wordWrap()) {
            // Wrapped text is judged by height alone, since its width adapts. If 45 pixels are
            // needed in a label 30 high, fits is false and the rectangle is cut to 30.
            const int height = label->heightForWidth(whole.width());
            fits = height <= whole.height();
            return QRect(0, 0, whole.width(), std::min(height, whole.height()));
        }
        const Qt::Alignment a = label->alignment();
        // In a label 100 wide, a text of 40 starts at 60 when right-aligned, at 30 when centred
        // and at 0 otherwise.
        const int left = (a & Qt::AlignRight)     ? whole.width() - advance
                         : (a & Qt::AlignHCenter) ? (whole.width() - advance) / 2
                                                  : 0;
        fits = advance <= whole.width() && fm.height() <= whole.height();
        return QRect(left, 0, advance, fm.height());
    }
    case ControlKind::Edit:
    case ControlKind::ComboBox: {
        // The frame and, for a combo box, its arrow take room beside the text.
        const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        const int arrow =
            kind == ControlKind::ComboBox ? w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w) : 0;
        // A combo box 100 wide with a frame of 2 and an arrow of 16 has room for 80 pixels of
        // text; an edit field with the same frame has 96.
        fits = advance + 2 * frame + arrow <= whole.width() && fm.height() <= whole.height();
        return QRect(frame, (whole.height() - fm.height()) / 2, advance, fm.height());
    }
    // Other kinds report no text area, and fits keeps the true set at the start.
    default: return QRect();
    }
}

} // namespace

std::vector<ShownControl> ShownControls(CWnd* dialog)
{
    std::vector<ShownControl> shown;
    if (dialog == nullptr || !IsLiveWindow(dialog->m_hWnd))
        return shown;
    for (const auto& child : dialog->m_hWnd->children) {
        QWidget* w = child->widget;
        // Hidden controls are left out, but disabled ones are reported because they are still
        // seen.
        if (w == nullptr || w->isHidden())
            continue;
        ShownControl c;
        c.id = child->id;
        c.kind = child->kind;
        QString text;
        // Controls matching none of these classes, such as lists, sliders and multi-line edits,
        // keep an empty text, which makes TextArea return at once.
        if (auto* box = qobject_cast<QGroupBox*>(w))
            text = box->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            text = combo->currentText();
        c.text = FromQString(text);
        c.rect = ToRect(w->geometry());
        const QRect area = TextArea(w, child->kind, text, c.textFits);
        // TextArea measures from the control's own corner, so the area is moved by the control's
        // position to share coordinates with rect. Without an area, textRect keeps its initial
        // value.
        if (!area.isEmpty())
            c.textRect = ToRect(area.translated(w->pos()));
        shown.push_back(std::move(c));
    }
    return shown;
}

std::vector<ChooserEntry> FileChooserEntries(const std::string& folder, const std::string& filter, double scale)
{
    std::vector<ChooserEntry> entries;
    // The toolkit keeps a chooser's last look (its columns' widths, its side
    // bar) in the user's settings and opens the next one so: the tests keep
    // settings of their own, and the chooser looked at opens with the
    // narrowest columns and side bar a kept look could give it.
    QStandardPaths::setTestModeEnabled(true);
    QFileDialog dialog(nullptr, QStringLiteral("Load"), ToQString(folder), ToQString(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // These names belong to the parts of Qt's own file dialog. If one part is not found, the
    // result is an empty list.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (view == nullptr || places == nullptr || splitter == nullptr || files == nullptr)
        return entries;
    for (int column = 0; column < view->header()->count(); ++column)
        view->header()->resizeSection(column, view->header()->minimumSectionSize());
    // Splitter sizes are shares of the room at hand, so this asks for almost nothing for the side
    // bar; the bar's minimum width still applies.
    splitter->setSizes({1, 1000});
    LayOutChooser(dialog, scale);
    // The folder is read in the toolkit's own thread: its events are waited
    // for, and a folder never read ends the wait rather than hanging it.
    bool read = false, abandoned = false;
    const QString path = QDir(ToQString(folder)).absolutePath();
    // The model may report other folders too, so only the requested one counts, and later reports
    // cannot undo it. Comparing absolute paths makes a relative name or a closing slash harmless.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog,
                     [&](const QString& loaded) { read = read || QDir(loaded).absolutePath() == path; });
    // The timer also wakes the loop below, which otherwise sleeps until an event comes. Naming the
    // dialog as context cancels the timer with the dialog, so the lambda cannot write to abandoned
    // after this function has returned.
    QTimer::singleShot(30000, &dialog, [&] { abandoned = true; });
    dialog.show();
    while (!read && !abandoned)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // One more round lets events still queued after the folder's arrival take effect before the
    // widths are measured.
    QCoreApplication::processEvents();
    const QModelIndex root = view->rootIndex();
    // Rows come from the view's model under its root index, so they are the entries as the chooser
    // lists them. Each cell yields its own entry, row by row.
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        for (int column = 0; column < view->header()->count(); ++column) {
            const QModelIndex index = view->model()->index(row, column, root);
            ChooserEntry e;
            e.column = FromQString(view->model()->headerData(column, Qt::Horizontal).toString());
            e.text = FromQString(index.data().toString());
            e.hasRoom = view->header()->sectionSize(column) >= view->sizeHintForIndex(index).width();
            entries.push_back(e);
        }
    for (int row = 0; row < places->model()->rowCount(); ++row) {
        const QModelIndex index = places->model()->index(row, 0);
        ChooserEntry e;
        e.column = "places";
        e.text = FromQString(index.data().toString());
        // Measured against the viewport, which excludes the frame and any scroll bar, so it is the
        // width left for the item.
        e.hasRoom = places->viewport()->width() >= places->sizeHintForIndex(index).width();
        entries.push_back(e);
    }
    dialog.reject();
    return entries;
}

} // namespace plat
