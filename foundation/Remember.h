// A latch that remembers a boolean or integer value and the value it had when
// last accepted, so that code running every step sees a change or edge once.
#pragma once

#include <cstdint>

// Compares the value last given to Set with the one last accepted and derives changes and edges
// from the difference. Set also selects whether the boolean or the integer pair is compared; the
// two pairs are kept apart. A query that accepts consumes the change, so asking again without a
// new Set answers false.
class Zelk_Remember {
public:
    Zelk_Remember() = default;
    ~Zelk_Remember() = default;

    Zelk_Remember& Set(int32_t value)
    {
        m_kind = 1;
        m_currentInt = value;
        return *this;
    }
    Zelk_Remember& Set(bool value)
    {
        m_kind = 0;
        m_currentBool = value ? 1 : 0;
        return *this;
    }
    void Accept()
    {
        if (m_kind == 1)
            m_previousInt = m_currentInt;
        else
            m_previousBool = m_currentBool;
    }
    bool Changed()
    {
        bool changed = Differs();
        Accept();
        return changed;
    }
    bool BecameSet() { return BecameSet(true); }
    // For integers a step from 3 to 5 is an edge too, since the value differs and is not zero.
    // With accept false the edge stays visible until a later accept.
    bool BecameSet(bool accept)
    {
        bool edge = Differs() && CurrentIsSet();
        if (accept)
            Accept();
        return edge;
    }
    bool IsRisingEdge() { return BecameSet(true); }
    bool BecameClear(bool accept)
    {
        bool edge = Differs() && !CurrentIsSet();
        if (accept)
            Accept();
        return edge;
    }
    int32_t GetInt() const { return m_currentInt; }
    bool GetBool() const { return m_currentBool != 0; }
    int32_t Delta() const { return m_kind == 1 ? m_currentInt - m_previousInt : 0; }

private:
    bool Differs() const { return m_kind == 1 ? m_currentInt != m_previousInt : m_currentBool != m_previousBool; }
    bool CurrentIsSet() const { return m_kind == 1 ? m_currentInt != 0 : m_currentBool != 0; }

    uint8_t m_kind = 0;
    uint8_t m_currentBool = 0;
    uint8_t m_previousBool = 0;
    // Starting at -1 makes a first integer 0 count as a change, while a first -1 does not.
    int32_t m_currentInt = -1;
    int32_t m_previousInt = -1;
};
