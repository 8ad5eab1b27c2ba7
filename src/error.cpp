// Text forms of Error and the operating-system form of input/output failures.
#include "error.hpp"

#include <cerrno>
#include <cstring>
#include <iterator>

#include "escape.hpp"
#include "structural.hpp"
#include "text.hpp"

namespace tiq {

namespace {

// Both EACCES and EPERM become PermissionDenied; any code not listed, ENOSPC for one, becomes
// Other.
IoKind io_kind_of_errno(int e) {
    switch (e) {
        case ENOENT:
            return IoKind::NotFound;
        case EACCES:
        case EPERM:
            return IoKind::PermissionDenied;
        case ECONNREFUSED:
            return IoKind::ConnectionRefused;
        case ECONNRESET:
            return IoKind::ConnectionReset;
        case ECONNABORTED:
            return IoKind::ConnectionAborted;
        case EPIPE:
            return IoKind::BrokenPipe;
        case EEXIST:
            return IoKind::AlreadyExists;
        case EAGAIN:
            return IoKind::WouldBlock;
        case ETIMEDOUT:
            return IoKind::TimedOut;
        case EINTR:
            return IoKind::Interrupted;
        default:
            return IoKind::Other;
    }
}

// Indexed by IoKind's numeric value, so the names must stay in the enumeration's declaration
// order; the static_assert below catches a wrong count but not a reordering.
constexpr std::string_view kIoKindName[] = {"NotFound",          "PermissionDenied",
                                            "ConnectionRefused", "ConnectionReset",
                                            "ConnectionAborted", "BrokenPipe",
                                            "AlreadyExists",     "WouldBlock",
                                            "TimedOut",          "Interrupted",
                                            "UnexpectedEof",     "InvalidData",
                                            "InvalidInput",      "Other"};
static_assert(std::size(kIoKindName) == size_t(IoKind::Other) + 1);

constexpr std::string_view kParseErrorKindName[] = {
    "OutOfRange", "Impossible", "NotEnough", "Invalid", "TooShort", "TooLong", "BadFormat"};
static_assert(std::size(kParseErrorKindName) == size_t(ParseErrorKind::kCount));

// Io shows its IoError's text and ParseError the fixed reason text of its kind, so the `text`
// member of those two variants is never shown; every other variant shows `text`.
std::string_view payload_text(const Error& error) {
    switch (error.kind) {
        case ErrorKind::Io:
            return error.io.text;
        case ErrorKind::ParseError:
            return kParseErrorText[size_t(error.parse)];
        default:
            return error.text;
    }
}

}  // namespace

// The platform's description of the code, then the number: errno 2 ends in " (os error 2)".
IoError IoError::from_errno(int errno_value) {
    std::string text = std::strerror(errno_value);
    text += " (os error ";
    text += std::to_string(errno_value);
    text += ')';
    return {io_kind_of_errno(errno_value), std::move(text)};
}

std::string Error::display() const {
    std::string out(kErrorPrefix[size_t(kind)]);
    out += payload_text(*this);
    return out;
}

// ParseError shows only its kind's name, unquoted, as in ParseError(TooLong); text variants quote
// their payload through append_quoted; Io writes its kind's name raw and its text as a field
// through StructuralWriter.
std::string Error::structural() const {
    std::string out(kErrorVariantName[size_t(kind)]);
    out += '(';
    switch (kind) {
        case ErrorKind::Io: {
            StructuralWriter writer(out, "IoError");
            writer.begin_field("kind").out() += kIoKindName[size_t(io.kind)];
            writer.field("text", io.text).finish();
            break;
        }
        case ErrorKind::ParseError:
            out += kParseErrorKindName[size_t(parse)];
            break;
        default:
            append_quoted(out, text);
            break;
    }
    out += ')';
    return out;
}

// Splits at the first colon of the displayed text, which each of the eight prefixes holds:
// "Conversion error: Unknown RType value: '9'" gives "Unknown RType value: '9'", and "Parse Error
// : trailing input" gives "trailing input".
std::string extract_message(const Error& error) {
    std::string shown = error.display();
    size_t colon = shown.find(':');
    if (colon == std::string::npos) return shown;
    return std::string(trim_white_space(std::string_view(shown).substr(colon + 1)));
}

}  // namespace tiq
