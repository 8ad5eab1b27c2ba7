// One decoded record: a tagged union with a variant per record kind. TBBO records use the
// Mbp1Msg layout; the decoder refuses them, so it never makes that variant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

#include "error.hpp"
#include "record_ref.hpp"
#include "records.hpp"

namespace tiq {

/// The kinds of record, in the order of RecordEnum's alternatives.
enum class RecordKind : uint8_t { Mbp1, Ohlcv, Trade, Tbbo, Bbo };

/// Why `record` cannot be read as a typed value: a TBBO record (4) fails with
/// Error::InvalidRecordType "Tbbo", a record shorter than its type with Error::InvalidRecordType
/// and the type's name ("Mbp1", "Ohlcv", "Trade", "Bbo"), any other type byte with
/// Error::Conversion "Unknown RType value: '<n>'".
Error refusal(const RecordRef& record);

/// What `make` returns for a typed view of a record.
template <class Make>
using Made = std::invoke_result_t<Make&, const TypedRef<Mbp1Msg>&>;

/// `make` of the record that `record` views, viewed as T; its refusal when it is no T.
template <Record T, class Make>
ErrorOr<Made<Make>> read_as(const RecordRef& record, Make& make) {
    if (auto typed = record.as<T>()) return make(*typed);
    return refusal(record);
}

/// Calls `make` with the record that `record` views, viewed as the type its type byte names
/// (1 Mbp1Msg, 2 OhlcvMsg, 3 TradeMsg, 5 BboMsg: a TypedRef of it), and gives what it returns;
/// fails with refusal(record) when the record cannot be read so.
template <class Make>
ErrorOr<Made<Make>> read_typed(const RecordRef& record, Make&& make) {
    switch (record.rtype()) {
        case kRTypeMbp1:
            return read_as<Mbp1Msg>(record, make);
        case kRTypeOhlcv:
            return read_as<OhlcvMsg>(record, make);
        case kRTypeTrades:
            return read_as<TradeMsg>(record, make);
        case kRTypeBbo:
            return read_as<BboMsg>(record, make);
        default:
            return refusal(record);
    }
}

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
