// UTF-8 validation, decoding and white-space trimming. The decoding functions take valid UTF-8
// (from Python str, or checked with is_valid_utf8).
#include "text.hpp"

namespace tiq {

// The length comes from the lead byte alone and continuation bytes are not checked; `pos` must be
// below text.size(). For "é" (C3 A9): n = 2, c = (0x03 << 6) | 0x29 = 0xE9.
char32_t next_code_point(std::string_view text, size_t& pos) noexcept {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    size_t n = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
    // A lead byte whose sequence runs past the end is returned as its own value, and only one byte
    // is consumed.
    if (pos + n > text.size()) n = 1;  // truncated sequence: take the byte alone
    char32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (size_t i = 1; i < n; ++i) c = (c << 6) | (byte(pos + i) & 0x3F);
    pos += n;
    return c;
}

// For U+20AC: 0xE0 | 0x2 = E2, 0x80 | 0x02 = 82, 0x80 | 0x2C = AC, giving E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool is_valid_utf8(std::string_view bytes) noexcept {
    size_t i = 0;
    const size_t n = bytes.size();
    auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    // Tests the bound first, so a sequence cut off at the end of the text fails without reading
    // past it.
    auto continuation = [&](size_t k) { return k < n && (at(k) & 0xC0) == 0x80; };
    while (i < n) {
        unsigned char b0 = at(i);
        if (b0 < 0x80) {
            ++i;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            if (!continuation(i + 1)) return false;
            i += 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            if (!continuation(i + 1) || !continuation(i + 2)) return false;
            unsigned char b1 = at(i + 1);
            if (b0 == 0xE0 && b1 < 0xA0) return false;  // overlong
            if (b0 == 0xED && b1 > 0x9F) return false;  // surrogate
            i += 3;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) return false;
            unsigned char b1 = at(i + 1);
            if (b0 == 0xF0 && b1 < 0x90) return false;  // overlong
            if (b0 == 0xF4 && b1 > 0x8F) return false;  // above U+10FFFF
            i += 4;
        } else {
            return false;  // continuation byte in first place, C0, C1, F5 to FF
        }
    }
    return true;
}

// If the text is all white space, `begin` reaches text.size() and the result is an empty view. For
// "  ab ": begin = 2, end = 4, giving "ab".
std::string_view trim_white_space(std::string_view text) noexcept {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t next = begin;
        if (!is_white_space(next_code_point(text, next))) break;
        begin = next;
    }
    size_t end = begin;  // end of the last character that is not white space
    for (size_t pos = begin; pos < text.size();) {
        // `pos` has already moved past the character, so `end` marks where that character ends;
        // trailing white space never moves it.
        if (!is_white_space(next_code_point(text, pos))) end = pos;
    }
    return text.substr(begin, end - begin);
}

}  // namespace tiq
