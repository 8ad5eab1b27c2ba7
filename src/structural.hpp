// The structural text form, the diagnostic text of the system's values:
//   Type { field: value, field: value }
// integers in decimal, texts quoted (escape.hpp), enumerations as their bare variant names,
// lists "[a, b]", maps "{k: v}" in iteration order. A value declared by a field table is written
// from it: its table's name and fields in table order (append_structural below), and it can
// stand as a field, list element or map value of another.
//
//   std::string out;
//   append_structural(out, metadata);  // Metadata { schema: Mbp1, ..., mappings: SymbolMap {...} }
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "enums.hpp"
#include "escape.hpp"
#include "field_table.hpp"

namespace tiq {

template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
/// Appends an integer in decimal.
void append_structural(std::string& out, T value) {
    out += std::to_string(value);
}

/// Appends "true" or "false".
inline void append_structural(std::string& out, bool value) { out += value ? "true" : "false"; }

/// Appends a text quoted (append_quoted).
inline void append_structural(std::string& out, std::string_view text) { append_quoted(out, text); }
inline void append_structural(std::string& out, const std::string& text) {
    append_quoted(out, text);
}
inline void append_structural(std::string& out, const char* text) { append_quoted(out, text); }

template <Enumeration E>
/// Appends an enumeration value as its bare variant name.
void append_structural(std::string& out, E value) {
    out += variant_name(value);
}

/// Appends "[a, b]": the elements of a list joined by ", ".
template <class Items>
void append_structural_list(std::string& out, const Items& items);

template <class T>
/// Appends a list as "[a, b]".
void append_structural(std::string& out, const std::vector<T>& items) {
    append_structural_list(out, items);
}

template <class T, size_t N>
void append_structural(std::string& out, const std::array<T, N>& items) {
    append_structural_list(out, items);
}

/// A map: anything with key_type and mapped_type iterated as pairs.
template <class M>
    requires requires {
        typename M::key_type;
        typename M::mapped_type;
    }
void append_structural(std::string& out, const M& map);

template <class Items>
void append_structural_list(std::string& out, const Items& items) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ", ";
        first = false;
        append_structural(out, item);
    }
    out += ']';
}

/// Appends "{k: v}": the entries of a map joined by ", ", each value as `value(out, v)` writes
/// it.
template <class M, class Value>
void append_structural_map(std::string& out, const M& map, Value&& value) {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : map) {
        if (!first) out += ", ";
        first = false;
        append_structural(out, k);
        out += ": ";
        value(out, v);
    }
    out += '}';
}

template <class M>
    requires requires {
        typename M::key_type;
        typename M::mapped_type;
    }
void append_structural(std::string& out, const M& map) {
    append_structural_map(out, map, [](std::string& o, const auto& v) { append_structural(o, v); });
}

/// Writes one record-like value: the type name, " { ", the fields as "name: value" joined by
/// ", ", and " }".
class StructuralWriter {
  public:
    /// Starts the form of a value of `type_name` at the end of `out`.
    StructuralWriter(std::string& out, std::string_view type_name) : out_(out) {
        out_ += type_name;
        out_ += " { ";
    }

    /// Writes the next field with the structural form of `value`.
    template <class V>
    StructuralWriter& field(std::string_view name, const V& value) {
        begin_field(name);
        append_structural(out_, value);
        return *this;
    }

    /// Writes the next field's name and separator; the caller appends its value to out().
    StructuralWriter& begin_field(std::string_view name) {
        if (!first_) out_ += ", ";
        first_ = false;
        out_ += name;
        out_ += ": ";
        return *this;
    }

    /// The text being written.
    std::string& out() { return out_; }

    /// Closes the form; call once, after the last field.
    void finish() { out_ += " }"; }

  private:
    std::string& out_;
    bool first_ = true;
};

/// Appends a value declared by a field table: its table's name, then each row's field in table
/// order.
template <HasFieldTable T>
void append_structural(std::string& out, const T& v) {
    StructuralWriter writer(out, FieldTable<T>::name);
    for_each_field<T>([&](auto i) {
        constexpr auto f = kField<T, decltype(i)::value>;
        writer.field(f.name, v.*f.ptr);
    });
    writer.finish();
}

/// The structural text form of a value declared by a field table, as a new string.
template <HasFieldTable T>
std::string structural(const T& v) {
    std::string out;
    append_structural(out, v);
    return out;
}

}  // namespace tiq
