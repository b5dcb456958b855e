/*
 * Keeps one folder per purpose and process id, which comes into being only in fresh() or write()
 * and goes with the destructor.
 */
#include "scratch.hpp"

#include <unistd.h>

#include <fstream>

namespace fuzz {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& purpose)
    : path_(fs::temp_directory_path() / ("rooftop-" + purpose + "-" + std::to_string(::getpid()))) {
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // The error_code overload reports a failed removal through ec, so nothing is thrown out of the
  // destructor.
  fs::remove_all(path_, ec);
}

const fs::path& ScratchFolder::fresh() const {
  fs::remove_all(path_);
  fs::create_directories(path_);
  return path_;
}

void ScratchFolder::write(const fs::path& name, std::string_view bytes) const {
  const fs::path file = path_ / name;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
