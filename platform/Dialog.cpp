/*
 * Runs dialogs built from templates on Qt widgets behind a desktop-style CDialog interface.
 * DoModal and Create look up or take a template, have Impl::Build make the window handle, the
 * widget and the child controls, then call OnInitDialog, which loads the controls through
 * DoDataExchange. Control events come in through the SendControl functions and are looked up in
 * the handler maps of the parent dialog. EndDialog only records the result and stops the loop or
 * hides the window; Teardown is what releases it. A queue of scripts can drive modal dialogs, and
 * on a platform without a display a modal run left open is ended with -1.
 */
#include "platform/Dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/App.h"
#include "platform/AppPrivate.h"
#include "platform/DialogDriver.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/WindowPrivate.h"

namespace plat {

namespace {

// Built on first use, so a template registered from a static initialiser in another source file
// finds the map already constructed.
std::unordered_map<UINT, DialogTemplate>& Templates()
{
    static std::unordered_map<UINT, DialogTemplate> s_templates;
    return s_templates;
}

std::deque<std::function<void(CDialog&)>>& ModalScripts()
{
    static std::deque<std::function<void(CDialog&)>> s_scripts;
    return s_scripts;
}

// Only ever counts up: ClearModalScripts empties the queue but leaves this as it is.
int g_abandoned = 0;

// On these platforms nobody can click a dialog away, so DoModal uses this to decide whether an
// unanswered run must be ended by itself.
bool Offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

// MulDiv rounding, as the desktop's dialog-unit conversion.
int MulDivRound(int value, int num, int den)
{
    // Widened first so that the product cannot overflow an int. Halves round away from zero, and
    // the sign is taken out because C++ division truncates: 7 * 6 / 4 gives (42 + 2) / 4 = 11, and
    // -7 gives -11 rather than -10.
    long long p = (long long)value * num;
    long long q = p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den);
    return (int)q;
}

} // namespace

// Registering an id again overwrites its template in place; a dialog already built keeps the copy
// that Build took.
void RegisterDialogTemplate(UINT id, const DialogTemplate& dialogTemplate)
{
    Templates()[id] = dialogTemplate;
}

// The pointer refers into the registry. It survives later insertions, since the map's elements do
// not move, but its contents change when the same id is registered again.
const DialogTemplate* FindDialogTemplate(UINT id)
{
    auto it = Templates().find(id);
    return it == Templates().end() ? nullptr : &it->second;
}

// Four horizontal units make 6 pixels, and eight vertical units make 13 in the function below; 10
// units are 15 pixels across but 16 down (130 / 8 = 16.25).
int DialogUnitsToPixelsX(int units)
{
    return MulDivRound(units, 6, 4);
}
int DialogUnitsToPixelsY(int units)
{
    return MulDivRound(units, 13, 8);
}

// Scripts are used in the order they were queued, one for each modal run that gets as far as its
// loop. A dialog that ends in OnInitDialog takes none and leaves its script to the next one.
void ScriptNextModal(std::function<void(CDialog&)> action)
{
    ModalScripts().push_back(std::move(action));
}
size_t PendingModalScripts()
{
    return ModalScripts().size();
}
void ClearModalScripts()
{
    ModalScripts().clear();
}
int AbandonedModalCount()
{
    return g_abandoned;
}

// Calls the dialog directly, so the handlers have finished on return and may have destroyed the
// control by then. Nothing is sent while notifyBlock is above zero, which is how changes made by
// the program stay silent.
void SendControlCommand(HWND control, UINT code)
{
    if (!IsLiveWindow(control) || control->notifyBlock != 0 || control->parent == nullptr)
        return;
    CDialog* dialog = control->parent->dialog;
    if (dialog == nullptr)
        return;
    // Id in the low 16 bits, notification code above them: id 1001 (0x3E9) with code 5 gives
    // 0x000503E9. OnCommand takes the two apart again.
    WPARAM wParam = (WPARAM)((UINT)(control->id & 0xFFFF) | (code << 16));
    dialog->OnCommand(wParam, (LPARAM)control);
}

// The caller sets header->code, and the sender fields are filled in here. The header is passed by
// address and used during the call only, so it may live on the caller's stack. The answer is 0
// when no handler is mapped or the handler leaves the result alone.
LRESULT SendControlNotify(HWND control, NMHDR* header)
{
    if (!IsLiveWindow(control) || control->notifyBlock != 0 || control->parent == nullptr)
        return 0;
    CDialog* dialog = control->parent->dialog;
    if (dialog == nullptr)
        return 0;
    header->hwndFrom = control;
    header->idFrom = (uintptr_t)control->id;
    LRESULT result = 0;
    dialog->OnNotify((WPARAM)control->id, (LPARAM)header, &result);
    return result;
}

