// The record classes as one family: a class's attributes, constructor, dictionary form, float
// prices and code members all come from its value's field table (src/records.hpp).
#pragma once

#include <Python.h>

#include <array>
#include <concepts>
#include <string>
#include <vector>

#include "src/enums.hpp"
#include "src/python/enums.hpp"
#include "src/python/support/define.hpp"
#include "src/records.hpp"

namespace tiq::py {

namespace detail {

using Level = std::array<BidAskPair, 1>;

/// A field of the record's own header, and one of its level 0.
template <Record T, auto M>
auto& in_header(T& v) {
    return v.hd.*M;
}
template <Record T, auto M>
auto& in_level(T& v) {
    return v.levels[0].*M;
}

/// The fixed-point price in the field that `P` points to, as a float.
template <auto P>
double pretty_of(const typename ReachTraits<decltype(P)>::Owner& v) {
    return pretty_price(v.*P);
}

/// The code in the field that `P` points to as a new member, the byte read unsigned
/// (ValueError for a byte that is no code).
template <auto P, PyObject* (*ToMember)(uint8_t)>
PyObject* code_member(const typename ReachTraits<decltype(P)>::Owner& v) {
    return ToMember(static_cast<uint8_t>(v.*P));
}

/// "pretty_<name>" for field I of T, made once.
template <ByteImage T, size_t I>
const char* pretty_name() {
    static const std::string name = std::string("pretty_") + kField<T, I>.name;
    return name.c_str();
}

/// A constructor parameter for a code field: takes a member of enumeration E, stores its code.
template <auto P, class E>
auto code_param(const char* name) {
    using T = typename ReachTraits<decltype(P)>::Owner;
    PyField<T> def = py_field<P>(name);
    def.store = [](T& v, PyObject* o, const char* n) -> bool {
        E member{};
        if (!convert_arg(o, member, n)) return false;
        v.*P = static_cast<typename ReachTraits<decltype(P)>::Value>(code_of(member));
        return true;
    };
    return def;
}

/// The fields of the header (all, or those a constructor takes) or of level 0, reached
/// through record T.
enum class Nested { All, Settable };
template <Record T, ByteImage Inner, Nested Which>
void add_nested(std::vector<PyField<T>>& out) {
    for_each_field<Inner>([&](auto j) {
        constexpr auto f = kField<Inner, decltype(j)::value>;
        if constexpr (Which == Nested::Settable && f.role == FieldRole::Fixed) {
            return;
        } else if constexpr (std::same_as<Inner, RecordHeader>) {
            out.push_back(py_field<&in_header<T, f.ptr>>(f.name));
        } else {
            out.push_back(py_field<&in_level<T, f.ptr>>(f.name));
        }
    });
}

}  // namespace detail

/// How the records' family turns its tables' rows into PyFields: a record's header and level 0
/// stand in its constructor and dictionary form as their own fields (the constructor takes the
/// header's settable ones, and not level 0), and its constructor takes a code field as a member
/// of the code's enumeration; the constructor takes the fields in key order, as the dictionary
/// shows them.
struct RecordRows {
    static constexpr bool kParamsInKeyOrder = true;
    template <Form F, ByteImage T, size_t I>
    static void add(std::vector<PyField<T>>& out) {
        using detail::Nested;
        constexpr auto f = kField<T, I>;
        using V = typename decltype(f)::Value;
        constexpr bool ctor = F == Form::Constructor;
        if constexpr (F != Form::Attributes && std::same_as<V, RecordHeader>) {
            detail::add_nested<T, RecordHeader, ctor ? Nested::Settable : Nested::All>(out);
        } else if constexpr (F == Form::Dictionary && std::same_as<V, detail::Level>) {
            detail::add_nested<T, BidAskPair, Nested::All>(out);
        } else if constexpr (ctor && f.role == FieldRole::Action) {
            out.push_back(detail::code_param<f.ptr, Action>(f.name));
        } else if constexpr (ctor && f.role == FieldRole::Side) {
            out.push_back(detail::code_param<f.ptr, Side>(f.name));
        } else {
            out.push_back(table_row<T, I>());
        }
    }
};

/// A read-only attribute: the price in the field that `P` points to, as a float.
template <auto P>
PyGetSetDef price_as_float(const char* name) {
    return getter<detail::pretty_of<P>>(name);
}

/// The field attributes of T, then "pretty_<name>" for each price field.
template <ByteImage T>
std::vector<PyGetSetDef> value_attributes() {
    std::vector<PyGetSetDef> out = getset_of(TableForms<T, RecordRows>::attributes);
    for_each_field<T>([&](auto i) {
        constexpr size_t I = decltype(i)::value;
        constexpr auto f = kField<T, I>;
        if constexpr (f.role == FieldRole::Price)
            out.push_back(price_as_float<f.ptr>(detail::pretty_name<T, I>()));
    });
    return out;
}

/// A constructor taking T's fields in key order (the header's settable ones for a record).
template <ByteImage T>
Constructor value_constructor() {
    return field_constructor<TableForms<T, RecordRows>::params>();
}

/// The class of a value nested in the records: its table's attributes and float prices.
template <ByteImage T>
ClassDef value_class(const char* doc, Constructor ctor = {}) {
    return ClassDef::of<T>({
        .name = FieldTable<T>::name,
        .doc = doc,
        .has_dict = true,
        .ctor = ctor,
        .getset = value_attributes<T>(),
    });
}

/// Whether a record's `ts_event` shortcut can be assigned.
enum class TsEvent { ReadOnly, Settable };

/// What a record class has beyond what its field table gives.
struct RecordClass {
    const char* doc = "";
    TsEvent ts_event = TsEvent::ReadOnly;
    std::vector<PyGetSetDef> extra = {};  ///< computed attributes of its own
};

namespace detail {

template <Record T>
uint64_t ts_event_of(const T& v) {
    return v.hd.ts_event;
}
template <Record T>
uint8_t rollover_flag_of(const T& v) {
    return v.hd.rollover_flag;
}
/// The header's record type as a new RType member (ValueError for a byte that is no code).
template <Record T>
PyObject* record_rtype(const T& v) {
    return rtype_member(v.hd.rtype);
}

template <Record T>
PyObject* dict_method(const T& v) {
    return TableForms<T, RecordRows>::dict.make(v);
}

/// The header fields a record reaches directly: `instrument_id`, and `ts_event` where settable.
template <Record T, TsEvent Ts>
const std::vector<PyField<T>>& header_shortcuts() {
    static const std::vector<PyField<T>> fields = [] {
        std::vector<PyField<T>> out{
            py_field<&in_header<T, &RecordHeader::instrument_id>>("instrument_id")};
        if constexpr (Ts == TsEvent::Settable)
            out.push_back(py_field<&in_header<T, &RecordHeader::ts_event>>("ts_event"));
        return out;
    }();
    return fields;
}

template <Record T, TsEvent Ts>
std::vector<PyGetSetDef> record_attributes(const std::vector<PyGetSetDef>& extra) {
    std::vector<PyGetSetDef> out = value_attributes<T>();
    for (const PyGetSetDef& shortcut : getset_of(header_shortcuts<T, Ts>()))
        out.push_back(shortcut);
    if constexpr (Ts == TsEvent::ReadOnly) out.push_back(getter<ts_event_of<T>>("ts_event"));
    out.push_back(getter<rollover_flag_of<T>>("rollover_flag"));
    out.push_back(getter<record_rtype<T>>("rtype"));
    for_each_field<T>([&](auto i) {
        constexpr auto f = kField<T, decltype(i)::value>;
        if constexpr (f.role == FieldRole::Action)
            out.push_back(getter<code_member<f.ptr, action_member>>("pretty_action"));
        if constexpr (f.role == FieldRole::Side)
            out.push_back(getter<code_member<f.ptr, side_member>>("pretty_side"));
    });
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

/// Writes one field of level 0.
template <auto M>
void set_level_field(BboMsg& v, typename ReachTraits<decltype(M)>::Value value) {
    v.levels[0].*M = value;
}

}  // namespace detail

/// A record class: its table's attributes and float prices, the header shortcuts, the code
/// members, the constructor, `__dict__()` and the text form.
template <Record T>
ClassDef record_class(RecordClass own) {
    return ClassDef::of<T>({
        .name = FieldTable<T>::name,
        .doc = own.doc,
        .has_dict = true,
        .ctor = value_constructor<T>(),
        .methods = {method<"__dict__($self)", detail::dict_method<T>>()},
        .getset = own.ts_event == TsEvent::Settable
                      ? detail::record_attributes<T, TsEvent::Settable>(own.extra)
                      : detail::record_attributes<T, TsEvent::ReadOnly>(own.extra),
        .slots = {text_slot<Py_tp_str, structural<T>>()},
    });
}

/// Write-only attributes for each field of a BboMsg's level 0.
inline std::vector<PyGetSetDef> level_setters() {
    std::vector<PyGetSetDef> out;
    for_each_field<BidAskPair>([&](auto j) {
        constexpr auto f = kField<BidAskPair, decltype(j)::value>;
        out.push_back(setter_only<detail::set_level_field<f.ptr>>(f.name));
    });
    return out;
}

}  // namespace tiq::py
