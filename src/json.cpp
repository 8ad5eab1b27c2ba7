// The JSON reader: tokens, typed reads, and the texts and positions of its failures.
#include "json.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "escape.hpp"
#include "fault.hpp"
#include "text.hpp"

namespace tiq {

namespace {

// Text that ends too early names what was open: a value still to come, an array or an object
// awaiting its next entry or close, or a string awaiting its closing quote.
constexpr std::string_view kEofValue = "EOF while parsing a value";
constexpr std::string_view kEofList = "EOF while parsing a list";
constexpr std::string_view kEofObject = "EOF while parsing an object";
constexpr std::string_view kEofString = "EOF while parsing a string";

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// Maps one hexadecimal digit of either case to 0 through 15. Any other byte gives -1, which
// hex_escape turns into a failure.
int hex_value(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The shortest text that reads back as `value`: plain digits (".0" when whole) for magnitudes
/// from 1e-5 up to 1e16, an exponent otherwise ("1e20", "1.5e300", "1e-7").
void append_float(std::string& out, double value) {
    // std::to_chars in scientific form without a precision gives the fewest digits that read back
    // exactly. That text stays well under 64 bytes, so the check guards only the library's
    // contract.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    TIQ_CHECK(ec == std::errc(), "a double does not fit its text buffer");
    std::string_view sci(buf, static_cast<size_t>(end - buf));  // "-d.ddde+XX"
    size_t e_at = sci.find('e');
    std::string_view mantissa = sci.substr(0, e_at);
    int exponent = 0;
    std::string_view exp_text = sci.substr(e_at + 1);
    // The exponent comes as "+03" or "-07". std::from_chars takes no leading plus, so it is
    // dropped; leading zeros read as plain digits.
    if (exp_text.front() == '+') exp_text.remove_prefix(1);
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

    if (mantissa.front() == '-') {
        out += '-';
        mantissa.remove_prefix(1);
    }
    // All significant digits without the point: "1.2345" gives "12345", and a one-digit mantissa
    // such as "1", which has no point, gives "1".
    std::string digits(1, mantissa.front());
    if (mantissa.size() > 2) digits.append(mantissa.substr(2));  // after "d."
    // Zero is caught first because its exponent means nothing here. For -0.0 the minus is already
    // written above, so it prints "-0.0".
    bool whole_zero = digits == "0";

    if (whole_zero || (exponent >= -5 && exponent < 16)) {
        if (whole_zero) {
            out += "0.0";
        } else if (exponent < 0) {
            out += "0.";
            // For 0.00012 the scientific form is "1.2e-04". Exponent -4 gives "0.", then three
            // zeros, then "12", so "0.00012".
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            // int_len is how many digits stand before the point. For 1234.5 ("1.2345e+03") it is
            // 4, giving "1234.5". For 100.0 ("1e+02") it is 3, more than the one digit, so zeros
            // pad it to "100.0".
            size_t int_len = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= int_len) {
                out += digits;
                out.append(int_len - digits.size(), '0');
                out += ".0";
            } else {
                out.append(digits, 0, int_len);
                out += '.';
                out.append(digits, int_len);
            }
        }
        return;
    }
    // Outside the range the exponent stays, with no plus and no padding: "1e+20" becomes "1e20". A
    // fraction is written only when more than one digit is significant.
    out += digits.front();
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += 'e';
    out += std::to_string(exponent);
}

/// "`A` or `B`" for two names, "one of `A`, `B`, `C`" for more.
std::string name_list(std::span<const std::string_view> names) {
    // Two names are joined with "or" and no prefix. Three or more get "one of" and commas. A
    // single name is printed alone in backticks.
    TIQ_CHECK(!names.empty(), "a variant list without names");
    std::string out;
    if (names.size() == 2) {
        out += '`';
        out += names[0];
        out += "` or `";
        out += names[1];
        out += '`';
        return out;
    }
    if (names.size() > 2) out += "one of ";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += '`';
        out += names[i];
        out += '`';
    }
    return out;
}

// Joins the parts as "<what><found>, expected <expected>", for example "invalid type: map,
// expected i64".
std::string invalid(std::string_view what, std::string_view found, std::string_view expected) {
    std::string out(what);
    out += found;
    out += ", expected ";
    out += expected;
    return out;
}

std::string invalid_type(std::string_view found, std::string_view expected) {
    return invalid("invalid type: ", found, expected);
}

}  // namespace

