// Vendors is all table: its conversions are the enumeration family's (enums.hpp).
#include "vendors.hpp"

namespace tiq {

static_assert(well_formed_table<Vendors>());

}  // namespace tiq
