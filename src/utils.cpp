// Date conversion: a small left-to-right reader for the two date patterns and the day-count
// arithmetic of the proleptic Gregorian calendar.
#include "utils.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "fault.hpp"
#include "text.hpp"

namespace tiq {

namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;
constexpr int64_t kSecondsPerDay = 86'400;
/// Years beyond this magnitude are refused as out of range while the year is read; every year
/// within it gets an exact day count (far outside the nanosecond range, which is then refused).
constexpr int64_t kMaxYearMagnitude = std::numeric_limits<int32_t>::max();
constexpr const char* kDateOutOfRange = "date out of range for a nanosecond timestamp";

// ---- calendar ----

constexpr bool is_leap_year(int64_t y) noexcept {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

constexpr int days_in_month(int64_t y, int m) noexcept {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap_year(y) ? 29 : kDays[m - 1];
}

/// Days from 1970-01-01 to the given date, negative before it. The year is counted from March,
/// so that the leap day falls at the end of the counted year; 400-year eras repeat exactly.
constexpr int64_t days_from_civil(int64_t y, int m, int d) noexcept {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;                                    // [0, 399]
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    return era * 146097 + doe - 719468;
}

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

/// The date `z` days after 1970-01-01 (the inverse of days_from_civil).
constexpr CivilDate civil_from_days(int64_t z) noexcept {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;                                       // [0, 146096]
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const int64_t mp = (5 * doy + 2) / 153;                                     // [0, 11]
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);             // [1, 31]
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);              // [1, 12]
    return {yoe + era * 400 + (month <= 2), month, day};
}

static_assert(days_from_civil(1970, 1, 1) == 0);
static_assert(days_from_civil(1969, 12, 31) == -1);
static_assert(days_from_civil(2000, 3, 1) == 11017);
static_assert(days_from_civil(2024, 1, 2) == 19724);
static_assert(civil_from_days(19724).year == 2024 && civil_from_days(19724).month == 1 &&
              civil_from_days(19724).day == 2);
static_assert(civil_from_days(-1).year == 1969 && civil_from_days(-1).month == 12 &&
              civil_from_days(-1).day == 31);
static_assert(civil_from_days(days_from_civil(1600, 2, 29)).day == 29);

