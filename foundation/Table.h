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
    // The breakpoint count a look-up searches (0 without breakpoints).
    static int Count(const TableVector& v) { return v.values && v.count > 0 ? v.count : 0; }

    std::unique_ptr<Lfi> m_engine;
    TableVector m_x;
    TableVector m_data;
    TableVector m_y;
    bool m_twoDimensional = false;
    // The data holds a value for every pair of breakpoints: a look-up reads
    // it in place, with the engine's arithmetic; other tables go through the
    // engine, which holds a read inside the data.
    bool m_direct = false;
    // Ascending breakpoints are searched from the last place found (the
    // model's values move little from one look-up to the next).
    bool m_xAscending = false;
    bool m_yAscending = false;
    int m_xLast = 0;
    int m_yLast = 0;
};
