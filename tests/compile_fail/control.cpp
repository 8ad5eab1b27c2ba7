// Must compile: the control case, with the same includes and the same kinds of tables as the
// cases that must be refused, so that a refusal cannot come from a broken include path. The
// records and the backtest stream's fixed blocks pass the check as well.
#include <array>
#include <cstdint>
#include <tuple>

#include "src/backtest.hpp"
#include "src/image.hpp"
#include "src/records.hpp"

struct Level {
    uint16_t count = 0;
    uint8_t reserved[2]{};
    uint32_t size = 0;
};

template <>
struct tiq::FieldTable<Level> {
    static constexpr const char* name = "Level";
    static constexpr std::tuple rows{
        tiq::row("count", &Level::count),
        tiq::row("size", &Level::size),
    };
    static constexpr std::tuple reserved{&Level::reserved};
};

struct Book {
    uint64_t ts = 0;
    std::array<Level, 2> levels{};
};

template <>
struct tiq::FieldTable<Book> {
    static constexpr const char* name = "Book";
    static constexpr std::tuple rows{
        tiq::row("ts", &Book::ts),
        tiq::row("levels", &Book::levels),
    };
};

static_assert(tiq::ImageOfFields<Book>);
static_assert([]<class... T>(tiq::TypeList<T...>) {
    return (tiq::Record<T> && ...);
}(tiq::RecordTypes{}));
static_assert([]<class... T>(tiq::TypeList<T...>) {
    return (tiq::FixedBlock<T> && ...);
}(tiq::FixedBlocks{}));
