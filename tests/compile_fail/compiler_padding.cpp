// Must be refused: the image holds padding of the compiler's own
// In the check of: CompilerPadding
// The compiler pads `size` to the alignment of `ts`; no member holds those four bytes, so no row
// can name them.
#include <cstdint>
#include <tuple>

#include "src/image.hpp"

struct CompilerPadding {
    uint32_t size = 0;
    uint64_t ts = 0;
};

template <>
struct tiq::FieldTable<CompilerPadding> {
    static constexpr const char* name = "CompilerPadding";
    static constexpr std::tuple rows{
        tiq::row("size", &CompilerPadding::size),
        tiq::row("ts", &CompilerPadding::ts),
    };
};

static_assert(tiq::ImageOfFields<CompilerPadding>);
