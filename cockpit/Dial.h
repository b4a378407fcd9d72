// Geometry of a round scale: turns a value into a point on a circle, with 0
// straight up and angles growing clockwise on the screen.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

// The dial's definition as its owner fills it.
struct DialRecord {
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t radius = 0;
    int32_t spare = 0;
    double maximum = 0.0;
    double minimum = 0.0;
    double third = 0.0;      // kept with the record, not used by the dial
    double startAngle = 0.0; // degrees
};
static_assert(sizeof(DialRecord) == 48);

class Dial {
public:
    Dial();

    void Init(const DialRecord& r);

    // The point of a value on the dial's own radius; a disabled dial leaves
    // the output as it was.
    void ValueToRimPoint(double value, POINT* out) const;
    // The same on a given radius. The value is divided by the span without
    // subtracting the minimum, and the fraction is held to 0..1.
    void ValueToPoint(double value, POINT* out, int radius) const;

    double GetSpan() const { return m_span; }
    bool IsEnabled() const { return m_enabled; }
    int GetCentreX() const { return m_centreX; }
    int GetCentreY() const { return m_centreY; }
    int GetRadius() const { return m_record.radius; }
    const DialRecord& GetRecord() const { return m_record; }

    static void RegisterVersions();

private:
    int32_t m_centreX = 0;
    int32_t m_centreY = 0;
    DialRecord m_record;
    double m_span = 0.1;
    bool m_enabled = false;
};

// A value to draw on a dial, with the start point of a needle.
struct DialValueRecord {
    int32_t x = 0;
    int32_t y = 0;
    double value = 0.0;
};
static_assert(sizeof(DialValueRecord) == 16);
