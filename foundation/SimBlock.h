// The shared simulation block: the one flat record of the simulation's state,
// mapped byte for byte by every model, panel, display and page.
//
// Fields are declared per subsystem as typed offsets (foundation/SimFields.h
// for the header, executive, ini texts and the foundation's own records; the
// others in simdata/, one header per group of writers) and reach the block
// through the accessors below, by copy:
//     double ias = sim[IndicatedAirspeed];
//     sim[FrameCounter] += 1;
//     sim.SetText(LogFileFolder, "/var/log");
// Texts read from the block are bounded by their field's size.
//
// Only declared fields reach the block: its bytes are private. The foundation's
// own low-level code (shared-memory attach, signal-bus and list tables) and its
// tests reach them through foundation/SimBlockRaw.h, which nothing else may
// include.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "foundation/SimFieldTypes.h"

// A value in the block seen through a field: reads and writes copy bytes.
template <typename T> class SimRef {
public:
    explicit SimRef(uint8_t* p) : m_p(p) {}
    operator T() const
    {
        T v;
        std::memcpy(&v, m_p, sizeof v);
        return v;
    }
    SimRef& operator=(T v)
    {
        std::memcpy(m_p, &v, sizeof v);
        return *this;
    }
    SimRef& operator=(const SimRef& o) { return *this = static_cast<T>(o); }
    SimRef& operator+=(T v) { return *this = static_cast<T>(static_cast<T>(*this) + v); }
    SimRef& operator-=(T v) { return *this = static_cast<T>(static_cast<T>(*this) - v); }

private:
    uint8_t* m_p;
};

class alignas(8) SimBlock {
public:
    static constexpr uint32_t kSize = 128648;

    template <typename T> T Get(SimField<T> f) const
    {
        T v;
        std::memcpy(&v, bytes + f.offset, sizeof v);
        return v;
    }
    template <typename T> void Set(SimField<T> f, T v) { std::memcpy(bytes + f.offset, &v, sizeof v); }
    template <typename T> SimRef<T> operator[](SimField<T> f) { return SimRef<T>(bytes + f.offset); }
    template <typename T> T operator[](SimField<T> f) const { return Get(f); }

    // Length of the text in a field, never beyond the field.
    template <uint32_t N> size_t TextLength(SimText<N> f) const
    {
        return strnlen(reinterpret_cast<const char*>(bytes + f.offset), N);
    }
    // The field's text; a field without a terminating zero gives all N bytes.
    template <uint32_t N> std::string GetText(SimText<N> f) const
    {
        return std::string(reinterpret_cast<const char*>(bytes + f.offset), TextLength(f));
    }
    // Copies the field's text into out[size], cut to size - 1, terminated.
    template <uint32_t N> size_t GetText(SimText<N> f, char* out, size_t size) const
    {
        if (!out || size == 0)
            return 0;
        size_t n = TextLength(f);
        if (n > size - 1)
            n = size - 1;
        std::memcpy(out, bytes + f.offset, n);
        out[n] = '\0';
        return n;
    }
    // Writes a text cut to N - 1 characters; the rest of the field becomes zero.
    template <uint32_t N> void SetText(SimText<N> f, const char* text)
    {
        size_t n = text ? strnlen(text, N - 1) : 0;
        std::memcpy(bytes + f.offset, text ? text : "", n);
        std::memset(bytes + f.offset + n, 0, N - n);
    }
    // The field's bytes, for functions that fill a text of a given size
    // (CopyText(sim.TextBuffer(HelpFile), value, HelpFile.elementSize)).
    template <uint32_t N> char* TextBuffer(SimText<N> f) { return reinterpret_cast<char*>(bytes + f.offset); }
    template <uint32_t N> const char* TextBuffer(SimText<N> f) const
    {
        return reinterpret_cast<const char*>(bytes + f.offset);
    }

    // A record in place; its offset suits its alignment and the block is
    // 8-byte aligned, so the reference is a proper one.
    template <typename R> R& Record(SimRecord<R> f) { return *reinterpret_cast<R*>(bytes + f.offset); }
    template <typename R> const R& Record(SimRecord<R> f) const
    {
        return *reinterpret_cast<const R*>(bytes + f.offset);
    }

    void Clear() { std::memset(bytes, 0, kSize); }

    // FNV-1a (64 bits) over every byte: two runs that must leave the block
    // alike compare by it without keeping copies of the block.
    uint64_t Digest() const;
    // The digest of the block as if every text naming one of `places` (host
    // folders: a scratch folder, the checkout) named "@" there instead, the
    // rest of its text moved up and zeros after it; the longest place first.
    // Runs of one test in other folders or checkouts then digest alike.
    uint64_t Digest(std::span<const std::string_view> places) const;

private:
    friend struct SimBlockRaw;
    uint8_t bytes[kSize];
};

static_assert(sizeof(SimBlock) == SimBlock::kSize);
static_assert(std::is_trivially_copyable_v<SimBlock>);

// The area map: every declared field lies inside one of these (first and last
// byte inclusive). Areas nested in sub-area 1 are listed too.
struct SimArea {
    const char* name;
    uint32_t first;
    uint32_t last;
};

inline constexpr SimArea kSimAreaMap[] = {
    {"header and sub-area table", 0, 2063},
    {"iteration rate and frame counter", 2064, 2071},
    {"simulation control record", 2072, 2511},
    {"flight-model, engine and flight-control data", 2512, 3807},
    {"start-up banner area", 3808, 4891},
    {"lights test, times, blink phases", 4892, 4907},
    {"folder and file texts", 4908, 26959},
    {"running state and start-up handshake", 26960, 26966},
    {"model table", 26967, 30082},
    {"sub-area 1: aircraft state", 30088, 42631},
    {"electrical bus states (10)", 32496, 33055},
    {"electrical consumers", 33472, 35903},
    {"signal-bus tables", 42632, 67335},
    {"sub-area 2: cockpit and display exchange", 67336, 75327},
    {"sub-area 3: atmosphere, types, options", 75328, 76671},
    {"initialisation-error records", 76672, 102255},
    {"further model data", 102256, 103551},
    {"sub-area 4: start-up message area", 103552, 108231},
    {"sub-area 5: engine, flight-control and system data", 108232, 114711},
    {"inoperative-systems list", 114712, 115883},
    {"status memo records", 115884, 116283},
    {"use count", 116284, 116287},
    {"sub-area 6: electrical buses and system data", 116296, 119311},
    {"sub-area 7: MCDU copies, levers and switches", 119312, 128647},
};
