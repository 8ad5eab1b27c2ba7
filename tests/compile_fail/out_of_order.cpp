// Must be refused: the rows are out of layout order
// In the check of: OutOfOrder
// The table lists `ask` before `bid`, which the struct lays out first; each byte is still held
// by exactly one row.
#include <cstdint>
#include <tuple>

#include "src/image.hpp"

struct OutOfOrder {
    int64_t bid = 0;
    int64_t ask = 0;
};

template <>
struct tiq::FieldTable<OutOfOrder> {
    static constexpr const char* name = "OutOfOrder";
    static constexpr std::tuple rows{
        tiq::row("ask", &OutOfOrder::ask),
        tiq::row("bid", &OutOfOrder::bid),
    };
};

static_assert(tiq::ImageOfFields<OutOfOrder>);
