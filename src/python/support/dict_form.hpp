// Dictionary forms: key strings made once, entries in key order, nested values as their own
// dictionary forms.
#pragma once

#include <Python.h>

#include <utility>
#include <vector>

#include "src/python/support/fields.hpp"

namespace tiq::py {

// ---- dictionary forms ----

/// Key strings made once per process, in the order a dictionary form shows them.
class DictKeys {
  public:
    /// The keys named `names`, made at the first call of keys().
    explicit DictKeys(std::vector<const char*> names) : names_(std::move(names)) {}
    /// The interned key strings (created at first use); nullptr with an exception set.
    PyObject* const* keys();

  private:
    std::vector<const char*> names_;
    std::vector<PyObject*> keys_;
};

/// A dictionary form declared as its entries in key order: each entry's name is its key (made
/// once per process) and its dictionary getter gives the value (dict_value: nested values as
/// their own dictionary forms). Keep it static: it must not move.
template <class T>
class DictForm {
  public:
    explicit DictForm(std::vector<PyField<T>> entries)
        : entries_(std::move(entries)), keys_(names_of(entries_)) {}
    DictForm(const DictForm&) = delete;
    DictForm& operator=(const DictForm&) = delete;

    /// A new dict of `v`; nullptr with an exception set.
    PyObject* make(const T& v) {
        PyObject* const* k = keys_.keys();
        if (!k) return nullptr;
        // Sized for all entries at once: no rehashing while it fills.
        Ref dict = steal(_PyDict_NewPresized(static_cast<Py_ssize_t>(entries_.size())));
        if (!dict) return nullptr;
        for (size_t i = 0; i < entries_.size(); ++i) {
            Ref value = steal(entries_[i].dict_get(v));
            if (!value || PyDict_SetItem(dict.get(), k[i], value.get()) < 0) return nullptr;
        }
        return dict.release();
    }

  private:
    static std::vector<const char*> names_of(const std::vector<PyField<T>>& entries) {
        std::vector<const char*> names;
        for (const PyField<T>& e : entries) names.push_back(e.name);
        return names;
    }
    std::vector<PyField<T>> entries_;
    DictKeys keys_;
};

}  // namespace tiq::py
