// A small JSON writer: compact text (no white space between tokens) appended to a growable text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tiq {

/// Writes compact JSON into a growable text.
class JsonWriter {
  public:
    /// A writer appending to `out`.
    explicit JsonWriter(std::string& out) noexcept : out_(out) {}

    /// Opens an object: keys and their values follow, then end_object.
    void begin_object() { open('{'); }
    /// Closes the object opened last.
    void end_object() { close('}'); }
    /// Opens an array: its elements follow, then end_array.
    void begin_array() { open('['); }
    /// Closes the array opened last.
    void end_array() { close(']'); }
    /// A member's key; its value is written next.
    void key(std::string_view name);
    /// A string value (see append_json_string).
    void string(std::string_view text);
    /// An integer value in decimal.
    void integer(int64_t value);

  private:
    /// The comma before every entry of a container but its first (none after a key).
    void separate();
    void open(char bracket);
    void close(char bracket);

    std::string& out_;
    uint64_t started_ = 0;  ///< bit d: the container at depth d has an entry
    size_t depth_ = 0;
    bool after_key_ = false;
};

/// Appends `text` as a JSON string: quotes and backslashes escaped, control characters as the
/// short escapes \b \t \n \f \r or as \u00xx, every other character as its UTF-8 bytes.
void append_json_string(std::string& out, std::string_view text);

}  // namespace tiq
