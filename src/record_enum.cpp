// Turning a framed record into a typed record value.
#include "record_enum.hpp"

namespace tiq {

Error refusal(const RecordRef& record) {
    const uint8_t code = record.rtype();
    // Its Mbp1Msg layout has the type code 1, so typed access always refuses it.
    if (code == kRTypeTbbo) return Error::with_text(ErrorKind::InvalidRecordType, "Tbbo");
    const char* kind = nullptr;
    any_type(RecordTypes{}, [&](auto type) {
        using T = typename decltype(type)::type;
        if (code == T::kRType) kind = T::kKind;
        return kind != nullptr;
    });
    if (kind) return Error::with_text(ErrorKind::InvalidRecordType, kind);
    ErrorOr<RType> rtype = rtype_from_byte(code);
    TIQ_CHECK(!rtype.ok(), "a record type byte without a record layout");
    return std::move(rtype).error();
}

ErrorOr<RecordEnum> RecordEnum::from_ref(const RecordRef& record) {
    return read_typed(
        record, []<Record T>(const TypedRef<T>& typed) { return RecordEnum::of(typed.value()); });
}

}  // namespace tiq
