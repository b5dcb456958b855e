#pragma once
// Looking at a file before it is opened: a pipe opened for reading waits for a writer for ever,
// and a folder opens but fails on its first read with no word of which file it was.

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

/// Why the path cannot be read as a file ("no such file", "a folder, not a file", "not a
/// regular file" or the system's reason); empty when it is a regular file.
inline std::string notAFile(const std::filesystem::path& file) {
  std::error_code error;
  const auto type = std::filesystem::status(file, error).type();
  if (type == std::filesystem::file_type::not_found) {
    return "no such file";
  }
  if (error) {
    return error.message();
  }
  if (type == std::filesystem::file_type::directory) {
    return "a folder, not a file";
  }
  if (type != std::filesystem::file_type::regular) {
    return "not a regular file";
  }
  return {};
}

}  // namespace platform
