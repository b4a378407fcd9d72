/*
 * Answers lookups against a small fixed table of offset approaches and keeps a copy of one entry
 * as the current one. The Find methods return an entry's id, or -1, and leave the current entry
 * alone; Select turns an id into the current entry, which GetCurrent then hands out. Ids run on
 * from 100001 in table order, and Select's arithmetic depends on that. The first entry is current
 * until another is selected.
 */
#include "navdb/OffsetIls.h"

#include <cmath>
#include <cstring>

#include "foundation/TextFunctions.h"
#include "navdb/NavdbText.h"

namespace {

OffsetIlsEntry MakeEntry(int id, const char* airport, const char* runway, const char* ils, double freq, double course,
                         double glideSlope, double lat, double lon, double elev, LonLatPosition first,
                         LonLatPosition second, LonLatPosition third)
{
    OffsetIlsEntry e{};
    e.id = id;
    CopyText(e.runway.airport, airport, sizeof e.runway.airport);
    CopyText(e.runway.runway, runway, sizeof e.runway.runway);
    CopyText(e.runway.ilsIdent, ils, sizeof e.runway.ilsIdent);
    e.runway.length = 0.0;
    e.runway.ilsFrequency = freq;
    e.runway.course = course;
    e.runway.glideSlope = glideSlope;
    e.runway.latitude = lat;
    e.runway.longitude = lon;
    e.runway.elevation = elev;
    e.firstReference = first;
    e.secondReference = second;
    e.thirdReference = third;
    return e;
}

} // namespace

COffsetIls::COffsetIls()
{
    // The scalar arguments give latitude before longitude, but a LonLatPosition takes longitude
    // first, so the two orders stand side by side in these calls.
    m_table[0] = MakeEntry(100001, "RJTT", "22", "IKL", 110.1, 270.0, 3.0, 35.567299, 139.776882, 6.4,
                           {139.810022, 35.628088, 10.0}, {139.810022, 35.628088, 10.0}, {139.810022, 35.628088, 10.0});
    m_table[1] = MakeEntry(100002, "LOWI", "26", "IOEV", 111.1, 256.0, 3.77, 47.26158, 11.356786, 579.1,
                           {11.356786, 47.26158, 579.1}, {11.340747, 47.258589, 579.1}, {11.356786, 47.26158, 579.1});
    m_table[2] = MakeEntry(100003, "LOWI", "08", "IOEJ", 109.7, 69.0, 3.77, 47.258914, 11.32544, 579.1,
                           {11.32544, 47.258914, 579.1}, {11.602355, 47.314843, 579.1}, {11.602355, 47.314843, 579.1});
    // This entry can be found but never selected, so its glide slope is never read.
    m_table[3] = MakeEntry(100004, "XXXX", "08", "IOEJ", 109.7, 61.0, 0.0, 42.272629855955, 11.459134403747, 0.0,
                           {11.459134403747, 42.272629855955, 0.0}, {11.459134403747, 42.272629855955, 0.0},
                           {11.459134403747, 42.272629855955, 0.0});
    m_current = m_table[0];
}

COffsetIls::~COffsetIls() = default;

double COffsetIls::DistanceTo(int k, double latitude, double longitude)
{
    // A bad index gets a distance beyond the 100000 limit of the two Find methods that call this,
    // so it can never count as near.
    if (k < 0 || k >= kEntries)
        return 1000000.0;
    const LonLatPosition here{longitude, latitude, 0.0};
    const LonLatPosition rwy{m_table[k].runway.longitude, m_table[k].runway.latitude, 0.0};
    return GreatCircleDistance(&here, &rwy);
}

int COffsetIls::FindByFrequency(double latitude, double longitude, double frequency)
{
    // Two entries share 109.7, and the distance limit is what tells them apart; if several pass,
    // the lowest index wins. The id may be one that Select refuses, so a caller must check
    // Select's result.
    for (int k = 0; k < kEntries; ++k)
        if (std::fabs(m_table[k].runway.ilsFrequency - frequency) < 0.001 &&
            DistanceTo(k, latitude, longitude) < 100000.0)
            return m_table[k].id;
    return -1;
}

int COffsetIls::FindByIdent(double latitude, double longitude, const char* ident)
{
    if (!ident)
        return -1;
    for (int k = 0; k < kEntries; ++k)
        if (navdb::SameIgnoringBlanks(m_table[k].runway.ilsIdent, ident) &&
            DistanceTo(k, latitude, longitude) < 100000.0)
            return m_table[k].id;
    return -1;
}

bool COffsetIls::Select(int id)
{
    // A refused id leaves the current entry as it was. An accepted one gives its index directly:
    // 100002 - 100001 = 1, the second entry.
    if (id < 100001 || id > 100003)
        return false;
    m_current = m_table[id - 100001];
    return true;
}

// Goes through Select, so a successful call also changes the current entry; a failed one leaves
// record untouched.
bool COffsetIls::GetRunwayRecord(int id, RunwayRecord& record)
{
    if (!Select(id))
        return false;
    record = m_current.runway;
    return true;
}

int COffsetIls::FindByRunway(const RunwayRecord& record)
{
    for (int k = 0; k < kEntries; ++k)
        if (navdb::SameIgnoringBlanks(m_table[k].runway.airport, record.airport) &&
            navdb::SameIgnoringBlanks(m_table[k].runway.runway, record.runway) &&
            navdb::SameIgnoringBlanks(m_table[k].runway.ilsIdent, record.ilsIdent))
            return m_table[k].id;
    return -1;
}
