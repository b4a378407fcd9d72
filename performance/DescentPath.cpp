// The predicted descent path as flown, by the way still to go to the end of the descent.
#include "performance/DescentPath.h"

#include <algorithm>

void DescentPath::Clear()
{
    m_count = 0;
    m_endId = -1;
    m_valid = false;
    m_full = false;
}

void DescentPath::Begin(int endId)
{
    Clear();
    m_endId = endId;
}

bool DescentPath::Add(double toGo, double altitude, double floor, int slot, double weight)
{
    if (m_full)
        return false;
    if (m_count > 0)
        toGo = std::max(toGo, m_points[m_count - 1].ToGo);
    // Along a leg a point closer than the spacing to the one before the last
    // replaces the last, so that the leg's end stays where it is; a step at a
    // waypoint (a second point at the same distance) is kept.
    if (m_count >= 2) {
        const Point& before = m_points[m_count - 2];
        Point& last = m_points[m_count - 1];
        if (before.ToGo < last.ToGo && toGo > last.ToGo && toGo - before.ToGo < kLeastSpacing) {
            last = {toGo, altitude, floor, altitude, slot, weight};
            return true;
        }
    }
    if (m_count >= kMostPoints) {
        m_full = true;
        return false;
    }
    m_points[m_count++] = {toGo, altitude, floor, altitude, slot, weight};
    return true;
}

void DescentPath::Finish(double top)
{
    m_valid = !m_full && m_count >= 2;
    m_top = top;
    for (int i = 0; i < m_count; ++i)
        m_points[i].Flown = std::min(m_points[i].Walked, top);
}

bool DescentPath::AltitudeAt(double toGo, double& altitude) const
{
    if (!IsValid())
        return false;
    if (toGo <= m_points[0].ToGo) {
        altitude = m_points[0].Flown;
        return true;
    }
    // Beyond its far end the path is level at the top, when it reached it;
    // a walk that ended below it (at a T/D kept as the TO waypoint) says
    // nothing of the way there.
    if (toGo >= m_points[m_count - 1].ToGo) {
        altitude = m_points[m_count - 1].Flown;
        return altitude >= m_top - kTopReached;
    }
    const Point* end = m_points + m_count;
    const Point* upper = std::upper_bound(m_points, end, toGo, [](double d, const Point& p) { return d < p.ToGo; });
    const Point& b = *upper;
    const Point& a = *(upper - 1);
    const double f = b.ToGo > a.ToGo ? (toGo - a.ToGo) / (b.ToGo - a.ToGo) : 1.0;
    altitude = a.Flown + (b.Flown - a.Flown) * f;
    return true;
}
