// Base of every drawn element of the cockpit screens. An item is placed in
// percent of an 800-unit reference square times a scale (0..1), turned into a
// pixel rectangle on the canvas by truncation; it gets pen width classes by
// scale, a display state code with its colours and ten virtual operations.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplay.h"
#include "foundation/ErrorReport.h"
#include "platform/WinTypes.h"

// Placement of an item (box form); in its line form the four doubles are
// x1, y1, x2, y2 in percent.
struct DisplayBoxRecord {
    double width = 0.0; // percent of the reference square
    double height = 0.0;
    double left = 0.0; // offset from the origin, percent
    double top = 0.0;
    double scale = 0.0;  // limited to 0..1 when used
    int32_t originX = 0; // pixels of the owner's area
    int32_t originY = 0;
    BaseDisplay* canvas = nullptr; // not owned
    uint8_t options[2] = {0, 0};   // for the derived item
};
// The line form under its own name.
using DisplayLineRecord = DisplayBoxRecord;

// A box on a screen, from the screen's set-up record (any record with its
// scale, top-left corner and canvas): sizes and offsets in percent.
template <typename ScreenRecord>
DisplayBoxRecord BoxOnScreen(const ScreenRecord& r, double width, double height, double left, double top)
{
    DisplayBoxRecord b;
    b.width = width;
    b.height = height;
    b.left = left;
    b.top = top;
    b.scale = r.scale;
    b.originX = r.left;
    b.originY = r.top;
    b.canvas = r.canvas;
    return b;
}

// Placement in percent of a sub-window, optionally centred in it.
struct DisplayCentredRecord {
    uint8_t centreHorizontally = 0;
    uint8_t centreVertically = 0;
    int32_t left = 0; // sub-window; only its width and height are used
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    double width = 0.0;
    double height = 0.0;
    double leftPercent = 0.0;
    double topPercent = 0.0;
    double scale = 0.0;
    int32_t originX = 0;
    int32_t originY = 0;
    BaseDisplay* canvas = nullptr;
    uint8_t options[2] = {0, 0};
};

class BaseDisplayItem {
public:
    BaseDisplayItem(const char* sourceIdent, const char* headerIdent);
    BaseDisplayItem();
    virtual ~BaseDisplayItem();

    // ---- The ten virtual operations, in slot order ----
    virtual POINT* GetTopCentre(POINT* out);
    virtual POINT* GetBottomCentre(POINT* out);
    virtual POINT* GetLeftMiddle(POINT* out);
    virtual POINT* GetRightMiddle(POINT* out);
    virtual void RegisterVersions();
    virtual COLORREF GetStateColour(int state);
    virtual COLORREF GetStateColour2(int state);
    virtual void DrawFrame();
    virtual void OnInitialise() {}
    virtual void OnInitialiseLine() {}

    // ---- Initialisation (one of these before the first draw) ----
    void InitialiseBox(const DisplayBoxRecord& r);
    void InitialiseCentred(const DisplayCentredRecord& r);
    void InitialiseLine(const DisplayBoxRecord& r);

    // ---- Geometry ----
    BaseDisplayItem* GetRect(RECT* out);
    void PercentToPixel(double xPercent, double yPercent, POINT* out) const;
    int ScaleLength(int n) const;
    int PercentToLength(int percent) const;
    static int OffsetByPercent(double length, double percent, int offset);
    int GetCentreX();
    int GetCentreY();
    int GetNinetyPercentY();
    int GetThreeQuarterHeight() const;
    void SetPixelPosition(int x, int y);
    void SetPixelOffset(int left, int top);
    static int RoundDownToStep(int step, float value);
    double GetScale() const { return m_scale; }
    int GetLineWidth() const { return m_widthClass; }
    int GetThickLineWidth() const { return m_heavyWidthClass; }
    void SetLineWidthForScale(double scale);

    // ---- State ----
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    COLORREF GetStateTextColour(int state) const;

    // ---- Drawing ----
    void DrawOutline(COLORREF colour);
    void DrawRedOutline();
    void FillBlack();
    void DrawLabelWhite(const POINT* at, const char* text);
    void DrawLabelCyan(const POINT* at, const char* text);
    void DrawLabelAmber(const POINT* at, const char* text);
    void DrawLabelGreen(const POINT* at, const char* text);
    void DrawAnchorMarks();
    void SetDialGeometry(int bandThickness, int radius, int centreX, int centreY);
    void DrawDialBand(double startDegrees, double endDegrees, COLORREF colour);

    // Read access for owners and tests.
    BaseDisplay* GetCanvas() const { return m_canvas; }
    const RECT& GetStoredRect() const { return m_rect; }
    const RECT& GetReportedRect() const { return m_reportedRect; }
    int GetWidthPixels() const { return m_widthPx; }
    int GetHeightPixels() const { return m_heightPx; }
    POINT GetCentre() const { return POINT{m_centreX, m_centreY}; }
    const int* GetLineEnds() const { return m_lineEnds; }
    const POINT* GetBandPoints() const { return m_bandPoints; }
    uint8_t GetOption(int i) const { return m_options[i & 1]; }
    int GetFontId() const { return m_fontId; }
    const char* GetSourceIdent() const { return m_sourceIdent; }
    const char* GetHeaderIdent() const { return m_headerIdent; }
    Zelk_ErrorReport& Report() { return m_report; }

protected:
    void ComputeRect();
    // The tail common to box and centred items, once the size and offsets are set.
    void FinishInitialise(int32_t originX, int32_t originY, const uint8_t (&options)[2]);

    Zelk_ErrorReport m_report;
    int32_t m_state = -1;
    DisplayBoxRecord m_boxRecord;
    DisplayCentredRecord m_centredRecord;
    double m_scale = 0.0;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    int32_t m_leftOffset = 0;
    int32_t m_topOffset = 0;
    BaseDisplay* m_canvas = nullptr;
    int32_t m_widthClass = 1;
    int32_t m_heavyWidthClass = 3;
    int32_t m_fontId = 213;
    double m_width = 0.0;
    double m_height = 0.0;
    RECT m_rect{};
    uint8_t m_options[2] = {0, 0};
    RECT m_reportedRect{};
    int32_t m_widthPx = 0;
    int32_t m_heightPx = 0;
    int32_t m_centreX = 0;
    int32_t m_centreY = 0;
    int32_t m_lineEnds[4] = {0, 0, 0, 0};
    RECT m_dialOuter{};
    RECT m_dialInner{};
    int32_t m_bandThickness = 0;
    int32_t m_dialRadius = 0;
    int32_t m_dialCentreX = 0;
    int32_t m_dialCentreY = 0;
    POINT m_bandPoints[4]{};
    char m_sourceIdent[250] = {};
    char m_headerIdent[250] = {};
};
