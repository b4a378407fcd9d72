// One rolling digit drum of the PFD altitude readout, and the roll table that
// matches the digit strip's pitch to the item scale.
#pragma once

#include "cockpit/BaseDisplay.h"

// How a drum rolls: the strip's pitch and where its digits stand.
struct AltRollParameters {
    unsigned resource = 0; // the digit strip drawn at this pitch
    int pixelsPerDigit = 16;
    double base = 12.65;
    double offset = 0.2;
    double rollZone = 20.0; // feet before the change over which the digit turns
    bool vertical = true;
};

// Resource numbers of the digit strips, one per pitch.
inline constexpr unsigned kAltitudeDigits16 = 133;
inline constexpr unsigned kAltitudeDigits24 = 135;
inline constexpr unsigned kAltitudeDigits40 = 136;

// The strip and roll for an item scale. Every scale gets a strip whose pitch
// is the one the roll asks for; small scales use the 16-pixel strip.
AltRollParameters AltitudeRollFor(double scale);

// Where a drum cell stands, relative to the item's placement.
struct AltDigitGeometry {
    RECT cell{};
    double scale = 0.0;
    double divisor = 100.0; // feet per turn of the digit
    const AltRollParameters* roll = nullptr;
};

class CAltDigit {
public:
    CAltDigit() = default;
    ~CAltDigit() = default;
    CAltDigit(const CAltDigit&) = delete;
    CAltDigit& operator=(const CAltDigit&) = delete;

    void SetBitmapId(unsigned id);
    // Loads the strip into a context compatible with `dc`. The drum counts as
    // loaded even when the picture cannot be read: it then copies an empty slice.
    void LoadBitmap(CDC* dc);
    void SetCanvas(BaseDisplay* canvas);
    void SetGeometry(const AltDigitGeometry& geometry, int originX, int originY);
    // Copies the slice showing the digit of `feet`; nothing until ready.
    void Draw(double feet);
    void Recolour(COLORREF colour);
    // First pixel above pure red, column by column from the left; 0 when none.
    COLORREF GetFirstColour() const;

    const RECT& GetCell() const { return m_cell; }
    bool IsReady() const { return m_valid && m_loaded && m_bound; }

private:
    CDC m_memory;
    CBitmap m_bitmap;
    unsigned m_resource = 0;
    RollingDigitRecord m_roll{};
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    int m_halfCell = 0;
    RECT m_cell{};
    double m_divisor = 100.0;
    AltRollParameters m_parameters;
    bool m_valid = false;
    bool m_loaded = false;
    bool m_bound = false;
    BaseDisplay* m_canvas = nullptr;
};