std::string JsonError::display() const {
    std::string out = message;
    out += " at line ";
    out += std::to_string(line);
    out += " column ";
    out += std::to_string(column);
    return out;
}

// ---- positions ----

namespace {

/// The line (from 1) that byte `index` stands on, and the index where that line starts: the
/// line feeds before `index` counted.
struct LineStart {
    size_t line = 1;
    size_t start = 0;
};

LineStart line_of(std::string_view text, size_t index) noexcept {
    LineStart at;
    for (size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.start = i + 1;
        }
    }
    return at;
}

}  // namespace

// An index at or past the end is reported as the end, so a position never points beyond the text.
// Otherwise the column counts from 1, so index 4 of "ab\ncd" is column 2.
JsonError JsonReader::error_at(size_t index, std::string message) const {
    if (index >= text_.size()) return error_at_end(std::move(message));
    const LineStart at = line_of(text_, index);
    return {std::move(message), at.line, index - at.start + 1};
}

JsonError JsonReader::error_at_end(std::string message) const {
    // The end of the last line: its length, 0 when the text is empty or ends with a line feed.
    const LineStart at = line_of(text_, text_.size());
    return {std::move(message), at.line, text_.size() - at.start};
}

JsonError JsonReader::error_at_key(std::string message) const {
    // key_end_ is kept apart from last_end_, which any later read of the key's value moves. That
    // way a failure about the key can still point at its closing quote.
    return error_at(key_end_, std::move(message));
}

JsonError JsonReader::error_at_last(std::string message) const {
    return error_at(last_end_, std::move(message));
}

// ---- tokens ----

void JsonReader::skip_white_space() noexcept {
    while (!at_end()) {
        char c = peek();
        // Only the four white-space bytes of JSON are skipped; any other byte, such as a form
        // feed, stops the skip.
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++pos_;
    }
}

// Every caller has skipped white space and checked the end, so peek is in range here. For "[1,]"
// the comma is taken, and the bracket right after it fails as "trailing comma" at the bracket.
JsonResult<Ok> JsonReader::separator(char closing) {
    if (peek() != ',') return error_here(std::string("expected `,` or `") + closing + '`');
    ++pos_;
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofValue));
    if (peek() == closing) return error_here("trailing comma");
    return Ok{};
}

JsonResult<Ok> JsonReader::enter() {
    // The limit is tested before the bracket is taken, so the failure points at the bracket that
    // would go one level too deep. started_ has kMaxDepth + 1 slots, so a depth_ of 128 still
    // indexes it.
    if (depth_ == kMaxDepth) return error_here("recursion limit exceeded");
    ++pos_;  // the opening bracket
    ++depth_;
    // Resets the flag for the new level, which an earlier container at the same depth may have
    // left set.
    started_[depth_] = false;
    return Ok{};
}

JsonResult<Ok> JsonReader::ident(std::string_view word) {
    // The first letter has been looked at; the rest must follow exactly.
    for (size_t i = 0; i < word.size(); ++i, ++pos_) {
        if (at_end()) return error_at_end(std::string(kEofValue));
        // A mismatch fails at the first differing byte, so "trux" fails at the "x". Text that
        // stops inside the word, as "tru", is an end-of-text failure instead.
        if (peek() != word[i]) return error_here("expected ident");
    }
    // The loop leaves pos_ one past the word, so its last letter is the last byte read.
    last_end_ = pos_ - 1;
    return Ok{};
}

