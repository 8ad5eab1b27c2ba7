// The data vendors the system knows by name, an enumeration of the same family as the six
// enumerations of market data.
#pragma once

#include <array>
#include <cstdint>

#include "enums.hpp"

namespace tiq {

/// A data vendor.
enum class Vendors : uint8_t {
    Databento = 1,
    Yfinance = 2,
};

template <>
struct EnumTraits<Vendors> {
    static constexpr std::string_view type_name = "Vendors";
    static constexpr bool letters = false;
    static constexpr std::array<EnumMember, 2> members{{
        {1, "Databento", "DATABENTO", "DATABENTO", "databento"},
        {2, "Yfinance", "YFINANCE", "YFINANCE", "yfinance"},
    }};
    static constexpr TextParseFailure parse_failure{ErrorKind::CustomError,
                                                    "Unknown Vendors value: '", "'"};
};

}  // namespace tiq
