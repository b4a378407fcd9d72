// A cheap fingerprint of what a screen or panel reads before it draws: when
// it equals the one the screen was last drawn with, the picture already shows
// what a new drawing would.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

class InputPrint {
public:
    void Add(uint64_t value) { Mix(value); }
    void Add(const void* data, size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        // Two lanes so the multiplies of neighbouring words overlap.
        uint64_t a = m_value, b = ~m_value;
        size_t i = 0;
        for (; i + 16 <= size; i += 16) {
            uint64_t w0, w1;
            std::memcpy(&w0, p + i, 8);
            std::memcpy(&w1, p + i + 8, 8);
            a = Round(a, w0);
            b = Round(b, w1);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p + i, size - i < 8 ? size - i : 8);
        a = Round(a, tail);
        if (size - i > 8) {
            uint64_t tail2 = 0;
            std::memcpy(&tail2, p + i + 8, size - i - 8);
            b = Round(b, tail2);
        }
        m_value = Round(a, b ^ size);
    }
    uint64_t Value() const { return m_value; }

    // A value that moved less than `tolerance` from the one a screen was
    // last drawn with reads as that one: jitter a screen cannot show leaves
    // it as drawn. A value that is no number is never within the tolerance.
    static void Snap(float& value, float drawn, float tolerance)
    {
        if (std::fabs(value - drawn) <= tolerance)
            value = drawn;
    }
    static void Snap(double& value, double drawn, double tolerance)
    {
        if (std::fabs(value - drawn) <= tolerance)
            value = drawn;
    }

private:
    static uint64_t Round(uint64_t h, uint64_t w)
    {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    }
    void Mix(uint64_t w) { m_value = Round(m_value, w); }

    uint64_t m_value = 0x243F6A8885A308D3ull;
};

// What a panel was last drawn with: its print and the picture it went to.
struct DrawnPrint {
    bool valid = false;
    uint64_t print = 0;
    const void* target = nullptr;

    bool Same(uint64_t value, const void* to) const { return valid && print == value && target == to; }
    void Set(uint64_t value, const void* to)
    {
        valid = true;
        print = value;
        target = to;
    }
};
