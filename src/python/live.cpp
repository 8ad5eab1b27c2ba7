// LiveData and AccountSummary, derived from their values' field tables. Every LiveData argument
// is optional, None counting as not given: the given ones are converted first, in order, then
// every part that cannot be absent is tested, in order.
#include "src/python/live.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "src/python/result_family.hpp"

namespace tiq::py {

namespace {

/// How the constructor names a part of LiveData that was not given: "'<name>' are required"
/// for a part named in the plural, "'<name>' is required" for one named in the singular.
enum class PartName { Plural, Singular };

/// The account is named in the singular, every other part in the plural.
constexpr std::string_view kSingularPart = "account";
static_assert(std::ranges::count(field_names<LiveData>(), kSingularPart) == 1);

constexpr PartName part_name(std::string_view field) {
    return field == kSingularPart ? PartName::Singular : PartName::Plural;
}

/// The TypeError text for a part that was not given.
std::string required_text(std::string_view field) {
    std::string text(1, '\'');
    text += field;
    text += part_name(field) == PartName::Plural ? "' are required" : "' is required";
    return text;
}

/// LiveData's constructor: its fields, each defaulting to None; each part but an optional one
/// (live_id) has to be given.
const CtorDef<LiveData>& live_data_ctor() {
    static const CtorDef<LiveData> def = [] {
        CtorDef<LiveData> made = field_ctor_def(TableForms<LiveData>::params, Absent::NoneIsAbsent);
        for_each_field<LiveData>([&](auto i) {
            constexpr auto f = kField<LiveData, decltype(i)::value>;
            if constexpr (!IsOptional<typename decltype(f)::Value>::value)
                made.params[i].if_absent = required_text(f.name);
        });
        return made;
    }();
    return def;
}

}  // namespace

TIQ_PY_NESTED_DICT_FROM_TABLE(AccountSummary);
TIQ_PY_NESTED_DICT_FROM_TABLE(LiveData);

ClassDef& PyClass<AccountSummary>::class_def() {
    static ClassDef def = result_class<AccountSummary>();
    return def;
}

ClassDef& PyClass<LiveData>::class_def() {
    static ClassDef def = result_class<LiveData>(constructor_of<&live_data_ctor>());
    return def;
}

}  // namespace tiq::py
