// The six enumerations that label market data, each a closed set of one-byte codes, and the
// conversions between their codes, names and texts. One table per enumeration (EnumTraits)
// drives every form: structural text, JSON name, Python name and class attribute, text form.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "error.hpp"
#include "fault.hpp"

namespace tiq {

/// The data schema of a record stream or a retrieval request.
enum class Schema : uint8_t {
    Mbp1 = 1,
    Ohlcv1S = 2,
    Ohlcv1M = 3,
    Ohlcv1H = 4,
    Ohlcv1D = 5,
    Trades = 6,
    Tbbo = 7,
    Bbo1S = 8,
    Bbo1M = 9,
};

/// The record type carried in every record header.
enum class RType : uint8_t {
    Mbp1 = 1,
    Ohlcv = 2,
    Trades = 3,
    Tbbo = 4,  ///< no record type of its own: such records use the Mbp1Msg layout
    Bbo = 5,
};

/// The kind of market a record stream or a retrieval request covers.
enum class Dataset : uint8_t {
    Futures = 1,
    Equities = 2,
    Option = 3,
};

/// The kind of the symbols that a retrieval request names.
enum class Stype : uint8_t {
    Raw = 1,
    Continuous = 2,
};

/// The side of the book; the code is the ASCII letter.
enum class Side : uint8_t {
    Ask = 'A',
    Bid = 'B',
    None = 'N',
};

/// The book action of a record; the code is the ASCII letter. Clear is 'R', Cancel 'C'.
enum class Action : uint8_t {
    Modify = 'M',
    Trade = 'T',
    Fill = 'F',
    Cancel = 'C',
    Add = 'A',
    Clear = 'R',
};

/// One member of an enumeration as every form shows it.
struct EnumMember {
    uint8_t code;
    std::string_view variant;   ///< CamelCase: the structural text form and the JSON form
    std::string_view name;      ///< the variant in ASCII upper case (the Python `name`)
    std::string_view constant;  ///< the name of the class attribute that holds the member
    std::string_view text;      ///< the text form: what `str()` shows and parsing accepts
};

/// How parsing a text fails: the error's variant and the payload around the text given.
struct TextParseFailure {
    ErrorKind kind;
    std::string_view before;
    std::string_view after;
};

/// The table of one enumeration: `type_name`, `members` in declaration order and, for those
/// parsed from text, `parse_failure`. Specialised for every enumeration.
template <class E>
struct EnumTraits;

template <class E>
concept Enumeration = requires {
    { EnumTraits<E>::type_name } -> std::convertible_to<std::string_view>;
    EnumTraits<E>::members;
};

/// An enumeration parsed from its text form.
template <class E>
concept TextEnumeration = Enumeration<E> && requires {
    { EnumTraits<E>::parse_failure } -> std::convertible_to<TextParseFailure>;
};

/// An enumeration whose codes are ASCII letters, converted from a byte or a character.
template <class E>
concept LetterEnumeration = Enumeration<E> && EnumTraits<E>::letters;

template <>
struct EnumTraits<Schema> {
    static constexpr std::string_view type_name = "Schema";
    static constexpr bool letters = false;
    static constexpr std::array<EnumMember, 9> members{{
        {1, "Mbp1", "MBP1", "MBP1", "mbp-1"},
        {2, "Ohlcv1S", "OHLCV1S", "OHLCV1_S", "ohlcv-1s"},
        {3, "Ohlcv1M", "OHLCV1M", "OHLCV1_M", "ohlcv-1m"},
        {4, "Ohlcv1H", "OHLCV1H", "OHLCV1_H", "ohlcv-1h"},
        {5, "Ohlcv1D", "OHLCV1D", "OHLCV1_D", "ohlcv-1d"},
        {6, "Trades", "TRADES", "TRADES", "trades"},
        {7, "Tbbo", "TBBO", "TBBO", "tbbo"},
        {8, "Bbo1S", "BBO1S", "BBO1_S", "bbo-1s"},
        {9, "Bbo1M", "BBO1M", "BBO1_M", "bbo-1m"},
    }};
    static constexpr TextParseFailure parse_failure{ErrorKind::Conversion,
                                                    "Unknown Schema value: '", "'"};
};

template <>
struct EnumTraits<RType> {
    static constexpr std::string_view type_name = "RType";
    static constexpr bool letters = false;
    static constexpr std::array<EnumMember, 5> members{{
        {1, "Mbp1", "MBP1", "MBP1", "mbp-1"},
        {2, "Ohlcv", "OHLCV", "OHLCV", "ohlcv"},
        {3, "Trades", "TRADES", "TRADES", "trades"},
        {4, "Tbbo", "TBBO", "TBBO", "tbbo"},
        {5, "Bbo", "BBO", "BBO", "bbo"},
    }};
    static constexpr TextParseFailure parse_failure{ErrorKind::Conversion,
                                                    "Invalid value for RType: ", ""};
};

template <>
struct EnumTraits<Dataset> {
    static constexpr std::string_view type_name = "Dataset";
    static constexpr bool letters = false;
    static constexpr std::array<EnumMember, 3> members{{
        {1, "Futures", "FUTURES", "FUTURES", "futures"},
        {2, "Equities", "EQUITIES", "EQUITIES", "equities"},
        {3, "Option", "OPTION", "OPTION", "option"},
    }};
    static constexpr TextParseFailure parse_failure{ErrorKind::CustomError,
                                                    "Unknown Dataset value: '", "'"};
};

template <>
struct EnumTraits<Stype> {
    static constexpr std::string_view type_name = "Stype";
    static constexpr bool letters = false;
    static constexpr std::array<EnumMember, 2> members{{
        {1, "Raw", "RAW", "RAW", "raw"},
        {2, "Continuous", "CONTINUOUS", "CONTINUOUS", "continuous"},
    }};
    static constexpr TextParseFailure parse_failure{ErrorKind::CustomError,
                                                    "Unknown Stype value: '", "'"};
};

template <>
struct EnumTraits<Side> {
    static constexpr std::string_view type_name = "Side";
    static constexpr bool letters = true;
    static constexpr std::array<EnumMember, 3> members{{
        {'A', "Ask", "ASK", "ASK", "A"},
        {'B', "Bid", "BID", "BID", "B"},
        {'N', "None", "NONE", "NONE", "N"},
    }};
};

template <>
struct EnumTraits<Action> {
    static constexpr std::string_view type_name = "Action";
    static constexpr bool letters = true;
    static constexpr std::array<EnumMember, 6> members{{
        {'M', "Modify", "MODIFY", "MODIFY", "M"},
        {'T', "Trade", "TRADE", "TRADE", "T"},
        {'F', "Fill", "FILL", "FILL", "F"},
        {'C', "Cancel", "CANCEL", "CANCEL", "C"},
        {'A', "Add", "ADD", "ADD", "A"},
        {'R', "Clear", "CLEAR", "CLEAR", "R"},
    }};
};

/// Compile-time check of a table: non-zero distinct codes, distinct non-empty texts, `name` the
/// variant in upper case, `constant` the name with underscores added only. Letter tables also
/// hold upper-case ASCII letters whose text is the letter.
template <Enumeration E>
constexpr bool well_formed_table() {
    constexpr auto& ms = EnumTraits<E>::members;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (size_t i = 0; i < ms.size(); ++i) {
        const EnumMember& m = ms[i];
        if (m.code == 0 || m.text.empty() || m.variant.size() != m.name.size()) return false;
        for (size_t k = 0; k < m.name.size(); ++k)
            if (upper(m.variant[k]) != m.name[k]) return false;
        size_t k = 0;
        for (char c : m.constant) {
            if (c == '_') continue;
            if (k >= m.name.size() || m.name[k++] != c) return false;
        }
        if (k != m.name.size()) return false;
        if (EnumTraits<E>::letters &&
            (m.code < 'A' || m.code > 'Z' || m.text.size() != 1 || uint8_t(m.text[0]) != m.code))
            return false;
        for (size_t j = 0; j < i; ++j)
            if (ms[j].code == m.code || ms[j].text == m.text) return false;
    }
    return true;
}

/// The member of `code`, or nullptr when no member has it.
template <Enumeration E>
constexpr const EnumMember* find_member(uint8_t code) noexcept {
    for (const EnumMember& m : EnumTraits<E>::members)
        if (m.code == code) return &m;
    return nullptr;
}

/// The table entry of a value. A value always holds one of its type's codes.
template <Enumeration E>
const EnumMember& member_of(E value) {
    const EnumMember* m = find_member<E>(static_cast<uint8_t>(value));
    TIQ_CHECK(m != nullptr, "an enumeration value holds a code that is not one of its members");
    return *m;
}

template <Enumeration E>
/// The one-byte code of a value.
constexpr uint8_t code_of(E value) noexcept {
    return static_cast<uint8_t>(value);
}

/// The bare CamelCase variant name: the structural text form and the JSON form ("Ohlcv1S").
template <Enumeration E>
std::string_view variant_name(E value) {
    return member_of(value).variant;
}

/// The text form ("ohlcv-1s", "A").
template <Enumeration E>
std::string_view text_form(E value) {
    return member_of(value).text;
}

/// The value of a code byte, or nothing when the byte is no member's code.
template <Enumeration E>
constexpr std::optional<E> from_code(uint8_t code) noexcept {
    if (find_member<E>(code)) return static_cast<E>(code);
    return std::nullopt;
}

/// Parses the text form: an exact, case-sensitive match of the whole text. The failure's
/// payload holds the text exactly as given ("Unknown Schema value: '<text>'").
template <TextEnumeration E>
ErrorOr<E> from_str(std::string_view text) {
    for (const EnumMember& m : EnumTraits<E>::members)
        if (m.text == text) return static_cast<E>(m.code);
    constexpr TextParseFailure failure = EnumTraits<E>::parse_failure;
    std::string payload;
    payload.reserve(failure.before.size() + text.size() + failure.after.size());
    payload += failure.before;
    payload += text;
    payload += failure.after;
    return Error::with_text(failure.kind, std::move(payload));
}

/// The RType of a record-type byte; any byte but 1 to 5 fails with
/// Error::Conversion "Unknown RType value: '<n>'".
ErrorOr<RType> rtype_from_byte(uint8_t byte);

/// The Side or Action of a character: a code point 0 to 255 is taken as that byte; a character
/// above U+00FF is no code.
template <LetterEnumeration E>
constexpr std::optional<E> from_char(char32_t c) noexcept {
    if (c > 0xFF) return std::nullopt;
    return from_code<E>(static_cast<uint8_t>(c));
}

/// The record type of a schema's records: the OHLCV schemas give Ohlcv, the BBO schemas Bbo.
RType rtype_of(Schema schema);

}  // namespace tiq
