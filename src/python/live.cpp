// LiveData and AccountSummary, derived from their values' field tables. Every LiveData argument
// is optional, None counting as not given: the given ones are converted first, in order, then
// every part that cannot be absent is tested, in order.
#include "src/python/live.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "src/python/result_family.hpp"

namespace tiq::py {

namespace {

/// LiveData's constructor: it takes its fields, each defaulting to None.
struct LiveDataConstructor {
    static constexpr size_t kParams = kFieldCount<LiveData>;

    static const NamedSignature& signature() {
        static const NamedSignature named = [] {
            std::vector<std::string_view> names;
            for_each_field<LiveData>(
                [&](auto i) { names.push_back(kField<LiveData, decltype(i)::value>.name); });
            return NamedSignature(names, NamedSignature::AllNone);
        }();
        return named;
    }

    /// Raises TypeError for a part that was not given, in the number its table row names it.
    static void raise_required(std::string_view name, PartName number) {
        std::string text(1, '\'');
        text += name;
        text += number == PartName::Plural ? "' are required" : "' is required";
        PyErr_SetString(PyExc_TypeError, text.c_str());
    }

    static PyObject* call(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
        std::array<PyObject*, kParams> bound{};
        if (!bind_tuple(signature().sig, Callee{type, "__new__"}, args, kwargs, bound.data()))
            return nullptr;
        LiveData value{};
        std::array<bool, kParams> given{};
        bool failed = false;
        for_each_field<LiveData>([&](auto i) {
            constexpr auto f = kField<LiveData, decltype(i)::value>;
            PyObject* arg = bound[i];
            if (failed || !arg || arg == Py_None) return;
            failed = !convert_arg(arg, value.*f.ptr, f.name);
            given[i] = true;
        });
        if (failed) return nullptr;
        for_each_field<LiveData>([&](auto i) {
            constexpr auto f = kField<LiveData, decltype(i)::value>;
            if (failed || given[i] || detail::IsOptional<typename decltype(f)::Value>::value)
                return;
            raise_required(f.name, f.role);
            failed = true;
        });
        if (failed) return nullptr;
        return wrap_in(type, std::move(value));
    }
};

}  // namespace

TIQ_PY_NESTED_DICT_FROM_TABLE(AccountSummary);
TIQ_PY_NESTED_DICT_FROM_TABLE(LiveData);

ClassDef& PyClass<AccountSummary>::class_def() {
    static ClassDef def = result_class<AccountSummary>();
    return def;
}

ClassDef& PyClass<LiveData>::class_def() {
    using C = LiveDataConstructor;
    static ClassDef def =
        result_class<LiveData>(Constructor{guard<&C::call>, C::signature().text.c_str()});
    return def;
}

}  // namespace tiq::py