void SendControlScroll(HWND control, UINT code, int pos)
{
    if (!IsLiveWindow(control) || control->notifyBlock != 0 || control->parent == nullptr)
        return;
    CDialog* dialog = control->parent->dialog;
    if (dialog == nullptr)
        return;
    // The kind is tested along with the style because the low style bits mean different things for
    // different kinds of control.
    bool vertical = (control->kind == ControlKind::Slider && (control->style & TBS_VERT)) ||
                    (control->kind == ControlKind::ScrollBar && (control->style & SBS_VERT));
    if (vertical)
        dialog->OnVScroll(code, (UINT)pos, control->permanent);
    else
        dialog->OnHScroll(code, (UINT)pos, control->permanent);
}

} // namespace plat

using namespace plat;

// State of one dialog across its runs. The handler maps and the template choice outlast a window,
// so a dialog can be shown again after Teardown, while core exists only between Build and
// Teardown.
struct CDialog::Impl {
    CDialog* self = nullptr;
    UINT templateId = 0;
    bool hasOwnTemplate = false;
    DialogTemplate ownTemplate;
    CWnd* parent = nullptr;
    // Owns the handle record; the HWND values passed around are plain pointers to it. Null means
    // that the dialog has no window.
    std::unique_ptr<HWND__> core;

    // Keyed by control id and notification code. OnCommand tries this map before commands and
    // ranges.
    std::map<std::pair<UINT, UINT>, std::function<void()>> controlEvents;
    std::map<UINT, std::function<void()>> commands;
    // First id, last id (both included) and handler, searched in the order of registration.
    std::vector<std::tuple<UINT, UINT, std::function<void(UINT)>>> ranges;
    std::map<std::pair<UINT, UINT>, std::function<void(NMHDR*, LRESULT*)>> notifies;

    bool modal = false;
    bool running = false;
    bool ended = false;
    int result = 0;
    // Points at the loop on DoModal's stack and is null outside that loop, so EndDialog called
    // from OnInitDialog finds nothing to stop and only sets ended.
    QEventLoop* loop = nullptr;

    const DialogTemplate* Template() const { return hasOwnTemplate ? &ownTemplate : FindDialogTemplate(templateId); }

    // Releases the window and leaves the dialog object ready for another Build. A second call
    // returns at once. The destructor passes false, because a virtual OnDestroy called from there
    // could no longer reach a derived class.
    void Teardown(bool callHooks)
    {
        if (core == nullptr)
            return;
        HWND h = core.get();
        if (callHooks)
            self->OnDestroy();
        // OnDestroy runs program code that may already have torn the window down, so core is
        // looked at again before h is used.
        if (core == nullptr)
            return;
        QWidget* w = h->widget;
        if (w != nullptr) {
            // Nothing of the window may reach the dialog any more.
            w->hide();
            w->blockSignals(true);
            for (QObject* o : w->findChildren<QObject*>())
                o->blockSignals(true);
            // Cut loose before the handle record is freed: the widget lives on until the event
            // loop deletes it and must not use h in the meantime.
            if (auto* dw = dynamic_cast<DialogWidget*>(w))
                dw->detach();
            // Deleted later rather than now, because a teardown is often started from a signal
            // handler of this same widget or one of its children.
            w->deleteLater();
        }
        bool wasMain = AfxGetMainWnd() == self;
        // Moved out first, so that core is already null while the record is being destroyed and a
        // nested Teardown stops at its first test.
        std::unique_ptr<HWND__> gone = std::move(core);
        gone.reset();
        self->m_hWnd = nullptr;
        if (wasMain)
            RequestQuit();
    }

