// RetrieveParams: built from date texts, its fields as attributes (derived from its field table),
// its JSON and text forms.
#include "src/python/params.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/python/enums.hpp"
#include "src/python/support/define.hpp"
#include "src/python/support/errors.hpp"

namespace tiq::py {

namespace {

// Constructor body: the date texts go to RetrieveParams::create unchanged. On failure it raises
// OSError with the creation error after the prefix below, and returns an empty optional with that
// exception set.
std::optional<RetrieveParams> make(std::vector<std::string> symbols, StrView start, StrView end,
                                   Schema schema, Dataset dataset, Stype stype) {
    ErrorOr<RetrieveParams> made =
        RetrieveParams::create(std::move(symbols), start.text, end.text, schema, dataset, stype);
    if (!made) {
        raise_error(PyExc_OSError, made.error(), "Failed to create RetrieveParams : ");
        return std::nullopt;
    }
    return std::move(made).value();
}

// Gives the instance's `to_json()` method its string, produced by RetrieveParams::to_json.
std::string to_json(const RetrieveParams& p) { return p.to_json(); }

// Static method: a parse failure becomes ValueError carrying the parse error's display text.
// Otherwise it wraps the parsed value as a new instance.
PyObject* from_json(StrView json_str) {
    JsonResult<RetrieveParams> read = RetrieveParams::from_json(json_str.text);
    if (!read) {
        raise_text(PyExc_ValueError, "Failed to deserialize from JSON: " + read.error().display());
        return nullptr;
    }
    return wrap(std::move(read).value());
}

// The structural text is what `str()` shows, through the Py_tp_str slot below.
std::string structural_text(const RetrieveParams& p) { return p.structural(); }

}  // namespace

// The class definition is built once, on the first call, and every later call returns that same
// static.
ClassDef& PyClass<RetrieveParams>::class_def() {
    static ClassDef def = ClassDef::of<RetrieveParams>({
        .name = FieldTable<RetrieveParams>::name,
        .has_dict = true,
        .ctor = constructor<"(symbols, start, end, schema, dataset, stype)", make>(),
        .methods = {method<"to_json($self)", to_json, "Convert `RetrieveParams` to JSON string">(),
                    static_method<"from_json(json_str)", from_json, "RetrieveParams",
                                  "Create `RetrieveParams` from JSON string">()},
        .getset = getset_of(TableForms<RetrieveParams>::attributes),
        .slots = {text_slot<Py_tp_str, structural_text>()},
    });
    return def;
}

}  // namespace tiq::py
