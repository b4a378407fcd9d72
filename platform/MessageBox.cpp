/*
 * Answers a message box from the first source that applies: a queued script answer, the default
 * button when no window can be answered, or a modal Qt box. MessageBoxA and AfxMessageBox both
 * lead into MessageBox, which records the result whichever source gave it. The script, the record
 * and the program's name are single shared objects, so queued answers go to the next boxes whoever
 * opens them.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <deque>

#include "platform/App.h"
#include "platform/AppPrivate.h"
#include "platform/WindowPrivate.h"

namespace plat {

namespace {
// A static inside a function is built on first use, so this also works when called while another
// file's globals are being initialised. Record and AppName do the same.
std::deque<int>& Script()
{
    static std::deque<int> s_script;
    return s_script;
}
std::vector<ShownMessageBox>& Record()
{
    static std::vector<ShownMessageBox> s_record;
    return s_record;
}
std::string& AppName()
{
    static std::string s_name = "Kestro";
    return s_name;
}

// The answers a box of this type offers, in button order.
std::vector<int> Answers(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

// The default button's number sits in bits 8 to 11: MB_DEFBUTTON2 is 0x100 and gives index 1,
// which is IDNO for MB_YESNO. An index past the last button, such as MB_DEFBUTTON3 on MB_YESNO,
// falls back to the first.
int DefaultAnswer(UINT type)
{
    std::vector<int> a = Answers(type);
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < a.size() ? a[index] : a.front();
}

const char* ButtonText(int answer)
{
    switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    default: return "OK";
    }
}

bool Offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

int ShowBox(HWND owner, const std::string& text, const std::string& caption, UINT type)
{
    EnsureApplication();
    QWidget* parent = nullptr;
    if (IsLiveWindow(owner) && owner->widget != nullptr)
        parent = owner->widget->window();
    else if (QWidget* main = MainWindowWidget())
        parent = main;

    QMessageBox box(parent);
    // As large as the dialogs on this screen.
    if (const double scale = ScreenScale(); scale != 1.0)
        ScaleWidgetFont(&box, scale);
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<int> answers = Answers(type);
    int defaultAnswer = DefaultAnswer(type);
    // Escape and the close box answer Cancel when there is one; a box with OK
    // alone answers OK.
    bool hasCancel = false;
    // Must be known before the buttons are made, since it decides which of them becomes the escape
    // button.
    for (int a : answers)
        hasCancel = hasCancel || a == IDCANCEL;
    QPushButton* escapeButton = nullptr;
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (int a : answers) {
        // The role matters for MB_YESNO, where no escape button is set below: Qt then picks the
        // only button with the reject role, which is No.
        QMessageBox::ButtonRole role = (a == IDCANCEL || a == IDNO) ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        QPushButton* b = box.addButton(QString::fromLatin1(ButtonText(a)), role);
        buttons.emplace_back(b, a);
        if (a == defaultAnswer)
            box.setDefaultButton(b);
        if ((hasCancel && a == IDCANCEL) || (!hasCancel && answers.size() == 1))
            escapeButton = b;
    }
    if (escapeButton != nullptr)
        box.setEscapeButton(escapeButton);
    box.exec();
    // The answer is found by comparing button pointers, because exec returns no usable code for
    // buttons added with a text and a role.
    QAbstractButton* clicked = box.clickedButton();
    for (auto& [b, a] : buttons) {
        if (b == clicked)
            return a;
    }
    // Reached when the box closed without one of its buttons being clicked.
    return hasCancel ? IDCANCEL : defaultAnswer;
}
} // namespace

void ScriptMessageBoxAnswers(std::initializer_list<int> answers)
{
    for (int a : answers)
        Script().push_back(a);
}

void ScriptMessageBoxAnswers(const std::vector<int>& answers)
{
    for (int a : answers)
        Script().push_back(a);
}

size_t PendingMessageBoxAnswers()
{
    return Script().size();
}
// Refers to the live record: a later box or a clear changes it and can invalidate references to
// its entries, so copy what must last.
const std::vector<ShownMessageBox>& ShownMessageBoxes()
{
    return Record();
}

void ClearMessageBoxRecord()
{
    Record().clear();
    Script().clear();
}

void SetApplicationName(const std::string& name)
{
    AppName() = name;
}
const std::string& ApplicationName()
{
    return AppName();
}

} // namespace plat

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    using namespace plat;
    ShownMessageBox shown;
    shown.caption = (caption == nullptr || caption[0] == '\0') ? std::string("Error") : std::string(caption);
    shown.text = text != nullptr ? text : "";
    shown.type = type;
    // The script comes first, so scripted answers work without an application. An answer is used
    // as queued and not checked against the buttons of this type.
    if (!Script().empty()) {
        shown.answer = Script().front();
        Script().pop_front();
        shown.scripted = true;
    } else if (!HasApplication() || Offscreen()) {
        // Nobody can answer a window here: take the default button.
        shown.answer = DefaultAnswer(type);
    } else {
        shown.answer = ShowBox(owner, shown.text, shown.caption, type);
    }
    // Recorded only once answered, so a box opened while this one was still showing stands before
    // it in the record.
    Record().push_back(shown);
    return shown.answer;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    return MessageBox(owner, text, caption, type);
}

// With no owner, a shown box belongs to the main window if there is one. An empty program name
// gives the caption "Error".
int AfxMessageBox(const char* text, UINT type, UINT)
{
    return MessageBox(nullptr, text, plat::ApplicationName().c_str(), type);
}
