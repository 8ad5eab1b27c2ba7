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

template <class T>
struct ImageCheck;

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

/// What T's table says of T's image, a byte at a time.
struct ImageReport {
    bool padded = false;   ///< the struct has bytes of the compiler's own, which no row can name
    bool overlap = false;  ///< a byte held by two rows
    bool hole = false;     ///< a byte held by no row
    bool in_order = true;  ///< the fields lie in table order
};

/// Counts, for each byte of T's image, the rows (fields and reserved members) that hold it; a
/// field of a nested value counts as its whole image, which its own table answers for.
template <HasFieldTable T>
consteval ImageReport image_report() {
    if constexpr (!std::has_unique_object_representations_v<T>) {
        return {.padded = true};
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
        ImageReport report{.in_order = in_order};
        for (unsigned c : count) {
            report.overlap = report.overlap || c > 1;
            report.hole = report.hole || c == 0;
        }
        return report;
    }
}

/// The type of the values a field holds: E for an array of E, the field's own type otherwise.
template <class V>
struct ElementOf {
    using type = V;
};
template <class E, size_t N>
struct ElementOf<std::array<E, N>> : ElementOf<E> {};

/// Checks the image of every value nested in T that has a table of its own.
template <HasFieldTable T>
consteval bool nested_images_checked() {
    bool checked = true;
    for_each_field<T>([&](auto i) {
        using V = typename decltype(kField<T, decltype(i)::value>)::Value;
        using E = typename ElementOf<V>::type;
        if constexpr (HasFieldTable<E>) checked = checked && ImageCheck<E>::value;
    });
    return checked;
}

}  // namespace detail

/// The check that T's image is its table's fields, in table order, and its reserved members,
/// each byte held by exactly one of them: no byte left out, none between that the struct has
/// and the table does not name. Made when T is first used as an image (ImageOfFields), with
/// the same check of every value nested in it; a failure stops the build with the reason, in
/// the instantiation for T, which names it. The first reason found is the one reported.
template <class T>
struct ImageCheck {
    static constexpr detail::ImageReport report = detail::image_report<T>();
    static_assert(!report.padded,
                  "the image holds padding of the compiler's own: declare those bytes as reserved "
                  "members and list them in `reserved`");
    static_assert(report.padded || !report.overlap,
                  "a byte of the image is held by two rows: a field listed twice, or a reserved "
                  "member that is also a row");
    static_assert(report.padded || report.overlap || !report.hole,
                  "a byte of the image is held by no row: list each field in `rows` and each "
                  "reserved member in `reserved`");
    static_assert(report.padded || report.overlap || report.hole || report.in_order,
                  "the rows are out of layout order: list them in the order the struct declares "
                  "its fields");
    static constexpr bool value = detail::nested_images_checked<T>();
};

/// A value whose in-memory image is its stream form, as its table states it; asking whether T is
/// one makes the check (ImageCheck).
template <class T>
concept ImageOfFields = HasFieldTable<T> && ImageCheck<T>::value;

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
