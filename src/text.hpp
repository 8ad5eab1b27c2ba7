// Small UTF-8 helpers shared by the core: validation, code-point decoding and Unicode white space.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tiq {

/// True for the characters with the Unicode White_Space property.
constexpr bool is_white_space(char32_t c) noexcept {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

/// Decodes the code point at `pos` of valid UTF-8 text and advances `pos` past it.
char32_t next_code_point(std::string_view text, size_t& pos) noexcept;

/// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t c);

/// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool is_valid_utf8(std::string_view bytes) noexcept;

/// The text without leading and trailing Unicode white space.
std::string_view trim_white_space(std::string_view text) noexcept;

}  // namespace tiq
