// Linear interpolation engine of the tables: locates a value on ascending
// breakpoints and blends the neighbouring data, holding the end values
// outside the breakpoints. Two-dimensional data is stored with x varying
// fastest: the value at x breakpoint i and y breakpoint j is data[i + j * nx].
#pragma once

struct TableVector {
    const double* values = nullptr;
    int count = 0;
};

// The vector of a constant array of breakpoints or data.
template <int N> constexpr TableVector TableVectorOf(const double (&values)[N])
{
    return {values, N};
}

struct LfiPosition {
    double xFraction = 0.0;
    double yFraction = 0.0;
    int xIndex = 0;
    int yIndex = 0;
};

// Where a value lies on breakpoints: the index of the first breakpoint at or
// above it, with the fraction of the way from the one before; index 0 and
// fraction 0 at or below the first (and without breakpoints), the last index
// and fraction 1 above the last (a value that is no number lies above).
struct LfiPlace {
    int index;
    double fraction;
    int range; // Lfi::Range
};
inline LfiPlace LfiLocate(const double* b, int n, double value);

class Lfi {
public:
    enum Range { kAtOrBelowFirst = 0, kAboveLast = 1, kInside = 2 };

    Lfi();
    ~Lfi() = default;

    double Interpolate1D(const TableVector& x, const TableVector& data, double xValue);
    double Interpolate2D(const TableVector& x, const TableVector& data, const TableVector& y, double xValue,
                         double yValue);
    double Interpolate2DAt(const TableVector& x, const TableVector& data, const LfiPosition& position);
    double Interpolate1DAt(const TableVector& data, const LfiPosition& position);
    // The x fraction for axis 0, the y fraction for axis 2, else 1.
    double GetFraction(int axis) const;

    int GetRangeState() const { return m_range; }
    LfiPosition GetPosition() const { return {m_xFraction, m_yFraction, m_xIndex, m_yIndex}; }

private:
    void Locate(const TableVector& b, double value, int& index, double& fraction)
    {
        const LfiPlace place = LfiLocate(b.values, b.values && b.count > 0 ? b.count : 0, value);
        index = place.index;
        fraction = place.fraction;
        m_range = place.range;
    }

    int m_range = kAtOrBelowFirst;
    int m_xIndex = 0;
    int m_yIndex = 0;
    double m_xFraction = 0.0;
    double m_yFraction = 0.0;
    double m_corners[4] = {0.0, 0.0, 0.0, 0.0};
    double m_rows[2] = {0.0, 0.0};
};

// The place of the value once i, the first breakpoint at or above it, is found.
inline LfiPlace LfiPlaceAt(const double* b, int n, int i, double value)
{
    if (i == 0)
        return {0, 0.0, Lfi::kAtOrBelowFirst};
    if (i == n)
        return {n - 1, 1.0, Lfi::kAboveLast};
    return {i, (value - b[i - 1]) / (b[i] - b[i - 1]), Lfi::kInside};
}

inline LfiPlace LfiLocate(const double* b, int n, double value)
{
    int i = 0;
    while (i < n && !(b[i] >= value))
        ++i;
    return LfiPlaceAt(b, n, i, value);
}

// Breakpoints that never descend and are all numbers: "below the value"
// holds for a run of them from the first and for none after, so the first
// one at or above the value is found by walking from where the last search
// ended, as a search from the first would find it.
inline bool LfiAscending(const double* b, int n)
{
    for (int k = 0; k < n; ++k)
        if (b[k] != b[k] || (k > 0 && !(b[k - 1] <= b[k])))
            return false;
    return true;
}

inline LfiPlace LfiLocateFrom(const double* b, int n, double value, int& last)
{
    int i = last;
    if (i > 0 && b[i - 1] >= value) {
        --i;
        while (i > 0 && b[i - 1] >= value)
            --i;
    } else {
        while (i < n && !(b[i] >= value))
            ++i;
    }
    last = i;
    return LfiPlaceAt(b, n, i, value);
}
