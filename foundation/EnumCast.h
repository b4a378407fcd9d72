// Between a scoped enum and the integer a field of the block or a record
// keeps it in: the block holds plain integers, the code names their values.
#pragma once

#include <type_traits>

template <typename E> constexpr std::underlying_type_t<E> ToUnderlying(E value) noexcept
{
    return static_cast<std::underlying_type_t<E>>(value);
}

// Any value of the field's type comes through unchanged, also one that names
// no enumerator.
template <typename E> constexpr E FromUnderlying(std::underlying_type_t<E> value) noexcept
{
    return static_cast<E>(value);
}
