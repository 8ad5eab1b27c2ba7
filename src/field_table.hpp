// Field tables: a value names each of its fields once, in declaration order, in its
// FieldTable. Whatever a family of values shows or writes of them (byte forms, text forms,
// Python classes) walks that table when the program is built.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace tiq {

/// The field table of T, specialized beside T: `name`, the type's name; `rows`, a tuple of
/// FieldRows in declaration order; optionally `key_order`, a Moved; for a value whose image is
/// its stream form, optionally `reserved`, the members that only fill its layout (image.hpp).
template <class T>
struct FieldTable;

/// A value declared by a field table.
template <class T>
concept HasFieldTable = requires {
    { FieldTable<T>::name } -> std::convertible_to<const char*>;
    FieldTable<T>::rows;
};

/// What tells the fields of T apart besides their types, where T's family needs it (the
/// records name prices and codes): NoRole unless the family specializes FieldRoleOf.
struct NoRole {};
template <class T>
struct FieldRoleOf {
    using type = NoRole;
};

/// One field of T: its name, the member that holds it, its role and its description.
template <class T, class V>
struct FieldRow {
    using Owner = T;
    using Value = V;
    using Role = typename FieldRoleOf<T>::type;
    const char* name;
    V T::*ptr;
    Role role{};
    const char* doc = "";
};

template <class T, class V>
constexpr FieldRow<T, V> row(const char* name, V T::*ptr, typename FieldRoleOf<T>::type role = {},
                             const char* doc = "") {
    return {name, ptr, role, doc};
}

/// Moves one field before another in a value's key order (the keys of its dictionary form),
/// where that departs from the declaration order.
struct Moved {
    std::string_view field;
    std::string_view before;
};

/// Whether a field's value is a list of elements.
template <class V>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {};

/// The number of fields in T's table.
template <HasFieldTable T>
inline constexpr size_t kFieldCount = std::tuple_size_v<decltype(FieldTable<T>::rows)>;

/// The field at index I of T's table.
template <HasFieldTable T, size_t I>
inline constexpr auto kField = std::get<I>(FieldTable<T>::rows);

/// The names of T's fields, in declaration order.
template <HasFieldTable T>
constexpr std::array<std::string_view, kFieldCount<T>> field_names() {
    return std::apply(
        [](const auto&... f) { return std::array<std::string_view, kFieldCount<T>>{f.name...}; },
        FieldTable<T>::rows);
}

/// The table indices of T's fields in key order: the declaration order, with `key_order`
/// applied.
template <HasFieldTable T>
constexpr std::array<size_t, kFieldCount<T>> key_order() {
    constexpr size_t n = kFieldCount<T>;
    std::array<size_t, n> order{};
    for (size_t i = 0; i < n; ++i) order[i] = i;
    if constexpr (requires { FieldTable<T>::key_order; }) {
        constexpr std::array<std::string_view, n> names = field_names<T>();
        const Moved moved = FieldTable<T>::key_order;
        size_t from = n, to = n;
        for (size_t i = 0; i < n; ++i) {
            if (names[i] == moved.field) from = i;
            if (names[i] == moved.before) to = i;
        }
        if (from == n || to == n) throw "key_order names a field the table does not have";
        if (from > to) {
            for (size_t i = from; i > to; --i) order[i] = order[i - 1];
            order[to] = from;
        } else {
            for (size_t i = from; i + 1 < to; ++i) order[i] = order[i + 1];
            order[to - 1] = from;
        }
    }
    return order;
}

/// Calls `f(std::integral_constant<size_t, I>{})` for each field index I of T, in declaration
/// order (in the callee, `kField<T, decltype(i)::value>` is the field).
template <HasFieldTable T, class F>
constexpr void for_each_field(F&& f) {
    [&]<size_t... I>(std::index_sequence<I...>) {
        (f(std::integral_constant<size_t, I>{}), ...);
    }(std::make_index_sequence<kFieldCount<T>>{});
}

/// As for_each_field, in key order.
template <HasFieldTable T, class F>
constexpr void for_each_field_in_key_order(F&& f) {
    constexpr auto order = key_order<T>();
    [&]<size_t... K>(std::index_sequence<K...>) {
        (f(std::integral_constant<size_t, order[K]>{}), ...);
    }(std::make_index_sequence<kFieldCount<T>>{});
}

/// Calls `f(field)` for each field of T in declaration order until it returns true; true when
/// one did. For walks that stop at the first field that fails.
template <HasFieldTable T, class F>
constexpr bool any_field(F&& f) {
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return (f(std::get<I>(FieldTable<T>::rows)) || ...);
    }(std::make_index_sequence<kFieldCount<T>>{});
}

}  // namespace tiq
