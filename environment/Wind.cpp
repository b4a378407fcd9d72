/*
 * Holds one earth-axis wind vector and hands it out as it is or turned into body axes by a matrix
 * that its owner must keep alive.
 */
#include "environment/Wind.h"

#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

Wind::Wind() = default;

Wind::~Wind() = default;

void Wind::RegisterVersions()
{
    RegisterVersionIdents(
        s_registered, nullptr,
        {"%Z% Wind Zelk_P_0001_03 Wind.cpp $Revision: 1.1 $", "%Z% Wind Zelk_P_0001_03 Wind.h $Revision: 1.1 $"});
}

void Wind::SetWind(double x, double y, double z)
{
    m_wind[0] = x;
    m_wind[1] = y;
    m_wind[2] = z;
}

void Wind::GetWind(double out[3]) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = m_wind[i];
}

void Wind::GetBodyWind(double out[3]) const
{
    // Without a matrix the earth-axis wind passes through unturned.
    if (!m_matrix) {
        GetWind(out);
        return;
    }
    for (int i = 0; i < 3; ++i)
        out[i] = m_matrix[3 * i] * m_wind[0] + m_matrix[3 * i + 1] * m_wind[1] + m_matrix[3 * i + 2] * m_wind[2];
}
