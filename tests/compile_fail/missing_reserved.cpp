// Must be refused: a byte of the image is held by no row
// In the check of: MissingReserved
// The table leaves out the reserved bytes between `id` and `ts`.
#include <cstdint>
#include <tuple>

#include "src/image.hpp"

struct MissingReserved {
    uint32_t id = 0;
    uint8_t reserved[4]{};
    uint64_t ts = 0;
};

template <>
struct tiq::FieldTable<MissingReserved> {
    static constexpr const char* name = "MissingReserved";
    static constexpr std::tuple rows{
        tiq::row("id", &MissingReserved::id),
        tiq::row("ts", &MissingReserved::ts),
    };
};

static_assert(tiq::ImageOfFields<MissingReserved>);