    // Gives the dialog window its own scroll bar. The thumb does not settle where the user puts
    // it: the handlers are told the wanted position, and the bar goes back to barPos, the position
    // on record for the program.
    void CreateWindowBar(HWND h, DialogWidget* widget, int nBar)
    {
        auto* bar = new QScrollBar(nBar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, widget);
        bar->setRange(0, 100);
        h->windowBar[nBar] = bar;
        CDialog* dialog = self;
        // The null third argument tells the handler that the window's own bar moved;
        // SendControlScroll passes the control there.
        auto send = [h, dialog, nBar](UINT code, int pos) {
            if (!IsLiveWindow(h) || h->notifyBlock != 0)
                return;
            if (nBar == SB_HORZ)
                dialog->OnHScroll(code, (UINT)pos, nullptr);
            else
                dialog->OnVScroll(code, (UINT)pos, nullptr);
        };
        QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [h, bar, nBar, send](int action) {
            if (h->notifyBlock != 0)
                return;
            // Qt has already moved sliderPosition for this action but not yet taken it over as the
            // value. It is read before the reset below: from 20 with a page step of 10 the handler
            // gets SB_PAGEDOWN with 30.
            int pos = bar->sliderPosition();
            UINT code = SB_ENDSCROLL;
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
            case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
            case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
            case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
            case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
            case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
            case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
            default: break;
            }
            // Puts the thumb back before Qt turns the slider position into the value, so a step
            // has no effect unless the handler moves the bar. A drag is left alone, or the thumb
            // would slip from under the mouse.
            if (action != QAbstractSlider::SliderMove)
                bar->setSliderPosition(h->barPos[nBar]);
            send(code, pos);
        });
        QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [h, bar, nBar, send] {
            if (h->notifyBlock != 0)
                return;
            send(SB_THUMBPOSITION, bar->sliderPosition());
            // The SB_THUMBPOSITION handler may have destroyed the window, and h with it.
            if (!IsLiveWindow(h))
                return;
            // Blocked so that putting the thumb back is not reported as another scroll by the
            // user.
            ++h->notifyBlock;
            bar->setValue(h->barPos[nBar]);
            --h->notifyBlock;
            send(SB_ENDSCROLL, h->barPos[nBar]);
        });
    }

    // Makes the handle first, then the widget, the scroll bars, the size, the position and last
    // the child controls, without showing anything. Returns false, with nothing created, when
    // there is no template.
    bool Build(bool asModal)
    {
        const DialogTemplate* t = Template();
        if (t == nullptr)
            return false;
        EnsureApplication();
        DialogTemplate templ = *t; // the registry may change while the dialog runs
        core = std::make_unique<HWND__>();
        HWND h = core.get();
        h->isDialog = true;
        h->id = 0;
        h->style = templ.style;
        h->dialog = self;
        h->permanent = self;
        h->rawText = templ.caption;
        // The handle is registered and attached before any widget exists, so code reached while
        // the window is being built already finds a live window.
        RegisterLiveWindow(h);
        self->Attach(h);
        if (parent != nullptr && IsLiveWindow(parent->m_hWnd))
            h->parent = nullptr; // a dialog's owner is not its parent control

        QWidget* owner = nullptr;
        // The window of a live parent comes first, then the main window, unless this dialog is
        // itself the main window.
        if (parent != nullptr && IsLiveWindow(parent->m_hWnd) && parent->m_hWnd->widget != nullptr)
            owner = parent->m_hWnd->widget->window();
        else if (AfxGetMainWnd() != self)
            owner = MainWindowWidget();
        // A window with a sizing frame may be resized (its content scales to
        // it) and, with a maximise box, maximised like a main window.
        h->resizable = (templ.style & WS_THICKFRAME) != 0;
        Qt::WindowFlags flags = ((templ.style & WS_MAXIMIZEBOX) ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (templ.style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (templ.style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
        auto* widget = new DialogWidget(h, owner, flags);
        h->widget = widget;
        widget->setWindowTitle(ToQString(templ.caption));
        h->shownText = widget->windowTitle();
        // Set before the window is shown, since Qt ignores a change of modality on a visible
        // window.
        if (asModal)
            widget->setWindowModality(Qt::ApplicationModal);

        int cw = DialogUnitsToPixelsX(templ.cx);
        int ch = DialogUnitsToPixelsY(templ.cy);
        if (templ.style & WS_HSCROLL)
            CreateWindowBar(h, widget, SB_HORZ);
        if (templ.style & WS_VSCROLL)
            CreateWindowBar(h, widget, SB_VERT);
        // As on the desktop, the window's scroll bars take their room from the
        // template's client area.
        // A window larger than the screen is shown scaled to fit.
        const double scale = FitWindowToScreen(h, cw, ch);
        widget->layoutScrollBars();
        widget->ensureBacking();

        QPoint pos(DialogUnitsToPixelsX(templ.x), DialogUnitsToPixelsY(templ.y));
        // Falls back from the available area to the primary screen and then to a fixed size, so
        // the limits below never work on an empty rectangle.
        const QRect screen = !AvailableScreenArea().isEmpty() ? AvailableScreenArea()
                             : QGuiApplication::primaryScreen() != nullptr
                                 ? QGuiApplication::primaryScreen()->availableGeometry()
                                 : QRect(0, 0, 1280, 1024);
        if (templ.style & DS_CENTER) {
            // Centred on the window it belongs to while that is shown (not
            // on a main window not yet shown), else on the screen.
            const QRect area = owner != nullptr && owner->isVisible() ? owner->frameGeometry() : screen;
            pos = area.center() - QPoint(widget->width() / 2, widget->height() / 2);
            // Keeps the window on the screen. With a screen from 0 to 1279 and a width of 400, x
            // is at most 880. For a width of 1400 the limit would be -120, so max raises it to 0;
            // std::clamp needs its upper bound not to be below the lower one.
            pos.setX(std::clamp(pos.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - widget->width())));
            pos.setY(std::clamp(pos.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - widget->height())));
        } else if (owner != nullptr) {
            // Without DS_CENTER the template position counts from the top left of the owner's
            // client area.
            pos += owner->mapToGlobal(QPoint(0, 0));
        }
        if (scale < 1.0)
            pos = AvailableScreenArea().topLeft(); // as large as the screen allows
        widget->move(pos);

        for (const ControlTemplate& c : templ.controls)
            h->children.push_back(CreateControl(h, c));
        ScaleIndicators(h);
        return true;
    }
};

