// The quoting of texts in the structural text form.
#pragma once

#include <string>
#include <string_view>

namespace tiq {

/// True for the characters written as \u{hex}: not printable, or extending a grapheme.
bool needs_unicode_escape(char32_t c) noexcept;

/// Appends `utf8` in double quotes: a double quote and a backslash after a backslash; tab,
/// carriage return, line feed and NUL as \t, \r, \n, \0; every other character that is not
/// printable or that extends a grapheme as \u{hex} (lower case, no leading zeros); all other
/// characters, single quotes and non-ASCII letters included, as they are.
void append_quoted(std::string& out, std::string_view utf8);

}  // namespace tiq
