/*
 * Maps values to screen points around a centre. Init must come first: it stores the record,
 * derives the span and enables the dial, and until then the point methods leave their output
 * untouched.
 */
#include "cockpit/Dial.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"

namespace {
const char* kSourceIdent = "$Id: Dial.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: Dial.h kestro 1.0 $";
} // namespace

Dial::Dial()
{
    RegisterVersions();
}

void Dial::RegisterVersions()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "Dial", {kSourceIdent, kHeaderIdent});
}

void Dial::Init(const DialRecord& r)
{
    m_record = r;
    m_centreX = r.centreX;
    m_centreY = r.centreY;
    m_enabled = true;
    const double span = r.maximum - r.minimum;
    // A range that is empty or reversed would divide by zero or flip the scale.
    m_span = span > 0.0 ? span : 0.1;
}

void Dial::ValueToRimPoint(double value, POINT* out) const
{
    ValueToPoint(value, out, m_record.radius);
}

void Dial::ValueToPoint(double value, POINT* out, int radius) const
{
    if (!m_enabled || out == nullptr)
        return;
    // With a span of 100 and a start angle of 0, value 25 gives 90 degrees, a point straight right
    // of the centre. Y is subtracted below because screen y grows downwards.
    const double angle = (LimitValue(0.0, value / m_span, 1.0) * 360.0 + m_record.startAngle) * kRadiansPerDegree;
    out->x = m_centreX + static_cast<LONG>(std::sin(angle) * radius);
    out->y = m_centreY - static_cast<LONG>(std::cos(angle) * radius);
}
