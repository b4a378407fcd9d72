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

class QFileDialog;
class QMenu;
class QPainter;
class QScrollBar;

namespace plat {
struct PictureData;
// A control's bitmap: its pixels at full size, and the picture they came
// from, whose sharper twin a window shown larger than its full size shows.
struct ControlPicture {
    QImage image;
    std::shared_ptr<const PictureData> source;
    bool IsNull() const { return image.isNull(); }
};
} // namespace plat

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

    // A top-level window too large for the screen is shown scaled by this
    // factor (below 1). The program still sees it at full size: client
    // pixels, control rectangles and screen terms are those of the window at
    // full size at its place on the screen; only the layer scales.
    double scale = 1.0;
    QSize logicalClient;   // dialog: the client size the program sees
    QRect logicalGeometry; // control: its rectangle in its dialog's client pixels
    // A resizable window (style WS_THICKFRAME) shows its full-size client
    // scaled to the window's client area, aspect kept, centred across it at
    // its top:
    // shown = full x scale + offset.
    bool resizable = false;
    QPoint offset;
    qreal baseFontPoints = 0.0;         // the dialog's font at full size
    QPointer<QObject> indicatorStyle;   // its check boxes' style while it is scaled
    plat::ControlPicture pictureSource; // control: its bitmap at full size, shown scaled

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

// Scaled windows. The scale of a dialog, or of the dialog a control lies in.
double ScaleOf(HWND hWnd);
// Sizes a top-level window for a client area of width x height: at full size
// when it fits the screen's available area, else scaled down to fit (aspect
// kept, fonts scaled alike). Returns the scale.
double FitWindowToScreen(HWND dialog, int width, int height);
// A resizable window: the scale and offset that fit its full-size client into
// its client area as shown, applied to its controls, fonts and pictures.
// True when they changed.
bool FitViewToWindow(HWND dialog);
// The check boxes of a scaled dialog get indicators of its scale.
void ScaleIndicators(HWND dialog);
// A window shown other than at full size at its top-left corner.
bool IsTransformed(HWND hWnd);
// The offset of the dialog's full-size client in its shown client area (of
// the dialog a control lies in).
QPoint OffsetOf(HWND hWnd);
// The screen's available area; empty when there is no limit (no screen).
QRect AvailableScreenArea();
// The scale dialogs are shown at on the screen: 1 on screens up to 1920 x
// 1080 at 96 dots an inch, more on larger or denser ones.
double ScreenScale();
// A toolkit window's font and its children's made that much larger.
void ScaleWidgetFont(QWidget* widget, double scale);
// The toolkit's file chooser laid out for a screen of this scale: its fonts,
// size and side bar that much larger, its file list's columns as wide as
// their entries once its folder is read.
void LayOutChooser(QFileDialog& dialog, double scale);
// A control's rectangle in its dialog's client pixels, set and read; the
// widget gets it scaled.
void SetControlGeometry(HWND control, const QRect& rect);
QRect ControlGeometry(HWND control);
// Shown (scaled) and full-size terms of a window's client area. A shown
// position is mapped to the full-size pixel under its pixel's centre; a
// full-size pixel to a shown position whose pixel centre maps back to it.
QRect ShownRect(HWND hWnd, const QRect& rect);
QRect FullSizeRect(HWND hWnd, const QRect& shown);
QPoint FullSizePoint(HWND hWnd, const QPointF& shown);
QPointF ShownPoint(HWND hWnd, const QPoint& point);
// A bitmap as a scaled window shows it: a window shown larger than its full
// size shows the sharper twin where there is one.
QImage ShownImage(HWND hWnd, const ControlPicture& picture);
// A picture control or bitmap button shows the bitmap (at full size), scaled
// as its window is.
void ShowControlPicture(HWND control, const ControlPicture& picture);

// The items of a dialog's window menu (its system menu and "Close") in a
// menu whose font is as large as the dialog shows its own text.
void FillWindowMenu(QMenu& menu, HWND window);

// A group box changed: its dialog draws its background again.
void RefreshBackgroundControl(HWND control);
// Draws a background control (a group box) into the dialog's client picture.
void RenderBackgroundControl(QWidget* control, QPainter& painter);

// Sends a control's command or notification to its dialog.
void SendControlCommand(HWND control, UINT code);
LRESULT SendControlNotify(HWND control, NMHDR* header);
void SendControlScroll(HWND control, UINT code, int pos);

// Builds the toolkit control of a template entry inside the dialog widget.
std::unique_ptr<HWND__> CreateControl(HWND dialog, const ControlTemplate& t);

// The pixels of an HBITMAP of the drawing half (null images for none).
ControlPicture PictureOfBitmap(void* bitmap);
// The bitmap resource with this identifier (null images when there is none).
ControlPicture LoadBitmapResourcePicture(UINT id);

// The widget of a dialog window.
class DialogWidget : public QWidget {
public:
    DialogWidget(HWND core, QWidget* parent, Qt::WindowFlags flags);
    HWND core() const { return m_core; }
    void detach() { m_core = nullptr; }
    void ensureBacking();
    // Client area without the window scroll bars, as shown.
    QRect clientRect() const;
    // Its size as the program sees it (the full size of a scaled window).
    QSize fullSizeClient() const;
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
