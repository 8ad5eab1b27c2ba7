// The system's error value: eight variants, each shown as a fixed prefix and its payload's text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "result.hpp"

namespace tiq {

/// The kind of an input/output failure; it chooses the Python exception class at the boundary.
enum class IoKind : uint8_t {
    NotFound,
    PermissionDenied,
    ConnectionRefused,
    ConnectionReset,
    ConnectionAborted,
    BrokenPipe,
    AlreadyExists,
    WouldBlock,
    TimedOut,
    Interrupted,
    UnexpectedEof,  ///< made by the stream readers
    InvalidData,    ///< made by the stream readers
    InvalidInput,
    Other,
};

/// An input/output failure: its kind and its text.
struct IoError {
    IoKind kind = IoKind::Other;
    std::string text;

    /// The operating system's failure for `errno_value`: "<description> (os error <n>)".
    static IoError from_errno(int errno_value);
    /// A read that needs more bytes than remain: "failed to fill whole buffer".
    static IoError unexpected_eof() {
        return {IoKind::UnexpectedEof, "failed to fill whole buffer"};
    }
};

/// The eight variants of Error, in the order of the tables of their names below.
enum class ErrorKind : uint8_t {
    Io,
    Encode,
    Decode,
    Conversion,
    CustomError,
    ParseError,
    InvalidRecordType,
    DateError,
    kCount,
};

/// The text form's prefix of each variant.
inline constexpr std::array<std::string_view, size_t(ErrorKind::kCount)> kErrorPrefix{
    "IO error: ",     "Encoding error: ", "Decoding error: ",       "Conversion error: ",
    "Custom error: ", "Parse Error : ",   "Invalid Record Type : ", "Date error: "};
/// The name of each variant in the structural form.
inline constexpr std::array<std::string_view, size_t(ErrorKind::kCount)> kErrorVariantName{
    "Io",       "Encode", "Decode", "Conversion", "CustomError", "ParseError", "InvalidRecordType",
    "DateError"};
static_assert(kErrorPrefix[size_t(ErrorKind::ParseError)] == "Parse Error : ");
static_assert(kErrorPrefix[size_t(ErrorKind::DateError)] == "Date error: ");

/// Why a date text did not parse (the payload of Error::ParseError).
enum class ParseErrorKind : uint8_t {
    OutOfRange,
    Impossible,
    NotEnough,
    Invalid,
    TooShort,
    TooLong,
    BadFormat,
    kCount,
};

/// The text of each reason a date text did not parse.
inline constexpr std::array<std::string_view, size_t(ParseErrorKind::kCount)> kParseErrorText{
    "input is out of range",
    "no possible date and time matching input",
    "input is not enough for unique date and time",
    "input contains invalid characters",
    "premature end of input",
    "trailing input",
    "bad or unsupported format string"};

/// One error of the system. `text` is the payload of the text-carrying variants (for
/// InvalidRecordType the record type's name); `io` is the payload of Io, `parse` of ParseError.
struct Error {
    ErrorKind kind;
    std::string text;
    IoError io{};
    ParseErrorKind parse = ParseErrorKind::Invalid;

    /// An error of a text-carrying variant.
    static Error with_text(ErrorKind kind, std::string text) { return {kind, std::move(text)}; }
    /// An Error::Io carrying `io`.
    static Error from_io(IoError io) { return {ErrorKind::Io, {}, std::move(io)}; }
    /// An Error::ParseError for `parse`.
    static Error parse_error(ParseErrorKind parse) {
        return {ErrorKind::ParseError, {}, {}, parse};
    }

    /// The text form: the variant's prefix followed by the payload's text.
    std::string display() const;
    /// The diagnostic form, e.g. Conversion("Unknown RType value: '9'").
    std::string structural() const;
};

/// The text form after its first colon, trimmed of Unicode white space (the whole text without
/// one).
std::string extract_message(const Error& error);

/// The result of an operation that fails with an Error.
template <class T>
using ErrorOr = Result<T, Error>;

}  // namespace tiq