JsonResult<char32_t> JsonReader::hex_escape() {
    // After "\u": four hexadecimal digits.
    char32_t value = 0;
    // Each digit is shifted in from the right, most significant first, and pos_ ends just past the
    // fourth digit. A bad digit fails at that digit.
    for (int i = 0; i < 4; ++i, ++pos_) {
        if (at_end()) return error_at_end(std::string(kEofString));
        int h = hex_value(peek());
        if (h < 0) return error_here("unexpected end of hex escape");
        value = (value << 4) | static_cast<char32_t>(h);
    }
    return value;
}

JsonResult<std::string_view> JsonReader::string_body() {
    // At the opening quote. Text without escapes is handed out in place.
    ++pos_;
    size_t start = pos_;
    bool escaped = false;
    // Clearing at every string is why a view returned into scratch_ lasts only until the next
    // string read.
    scratch_.clear();
    while (true) {
        if (at_end()) return error_at_end(std::string(kEofString));
        unsigned char c = static_cast<unsigned char>(peek());
        if (c == '"') break;
        // JSON requires bytes below 0x20 to be escaped. Bytes of 0x80 and above pass through
        // unchanged, since the text is already UTF-8.
        if (c < 0x20)
            return error_here("control character (\\u0000-\\u001F) found while parsing a string");
        if (c != '\\') {
            if (escaped) scratch_ += static_cast<char>(c);
            ++pos_;
            continue;
        }
        if (!escaped) {
            // At the first backslash, the plain prefix read so far is copied into scratch_. From
            // then on every decoded byte goes there too.
            scratch_.assign(text_.substr(start, pos_ - start));
            escaped = true;
        }
        ++pos_;  // the backslash
        if (at_end()) return error_at_end(std::string(kEofString));
        char e = peek();
        switch (e) {
            case '"':
                scratch_ += '"';
                break;
            case '\\':
                scratch_ += '\\';
                break;
            case '/':
                scratch_ += '/';
                break;
            case 'b':
                scratch_ += '\b';
                break;
            case 'f':
                scratch_ += '\f';
                break;
            case 'n':
                scratch_ += '\n';
                break;
            case 'r':
                scratch_ += '\r';
                break;
            case 't':
                scratch_ += '\t';
                break;
            case 'u': {
                ++pos_;
                TIQ_TRY(char32_t unit, hex_escape());
                // A trailing surrogate with no leading one before it fails at the last of its four
                // digits.
                if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    return error_at(pos_ - 1, "invalid unicode code point");
                }
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    // A leading surrogate must be followed by the escape of a trailing one.
                    if (at_end()) return error_at_end(std::string(kEofString));
                    if (peek() != '\\') return error_here("lone leading surrogate in hex escape");
                    ++pos_;
                    if (at_end()) return error_at_end(std::string(kEofString));
                    if (peek() != 'u') return error_here("lone leading surrogate in hex escape");
                    ++pos_;
                    TIQ_TRY(char32_t low, hex_escape());
                    if (low < 0xDC00 || low > 0xDFFF) {
                        return error_at(pos_ - 1, "invalid unicode code point");
                    }
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                append_utf8(scratch_, unit);
                continue;  // past the digits already
            }
            default:
                return error_here("invalid escape");
        }
        // Takes the escape letter, which every single-letter case above leaves unread.
        ++pos_;
    }
    std::string_view body =
        escaped ? std::string_view(scratch_) : text_.substr(start, pos_ - start);
    // Failures about this string, such as an unknown variant, then point at its closing quote.
    last_end_ = pos_;  // the closing quote
    ++pos_;
    return body;
}

