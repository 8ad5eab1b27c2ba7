// Quoting for the structural text form, over the generated Unicode ranges.
#include "escape.hpp"

#include <algorithm>

#include "text.hpp"
#include "unicode_tables.hpp"

namespace tiq {

bool needs_unicode_escape(char32_t c) noexcept {
    // lower_bound needs kEscapedRanges sorted by position with no overlaps, or the search can miss
    // a range.
    const CodePointRange* begin = kEscapedRanges;
    const CodePointRange* end = kEscapedRanges + kEscapedRangeCount;
    // The first range that ends at or after c; c is inside it when it also starts at or before c.
    const CodePointRange* r = std::lower_bound(
        begin, end, c, [](const CodePointRange& range, char32_t v) { return range.last < v; });
    return r != end && r->first <= c;
}

void append_quoted(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.reserve(out.size() + utf8.size() + 2);
    out += '"';
    for (size_t pos = 0; pos < utf8.size();) {
        size_t start = pos;
        char32_t c = next_code_point(utf8, pos);
        // The named escapes are tested first, so a double quote and a backslash, both printable
        // ASCII, never reach the plain copy below.
        switch (c) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\0':
                out += "\\0";
                continue;
            default:
                break;
        }
        // Printable ASCII is copied as one byte without searching the range table.
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (needs_unicode_escape(c)) {
            out += "\\u{";
            // Starts at the highest hex digit a code point can use and drops leading zero digits
            // while keeping the last: U+0301 stops at shift 8 and writes "301", U+0007 reaches
            // shift 0 and writes "7".
            int shift = 20;
            while (shift > 0 && ((c >> shift) & 0xF) == 0) shift -= 4;
            for (; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
            out += '}';
        } else {
            // Copies the bytes that next_code_point consumed, unchanged, rather than encoding c
            // again.
            out.append(utf8, start, pos - start);
        }
    }
    out += '"';
}

}  // namespace tiq
