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
    void Draw(const PfdOutputRecord& record);

    const char* GetOutsideText() const { return m_outsideText; }
    const char* GetInsideText() const { return m_insideText; }
    const CAltDigit& GetDrum(int i) const { return m_drums[i]; }

protected:
    void OnInitialise() override;
    void DrawLabel(int x, int y, double value) override;

private:
    // Screen y of v for the altitude a, or false outside the window.
    bool Map(double a, double v, double margin, int* y) const;
    void DrawTarget(double a);
    void DrawBaro();
    void DrawNeg(double feet);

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
