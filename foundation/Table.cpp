/*
 * Interpolates linearly between data values at breakpoints. The constructors decide once whether
 * the data covers the breakpoints; if so, look-ups locate the place on each axis and read the data
 * themselves, otherwise they hand the vectors to the engine.
 */
#include "foundation/Table.h"

#include <algorithm>

#include "foundation/VersionIdent.h"

namespace {

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "Table Class ", {"%Z% Table Zelk0126:01 Table $Revision: 1.3 $"});
}

TableVector Of(const TableVector* v)
{
    return v ? *v : TableVector{};
}

} // namespace

Table::Table(const TableVector* x, const TableVector* data)
    : m_engine(std::make_unique<Lfi>()), m_x(Of(x)), m_data(Of(data))
{
    RegisterIdents();
    // At least one value is needed even without breakpoints, since a look-up then still reads
    // d[0].
    m_direct = Count(m_data) >= std::max(Count(m_x), 1);
    m_xAscending = LfiAscending(m_x.values, Count(m_x));
}

Table::Table(const TableVector* x, const TableVector* y, const TableVector* data)
    : m_engine(std::make_unique<Lfi>()), m_x(Of(x)), m_data(Of(data)), m_y(Of(y)), m_twoDimensional(true)
{
    RegisterIdents();
    // The last test refuses an x vector with a positive count but no values: this size check would
    // take its row as 1 wide, while Lookup2D would step by the full count.
    m_direct = Count(m_data) >= std::max(Count(m_x), 1) * std::max(Count(m_y), 1) && (Count(m_x) > 0 || m_x.count <= 0);
    m_xAscending = LfiAscending(m_x.values, Count(m_x));
    m_yAscending = LfiAscending(m_y.values, Count(m_y));
}

Table::Table(const TableVector& x, const TableVector& data) : Table(&x, &data) {}

Table::Table(const TableVector& x, const TableVector& y, const TableVector& data) : Table(&x, &y, &data) {}

Table::~Table() = default;

double Table::Lookup1D(double x)
{
    if (!m_direct)
        return m_engine->Interpolate1D(m_x, m_data, x);
    const LfiPlace p =
        m_xAscending ? LfiLocateFrom(m_x.values, Count(m_x), x, m_xLast) : LfiLocate(m_x.values, Count(m_x), x);
    const double* d = m_data.values;
    // The index names the upper breakpoint. Values 10 and 20 with fraction 0.25 give 12.5; at
    // index 0 both reads hit the first value, so the fraction has no effect.
    const double low = d[p.index > 0 ? p.index - 1 : 0];
    return low + (d[p.index] - low) * p.fraction;
}

double Table::Lookup2D(double x, double y)
{
    if (!m_direct)
        return m_engine->Interpolate2D(m_x, m_data, m_y, x, y);
    const LfiPlace px =
        m_xAscending ? LfiLocateFrom(m_x.values, Count(m_x), x, m_xLast) : LfiLocate(m_x.values, Count(m_x), x);
    const LfiPlace py =
        m_yAscending ? LfiLocateFrom(m_y.values, Count(m_y), y, m_yLast) : LfiLocate(m_y.values, Count(m_y), y);
    const int nx = m_x.count > 0 ? m_x.count : 1;
    const int a = px.index > 0 ? px.index - 1 : 0;
    const int c = py.index > 0 ? py.index - 1 : 0;
    const double* d = m_data.values;
    // x varies fastest in the data: with 3 x breakpoints and py.index 2, the rows start at 3 and
    // 6.
    const double* lowRow = d + c * nx;
    const double* highRow = d + py.index * nx;
    const double low = lowRow[a] + (lowRow[px.index] - lowRow[a]) * px.fraction;
    const double high = highRow[a] + (highRow[px.index] - highRow[a]) * px.fraction;
    return low + (high - low) * py.fraction;
}
