// Interpolation table over breakpoint and data arrays that live in the
// models' static data: one- or two-dimensional linear interpolation, the end
// values held outside the breakpoints. The table keeps only the vector
// descriptions, never copies of the data.
#pragma once

#include <memory>

#include "foundation/Lfi.h"

class Table {
public:
    Table(const TableVector* x, const TableVector* data);
    Table(const TableVector* x, const TableVector* y, const TableVector* data);
    Table(const TableVector& x, const TableVector& data);
    Table(const TableVector& x, const TableVector& y, const TableVector& data);
    ~Table();

    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    double Lookup1D(double x);
    double Lookup2D(double x, double y);

private:
    std::unique_ptr<Lfi> m_engine;
    TableVector m_x;
    TableVector m_data;
    TableVector m_y;
    bool m_twoDimensional = false;
};
