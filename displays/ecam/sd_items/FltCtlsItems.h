// The F/CTL page's small items: the flight-control computer box, the row of
// hydraulic-system letters, the rudder indicator and the tail outline.
#pragma once

#include "cockpit/BaseDisplayItem.h"

class SdFccBox : public BaseDisplayItem {
public:
    SdFccBox();
    void Draw(char number, bool ok);
    void DrawNamed(const char* name, char number, bool ok);

protected:
    void OnInitialise() override;

private:
    RECT m_lines[3]{};
    POINT m_numberAt{};
    POINT m_nameAt{};
};

// Letters "B", "G", "Y": green; "b", "g", "y": the capital in amber; any
// other byte: an amber "X".
class FltCtlsSysId : public BaseDisplayItem {
public:
    FltCtlsSysId();
    void DrawOne(char a);
    void DrawTwo(char a, char b);
    void DrawThree(char a, char b, char c);
    void DrawTwoBoxed(char a, char b, bool okA, bool okB);
    void StoreLetter(char a);
    void DrawStored(bool pressurised);

protected:
    void OnInitialise() override;

private:
    void DrawLetter(int slot, char code);

    int m_pitch = 0;
    char m_stored[4] = {};
    RECT m_boxes[2]{};
};

class FltCtlsRudder : public BaseDisplayItem {
public:
    FltCtlsRudder();
    // Fractions of 45 degrees.
    void Draw(COLORREF colour, double position, double limit, double trim);
    // Degrees; the trim tick is the one of the last Draw, none before it.
    void DrawDegrees(COLORREF colour, double position, double limit);
    POINT PolarPoint(double degrees, double radius, double bound) const;
    POINT Pivot() const { return m_pivot; }
    double BaseRadius() const { return m_r0; }

protected:
    void OnInitialise() override;

private:
    void DrawTravelLimits(COLORREF colour, double degrees);
    void DrawRudder(COLORREF colour, double degrees);
    void DrawScaleArc(int widthClass);

    RECT m_arcRect{}, m_endRect{};
    POINT m_arcStart{}, m_arcEnd{};
    RECT m_endPieces[2]{};
    RECT m_ticks[4]{};
    RECT m_marks[2]{};
    POINT m_pivot{};
    RECT m_pivotCircle{};
    double m_r0 = 0.0, m_r1 = 0.0;
    RECT m_masks[2]{};
    RECT m_trimTick{};
    bool m_trimTickSet = false;
    int m_s10 = 0;
};

class SdOutLine : public BaseDisplayItem {
public:
    SdOutLine();
    void DrawFrame() override;
    void Draw(COLORREF colour);

protected:
    void OnInitialise() override;

private:
    void DrawLabel();

    RECT m_lines[6]{};
    POINT m_labelAt{};
};
