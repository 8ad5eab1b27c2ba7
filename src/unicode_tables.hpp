// Unicode data generated from the character database (scripts/gen_unicode_tables.py).
#pragma once

#include <cstddef>

namespace tiq {

/// An inclusive range of code points.
struct CodePointRange {
    char32_t first;
    char32_t last;
};

/// The characters that the structural text form writes as \u{hex}: those that are not printable
/// (Cc, Cf, Cs, Co, Cn, Zl, Zp, Zs but U+0020) and those that extend a grapheme. Sorted, disjoint.
extern const CodePointRange kEscapedRanges[];
extern const size_t kEscapedRangeCount;

}  // namespace tiq
