// Slot numbers of a fixed-size ring of samples: where to write the next one,
// where a reader starts and how many it reads. Holds no samples itself.
#pragma once

class RingIndex {
public:
    RingIndex() = default;
    ~RingIndex() = default;

    void SetCapacity(int capacity) { m_capacity = capacity; }
    // Starts the ring again. The count is cleared as well, so that a history
    // restarted after a reset reads no stale samples.
    void Reset();
    // The slot for the next sample.
    int Next();

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    int GetStart() const { return m_start; }
    int GetLast() const { return m_last; }
    int GetIndex() const { return m_index; }

private:
    int m_capacity = 0;
    int m_index = 0;
    int m_last = 0;
    int m_start = 0;
    bool m_first = true;
    int m_count = 0;
    int m_phase = 0;
};
