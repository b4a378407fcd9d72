/*
 * Hands out the slot numbers from 0 to capacity - 1 in turn, over and over, and keeps a count that
 * stops at capacity - 1.
 */
#include "cockpit/RingIndex.h"

void RingIndex::Reset()
{
    m_index = 0;
    m_last = 0;
    m_start = 0;
    m_first = true;
    m_phase = 0;
    m_count = 0;
}

int RingIndex::Next()
{
    // The first call gives slot 0 without counting it: with capacity 4 the slots run 0, 1, 2, 3, 0
    // and the count 0, 1, 2, 3, 3.
    if (m_first) {
        m_first = false;
        return m_index;
    }
    if (m_phase == 0) {
        if (m_index < m_capacity - 1) {
            ++m_index;
            ++m_count;
            m_last = m_index;
            m_start = 0;
        } else {
            m_index = 0;
            m_last = m_capacity - 1;
            m_phase = 1;
            m_start = 0;
            m_count = m_capacity - 1;
        }
    } else {
        if (m_index < m_capacity - 1) {
            ++m_index;
            ++m_start;
            m_last = m_index - 1;
        } else {
            m_index = 0;
            m_start = 1;
            m_last = m_capacity - 1;
        }
        m_count = m_capacity - 1;
    }
    return m_index;
}