JsonResult<JsonReader::Number> JsonReader::number() {
    // At '-' or a digit.
    size_t start = pos_;
    // The grammar is JSON's. It takes an optional minus, then either a lone 0 or digits starting 1
    // through 9, so "01" fails at the "1". Then come an optional fraction with at least one digit
    // and an optional exponent with an optional sign and at least one digit.
    bool negative = peek() == '-';
    if (negative) {
        ++pos_;
        if (at_end()) return error_at_end(std::string(kEofValue));
    }
    if (peek() == '0') {
        ++pos_;
        if (!at_end() && is_digit(peek())) return error_here("invalid number");
    } else if (is_digit(peek())) {
        while (!at_end() && is_digit(peek())) ++pos_;
    } else {
        return error_here("invalid number");
    }
    // int_end and exp_start mark where the integer part ends and the exponent begins. The
    // out-of-range case below uses them to work out the decimal magnitude.
    size_t int_end = pos_;
    bool is_float = false;
    if (!at_end() && peek() == '.') {
        is_float = true;
        ++pos_;
        if (at_end()) return error_at_end(std::string(kEofValue));
        if (!is_digit(peek())) return error_here("invalid number");
        while (!at_end() && is_digit(peek())) ++pos_;
    }
    size_t exp_start = pos_;
    if (!at_end() && (peek() == 'e' || peek() == 'E')) {
        is_float = true;
        ++pos_;
        if (!at_end() && (peek() == '+' || peek() == '-')) ++pos_;
        if (at_end()) return error_at_end(std::string(kEofValue));
        if (!is_digit(peek())) return error_here("invalid number");
        while (!at_end() && is_digit(peek())) ++pos_;
    }
    last_end_ = pos_ - 1;
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;

    // The kind starts as Float and changes only when an integer read succeeds. Text with no
    // fraction or exponent is tried as int64_t when negative and uint64_t otherwise. Text that
    // fits neither, such as 18446744073709551616, falls through and is read as a double.
    Number n{Number::Float};
    if (!is_float) {
        if (negative) {
            auto [p, ec] = std::from_chars(first, last, n.i);
            if (ec == std::errc()) {
                n.kind = Number::Signed;
                return n;
            }
        } else {
            auto [p, ec] = std::from_chars(first, last, n.u);
            if (ec == std::errc()) {
                n.kind = Number::Unsigned;
                return n;
            }
        }
        // Beyond 64 bits: read as a floating point.
    }
    auto [p, ec] = std::from_chars(first, last, n.f);
    // On result_out_of_range, std::from_chars leaves n.f unchanged, so the value is set by hand
    // below.
    if (ec == std::errc::result_out_of_range) {
        // Too large, or so small that it is zero: tell them apart by the decimal magnitude.
        long long magnitude = 0;
        size_t digits_from = start + (negative ? 1 : 0);
        size_t first_nonzero = digits_from;
        while (first_nonzero < exp_start &&
               (text_[first_nonzero] == '0' || text_[first_nonzero] == '.'))
            ++first_nonzero;
        // The magnitude is the power of ten of the leading digit, plus one. "1e400" has one
        // integer digit, so 1 + 400 = 401, and it fails. "0.001e-400" has its first nonzero digit
        // two places after the first fraction digit, so -2 - 400 = -402, and it reads as zero.
        if (first_nonzero < int_end) {
            magnitude = static_cast<long long>(int_end - first_nonzero);
        } else {
            magnitude = -static_cast<long long>(first_nonzero - int_end - 1);
        }
        if (exp_start < pos_) {
            size_t i = exp_start + 1;
            bool exp_negative = text_[i] == '-';
            if (text_[i] == '+' || text_[i] == '-') ++i;
            long long e = 0;
            // Exponent digits stop being added once the exponent reaches a billion. This keeps the
            // sum from overflowing and is still far beyond any double.
            for (; i < pos_ && e < 1'000'000'000; ++i) e = e * 10 + (text_[i] - '0');
            magnitude += exp_negative ? -e : e;
        }
        // A positive magnitude means the number is too large, a failure at its last byte.
        // Otherwise it underflowed and reads as zero with its sign, so "-1e-400" gives -0.0.
        if (magnitude > 0) return error_at(last_end_, "number out of range");
        n.f = negative ? -0.0 : 0.0;
    } else {
        // The grammar was checked above, so the conversion must succeed and take the whole text.
        TIQ_CHECK(ec == std::errc() && p == last, "a checked number did not convert");
    }
    return n;
}

// ---- describing what was found ----

JsonError JsonReader::unexpected(std::string_view expected) {
    // At the first byte of a value (white space skipped, not at the end).
    std::string found;
    char c = peek();
    // Scalars are read to their end, so the failure can name them and point at their last byte. An
    // array or object is only named, and the failure points at its opening bracket.
    switch (c) {
        case '[':
            return error_here(invalid_type("sequence", expected));
        case '{':
            return error_here(invalid_type("map", expected));
        case 't':
        case 'f': {
            bool value = c == 't';
            ++pos_;
            // A misspelled word such as "tru" reports its own form failure instead of the type
            // mismatch.
            if (auto r = ident(value ? "rue" : "alse"); !r) return std::move(r).error();
            found = value ? "boolean `true`" : "boolean `false`";
            break;
        }
        case 'n': {
            ++pos_;
            if (auto r = ident("ull"); !r) return std::move(r).error();
            found = "null";
            break;
        }
        case '"': {
            auto r = string_body();
            if (!r) return std::move(r).error();
            found = "string ";
            append_quoted(found, r.value());
            break;
        }
        default: {
            // A first byte that can start no JSON value fails as "expected value".
            if (c != '-' && !is_digit(c)) return error_here("expected value");
            auto r = number();
            if (!r) return std::move(r).error();
            const Number& n = r.value();
            if (n.kind == Number::Float) {
                found = "floating point `";
                append_float(found, n.f);
            } else {
                found = "integer `";
                found += n.kind == Number::Signed ? std::to_string(n.i) : std::to_string(n.u);
            }
            found += '`';
            break;
        }
    }
    return error_at_last(invalid_type(found, expected));
}

// ---- typed reads ----

JsonResult<JsonReader::Container> JsonReader::begin_container(std::string_view expected) {
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofValue));
    if (peek() == '{') {
        TIQ_TRY_VOID(enter());
        return Container::Object;
    }
    if (peek() == '[') {
        TIQ_TRY_VOID(enter());
        return Container::Array;
    }
    return unexpected(expected);
}

