// Whole-file input and output: a file is read or written in one call, and no handle outlives it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "error.hpp"
#include "result.hpp"

namespace tiq {

/// The whole content of the file named by `path`. Failures carry the operating system's text
/// ("<description> (os error <n>)"); a name holding a NUL character names no file.
Result<std::vector<std::byte>, IoError> read_file(const std::string& path);

/// Makes `data` the whole content of the file named by `path`, creating the file if needed and
/// truncating it if it exists.
Result<Ok, IoError> write_file(const std::string& path, std::span<const std::byte> data);

}  // namespace tiq
