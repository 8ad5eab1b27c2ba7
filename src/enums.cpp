// The conversions of the enumerations that are not plain table look-ups, and the checks that
// keep every table consistent.
#include "enums.hpp"

namespace tiq {

// The checks run when the program is built: a table with a zero code, a repeated code or text, or
// a name or constant out of step with its variant stops compilation instead of misleading the
// lookups below.
static_assert(well_formed_table<Schema>());
static_assert(well_formed_table<RType>());
static_assert(well_formed_table<Dataset>());
static_assert(well_formed_table<Stype>());
static_assert(well_formed_table<Side>());
static_assert(well_formed_table<Action>());

ErrorOr<RType> rtype_from_byte(uint8_t byte) {
    // from_code accepts only a byte that some member carries, so byte 4 gives Tbbo while byte 9 or
    // 0 falls through to the Conversion failure.
    if (std::optional<RType> r = from_code<RType>(byte)) return *r;
    std::string payload = "Unknown RType value: '";
    payload += std::to_string(byte);
    payload += '\'';
    return Error::with_text(ErrorKind::Conversion, std::move(payload));
}

RType rtype_of(Schema schema) {
    switch (schema) {
        case Schema::Mbp1:
            return RType::Mbp1;
        case Schema::Ohlcv1S:
        case Schema::Ohlcv1M:
        case Schema::Ohlcv1H:
        case Schema::Ohlcv1D:
            return RType::Ohlcv;
        case Schema::Trades:
            return RType::Trades;
        case Schema::Tbbo:
            return RType::Tbbo;
        case Schema::Bbo1S:
        case Schema::Bbo1M:
            return RType::Bbo;
    }
    // Reached only when a Schema holds a code that none of the cases name; the check throws a
    // Fault, so the return below is never reached.
    TIQ_CHECK(false, "a Schema value holds a code that is not one of its members");
    return RType::Mbp1;
}

}  // namespace tiq
