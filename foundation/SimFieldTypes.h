// Field types of the shared simulation block: typed offsets, texts, records and their arrays.
//
// A field is a place in the block: its byte offset and its type. Values are
// read and written by copy through SimBlock, never through a reference into
// the block, so an odd offset is always safe. Records that lie at an offset are
// plain structs of fixed-width types; they are handed out by reference only
// when their offset suits their alignment (checked when the field is declared).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One value of type T at a byte offset.
template <typename T> struct SimField {
    static_assert(std::is_trivially_copyable_v<T>, "block fields hold plain values");
    using value_type = T;
    static constexpr uint32_t elementSize = sizeof(T);
    static constexpr uint32_t count = 1;
    static constexpr uint32_t stride = sizeof(T);
    uint32_t offset;
};

// A NUL-terminated text in an N-byte field.
template <uint32_t N> struct SimText {
    static constexpr uint32_t elementSize = N;
    static constexpr uint32_t count = 1;
    static constexpr uint32_t stride = N;
    uint32_t offset;
};

// A record struct at an offset suited to its alignment.
template <typename R> struct SimRecord {
    static_assert(std::is_trivially_copyable_v<R> && std::is_standard_layout_v<R>, "records are plain structs");
    using value_type = R;
    static constexpr uint32_t elementSize = sizeof(R);
    static constexpr uint32_t count = 1;
    static constexpr uint32_t stride = sizeof(R);
    uint32_t offset;
    constexpr SimRecord(uint32_t off) : offset(off)
    {
        if (off % alignof(R) != 0)
            throw "record offset does not suit its alignment"; // compile-time error in constexpr use
    }
};

// A record whose layout belongs to a subsystem not built yet: its N bytes,
// handed on whole to the code that knows the layout.
template <uint32_t N> struct SimOpaqueRecord {
    uint8_t bytes[N];
};

// N values of type T, `Stride` bytes apart.
template <typename T, uint32_t N, uint32_t Stride = sizeof(T)> struct SimArray {
    static_assert(std::is_trivially_copyable_v<T>, "block fields hold plain values");
    static_assert(Stride >= sizeof(T), "elements must not overlap");
    static constexpr uint32_t elementSize = sizeof(T);
    static constexpr uint32_t count = N;
    static constexpr uint32_t stride = Stride;
    uint32_t offset;
    // Element i; an index outside the array gives its last element.
    constexpr SimField<T> operator[](uint32_t i) const { return {offset + (i < N ? i : N - 1) * Stride}; }
};

// N texts of `Size` bytes, `Stride` bytes apart.
template <uint32_t Size, uint32_t N, uint32_t Stride = Size> struct SimTextArray {
    static_assert(Stride >= Size, "elements must not overlap");
    static constexpr uint32_t elementSize = Size;
    static constexpr uint32_t count = N;
    static constexpr uint32_t stride = Stride;
    uint32_t offset;
    constexpr SimText<Size> operator[](uint32_t i) const { return {offset + (i < N ? i : N - 1) * Stride}; }
};

// N records, `Stride` bytes apart.
template <typename R, uint32_t N, uint32_t Stride = sizeof(R)> struct SimRecordArray {
    static_assert(Stride >= sizeof(R), "elements must not overlap");
    static_assert(Stride % alignof(R) == 0, "every element must keep its alignment");
    static constexpr uint32_t elementSize = sizeof(R);
    static constexpr uint32_t count = N;
    static constexpr uint32_t stride = Stride;
    uint32_t offset;
    constexpr SimRecordArray(uint32_t off) : offset(off)
    {
        if (off % alignof(R) != 0)
            throw "record offset does not suit its alignment";
    }
    constexpr SimRecord<R> operator[](uint32_t i) const { return SimRecord<R>(offset + (i < N ? i : N - 1) * Stride); }
};

// How a declared field stands to the others in the layout check.
enum class SimFieldRole : uint8_t {
    Own,    // its bytes are its own: nothing else may share them
    Inside, // a view of part of another declared field: lies inside one of its elements
    Alias,  // a second name for another declared field's bytes: the same elements
};

// The writer of a field that no source of the tree writes: an input from the
// cockpit hardware or another program that shares the block.
inline constexpr char kWrittenOutside[] = "outside";

// One declared field as the layout check sees it: `count` elements of
// `elementSize` bytes, `stride` apart, from `offset`. An inside field or an
// alias names the field whose bytes it shares (`other`).
//
// `writers` names who may write the field where that is not its group's
// writers: folders of the tree ending in "/" (or single files), space
// apart, or kWrittenOutside when no source of the tree writes it. An alias
// always has its target's writers. The writer check (tools/check_sim_writers.py)
// holds the sources to it.
struct SimFieldInfo {
    const char* name;
    uint32_t offset;
    uint32_t elementSize;
    uint32_t count;
    uint32_t stride;
    SimFieldRole role;
    const char* other;
    const char* writers = nullptr; // nullptr: the group's

    template <typename F>
    static constexpr SimFieldInfo Of(const char* name, F f, SimFieldRole role = SimFieldRole::Own,
                                     const char* other = nullptr)
    {
        return {name, f.offset, F::elementSize, F::count, F::stride, role, other, nullptr};
    }
    // The same field, written by `who` rather than by its group.
    constexpr SimFieldInfo WrittenBy(const char* who) const
    {
        SimFieldInfo f = *this;
        f.writers = who;
        return f;
    }
    constexpr uint32_t ElementOffset(uint32_t i) const { return offset + i * stride; }
    constexpr uint32_t End() const { return offset + (count - 1) * stride + elementSize; }
};

// A field whose bytes are its own.
#define SIM_FIELD_INFO(f) SimFieldInfo::Of(#f, f)
// A field that lies inside an element of the declared field `container` (a
// member of someone else's record, read or written by name here).
#define SIM_INNER_FIELD_INFO(f, container)                                                                             \
    SimFieldInfo::Of(#f, f, ((void)(container), SimFieldRole::Inside), #container)
// A second name for the bytes of the declared field `target`.
#define SIM_ALIAS_FIELD_INFO(f, target) SimFieldInfo::Of(#f, f, ((void)(target), SimFieldRole::Alias), #target)
