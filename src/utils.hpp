// Date conversion: UTC date texts to and from signed 64-bit nanoseconds since the UNIX epoch,
// in the proleptic Gregorian calendar (no time zones, every day 86,400 seconds).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "error.hpp"

namespace tiq {

/// Reads a UTF-8 date text as UTC. A text of exactly 10 bytes is read as "%Y-%m-%d" at
/// midnight, any other as "%Y-%m-%d %H:%M:%S":
///   - white space (any Unicode white space) is skipped before every numeric field;
///   - the year is one to four ASCII digits, or a "+" or "-" followed by one or more digits;
///     every other field is one or two digits;
///   - "-" and ":" must stand where the pattern has them; the blank between date and time
///     matches any run of white space, none included;
///   - each field's range is tested as it is read (month 1-12, day 1-31, hour 0-23, minute
///     0-59, second 0-60), the whole text must be used up, then the day must exist;
///   - second 60 counts as one second past second 59.
/// A malformed text gives Error::ParseError with the first failure met; a well-formed date
/// whose nanosecond count does not fit in 64 bits gives Error::DateError.
ErrorOr<int64_t> date_to_unix_nanos(std::string_view text);

/// Formats a timestamp as "%Y-%m-%d %H:%M:%S" in UTC, the seconds rounded toward negative
/// infinity. Every 64-bit timestamp falls in the years 1677 to 2262, so the text is always 19
/// characters long. Its result has the shape of date_to_unix_nanos's, but it never fails.
ErrorOr<std::string> unix_nanos_to_date(int64_t nanos);

}  // namespace tiq
