// Integer texts as printf's %d conversions write them ("%d", "%3d", "% 3d",
// "%+5d", "%03d", "%-5d"). The pages and the computers' display texts are
// written on every update; these are exact by construction and skip the
// format parser.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

enum class IntPad : uint8_t {
    kSpaces,    // "%Nd": blanks before
    kZeros,     // "%0Nd": zeros between the sign and the digits
    kLeft,      // "%-Nd": blanks after
    kSpaceSign, // "% Nd": a blank in place of the plus sign, blanks before
    kPlusSign,  // "%+Nd": the sign always, blanks before
};

// Writes value padded to width at text and a NUL after it; returns the
// length. text holds the wider of width and 11 characters, and the NUL.
inline int PutInt(char* text, int value, int width = 0, IntPad pad = IntPad::kSpaces)
{
    char digits[10];
    int n = 0;
    unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10U);
        magnitude /= 10U;
    } while (magnitude != 0U);
    const char sign = value < 0 ? '-' : (pad == IntPad::kSpaceSign ? ' ' : (pad == IntPad::kPlusSign ? '+' : '\0'));
    const int body = n + (sign != '\0' ? 1 : 0);
    const int fill = width > body ? width - body : 0;
    int k = 0;
    if (pad == IntPad::kSpaces || pad == IntPad::kSpaceSign || pad == IntPad::kPlusSign)
        for (int i = 0; i < fill; ++i)
            text[k++] = ' ';
    if (sign != '\0')
        text[k++] = sign;
    if (pad == IntPad::kZeros)
        for (int i = 0; i < fill; ++i)
            text[k++] = '0';
    while (n > 0)
        text[k++] = digits[--n];
    if (pad == IntPad::kLeft)
        for (int i = 0; i < fill; ++i)
            text[k++] = ' ';
    text[k] = '\0';
    return k;
}

// What FormatText leaves in buffer[size] for a text of `length` bytes (a NUL
// among them as %c writes one): its first size - 1 bytes, zeros after.
inline void PutFormatted(char* buffer, int size, const char* text, int length)
{
    if (!buffer || size <= 0)
        return;
    std::memset(buffer, 0, static_cast<size_t>(size));
    std::memcpy(buffer, text, static_cast<size_t>(std::clamp(length, 0, size - 1)));
}
