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
double pretty_of(const typename MemberTraits<decltype(P)>::Owner& v) {
    return pretty_price(v.*P);
}

/// The code in the field that `P` points to as a new member, the byte read unsigned
/// (ValueError for a byte that is no code).
template <auto P, PyObject* (*Member)(uint8_t)>
PyObject* code_member(const typename MemberTraits<decltype(P)>::Owner& v) {
    return Member(static_cast<uint8_t>(v.*P));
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
    using T = typename MemberTraits<decltype(P)>::Owner;
    FieldDef<T> def = field<P>(name);
    def.store = [](T& v, PyObject* o, const char* n) -> bool {
        E member{};
        if (!convert_arg(o, member, n)) return false;
        v.*P = static_cast<typename MemberTraits<decltype(P)>::Value>(code_of(member));
        return true;
    };
    return def;
}

/// The fields of the header (all, or those a constructor takes) or of level 0, reached
/// through record T.
enum class Nested { All, Settable };
template <Record T, ByteImage Inner, Nested Which>
void add_nested(std::vector<FieldDef<T>>& out) {
    for_each_field<Inner>([&](auto j) {
        constexpr auto f = kField<Inner, decltype(j)::value>;
        if constexpr (Which == Nested::Settable && f.role == FieldRole::Fixed) {
            return;
        } else if constexpr (std::same_as<Inner, RecordHeader>) {
            out.push_back(field<&in_header<T, f.ptr>>(f.name));
        } else {
            out.push_back(field<&in_level<T, f.ptr>>(f.name));
        }
    });
}

}  // namespace detail

/// What a value's field table gives its class: the attributes (layout order), the constructor
/// parameters and the dictionary entries (key order). Static: the class keeps pointers to them.
template <ByteImage T>
struct DerivedTables {
    /// The forms whose fields go in key order.
    enum class Form {
        Constructor,  ///< the header's settable fields for the header, members for codes
        Dictionary,   ///< plain integers, the header's and level 0's fields for the two
    };
    template <Form F>
    static std::vector<FieldDef<T>> make_in_key_order() {
        using detail::Nested;
        std::vector<FieldDef<T>> out;
        for_each_field_in_key_order<T>([&](auto i) {
            constexpr auto f = kField<T, decltype(i)::value>;
            using V = typename decltype(f)::Value;
            // The owner is spelt through the field so that the calls depend on the lambda's
            // parameter: only then are they left unchecked in the branches thrown away for T's
            // without a header or level (BidAskPair, whose table also passes through here).
            using Owner = typename decltype(f)::Owner;
            constexpr bool ctor = F == Form::Constructor;
            if constexpr (std::same_as<V, RecordHeader>) {
                detail::add_nested<Owner, RecordHeader, ctor ? Nested::Settable : Nested::All>(out);
            } else if constexpr (!ctor && std::same_as<V, detail::Level>) {
                detail::add_nested<Owner, BidAskPair, Nested::All>(out);
            } else if constexpr (ctor && f.role == FieldRole::Action) {
                out.push_back(detail::code_param<f.ptr, Action>(f.name));
            } else if constexpr (ctor && f.role == FieldRole::Side) {
                out.push_back(detail::code_param<f.ptr, Side>(f.name));
            } else {
                out.push_back(field<f.ptr>(f.name));
            }
        });
        return out;
    }

    /// One get/set attribute per field, with the field's description.
    static inline const std::vector<FieldDef<T>> fields = table_fields<T>();
    static inline const std::vector<FieldDef<T>> params = make_in_key_order<Form::Constructor>();
    static inline DictForm<T> dict{make_in_key_order<Form::Dictionary>()};
};

/// A read-only attribute: the price in the field that `P` points to, as a float.
template <auto P>
PyGetSetDef price_as_float(const char* name) {
    return getter<detail::pretty_of<P>>(name);
}

/// The field attributes of T, then "pretty_<name>" for each price field.
template <ByteImage T>
std::vector<PyGetSetDef> value_attributes() {
    std::vector<PyGetSetDef> out = attributes(DerivedTables<T>::fields);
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
    return field_constructor<DerivedTables<T>::params>();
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
    return DerivedTables<T>::dict.make(v);
}

/// The header fields a record reaches directly: `instrument_id`, and `ts_event` where settable.
template <Record T, TsEvent Ts>
const std::vector<FieldDef<T>>& header_shortcuts() {
    static const std::vector<FieldDef<T>> fields = [] {
        std::vector<FieldDef<T>> out{
            field<&in_header<T, &RecordHeader::instrument_id>>("instrument_id")};
        if constexpr (Ts == TsEvent::Settable)
            out.push_back(field<&in_header<T, &RecordHeader::ts_event>>("ts_event"));
        return out;
    }();
    return fields;
}

template <Record T, TsEvent Ts>
std::vector<PyGetSetDef> record_attributes(const std::vector<PyGetSetDef>& extra) {
    std::vector<PyGetSetDef> out = value_attributes<T>();
    add_fields(out, header_shortcuts<T, Ts>());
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
void set_level_field(BboMsg& v, typename MemberTraits<decltype(M)>::Value value) {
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
