// One decoded record: a tagged union with a variant per record type code. TBBO records use the
// Mbp1Msg layout; the decoder refuses them, so it never makes that variant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

#include "enums.hpp"
#include "error.hpp"
#include "record_ref.hpp"
#include "records.hpp"
#include "type_list.hpp"

namespace tiq {

/// Why `record` cannot be read as a typed value: a TBBO record (4) fails with
/// Error::InvalidRecordType "Tbbo", a record shorter than its type with Error::InvalidRecordType
/// and the type's kKind ("Mbp1", "Ohlcv", "Trade", "Bbo"), any other type byte with
/// Error::Conversion "Unknown RType value: '<n>'".
Error refusal(const RecordRef& record);

/// What `make` returns for a typed view of a record (of any type: the same for each).
template <class Make>
using Made = std::invoke_result_t<Make&, const TypedRef<typename FirstOf<RecordTypes>::type>&>;

/// `make` of the record that `record` views, viewed as T; its refusal when it is no T.
template <Record T, class Make>
ErrorOr<Made<Make>> read_as(const RecordRef& record, Make& make) {
    if (auto typed = record.as<T>()) return make(*typed);
    return refusal(record);
}

namespace detail {

/// read_as the first of the record types T, Rest... whose code the record's type byte is.
template <class Make, class T, class... Rest>
ErrorOr<Made<Make>> read_first_of(const RecordRef& record, Make& make, TypeList<T, Rest...>) {
    if (record.rtype() == T::kRType) return read_as<T>(record, make);
    if constexpr (sizeof...(Rest) > 0) {
        return read_first_of(record, make, TypeList<Rest...>{});
    } else {
        return refusal(record);
    }
}

/// The record type whose code is `Code`; no `type` when there is none.
template <uint8_t Code, class List>
struct RecordOfCode {};
template <uint8_t Code, class T, class... Rest>
struct RecordOfCode<Code, TypeList<T, Rest...>>
    : std::conditional_t<T::kRType == Code, std::type_identity<T>,
                         RecordOfCode<Code, TypeList<Rest...>>> {};

/// The layout of a record whose type byte is `Code`: a TBBO record has no type of its own and
/// the Mbp1Msg layout.
template <uint8_t Code>
using LayoutOf = typename std::conditional_t<Code == kRTypeTbbo, std::type_identity<Mbp1Msg>,
                                             RecordOfCode<Code, RecordTypes>>::type;

inline constexpr auto& kRTypes = EnumTraits<RType>::members;

/// One alternative per record type code, in the order of the RType members.
template <size_t... I>
auto variant_of_codes(std::index_sequence<I...>) -> std::variant<LayoutOf<kRTypes[I].code>...>;

}  // namespace detail

/// Calls `make` with the record that `record` views, viewed as the type its type byte names
/// (the record type of that code in RecordTypes: a TypedRef of it), and gives what it returns;
/// fails with refusal(record) when the record cannot be read so.
template <class Make>
ErrorOr<Made<Make>> read_typed(const RecordRef& record, Make&& make) {
    return detail::read_first_of(record, make, RecordTypes{});
}

/// A decoded record of any kind, held by value.
class RecordEnum {
  public:
    /// One alternative per record type code (RType), each the layout of records of that code.
    using Variant =
        decltype(detail::variant_of_codes(std::make_index_sequence<detail::kRTypes.size()>{}));

    /// A record of type T holding `value`, in the alternative of T's code.
    template <Record T>
    static RecordEnum of(T value) {
        constexpr size_t alternative = [] {
            size_t i = 0;
            while (detail::kRTypes[i].code != T::kRType) ++i;
            return i;
        }();
        return RecordEnum(Variant(std::in_place_index<alternative>, std::move(value)));
    }

    /// A copy of the record that `record` views (read_typed); fails as read_typed.
    static ErrorOr<RecordEnum> from_ref(const RecordRef& record);

    /// Calls `f` with the record value (an Mbp1Msg for both Mbp1 and Tbbo).
    template <class F>
    decltype(auto) visit(F&& f) const {
        return std::visit(std::forward<F>(f), value_);
    }

  private:
    explicit RecordEnum(Variant v) noexcept : value_(std::move(v)) {}
    Variant value_;
};

}  // namespace tiq
