// Values whose in-memory image is their stream form: the fields of their table and their
// reserved members (`FieldTable<T>::reserved`, a tuple of pointers to byte arrays that only
// fill the layout) lie one after another and make up the whole image. The layout is stated
// once, by the struct; the check below holds the table to it, and the reserved bytes are
// cleared from the same rows.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "field_table.hpp"

namespace tiq {

/// A value with reserved members: zero in its stream form, ignored when it is read.
template <class T>
concept HasReserved = HasFieldTable<T> && requires { FieldTable<T>::reserved; };

namespace detail {

template <class T>
using ImageBytes = std::array<unsigned char, sizeof(T)>;

/// Sets every byte of `v`.
template <class V>
constexpr void set_all_bytes(V& v) {
    if constexpr (std::is_array_v<V>) {
        for (auto& e : v) set_all_bytes(e);
    } else {
        ImageBytes<V> ones{};
        for (auto& b : ones) b = 0xFF;
        v = std::bit_cast<V>(ones);
    }
}

/// Counts in `count` each byte of T's image that member `m` holds, found on a T of zero bytes
/// with that member's bytes all set; the offset of its first byte.
template <class T, class V>
constexpr size_t count_bytes_of(V T::*m, std::array<unsigned, sizeof(T)>& count) {
    T probe = std::bit_cast<T>(ImageBytes<T>{});
    set_all_bytes(probe.*m);
    const ImageBytes<T> image = std::bit_cast<ImageBytes<T>>(probe);
    size_t first = sizeof(T);
    for (size_t b = sizeof(T); b-- > 0;) {
        if (image[b] == 0) continue;
        ++count[b];
        first = b;
    }
    return first;
}

/// True when T's image is its table's fields, in table order, and its reserved members, each
/// byte held by exactly one of them: no byte left out, none between that the struct has and
/// the table does not name. A field of a nested value counts as its whole image, which its own
/// table answers for.
template <HasFieldTable T>
consteval bool image_is_its_fields() {
    if constexpr (!std::has_unique_object_representations_v<T>) {
        return false;  // padding of the compiler's own
    } else {
        std::array<unsigned, sizeof(T)> count{};
        size_t end = 0;  // of the fields so far
        bool in_order = true;
        for_each_field<T>([&](auto i) {
            constexpr auto f = kField<T, decltype(i)::value>;
            const size_t at = count_bytes_of(f.ptr, count);
            in_order = in_order && at >= end;
            end = at + sizeof(typename decltype(f)::Value);
        });
        if constexpr (HasReserved<T>) {
            std::apply([&](auto... r) { (count_bytes_of(r, count), ...); },
                       FieldTable<T>::reserved);
        }
        for (unsigned c : count)
            if (c != 1) return false;
        return in_order;
    }
}

}  // namespace detail

template <HasFieldTable T>
void clear_reserved(T& v) noexcept;

/// Sets the reserved bytes of each element to zero.
template <HasFieldTable E, size_t N>
void clear_reserved(std::array<E, N>& values) noexcept {
    for (E& e : values) clear_reserved(e);
}

/// Sets the reserved bytes of `v` to zero, those of the values inside it first: one store of
/// a fixed size at a fixed offset for each reserved member.
template <HasFieldTable T>
void clear_reserved(T& v) noexcept {
    for_each_field<T>([&](auto i) {
        auto& field = v.*kField<T, decltype(i)::value>.ptr;
        if constexpr (requires { clear_reserved(field); }) clear_reserved(field);
    });
    if constexpr (HasReserved<T>) {
        std::apply([&](auto... r) { (std::memset(v.*r, 0, sizeof(v.*r)), ...); },
                   FieldTable<T>::reserved);
    }
}

}  // namespace tiq
