// A list of types, stated once and walked when the program is built.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>

namespace tiq {

template <class... T>
struct TypeList {};

/// Whether T is one of the types of `List`.
template <class T, class List>
inline constexpr bool kInList = false;
template <class T, class... U>
inline constexpr bool kInList<T, TypeList<U...>> = (std::same_as<T, U> || ...);

/// The first type of a list that has one.
template <class List>
struct FirstOf;
template <class T, class... Rest>
struct FirstOf<TypeList<T, Rest...>> {
    using type = T;
};

/// Calls `f(std::type_identity<T>{})` for each type T of the list, in order, until it returns
/// true; true when one did.
template <class... T, class F>
constexpr bool any_type(TypeList<T...>, F&& f) {
    return (f(std::type_identity<T>{}) || ...);
}

}  // namespace tiq
