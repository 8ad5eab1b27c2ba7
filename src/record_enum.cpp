// Turning a framed record into a typed record value.
#include "record_enum.hpp"

#include <string>

#include "enums.hpp"

namespace tiq {

namespace {

/// The record as T, or InvalidRecordType with `name` when typed access yields nothing.
template <RecordKind K, Record T>
ErrorOr<RecordEnum> typed(const RecordRef& record, const char* name) {
    if (auto value = record.get<T>()) return RecordEnum::make<K>(*value);
    return Error::with_text(ErrorKind::InvalidRecordType, name);
}

}  // namespace

ErrorOr<RecordEnum> RecordEnum::from_ref(const RecordRef& record) {
    switch (record.rtype()) {
        case kRTypeMbp1: return typed<RecordKind::Mbp1, Mbp1Msg>(record, "Mbp1");
        case kRTypeOhlcv: return typed<RecordKind::Ohlcv, OhlcvMsg>(record, "Ohlcv");
        case kRTypeTrades: return typed<RecordKind::Trade, TradeMsg>(record, "Trade");
        // Read with the Mbp1Msg layout, whose type code is 1: typed access always refuses it.
        case kRTypeTbbo: return typed<RecordKind::Tbbo, Mbp1Msg>(record, "Tbbo");
        case kRTypeBbo: return typed<RecordKind::Bbo, BboMsg>(record, "Bbo");
        default: {
            ErrorOr<RType> rtype = rtype_from_byte(record.rtype());
            TIQ_CHECK(!rtype.ok(), "a record type byte without a record layout");
            return std::move(rtype).error();
        }
    }
}

}  // namespace tiq
