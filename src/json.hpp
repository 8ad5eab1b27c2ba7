// A small JSON reader: it pulls values one at a time from UTF-8 text, in place, with typed
// expectations: each read says what it wants, and anything else fails with a message naming
// what was found and what was expected, followed by the position where the reader stopped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "result.hpp"

namespace tiq {

/// A failure of the JSON reader: its message and where it stopped (line from 1, column in bytes
/// within the line; column 0 only at the end of a text that is empty or ends with a line feed).
struct JsonError {
    std::string message;
    size_t line = 1;
    size_t column = 0;

    /// "<message> at line <line> column <column>".
    std::string display() const;
};

template <class T>
using JsonResult = Result<T, JsonError>;

/// Reads one JSON text. Positions: an error at a byte the reader looked at and could not take
/// points at that byte; an error at the end of the text points at the end of its last line
/// (line feeds counted, the column the line's length); an error about a value or key already
/// read points at that value's or key's last byte.
///
/// The text must be valid UTF-8 (it comes from a Python `str`) and must outlive the reader.
/// String views handed out stay valid until the next read.
class JsonReader {
  public:
    /// Arrays and objects nest at most this deep ("recursion limit exceeded" beyond).
    static constexpr size_t kMaxDepth = 128;

    /// The kind of container that begin_container opened.
    enum class Container : uint8_t { Object, Array };

    /// A reader at the start of `text`.
    explicit JsonReader(std::string_view text) noexcept : text_(text) {}

    /// Opens an object or an array; any other value is "invalid type: <found>, expected
    /// <expected>".
    JsonResult<Container> begin_container(std::string_view expected);

    /// Opens an array; any other value is "invalid type: <found>, expected <expected>".
    JsonResult<Ok> begin_array(std::string_view expected);

    /// In an open array: true when an element follows (read it next), false when the array has
    /// closed.
    JsonResult<bool> next_element();

    /// In an open array whose elements have all been read: it must close here. A further
    /// element is "trailing characters".
    JsonResult<Ok> end_array();

    /// In an open object: the next key, with its colon taken; nullopt when the object has closed.
    JsonResult<std::optional<std::string_view>> next_key();

    /// A string (escapes decoded); any other value is an invalid-type failure.
    JsonResult<std::string_view> read_string(std::string_view expected);

    /// An integer within the signed 64-bit range: a larger integer is "invalid value: integer
    /// `<n>`, expected i64", a number with a fraction or an exponent "invalid type: floating
    /// point `<x>`, expected i64".
    JsonResult<int64_t> read_i64();

    /// One name of `names`, given as a string or as an object whose one key is the name and
    /// whose value is null; the index of the name. Any other string is "unknown variant `<text>`,
    /// expected <the names>".
    JsonResult<size_t> read_variant(std::span<const std::string_view> names);

    /// Skips one value of any kind, checking its form.
    JsonResult<Ok> skip_value();

    /// Only white space may follow the value read: anything else is "trailing characters".
    JsonResult<Ok> finish();

    /// A failure about the key that `next_key` returned last, at its closing quote.
    JsonError error_at_key(std::string message) const;

    /// A failure about the value read last, or at the bracket or brace that closed last.
    JsonError error_at_last(std::string message) const;

  private:
    /// A number as read: an integer that fits in 64 bits, or a double.
    struct Number {
        enum Kind : uint8_t { Signed, Unsigned, Float } kind;
        int64_t i = 0;
        uint64_t u = 0;
        double f = 0;
    };

    bool at_end() const noexcept { return pos_ >= text_.size(); }
    char peek() const noexcept { return text_[pos_]; }
    void skip_white_space() noexcept;

    JsonError error_at(size_t index, std::string message) const;
    JsonError error_here(std::string message) const { return error_at(pos_, std::move(message)); }
    JsonError error_at_end(std::string message) const;

    JsonResult<Ok> enter();
    void leave() noexcept { --depth_; }
    /// Takes the closing bracket or brace standing here and leaves its container.
    void close() noexcept {
        last_end_ = pos_++;
        leave();
    }
    /// Takes the comma before a further entry of the container that `closing` ends; `closing`
    /// right after it is a trailing comma.
    JsonResult<Ok> separator(char closing);

    JsonResult<std::string_view> string_body();
    JsonResult<char32_t> hex_escape();
    JsonResult<Number> number();
    JsonResult<Ok> ident(std::string_view word);

    /// Reads the value that starts here, which is not of the kind the caller expected, and
    /// returns the failure describing it.
    JsonError unexpected(std::string_view expected);

    JsonResult<size_t> variant_name(std::span<const std::string_view> names);

    std::string_view text_;
    size_t pos_ = 0;
    size_t last_end_ = 0;  ///< index of the last byte of the value or bracket read last
    size_t key_end_ = 0;   ///< index of the closing quote of the key read last
    size_t depth_ = 0;
    std::array<bool, kMaxDepth + 1> started_{};  ///< per open container: an entry was read
    std::string scratch_;                        ///< decoded strings that held escapes
};

}  // namespace tiq
