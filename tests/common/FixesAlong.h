// The sample database's fixes near a straight line between two places, in order along it: the en-route points of the
// EGLL-LFPG plans the tests and benchmarks build.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "navdb/FixManager.h"

// Fix indexes whose foot on the line from (lat0, lon0) to (lat1, lon1) lies between the fractions tMin and tMax of
// it and that stand off the line by less than maxOffset degrees, ordered from the start.
inline std::vector<int> FixesAlong(CFixManager& fixes, double lat0, double lon0, double lat1, double lon1, double tMin,
                                   double tMax, double maxOffset)
{
    const double dLat = lat1 - lat0, dLon = lon1 - lon0, length2 = dLat * dLat + dLon * dLon;
    std::vector<std::pair<double, int>> along;
    FixRecord fix{};
    for (int i = 0; i < fixes.GetFixCount(); ++i) {
        if (!fixes.GetFix(i, fix))
            continue;
        const double t = ((fix.latitude - lat0) * dLat + (fix.longitude - lon0) * dLon) / length2;
        const double offLat = fix.latitude - (lat0 + t * dLat), offLon = fix.longitude - (lon0 + t * dLon);
        if (t > tMin && t < tMax && std::sqrt(offLat * offLat + offLon * offLon) < maxOffset)
            along.emplace_back(t, i);
    }
    std::sort(along.begin(), along.end());
    std::vector<int> indexes;
    for (const auto& a : along)
        indexes.push_back(a.second);
    return indexes;
}
