// Must be refused: a byte of the image is held by no row
// In the check of: Level
// The outer value's own table is complete, but the table of the level it holds in an array
// leaves out the level's reserved bytes: checking the outer value checks the level too.
#include <array>
#include <cstdint>
#include <tuple>

#include "src/image.hpp"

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
