#include "foundation/Table.h"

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
}

Table::Table(const TableVector* x, const TableVector* y, const TableVector* data)
    : m_engine(std::make_unique<Lfi>()), m_x(Of(x)), m_data(Of(data)), m_y(Of(y)), m_twoDimensional(true)
{
    RegisterIdents();
}

Table::Table(const TableVector& x, const TableVector& data) : Table(&x, &data) {}

Table::Table(const TableVector& x, const TableVector& y, const TableVector& data) : Table(&x, &y, &data) {}

Table::~Table() = default;

double Table::Lookup1D(double x)
{
    return m_engine->Interpolate1D(m_x, m_data, x);
}

double Table::Lookup2D(double x, double y)
{
    return m_engine->Interpolate2D(m_x, m_data, m_y, x, y);
}
