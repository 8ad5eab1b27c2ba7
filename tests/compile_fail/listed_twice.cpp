// Must be refused: a byte of the image is held by two rows
// In the check of: ListedTwice
// The table names `price` twice, under two names.
#include <cstdint>
#include <tuple>

#include "src/image.hpp"

struct ListedTwice {
    int64_t price = 0;
    uint64_t volume = 0;
};

template <>
struct tiq::FieldTable<ListedTwice> {
    static constexpr const char* name = "ListedTwice";
    static constexpr std::tuple rows{
        tiq::row("price", &ListedTwice::price),
        tiq::row("close", &ListedTwice::price),
        tiq::row("volume", &ListedTwice::volume),
    };
};

static_assert(tiq::ImageOfFields<ListedTwice>);
