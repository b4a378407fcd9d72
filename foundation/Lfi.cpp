/*
 * Blends table data linearly between neighbouring breakpoints, along one axis or two.
 * Interpolate1D and Interpolate2D first search the breakpoints and store the place in the object,
 * then hand it to the variants ending in At, which read the data. A caller may keep a position and
 * pass it to those variants to skip the search.
 */
#include "foundation/Lfi.h"

#include "foundation/VersionIdent.h"

namespace {

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "Lfi Class ",
                          {"%Z% Lfi Zelk0126:02 lfi $Revision: 1.2 $", "%Z% Lfi Zelk0126:03 lfi_types $Revision: 1.1 $",
                           "%Z% Lfi Zelk0126:04 lfi_fcns $Revision: 1.2 $"});
}

// A data read that stays inside the vector even when its count is short of
// what the breakpoints promise.
double At(const TableVector& v, int index)
{
    if (!v.values || v.count <= 0)
        return 0.0;
    if (index < 0)
        index = 0;
    if (index >= v.count)
        index = v.count - 1;
    return v.values[index];
}

} // namespace

Lfi::Lfi()
{
    RegisterIdents();
}

double Lfi::Interpolate1D(const TableVector& x, const TableVector& data, double xValue)
{
    Locate(x, xValue, m_xIndex, m_xFraction);
    return Interpolate1DAt(data, GetPosition());
}

double Lfi::Interpolate1DAt(const TableVector& data, const LfiPosition& p)
{
    const int i = p.xIndex;
    // At index 0 both corners are the first value, so their difference is 0 and the first value is
    // held.
    m_corners[0] = At(data, i > 0 ? i - 1 : 0);
    m_corners[1] = At(data, i);
    return m_corners[0] + (m_corners[1] - m_corners[0]) * p.xFraction;
}

double Lfi::Interpolate2D(const TableVector& x, const TableVector& data, const TableVector& y, double xValue,
                          double yValue)
{
    Locate(x, xValue, m_xIndex, m_xFraction);
    // The y search runs last, so GetRangeState then tells of y alone.
    Locate(y, yValue, m_yIndex, m_yFraction);
    return Interpolate2DAt(x, data, GetPosition());
}

double Lfi::Interpolate2DAt(const TableVector& x, const TableVector& data, const LfiPosition& p)
{
    const int nx = x.count > 0 ? x.count : 1;
    const int i = p.xIndex;
    const int j = p.yIndex;
    const int a = i > 0 ? i - 1 : 0;
    const int c = j > 0 ? j - 1 : 0;
    // With nx 3, i 2 and j 1, the corners are data 1, 2, 4 and 5: two from the row before, two
    // from row j.
    m_corners[0] = At(data, a + c * nx);
    m_corners[1] = At(data, i + c * nx);
    m_corners[2] = At(data, a + j * nx);
    m_corners[3] = At(data, i + j * nx);
    m_rows[0] = m_corners[0] + (m_corners[1] - m_corners[0]) * p.xFraction;
    m_rows[1] = m_corners[2] + (m_corners[3] - m_corners[2]) * p.xFraction;
    return m_rows[0] + (m_rows[1] - m_rows[0]) * p.yFraction;
}

double Lfi::GetFraction(int axis) const
{
    if (axis == 0)
        return m_xFraction;
    if (axis == 2)
        return m_yFraction;
    return 1.0;
}
