// Inside of the window layer: what a window handle stands for, and the toolkit
// widgets of dialogs. Included by the layer's own .cpp files only.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/DialogTemplate.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "platform/WindowMenu.h"

class QScrollBar;

// A window: a dialog or one of its controls.
struct HWND__ {
    bool isDialog = false;
    plat::ControlKind kind = plat::ControlKind::Static;
    int id = 0;
    DWORD style = 0;
    QPointer<QWidget> widget;
    HWND__* parent = nullptr;           // the dialog of a control
    CWnd* permanent = nullptr;          // FromHandle's answer
    std::unique_ptr<CWnd> ownedWrapper; // the permanent object of a control
    std::vector<CWnd*> attached;        // every CWnd attached to this window
    std::vector<std::unique_ptr<HWND__>> children;
    CDialog* dialog = nullptr; // a dialog's own object

    // Texts as the program set them (returned unchanged while the control shows them).
    std::string rawText;
    QString shownText;

    // Dialog: the client picture that OnPaint and device contexts draw into,
    // kept between paints.
    plat::Picture backing;
    bool erasePending = true;
    bool paintPending = false;
    QRegion paintRegion;
    bool inPaint = false;
    bool dcOnlyUpdate = false; // drawn through a client DC, nothing invalidated
    std::unique_ptr<CMenu> systemMenu;
    QScrollBar* windowBar[2] = {nullptr, nullptr};
    int barMin[2] = {0, 0}, barMax[2] = {100, 100}, barPos[2] = {0, 0};

    // Controls.
    void* bitmap = nullptr; // HBITMAP shown by a picture or bitmap button
    int scrollMin = 0, scrollMax = 100, scrollPos = 0;
    int progressStep = 10;
    DWORD listExStyle = 0;
    int selectionMark = -1;
    std::vector<uintptr_t> itemData; // combo-box item data
    int notifyBlock = 0;             // >0 while the layer itself changes a control

    ~HWND__();
};

namespace plat {

bool IsLiveWindow(HWND hWnd);
void RegisterLiveWindow(HWND hWnd);
void UnregisterLiveWindow(HWND hWnd);
HWND WindowOfWidget(const QWidget* widget);

// Text conversions: the program's texts are bytes; valid UTF-8 is read as such,
// anything else as Latin-1.
QString ToQString(const char* text);
QString ToQString(const std::string& text);
std::string FromQString(const QString& text);
// A static text's caption as shown: "&&" is one '&', a single '&' marks a mnemonic.
QString StripMnemonic(const QString& text);

// The window's client widget and size.
QWidget* ClientWidget(HWND hWnd);

// A group box changed: its dialog draws its background again.
void RefreshBackgroundControl(HWND control);

// Sends a control's command or notification to its dialog.
void SendControlCommand(HWND control, UINT code);
LRESULT SendControlNotify(HWND control, NMHDR* header);
void SendControlScroll(HWND control, UINT code, int pos);

// Builds the toolkit control of a template entry inside the dialog widget.
std::unique_ptr<HWND__> CreateControl(HWND dialog, const ControlTemplate& t);

// The pixels of an HBITMAP of the drawing half (null image for none).
QImage ImageOfBitmap(void* bitmap);
// The bitmap resource with this identifier (null image when there is none).
QImage LoadBitmapResourceImage(UINT id);

// The widget of a dialog window.
class DialogWidget : public QWidget {
public:
    DialogWidget(HWND core, QWidget* parent, Qt::WindowFlags flags);
    HWND core() const { return m_core; }
    void detach() { m_core = nullptr; }
    void ensureBacking();
    // Client area without the window scroll bars.
    QRect clientRect() const;
    void layoutScrollBars();
    void showSystemMenu(const QPoint& globalPos);
    // The paint message: erases when asked, runs OnPaint into the client picture.
    void runPaint(const QRegion& region, bool callHook);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    HWND m_core;
};

} // namespace plat