CDialog::CDialog() : m_impl(std::make_unique<Impl>())
{
    m_impl->self = this;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog()
{
    m_impl->templateId = nIDTemplate;
    m_impl->parent = pParentWnd;
}

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd) : CDialog()
{
    m_impl->hasOwnTemplate = true;
    m_impl->ownTemplate = dialogTemplate;
    m_impl->parent = pParentWnd;
}

CDialog::~CDialog()
{
    if (m_impl->loop != nullptr)
        m_impl->loop->exit(0);
    m_impl->Teardown(false);
}

bool CDialog::BuildWindow(bool modal)
{
    return m_impl->Build(modal);
}

// Returns the value given to EndDialog, or -1 when the dialog already has a window or cannot be
// built. The window is gone on return, but the members filled by the data exchange remain for the
// caller to read.
INT_PTR CDialog::DoModal()
{
    if (m_impl->core != nullptr || m_impl->running)
        return -1;
    m_impl->modal = true;
    m_impl->ended = false;
    m_impl->result = 0;
    if (!BuildWindow(true))
        return -1;
    HWND h = m_impl->core.get();
    OnInitDialog();
    // OnInitDialog may have ended the dialog or lost its window; it is then never shown and the
    // recorded result is returned straight away.
    if (!m_impl->ended && IsLiveWindow(h) && h->widget != nullptr) {
        h->widget->show();
        QEventLoop loop;
        m_impl->loop = &loop;
        m_impl->running = true;
        bool guard = Offscreen();
        // Calls posted for this run must not reach a later one.
        auto token = std::make_shared<int>(0);
        std::weak_ptr<int> run = token;
        // Tests the token before touching the object, because a posted call can arrive after
        // DoModal has returned and the dialog is gone. A dialog that has already ended is not
        // counted.
        auto giveUp = [this, run] {
            if (run.expired() || !m_impl->running || m_impl->ended)
                return;
            ++g_abandoned;
            EndDialog(-1);
        };
        if (!ModalScripts().empty()) {
            auto action = std::move(ModalScripts().front());
            ModalScripts().pop_front();
            // Posted so that the script runs inside the loop, with the dialog shown, as a user's
            // action would. If it leaves the dialog open on a platform without a display, giveUp
            // follows as a further posted call.
            PostCall([this, run, action, guard, giveUp] {
                if (run.expired() || m_impl->ended)
                    return;
                action(*this);
                if (guard && !run.expired())
                    PostCall(giveUp);
            });
        } else if (guard) {
            PostCall(giveUp);
        }
        if (!m_impl->ended)
            loop.exec(QEventLoop::AllEvents);
        m_impl->loop = nullptr;
        m_impl->running = false;
        token.reset();
    }
    // Read before Teardown, whose OnDestroy hook could still call EndDialog and change it.
    int result = m_impl->result;
    m_impl->Teardown(true);
    m_impl->modal = false;
    return result;
}