JsonResult<Ok> JsonReader::begin_array(std::string_view expected) {
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofValue));
    if (peek() != '[') return unexpected(expected);
    return enter();
}

JsonResult<bool> JsonReader::next_element() {
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofList));
    // "[]" closes here at once. A bracket after a comma never reaches this point, since separator
    // rejects it.
    if (peek() == ']') {
        close();
        return false;
    }
    // The first call after the array opens returns true with no comma; each later call requires
    // one. So "[1 2]" fails as "expected `,` or `]`" at the "2".
    if (!started_[depth_]) {
        started_[depth_] = true;
        return true;
    }
    TIQ_TRY_VOID(separator(']'));
    return true;
}

JsonResult<Ok> JsonReader::end_array() {
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofList));
    if (peek() == ']') {
        close();
        return Ok{};
    }
    // For an array read to a fixed count, a comma here means one more element. "[1,2]" read as one
    // element fails as "trailing characters" at the "2", while "[1,]" fails as a trailing comma.
    TIQ_TRY_VOID(separator(']'));
    return error_here("trailing characters");
}

JsonResult<std::optional<std::string_view>> JsonReader::next_key() {
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofObject));
    if (peek() == '}') {
        close();
        return std::optional<std::string_view>();
    }
    if (!started_[depth_]) {
        started_[depth_] = true;
    } else {
        TIQ_TRY_VOID(separator('}'));
    }
    // separator has already checked the end when it took a comma, and the first key's end was
    // checked above, so peek is in range.
    if (peek() != '"') return error_here("key must be a string");
    TIQ_TRY(std::string_view key, string_body());
    key_end_ = last_end_;
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofObject));
    if (peek() != ':') return error_here("expected `:`");
    // The reader stops just past the colon, at the value. That value must be read or skipped
    // before the next call, or the call finds it where a comma should be.
    ++pos_;
    return std::optional<std::string_view>(key);
}

JsonResult<std::string_view> JsonReader::read_string(std::string_view expected) {
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofValue));
    if (peek() != '"') return unexpected(expected);
    return string_body();
}

