// The PFD altitude tape: the moving scale in feet with the rolling-digit
// readout, the target altitude, the baro setting and "NEG".
#pragma once

#include "displays/pfd/AltDigit.h"
#include "displays/pfd/Tape.h"

class CAltitudeTape : public CTape {
public:
    CAltitudeTape();
    ~CAltitudeTape() override;

    // Gives the drums their strip (the pitch follows the item scale) and lays them out.
    void SetDrumBitmap(unsigned resource);
    // The strip of the last two digits, 300 ft over its height.
    void SetStripBitmap(unsigned resource);
    void Draw(const PfdOutputRecord& record);
    // The alert's flash steps once a frame: a draw that is not a frame's
    // (a repaint between frames) shows the frame's phase.
    void SetFrameDraw(bool frame) { m_frameDraw = frame; }
    bool IsFrameDraw() const { return m_frameDraw; }
    // A frame drawn by the last draw's picture: the flash steps as that draw would have.
    void StepFlash();
    int GetFlash() const { return m_flash; }

    const char* GetOutsideText() const { return m_outsideText; }
    const char* GetInsideText() const { return m_insideText; }
    const CAltDigit& GetDrum(int i) const { return m_drums[i]; }
    const RECT& GetTwoDigitWindow() const { return m_twoDigits; }
    bool AreDigitsAmber() const { return m_amber; }

protected:
    void OnInitialise() override;
    void DrawLabel(int x, int y, double value) override;
    void FillBackground() override;
    void DrawMajorTicks(bool major) override;

private:
    // Screen y of v for the altitude a, or false outside the window.
    bool Map(double a, double v, double margin, int* y) const;
    void DrawTarget(double a);
    void DrawBaro();
    void DrawNeg(double feet);
    void SetDigitColour(bool amber);
    void DrawLastTwoDigits(double a);
    void DrawRadioStrip(double a);
    void DrawOutline();

    BaseDisplayItem m_scrollWindow{"%Z% CScrollTape", "%Z% CScrollTape"};
    RECT m_twoDigits{};
    RECT m_digitWindow{};
    CDC m_stripDc;
    CBitmap m_strip;
    int m_stripWidth = 0;
    int m_stripHeight = 0;
    double m_stripPixelsPerFoot = 0.0;
    bool m_stripLoaded = false;
    RollingDigitRecord m_stripRecord{};
    bool m_amber = false;
    bool m_firstDraw = true;
    COLORREF m_nativeColour = 0x00FF00;
    int m_flash = 0;
    bool m_frameDraw = true;
    bool m_alert = false;
    double m_shown = 0.0; // altitude of this frame, for the ground area
    double m_ground = -10000.0;
    double m_radio = 0.0;
    bool m_radioValid = false;

    CAltDigit m_drums[3];
    AltRollParameters m_roll;
    RECT m_digitBacking{};
    int m_h240 = 0;
    int m_w888 = 0;
    int m_labelInset = 0;
    int m_targetAboveY = 0;
    int m_targetBelowY = 0;
    POINT m_baroPoint{};
    char m_baroText[5] = {};
    bool m_stdShown = false;
    double m_target = 0.0;
    unsigned m_targetHundreds = 0;
    COLORREF m_targetColour = 0;
    char m_outsideText[8] = {};
    char m_insideText[8] = {};
};