/// Floor division for a positive divisor.
constexpr int64_t floor_div(int64_t a, int64_t b) noexcept {
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// ---- reading ----

constexpr bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

/// Reads the fields of a pattern from left to right. The first failure is kept and every later
/// step does nothing, so a pattern reads as a plain sequence of steps.
class DateReader {
  public:
    explicit DateReader(std::string_view text) noexcept : text_(text) {}

    std::optional<ParseErrorKind> failure() const noexcept { return failure_; }

    /// The year: one to four digits, or a sign followed by one or more digits.
    int64_t year() {
        if (!start_numeric(Sign::Allowed)) return 0;
        bool negative = false;
        bool signed_form = text_[pos_] == '+' || text_[pos_] == '-';
        if (signed_form) {
            negative = text_[pos_] == '-';
            ++pos_;
            if (!expect_digit()) return 0;
        }
        size_t max_digits = signed_form ? text_.size() : 4;
        int64_t value = 0;
        for (size_t n = 0; n < max_digits && pos_ < text_.size() && is_digit(text_[pos_]); ++n) {
            value = std::min(value * 10 + (text_[pos_++] - '0'), kMaxYearMagnitude + 1);
        }
        if (value > kMaxYearMagnitude) return fail(ParseErrorKind::OutOfRange);
        return negative ? -value : value;
    }

    /// A field of one or two digits, tested against [min, max] as soon as it is read.
    int field(int min, int max) {
        if (!start_numeric()) return 0;
        int value = text_[pos_++] - '0';
        if (pos_ < text_.size() && is_digit(text_[pos_]))
            value = value * 10 + (text_[pos_++] - '0');
        if (value < min || value > max) return fail(ParseErrorKind::OutOfRange);
        return value;
    }

    /// A separator that must stand exactly here.
    void literal(char c) {
        if (failure_) return;
        if (pos_ == text_.size()) {
            fail(ParseErrorKind::TooShort);
        } else if (text_[pos_] != c) {
            fail(ParseErrorKind::Invalid);
        } else {
            ++pos_;
        }
    }

    /// The blank between date and time: any run of white space, none included.
    void blank() {
        if (!failure_) skip_white_space();
    }

    /// Nothing may be left over.
    void finish() {
        if (!failure_ && pos_ != text_.size()) fail(ParseErrorKind::TooLong);
    }

  private:
    int fail(ParseErrorKind kind) {
        if (!failure_) failure_ = kind;
        return 0;
    }

    void skip_white_space() {
        while (pos_ < text_.size()) {
            size_t next = pos_;
            if (!is_white_space(next_code_point(text_, next))) break;
            pos_ = next;
        }
    }

    bool expect_digit() {
        if (pos_ == text_.size()) return fail(ParseErrorKind::TooShort), false;
        if (!is_digit(text_[pos_])) return fail(ParseErrorKind::Invalid), false;
        return true;
    }

    /// White space, then the first character of a numeric field: a digit, or for the year also
    /// a sign.
    enum class Sign { Refused, Allowed };
    bool start_numeric(Sign sign = Sign::Refused) {
        if (failure_) return false;
        skip_white_space();
        const bool at_sign = pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-');
        if (sign == Sign::Allowed && at_sign) return true;
        return expect_digit();
    }

    std::string_view text_;
    size_t pos_ = 0;
    std::optional<ParseErrorKind> failure_;
};

}  // namespace

ErrorOr<int64_t> date_to_unix_nanos(std::string_view text) {
    const bool date_only = text.size() == 10;  // bytes, not characters
    DateReader r(text);
    const int64_t year = r.year();
    r.literal('-');
    const int month = r.field(1, 12);
    r.literal('-');
    const int day = r.field(1, 31);
    int hour = 0, minute = 0, second = 0;
    if (!date_only) {
        r.blank();
        hour = r.field(0, 23);
        r.literal(':');
        minute = r.field(0, 59);
        r.literal(':');
        second = r.field(0, 60);
    }
    r.finish();
    if (auto failure = r.failure()) return Error::parse_error(*failure);
    if (day > days_in_month(year, month)) return Error::parse_error(ParseErrorKind::OutOfRange);

    // A leap second reads as second 59 plus one whole second.
    const bool leap_second = second == 60;
    const int64_t seconds = days_from_civil(year, month, day) * kSecondsPerDay + hour * 3600 +
                            minute * 60 + (leap_second ? 59 : second);
    int64_t nanos = 0;
    if (__builtin_mul_overflow(seconds, kNanosPerSecond, &nanos) ||
        (leap_second && __builtin_add_overflow(nanos, kNanosPerSecond, &nanos))) {
        return Error::with_text(ErrorKind::DateError, kDateOutOfRange);
    }
    return nanos;
}

ErrorOr<std::string> unix_nanos_to_date(int64_t nanos) {
    const int64_t seconds = floor_div(nanos, kNanosPerSecond);
    const int64_t days = floor_div(seconds, kSecondsPerDay);
    const int64_t of_day = seconds - days * kSecondsPerDay;
    const CivilDate date = civil_from_days(days);
    char out[32];
    int n = std::snprintf(out, sizeof out, "%04lld-%02d-%02d %02d:%02d:%02d",
                          static_cast<long long>(date.year), date.month, date.day,
                          static_cast<int>(of_day / 3600), static_cast<int>(of_day / 60 % 60),
                          static_cast<int>(of_day % 60));
    TIQ_CHECK(n == 19, "a timestamp formats as 19 characters");
    return std::string(out, static_cast<size_t>(n));
}

}  // namespace tiq
