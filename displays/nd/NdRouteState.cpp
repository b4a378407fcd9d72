/*
 * Assembles a route list from records that arrive one per frame and answers lookups on the
 * finished list. ReadFrame files records in a buffer and copies them to the list only when every
 * slot up to the count is filled, so readers keep the previous complete list meanwhile.
 */
#include "displays/nd/NdRouteState.h"

#include <algorithm>
#include <cstring>
#include <iterator>

NdRouteState::NdRouteState()
{
    Clear();
}

void NdRouteState::ClearRecord(NdWaypointRecord* r)
{
    std::memset(r, 0, sizeof *r);
}

void NdRouteState::Clear()
{
    for (int i = 0; i < kMaxEntries; ++i) {
        ClearRecord(&m_list[i]);
        ClearRecord(&m_buffer[i]);
        m_filed[i] = false;
    }
    m_count = 0;
    ++m_version;
    m_lastCounter = 0;
    m_gathering = false;
    ClearRecord(&m_memory.lastTo);
    ClearRecord(&m_memory.previousTo);
    // No real position has a latitude of -99.9, so this marks both remembered waypoints as not yet
    // set.
    m_memory.lastTo.Id = 9999;
    m_memory.lastTo.Latitude = -99.9F;
    m_memory.previousTo = m_memory.lastTo;
    m_memory.fromLatitude = 0.0F;
    m_memory.fromLongitude = 0.0F;
    m_memory.directToFrom = false;
    m_memory.directToListSerial = 0;
    m_memory.holdEntryActive = false;
    m_memory.holdEntryForm = 0;
}

void NdRouteState::ReadFrame(const NdFmsData& area)
{
    // A new counter value starts a fresh gathering. Old buffer contents stay but no longer count
    // as filed.
    if (area.ChangeCounter != m_lastCounter) {
        m_lastCounter = area.ChangeCounter;
        m_gathering = true;
        std::fill(std::begin(m_filed), std::end(m_filed), false);
    }
    // The count covers both plans; the list holds no more than its size.
    const int count = std::clamp(static_cast<int>(area.WaypointCount), 0, kMaxEntries);
    const int slot = area.Record.Index;
    if (slot < kMaxEntries) {
        m_buffer[slot] = area.Record;
        m_filed[slot] = true;
    }
    if (!m_gathering)
        return;
    // With a count of 3, slots 0, 2 and 1 arriving in turn publish on the third frame; a count of
    // 0 publishes an empty list at once.
    for (int i = 0; i < count; ++i)
        if (!m_filed[i])
            return;
    // The version rises only when the count or some byte differs, while m_listSerial rises with
    // every completed list.
    if (count != m_count || !std::equal(m_buffer, m_buffer + count, m_list, [](const auto& a, const auto& b) {
            return std::memcmp(&a, &b, sizeof a) == 0;
        }))
        ++m_version;
    std::copy(m_buffer, m_buffer + count, m_list);
    m_count = count;
    ++m_listSerial;
    m_gathering = false;
}

bool NdRouteState::GetEntry(int index, NdWaypointRecord* out) const
{
    if (out == nullptr || index < 0 || index >= m_count)
        return false;
    *out = m_list[index];
    return true;
}

// The pointer leads into the live list, whose contents the next completed gathering overwrites.
const NdWaypointRecord* NdRouteState::Entry(int index) const
{
    return index >= 0 && index < m_count ? &m_list[index] : nullptr;
}

// The first match in list order wins, and a null out turns the call into a plain test of presence.
bool NdRouteState::FindWaypointById(int id, NdWaypointRecord* out) const
{
    if (id < 0)
        return false;
    for (int i = 0; i < m_count; ++i)
        if (m_list[i].Id == id) {
            if (out != nullptr)
                *out = m_list[i];
            return true;
        }
    return false;
}

bool NdRouteState::FindWaypointByType(int type, NdWaypointRecord* out) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_list[i].Type == type) {
            // On failure out keeps its old contents, so callers must check the result.
            if (out != nullptr)
                *out = m_list[i];
            return true;
        }
    return false;
}
