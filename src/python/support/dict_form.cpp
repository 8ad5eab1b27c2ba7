// Key strings of the dictionary forms, made once per process.
#include "src/python/support/dict_form.hpp"

namespace tiq::py {

PyObject* const* DictKeys::keys() {
    if (keys_.size() == names_.size()) return keys_.data();
    for (size_t i = keys_.size(); i < names_.size(); ++i) {
        PyObject* key = PyUnicode_InternFromString(names_[i]);
        if (!key) return nullptr;
        keys_.push_back(key);  // held for the rest of the process
    }
    return keys_.data();
}

}  // namespace tiq::py
