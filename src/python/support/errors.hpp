// Failures of the core raised as Python exceptions.
#pragma once

#include <Python.h>

#include <string_view>

#include "src/error.hpp"

namespace tiq::py {

/// Raises an input/output failure as the OSError subclass of its kind, its text the one argument
/// (errno and strerror stay None).
void raise_io_error(const IoError& error);

/// Raises plain OSError with `text` as its one argument, whatever the failure's kind.
void raise_plain_os_error(std::string_view text);

/// Raises `type` with `text`.
void raise_text(PyObject* type, std::string_view text);

/// Raises `type` with the text form of `error`, after `prefix`.
void raise_error(PyObject* type, const Error& error, std::string_view prefix = {});

}  // namespace tiq::py