// Builds a modeless dialog and returns without waiting. It is shown only if the template has
// WS_VISIBLE; otherwise the program has to show it. EndDialog called in OnInitDialog keeps it
// hidden, yet the answer is still TRUE, as the window exists.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    if (m_impl->core != nullptr)
        return FALSE;
    // A template of the dialog's own wins over the id, which is why the overload below can pass 0.
    if (!m_impl->hasOwnTemplate)
        m_impl->templateId = nIDTemplate;
    if (pParentWnd != nullptr)
        m_impl->parent = pParentWnd;
    m_impl->modal = false;
    m_impl->ended = false;
    if (!BuildWindow(false))
        return FALSE;
    HWND h = m_impl->core.get();
    OnInitDialog();
    const DialogTemplate* t = m_impl->Template();
    if (IsLiveWindow(h) && h->widget != nullptr && t != nullptr && (t->style & WS_VISIBLE) && !m_impl->ended)
        h->widget->show();
    return IsLiveWindow(h) ? TRUE : FALSE;
}

BOOL CDialog::Create(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
{
    m_impl->hasOwnTemplate = true;
    m_impl->ownTemplate = dialogTemplate;
    return Create(0u, pParentWnd);
}

// Never frees the window. A modal dialog is torn down by DoModal once its loop has returned, so
// the calling handler can still use the controls; a modeless one is just hidden and stays until
// DestroyWindow or the destructor.
void CDialog::EndDialog(int nResult)
{
    m_impl->result = nResult;
    m_impl->ended = true;
    if (m_impl->modal) {
        if (m_impl->loop != nullptr)
            m_impl->loop->exit(nResult);
    } else if (m_impl->core != nullptr && m_impl->core->widget != nullptr) {
        m_impl->core->widget->hide();
    }
}

BOOL CDialog::DestroyWindow()
{
    if (m_impl->core == nullptr)
        return FALSE;
    if (m_impl->modal) {
        // A modal dialog goes when its loop ends.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_impl->Teardown(true);
    return TRUE;
}

// False from the moment EndDialog is called, even while the loop is still on its way out.
bool CDialog::IsModalRunning() const
{
    return m_impl->running && !m_impl->ended;
}
int CDialog::GetEndResult() const
{
    return m_impl->result;
}

// Loads the controls from the members. An override that skips this base call gets neither its
// values shown nor its DDX_Control members attached until it calls UpdateData itself.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

// A failed exchange keeps the dialog open, so the user can correct the input.
void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

// TRUE reads the controls into the members, FALSE writes the members to the controls. A failure
// only sets a flag: the exchanges after it still run and store their values, so some members may
// have changed although the answer is FALSE.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    if (m_impl->core == nullptr)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

// Converts in place, each edge rounded on its own: left 4, top 8, right 8, bottom 16 become 6, 13,
// 12 and 26.
void CDialog::MapDialogRect(RECT* rect) const
{
    if (rect == nullptr)
        return;
    rect->left = DialogUnitsToPixelsX(rect->left);
    rect->right = DialogUnitsToPixelsX(rect->right);
    rect->top = DialogUnitsToPixelsY(rect->top);
    rect->bottom = DialogUnitsToPixelsY(rect->bottom);
}

// Looks for the exact pair of id and code first. Only a click goes on to the single commands, the
// ranges and finally OnOK or OnCancel, so a handler mapped to IDOK replaces OnOK. The first match
// ends the search, and FALSE means that nobody took the command.
BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    UINT id = (UINT)(wParam & 0xFFFF);
    UINT code = (UINT)((wParam >> 16) & 0xFFFF);
    auto ev = m_impl->controlEvents.find({id, code});
    if (ev != m_impl->controlEvents.end()) {
        auto handler = ev->second; // the handler may change the map
        handler();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return FALSE;
    auto cmd = m_impl->commands.find(id);
    if (cmd != m_impl->commands.end()) {
        auto handler = cmd->second;
        handler();
        return TRUE;
    }
    for (auto& [first, last, handler] : m_impl->ranges) {
        if (id >= first && id <= last) {
            // Copied because the handler may map another range, which can move the vector's
            // elements while it runs.
            auto h = handler;
            h(id);
            return TRUE;
        }
    }
    if (id == (UINT)IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == (UINT)IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

// The lookup uses the id in wParam and the code in the header. A null pResult is allowed; the
// handler then writes to a local that is dropped.
BOOL CDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr)
        return FALSE;
    auto it = m_impl->notifies.find({(UINT)wParam, header->code});
    if (it == m_impl->notifies.end())
        return FALSE;
    auto handler = it->second;
    LRESULT local = 0;
    handler(header, pResult != nullptr ? pResult : &local);
    return TRUE;
}

// Goes the way of a command instead of calling OnCancel, so a handler mapped to IDCANCEL can take
// over the closing.
void CDialog::OnClose()
{
    SendCommand((UINT)IDCANCEL);
}

BOOL CDialog::SendCommand(UINT id, UINT code)
{
    return OnCommand((WPARAM)((id & 0xFFFF) | (code << 16)), 0);
}

// Mapping the same id again replaces the handler, as it does for control events and notifications.
void CDialog::MapCommand(UINT id, std::function<void()> handler)
{
    m_impl->commands[id] = std::move(handler);
}

// Ranges add up instead of replacing each other. Where two overlap, the one mapped first gets the
// command.
void CDialog::MapCommandRange(UINT firstId, UINT lastId, std::function<void(UINT)> handler)
{
    m_impl->ranges.emplace_back(firstId, lastId, std::move(handler));
}

void CDialog::MapControlEvent(UINT id, UINT code, std::function<void()> handler)
{
    m_impl->controlEvents[{id, code}] = std::move(handler);
}

void CDialog::MapNotify(UINT id, UINT code, std::function<void(NMHDR*, LRESULT*)> handler)
{
    m_impl->notifies[{id, code}] = std::move(handler);
}

// ---------------------------------------------------------------------------
// Data exchange

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control)
{
    // The exchange runs on each UpdateData, in both directions; a member that is already attached
    // is left as it is.
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr || control.m_hWnd != nullptr)
        return;
    if (CWnd* item = pDX->m_pDlgWnd->GetDlgItem(nIDC))
        control.Attach(item->m_hWnd);
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value)
{
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        pDX->m_pDlgWnd->GetDlgItemText(nIDC, value);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, value.c_str());
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, std::to_string(value).c_str());
        return;
    }
    std::string text;
    pDX->m_pDlgWnd->GetDlgItemText(nIDC, text);
    bool ok = false;
    // Blanks around the number are accepted: " 42 " gives 42. An empty field, "4.5" or a number
    // too large for an int fails, and value then keeps what it had.
    int parsed = QString::fromStdString(text).trimmed().toInt(&ok);
    if (!ok) {
        AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
        pDX->m_bFailed = TRUE;
        return;
    }
    value = parsed;
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate) {
        char buffer[64];
        // Fifteen significant digits show 0.1 as 0.1 and not as 0.10000000000000001. Digits beyond
        // that are lost once the text is read back.
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, buffer);
        return;
    }
    std::string text;
    pDX->m_pDlgWnd->GetDlgItemText(nIDC, text);
    bool ok = false;
    double parsed = QString::fromStdString(text).trimmed().toDouble(&ok);
    // Qt also reads "inf" and "nan" as numbers, so these are turned down separately.
    if (!ok || !std::isfinite(parsed)) {
        AfxMessageBox("Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
        pDX->m_bFailed = TRUE;
        return;
    }
    value = parsed;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = (int)pDX->m_pDlgWnd->IsDlgButtonChecked(nIDC);
    else
        pDX->m_pDlgWnd->CheckDlgButton(nIDC, (UINT)value);
}

