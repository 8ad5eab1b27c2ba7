// Conversions between Python objects and C++ values. from_py returns false with the exception
// set; to_py returns a new reference or nullptr. The "argument '<name>': " prefix is added by
// convert_arg, for an exact TypeError only.
#pragma once

#include <Python.h>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/python/support/classdef.hpp"
#include "src/python/support/object.hpp"
#include "src/python/support/ref.hpp"

namespace tiq::py {

/// A `str` parameter of exactly one character (its code point).
struct OneChar {
    char32_t value = 0;
};

/// A borrowed `bytes` argument; valid while the argument is.
struct BytesView {
    std::span<const std::byte> bytes;
};

/// A borrowed `str` argument's UTF-8 form, read in place; valid while the argument is.
struct StrView {
    std::string_view text;
};

/// A borrowed `dict` argument.
struct DictArg {
    PyObject* dict = nullptr;
};

/// Replaces a pending exact TypeError by "argument '<name>': <message>", keeping its cause.
void prefix_type_error(const char* name);

/// Raises TypeError "'<type>' object cannot be converted to '<target>'".
void raise_cannot_convert(PyObject* given, const char* target);

// ---- integers (bool and objects with __index__ included) ----
/// A signed integer within [min, max] (OverflowError outside), and an unsigned 64-bit one.
bool int_from_py(PyObject* o, long long min, long long max, long long& out);
bool u64_from_py(PyObject* o, unsigned long long& out);

/// An integer of T's width.
template <std::integral T>
    requires(!std::same_as<T, bool>)
bool from_py(PyObject* o, T& out) {
    if constexpr (std::same_as<T, uint64_t> || std::same_as<T, unsigned long long> ||
                  std::same_as<T, unsigned long>) {
        unsigned long long v;
        if (!u64_from_py(o, v)) return false;
        out = static_cast<T>(v);
    } else {
        long long v;
        long long min = static_cast<long long>(std::numeric_limits<T>::min());
        long long max = static_cast<long long>(std::numeric_limits<T>::max());
        if (!int_from_py(o, min, max, v)) return false;
        out = static_cast<T>(v);
    }
    return true;
}

/// A bool (numpy's boolean scalar included); nothing else converts.
bool from_py(PyObject* o, bool& out);
/// A str as UTF-8 (a lone surrogate refused).
bool from_py(PyObject* o, std::string& out);
/// A str of one character.
bool from_py(PyObject* o, OneChar& out);
/// A bytes object, borrowed.
bool from_py(PyObject* o, BytesView& out);
/// A str's UTF-8 form, borrowed.
bool from_py(PyObject* o, StrView& out);
/// A dict or an instance of a subclass, borrowed.
bool from_py(PyObject* o, DictArg& out);

/// Any object, borrowed: the callee converts it itself.
inline bool from_py(PyObject* o, PyObject*& out) {
    out = o;
    return true;
}

/// An instance of T's class: its value copied under shared access.
template <WrappedValue T>
bool from_py(PyObject* o, T& out) {
    if (!is_instance<T>(o)) {
        if (!PyErr_Occurred()) raise_cannot_convert(o, PyClass<T>::class_def().name);
        return false;
    }
    auto* obj = as_object<T>(o);
    auto b = Borrow::shared(obj->flag);
    if (!b) return false;
    out = obj->value;
    return true;
}

/// The sequence check of list parameters: refuses str and non-sequences.
bool check_sequence(PyObject* o);

/// The room to reserve for the elements of sequence `o`: its length, asked for only as a hint
/// (an ordinary error is ignored, giving 0; any other, such as KeyboardInterrupt, stays set and
/// gives -1); bounded for sequences other than exact lists and tuples, whose length could be
/// anything (a subclass may override __len__).
Py_ssize_t length_hint(PyObject* o);

/// A list: any sequence but str, its elements taken by iteration.
template <class E>
bool from_py(PyObject* o, std::vector<E>& out) {
    if (!check_sequence(o)) return false;
    const Py_ssize_t hint = length_hint(o);
    if (hint < 0) return false;
    std::vector<E> items;
    items.reserve(static_cast<size_t>(hint));
    Ref it = steal(PyObject_GetIter(o));
    if (!it) return false;
    while (Ref item = steal(PyIter_Next(it.get()))) {
        E e{};
        if (!from_py(item.get(), e)) return false;
        items.push_back(std::move(e));
    }
    if (PyErr_Occurred()) return false;
    out = std::move(items);
    return true;
}

/// Raises ValueError "expected a sequence of length <n> (got <m>)".
void raise_wrong_length(size_t expected, Py_ssize_t got);

/// A fixed-length list: a sequence of exactly N elements, read by index.
template <class E, size_t N>
bool from_py(PyObject* o, std::array<E, N>& out) {
    if (!check_sequence(o)) return false;
    Py_ssize_t n = PySequence_Size(o);
    if (n < 0) return false;
    if (static_cast<size_t>(n) != N) {
        raise_wrong_length(N, n);
        return false;
    }
    std::array<E, N> items{};
    for (size_t i = 0; i < N; ++i) {
        Ref item = steal(PySequence_GetItem(o, static_cast<Py_ssize_t>(i)));
        if (!item || !from_py(item.get(), items[i])) return false;
    }
    out = std::move(items);
    return true;
}

/// An optional value: None is absent.
template <class E>
bool from_py(PyObject* o, std::optional<E>& out) {
    if (o == Py_None) {
        out.reset();
        return true;
    }
    E e{};
    if (!from_py(o, e)) return false;
    out = std::move(e);
    return true;
}

/// A map type: key_type, mapped_type, insert_or_assign, iterated as (key, value) pairs.
template <class M>
concept MapLike = requires(M m, typename M::key_type k, typename M::mapped_type v) {
    m.insert_or_assign(std::move(k), std::move(v));
    m.begin();
    m.end();
};

/// A mapping: a dict (or an instance of a subclass), converted entry by entry in the dict's own
/// order, each key before its value; the first failure raises and `out` stays as it was.
template <MapLike M>
bool from_py(PyObject* o, M& out) {
    DictArg dict;
    if (!from_py(o, dict)) return false;
    M items;
    Py_ssize_t pos = 0;
    PyObject* k = nullptr;
    PyObject* v = nullptr;
    while (PyDict_Next(o, &pos, &k, &v)) {
        Ref key = borrow(k);  // held: converting a key may run Python code (__index__)
        Ref value = borrow(v);
        typename M::key_type ck{};
        typename M::mapped_type cv{};
        if (!from_py(key.get(), ck) || !from_py(value.get(), cv)) return false;
        items.insert_or_assign(std::move(ck), std::move(cv));
    }
    out = std::move(items);
    return true;
}

/// from_py, then the argument prefix on an exact TypeError.
template <class T>
bool convert_arg(PyObject* o, T& out, const char* name) {
    if (from_py(o, out)) return true;
    prefix_type_error(name);
    return false;
}

// ---- to Python ----
/// An integer as an int.
template <std::integral T>
    requires(!std::same_as<T, bool>)
PyObject* to_py(T v) {
    if constexpr (std::is_signed_v<T>)
        return PyLong_FromLongLong(v);
    else
        return PyLong_FromUnsignedLongLong(v);
}
/// A bool, a float, and an object already owned (handed on).
inline PyObject* to_py(bool v) { return Py_NewRef(v ? Py_True : Py_False); }
inline PyObject* to_py(double v) { return PyFloat_FromDouble(v); }
/// A new str of UTF-8 text.
PyObject* to_py(std::string_view v);
inline PyObject* to_py(PyObject* v) { return v; }  // already a new reference

/// A new instance of T's class: an lvalue is copied once, a temporary moved in.
template <WrappedValue T>
PyObject* to_py(T v) {
    return wrap(std::move(v));
}

/// A new list of `make(item)` (a new reference, nullptr with an exception set) for each item,
/// in order; nullptr once one fails.
template <class Items, class Make>
PyObject* list_of(const Items& items, Make&& make) {
    Ref list = steal(PyList_New(static_cast<Py_ssize_t>(std::size(items))));
    if (!list) return nullptr;
    Py_ssize_t i = 0;
    for (const auto& item : items) {
        PyObject* made = make(item);
        if (!made) return nullptr;
        PyList_SET_ITEM(list.get(), i++, made);
    }
    return list.release();
}

template <class E>
PyObject* to_py(const std::vector<E>& v) {
    return list_of(v, [](const E& e) { return to_py(e); });
}

template <class E, size_t N>
PyObject* to_py(const std::array<E, N>& v) {
    return list_of(v, [](const E& e) { return to_py(e); });
}

/// A new dict of the entries, in the map's iteration order.
template <MapLike M>
PyObject* to_py(const M& map) {
    Ref dict = steal(PyDict_New());
    if (!dict) return nullptr;
    for (const auto& [key, value] : map) {
        Ref k = steal(to_py(key));
        if (!k) return nullptr;
        Ref v = steal(to_py(value));
        if (!v || PyDict_SetItem(dict.get(), k.get(), v.get()) < 0) return nullptr;
    }
    return dict.release();
}

/// A new bytes object holding one copy of the bytes.
PyObject* to_py(BytesView v);

template <class E>
PyObject* to_py(const std::optional<E>& v) {
    return v ? to_py(*v) : Py_NewRef(Py_None);
}

/// A price: the fixed-point integer as the nearest double, divided by 1e9.
inline double pretty_price(int64_t fixed) { return static_cast<double>(fixed) / 1e9; }

}  // namespace tiq::py
