// The JSON writer: separators by nesting depth, strings escaped as JSON requires.
#include "json_writer.hpp"

#include <charconv>

#include "fault.hpp"

namespace tiq {

// Scans for bytes that need an escape. It copies the clean stretch before each one in a single
// append, so `run` always marks the first byte not yet written. Bytes 0x80 and above are never
// escaped, so UTF-8 passes through as its own bytes.
void append_json_string(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t run = 0;  // start of the bytes not yet copied
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text, run, i - run);
        run = i + 1;
        out += '\\';
        switch (c) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '\b':
                out += 'b';
                break;
            case '\t':
                out += 't';
                break;
            case '\n':
                out += 'n';
                break;
            case '\f':
                out += 'f';
                break;
            case '\r':
                out += 'r';
                break;
            default:
                out += "u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    // The tail after the last escape, or the whole text when nothing was escaped.
    out.append(text, run);
    out += '"';
}

// Bit depth_-1 of started_ says whether the innermost open container already has an entry. In
// [1,2] the first value sets it, and the second finds it set and writes the comma.
void JsonWriter::separate() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (depth_ == 0) return;
    uint64_t bit = uint64_t{1} << (depth_ - 1);
    if (started_ & bit) out_ += ',';
    started_ |= bit;
}

void JsonWriter::open(char bracket) {
    separate();
    TIQ_CHECK(depth_ < 64, "JSON written too deeply nested");
    out_ += bracket;
    ++depth_;
    // Clears the bit an earlier sibling container at this depth may have left set, so the new
    // container's first entry gets no comma.
    started_ &= ~(uint64_t{1} << (depth_ - 1));
}

void JsonWriter::close(char bracket) {
    TIQ_CHECK(depth_ > 0 && !after_key_, "JSON container closed without being open");
    --depth_;
    out_ += bracket;
}

void JsonWriter::key(std::string_view name) {
    separate();
    append_json_string(out_, name);
    out_ += ':';
    after_key_ = true;
}

void JsonWriter::string(std::string_view text) {
    separate();
    append_json_string(out_, text);
}

void JsonWriter::integer(int64_t value) {
    separate();
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, end);
}

}  // namespace tiq