namespace {
// The live control of the given kind that a data exchange reaches by id, or null.
template <class Control> Control* ExchangedControl(CDataExchange* pDX, int nIDC, ControlKind kind)
{
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr)
        return nullptr;
    CWnd* item = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    // The kind must match for the cast below to be valid, as GetDlgItem hands out an object of the
    // class for the control's kind. On a mismatch the callers skip the exchange and leave the
    // value unchanged, without marking it as failed.
    if (item == nullptr || !IsLiveWindow(item->m_hWnd) || item->m_hWnd->kind != kind)
        return nullptr;
    return static_cast<Control*>(item);
}
} // namespace

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* combo = ExchangedControl<CComboBox>(pDX, nIDC, ControlKind::ComboBox);
    if (combo == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value)
{
    auto* combo = ExchangedControl<CComboBox>(pDX, nIDC, ControlKind::ComboBox);
    if (combo == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        combo->GetWindowText(value);
        return;
    }
    // An item of the list is preferred, searched from the start; only if none is found is the text
    // itself put into the control.
    if (combo->SelectString(-1, value.c_str()) == CB_ERR)
        combo->SetWindowText(value.c_str());
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    auto* slider = ExchangedControl<CSliderCtrl>(pDX, nIDC, ControlKind::Slider);
    if (slider == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = slider->GetPos();
    else
        slider->SetPos(value);
}
