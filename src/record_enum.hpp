// One decoded record: a tagged union with a variant per record kind. TBBO records use the
// Mbp1Msg layout; the decoder refuses them, so it never makes that variant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <variant>

#include "error.hpp"
#include "record_ref.hpp"
#include "records.hpp"

namespace tiq {

/// The kinds of record, in the order of RecordEnum's alternatives.
enum class RecordKind : uint8_t { Mbp1, Ohlcv, Trade, Tbbo, Bbo };

/// A decoded record of any kind, held by value.
class RecordEnum {
public:
    /// Alternatives in RecordKind order.
    using Variant = std::variant<Mbp1Msg, OhlcvMsg, TradeMsg, Mbp1Msg, BboMsg>;

    /// A record of kind `K` holding `value`.
    template <RecordKind K, class T>
    static RecordEnum make(T value) {
        return RecordEnum(Variant(std::in_place_index<size_t(K)>, std::move(value)));
    }

    /// A copy of the record that `record` views, chosen by its type byte: 1 Mbp1Msg, 2 OhlcvMsg,
    /// 3 TradeMsg, 5 BboMsg. A TBBO record (4) fails with Error::InvalidRecordType "Tbbo", a record
    /// shorter than its type with Error::InvalidRecordType and the type's name ("Mbp1", "Ohlcv",
    /// "Trade", "Bbo"), any other type byte with Error::Conversion "Unknown RType value: '<n>'".
    static ErrorOr<RecordEnum> from_ref(const RecordRef& record);

    /// The kind of the record held.
    RecordKind kind() const noexcept { return static_cast<RecordKind>(value_.index()); }
    /// The alternatives, for std::visit and std::get.
    const Variant& variant() const noexcept { return value_; }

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
