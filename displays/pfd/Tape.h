// Moving graduated tapes of the PFD: the tape base that slides ticks and
// labels past a fixed reference point, and the heading tape built on it.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "displays/pfd/PfdSmallItems.h"

struct PfdOutputRecord;

struct TapeScale {
    double Range = 0.0;
    double LabelStep = 0.0;
    double TickStep = 0.0;
    double LabelMinimum = 0.0;
    double FirstTickMinimum = 0.0;
    double HalfRange = 0.0; // set from Range
    double MajorTickPercent = 0.0;
    double MinorTickPercent = 0.0;
    double spare = 0.0;
    int32_t LabelDigits = 0;
};

class CTape : public BaseDisplayItem {
public:
    CTape(const char* sourceIdent, const char* headerIdent);
    ~CTape() override;

    void SetScale(const TapeScale& scale);
    void SetTicksOnRight();
    void SetTicksOnTop();
    void SetBackgroundColour(COLORREF c) { m_background = c; }
    void SetMajorTickColour(COLORREF c) { m_majorColour = c; }
    void SetMinorTickColour(COLORREF c) { m_minorColour = c; }
    void SetLabelColour(COLORREF c);
    // The ticks and labels in one colour.
    void SetMarkingColour(COLORREF c)
    {
        SetMajorTickColour(c);
        SetMinorTickColour(c);
        SetLabelColour(c);
    }
    COLORREF GetLabelColour() const { return m_labelColour; }
    void SetValueLimits(double minimum, double maximum);
    void SetTitle(const char* title);
    const char* GetTitle() const { return m_title; }

    void DrawTape(double value);
    void DrawFailureFlag();
    void DrawMaskAbove();
    void DrawMaskBelow();
    void DrawRightEdge(COLORREF colour);
    void DrawTopEdge(COLORREF colour);
    void DrawBottomEdge(COLORREF colour);
    int ValueToY(double value) const;
    int GetWidth() const { return m_width; }
    // False for a window of no size or a scale of no pixels: the tape draws nothing.
    bool IsDrawable() const;

protected:
    enum class Side { Left, Right, Top, Bottom };

    void OnInitialise() override;
    virtual void FillBackground();
    virtual void DrawMajorTicks(bool major);
    virtual void DrawLabel(int x, int y, double value);
    virtual void DrawMinorTicks();

    void VerticalTick(int y, bool major);
    void HorizontalTick(int x, bool major);
    void DrawHorizontal();

    RECT m_window{};
    int m_width = 0;
    int m_height = 0;
    POINT m_reference{};
    Side m_side = Side::Right;
    int m_tickBaseX = 0;
    int m_labelColumnX = 0;
    double m_value = 0.0;
    double m_low = 0.0;
    double m_high = 0.0;
    TapeScale m_tapeScale;
    double m_unitsPerPixel = 0.0;
    int m_majorLength = 0;
    int m_minorLength = 0;
    int m_labelStepPixels = 0;
    int m_tickStepPixels = 0;
    int m_labelCount = 0;
    double m_firstLabel = 0.0;
    POINT m_firstLabelPoint{};
    double m_lowerLimit = 0.0;
    double m_upperLimit = 0.0;
    double m_minimum = -100000.0;
    double m_maximum = 100000.0;
    COLORREF m_background = 0xAAAAAA;
    COLORREF m_majorColour = 0x0000FF;
    COLORREF m_minorColour = 0xFF0000;
    COLORREF m_requestedLabelColour = 0x00FF00;
    COLORREF m_labelColour = 0x00FF00;
    RECT m_maskAbove{};
    RECT m_maskBelow{};
    char m_labelText[20] = {};
    int m_labelTextHeight = 10;
    char m_title[20] = {};
    POINT m_titlePoint{};
};

class CSpeedTape : public CTape {
public:
    CSpeedTape();
    ~CSpeedTape() override;

    // One frame; simSeconds is the simulated clock, which times the markers
    // after lift-off.
    void Draw(const PfdOutputRecord& record, double simSeconds);
    double GetLiftOffTimer() const { return m_liftOffTimer; }
    // Knots shown for the last drawn record (limited to the scale's 30..500).
    double GetShownSpeed() const { return m_value; }
    // Where a speed stands for the speed shown, off-scale sides reported.
    enum class Place { OffTop, On, OffBottom };
    Place Position(double knots, int* y) const;

protected:
    void OnInitialise() override;
    void DrawMajorTicks(bool major) override;
    void DrawMinorTicks() override;

private:
    void MeasureTexts();
    void DrawOverspeed(const PfdOutputRecord& record);
    void DrawLowSpeed(const PfdOutputRecord& record);
    void DrawLowSpeedAlternate(double a, double b, double c);
    // A barber pole painted from its top down; false when nothing was painted.
    bool PaintPoleDown(int left, int right, int top, int bottom, COLORREF first, COLORREF second);
    void DrawSpeedReference();
    void DrawTarget(const PfdOutputRecord& record);
    void DrawManagedRange(const PfdOutputRecord& record);
    void DrawTrend(const PfdOutputRecord& record);
    void DrawMach(const PfdOutputRecord& record);
    void UpdateMarkers(const PfdOutputRecord& record, double simSeconds);
    void DrawMarkers(double speed);
    void DrawMarker(double metresPerSecond, char symbol, COLORREF colour, int offset, bool valueText, double speed);

    bool m_measured = false;
    bool m_wasOnGround = true;
    double m_liftOffTime = 0.0;
    double m_liftOffTimer = 0.0;
    bool m_flightMarkersFresh = false;
    double m_v1 = 0.0;
    double m_vr = 0.0;
    double m_greenDot = 0.0;
    double m_f = 0.0;
    double m_s = 0.0;
    double m_vfeNext = 0.0;
    double m_limitMarker = 0.0;
    int m_textHeight = 0;
    POINT m_readout{};
    POINT m_machPoint{};
    int m_stripe = 2;
    int m_overspeedWidth = 2;
    int m_alphaWidth = 2;
    int m_vlsOffset = 2;
};

class CHeadingTape : public CTape {
public:
    CHeadingTape();
    ~CHeadingTape() override;

    void Draw(const PfdOutputRecord& record);
    // Screen x of a heading for the heading shown; off-scale sides reported.
    enum class Place { OffLeft, On, OffRight };
    Place Position(double shown, double heading, int* x) const;

protected:
    void OnInitialise() override;
    void DrawLabel(int x, int y, double value) override;

private:
    void DrawSelectedHeading(double shown, double selected);
    void DrawCourse(double shown, double course);
    void DrawTrackDiamond(double shown, double drift);
    void DrawReferenceLine();

    CPfdCrs m_course;
    int m_labelHalfHeight = 0;
    RECT m_leftMask{};
    RECT m_rightMask{};
    int m_w888 = 0;
    int m_h888 = 0;
};
