// One drawn cockpit control: up to eight bitmap images loaded from files,
// placed at a pixel position in the main picture; the control's position
// chooses the image drawn. Buttons, lights, knobs, rotary knobs, switches and
// the digit cells of the readouts derive from it.
#pragma once

#include <cstdint>
#include <memory>

#include "cockpit/CockpitMouseRecord.h"
#include "cockpit/InputPrint.h"
#include "cockpit/PanelPosition.h"
#include "foundation/ErrorReport.h"
#include "platform/Gdi.h"

// Control types.
enum CockpitControlType : int32_t {
    CONTROL_SWITCH = 0,
    CONTROL_BUTTON = 1,
    CONTROL_KNOB = 2,
    CONTROL_ROTARY_KNOB = 3,
    CONTROL_LIGHT = 4,
    CONTROL_SELECTOR = 5,
    CONTROL_NONE = 6,
    CONTROL_SEQUENCE = 7,
    CONTROL_COVER = 8,
};

struct ControlSetupRecord {
    int32_t type = CONTROL_NONE;
    int32_t switchKind = 0;
    uint8_t onOffStyle = 0;
    char imageFiles[8][1024] = {}; // full paths; empty leaves the slot empty
    int32_t x = 0;
    int32_t y = 0;
};

class CBaseCockpitControl {
public:
    static constexpr int kSlots = 8;

    CBaseCockpitControl(const char* sourceIdent, const char* headerIdent);
    CBaseCockpitControl();
    virtual ~CBaseCockpitControl();
    CBaseCockpitControl(const CBaseCockpitControl&) = delete;
    CBaseCockpitControl& operator=(const CBaseCockpitControl&) = delete;

    // ---- Virtual operations, in slot order ----
    virtual void Draw(CDC* dc);
    // What Draw shows depends on, into a panel's print: a panel drawn with the
    // same print is left as drawn.
    virtual void AddDrawPrint(InputPrint& print) const;
    // An outline is drawn with the pen the picture's drawing left selected:
    // a panel showing one is always drawn.
    bool ShowsOutline() const { return m_outline; }
    virtual void RegisterVersions();
    virtual void DrawThreePosition(CDC* dc);
    virtual void DrawEightPosition(CDC* dc);
    virtual void DrawButtonImage(CDC* dc);

    bool Initialise(const ControlSetupRecord& r);
    bool LoadBitmapFile(int slot, const char* path);
    void SetScale(double scale);
    double GetScale() const { return m_scale; }
    int ScaleValue(int n) const;
    double ScaleToDouble(int n) const { return n * m_scale; }
    void GetImageRect(RECT* out) const;
    void GetControlRect(RECT* out) const;
    // The mouse relative to the control's top-left corner.
    void GetMousePoint(POINT* out, const CockpitMouseRecord* mouse);
    bool ContainsPoint(int x, int y) const;
    bool ContainsRelativePoint(int x, int y) const;
    void SetOn(bool on) { m_position = on ? 1 : 0; }
    void StepDelayedOn(int, int);
    void SetOutlineRect(int left, int top, int right, int bottom);
    // The size the control takes for its hit zones while none of its images
    // is loaded (a missing picture then still leaves a working control).
    void SetNominalSize(int width, int height);

    bool IsSwitchValid(int kind);
    bool IsButtonValid();
    bool IsKnobValid();
    bool IsRotaryKnobValid();
    bool IsLightValid();
    bool IsSelectorValid();
    bool IsCoverValid();

    int GetType() const { return m_type; }
    int GetControlPosition() const { return m_position; }
    void SetControlPosition(int position) { m_position = position; }
    bool IsLoaded(int slot) const { return slot >= 0 && slot < kSlots && m_loaded[slot]; }
    bool AnyLoaded() const { return m_anyLoaded; }
    bool FileFailed() const { return m_fileFailed; }
    const char* GetFailedFile() const { return m_failedFile; }
    int GetLastButtonImage() const { return m_lastButtonImage; }
    POINT GetLastMousePoint() const { return POINT{m_lastMouseX, m_lastMouseY}; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    const char* GetSourceIdent() const { return m_sourceIdent; }
    const char* GetHeaderIdent() const { return m_headerIdent; }
    Zelk_ErrorReport& Report() { return m_report; }
    const char* GetErrorText() { return m_report.GetErrorText(); }

protected:
    struct Image {
        int32_t width = 0;
        int32_t height = 0;
        CBitmap bitmap;
    };

    // Draws image k at the control's position with the image's own size.
    void DrawSlot(CDC* dc, int k);
    void DrawSlotAt(CDC* dc, int k, int x, int y);
    void DrawOutline(CDC* dc, const RECT& r);

    Zelk_ErrorReport m_report;
    double m_scale = 1.0;
    int32_t m_delayCounter = 0;
    Image m_images[kSlots];
    bool m_loaded[kSlots] = {};
    int32_t m_type = CONTROL_NONE;
    int32_t m_position = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    bool m_onOffStyle = false;
    RECT m_rect{};
    BITMAP m_bitmapInfo{};
    CPanelPosition m_panelPosition;
    bool m_anyLoaded = false;
    int32_t m_sequencePhase = 3;
    int32_t m_sequencePositions[10] = {};
    bool m_sequenceFlag = false;
    bool m_outline = false;
    RECT m_outlineRect{};
    char m_sourceIdent[250] = {};
    char m_headerIdent[250] = {};
    int32_t m_lastMouseX = 0;
    int32_t m_lastMouseY = 0;
    char m_failedFile[1024] = {};
    bool m_fileFailed = false;
    int32_t m_lastButtonImage = 127;
    int32_t m_nominalWidth = 0;
    int32_t m_nominalHeight = 0;

private:
    std::unique_ptr<CDC> m_memory; // source of the image copies, made on first draw
};

// What a panel's controls show, gathered before the panel draws: their print
// and whether one shows an outline.
struct ControlsPrint {
    InputPrint print;
    bool outline = false;

    void Add(const CBaseCockpitControl& control)
    {
        control.AddDrawPrint(print);
        outline = outline || control.ShowsOutline();
    }
    template <class Controls> void AddAll(const Controls& controls)
    {
        for (const auto& control : controls)
            Add(control);
    }
    // Whether the panel draws into `target`: always, with an outline shown,
    // or with a print other than the one drawn there; what it draws becomes
    // the one drawn.
    bool MustDraw(DrawnPrint& drawn, const void* target, bool always) const
    {
        if (!always && !outline && drawn.Same(print.Value(), target))
            return false;
        drawn.Set(print.Value(), target);
        return true;
    }
};