JsonResult<int64_t> JsonReader::read_i64() {
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofValue));
    if (peek() != '-' && !is_digit(peek())) return unexpected("i64");
    TIQ_TRY(Number n, number());
    if (n.kind == Number::Signed) return n.i;
    if (n.kind == Number::Unsigned) {
        // Only the unsigned kind can exceed the int64_t range, so 9223372036854775808 fails as
        // "invalid value". -9223372036854775809, too small for int64_t, was read as a double and
        // fails below as floating point `-9.223372036854776e18`.
        if (n.u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return static_cast<int64_t>(n.u);
        return error_at_last(
            invalid("invalid value: ", "integer `" + std::to_string(n.u) + "`", "i64"));
    }
    std::string found = "floating point `";
    append_float(found, n.f);
    found += '`';
    return error_at_last(invalid_type(found, "i64"));
}

JsonResult<size_t> JsonReader::variant_name(std::span<const std::string_view> names) {
    // At the opening quote.
    TIQ_TRY(std::string_view text, string_body());
    // The index is the name's position in names; if a name appears twice, the first match wins.
    if (auto found = std::ranges::find(names, text); found != names.end())
        return static_cast<size_t>(found - names.begin());
    std::string message = "unknown variant `";
    message += text;
    message += "`, expected ";
    message += name_list(names);
    // The failure points at the closing quote of the name, which string_body recorded.
    return error_at_last(std::move(message));
}

JsonResult<size_t> JsonReader::read_variant(std::span<const std::string_view> names) {
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofValue));
    if (peek() == '"') return variant_name(names);
    if (peek() != '{') return error_here("expected value");

    // The one-member object form: {"<name>": null}.
    TIQ_TRY_VOID(enter());
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofValue));
    // Inside the object the key must be a string; anything else fails as an invalid type, expected
    // "variant identifier".
    if (peek() != '"') return unexpected("variant identifier");
    TIQ_TRY(size_t index, variant_name(names));
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofObject));
    if (peek() != ':') return error_here("expected `:`");
    ++pos_;
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofValue));
    // The member's value must be null; any other value fails as an invalid type, expected "unit".
    if (peek() != 'n') return unexpected("unit");
    ++pos_;
    TIQ_TRY_VOID(ident("ull"));
    // leave is used rather than close because the closing brace is not yet confirmed. It is
    // checked after white space and taken below, with last_end_ set to it. A second member, as in
    // {"a":null,"b":null}, fails as "expected value" at the comma.
    leave();
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofObject));
    if (peek() != '}') return error_here("expected value");
    last_end_ = pos_++;
    return index;
}

JsonResult<Ok> JsonReader::skip_value() {
    skip_white_space();
    if (at_end()) return error_at_end(std::string(kEofValue));
    // Containers recurse through skip_value for each entry. enter caps nesting at kMaxDepth, which
    // also bounds how deep this recursion goes.
    switch (peek()) {
        case '"': {
            TIQ_TRY_VOID(string_body());
            return Ok{};
        }
        case 't':
            ++pos_;
            return ident("rue");
        case 'f':
            ++pos_;
            return ident("alse");
        case 'n':
            ++pos_;
            return ident("ull");
        case '[': {
            TIQ_TRY_VOID(enter());
            while (true) {
                TIQ_TRY(bool more, next_element());
                if (!more) return Ok{};
                TIQ_TRY_VOID(skip_value());
            }
        }
        case '{': {
            TIQ_TRY_VOID(enter());
            while (true) {
                TIQ_TRY(std::optional<std::string_view> key, next_key());
                if (!key) return Ok{};
                TIQ_TRY_VOID(skip_value());
            }
        }
        default: {
            if (peek() != '-' && !is_digit(peek())) return error_here("expected value");
            // Numbers still take the full read, so a number too large for a double fails as
            // "number out of range" even when skipped.
            TIQ_TRY_VOID(number());
            return Ok{};
        }
    }
}

JsonResult<Ok> JsonReader::finish() {
    skip_white_space();
    // The failure points at the first byte after the value that is not white space.
    if (!at_end()) return error_here("trailing characters");
    return Ok{};
}

}  // namespace tiq
