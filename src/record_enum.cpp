// Turning a framed record into a typed record value.
#include "record_enum.hpp"

#include "enums.hpp"

namespace tiq {

Error refusal(const RecordRef& record) {
    switch (record.rtype()) {
        case kRTypeMbp1:
            return Error::with_text(ErrorKind::InvalidRecordType, "Mbp1");
        case kRTypeOhlcv:
            return Error::with_text(ErrorKind::InvalidRecordType, "Ohlcv");
        case kRTypeTrades:
            return Error::with_text(ErrorKind::InvalidRecordType, "Trade");
        // Its Mbp1Msg layout has the type code 1, so typed access always refuses it.
        case kRTypeTbbo:
            return Error::with_text(ErrorKind::InvalidRecordType, "Tbbo");
        case kRTypeBbo:
            return Error::with_text(ErrorKind::InvalidRecordType, "Bbo");
        default: {
            ErrorOr<RType> rtype = rtype_from_byte(record.rtype());
            TIQ_CHECK(!rtype.ok(), "a record type byte without a record layout");
            return std::move(rtype).error();
        }
    }
}

namespace {

/// The kind of RecordEnum that holds a T read from a stream.
template <Record T>
constexpr RecordKind kind_of() {
    if constexpr (std::same_as<T, Mbp1Msg>)
        return RecordKind::Mbp1;
    else if constexpr (std::same_as<T, OhlcvMsg>)
        return RecordKind::Ohlcv;
    else if constexpr (std::same_as<T, TradeMsg>)
        return RecordKind::Trade;
    else
        return RecordKind::Bbo;
}

}  // namespace

ErrorOr<RecordEnum> RecordEnum::from_ref(const RecordRef& record) {
    return read_typed(record, []<Record T>(const TypedRef<T>& typed) {
        return RecordEnum::make<kind_of<T>()>(typed.value());
    });
}

}  // namespace tiq
