// Vendors: a member of the enumeration family, parsed from its text form, with a JSON name.
#include "src/python/vendors.hpp"

#include "src/python/enum_family.hpp"

namespace tiq::py {

ClassDef& PyClass<Vendors>::class_def() {
    return enum_family::class_def<Vendors, enum_family::EnumClassShape{.to_json = true}>();
}

}  // namespace tiq::py
