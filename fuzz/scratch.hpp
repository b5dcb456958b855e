#pragma once
// A folder of the process's own for the files an input is written to, emptied before each input
// and removed at exit. It lies in the temporary folder, which the fuzz runs keep in memory.

#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& purpose);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  /// The folder, emptied.
  const std::filesystem::path& fresh() const;
  /// Writes the bytes as the file of that name inside the folder (made if need be).
  void write(const std::filesystem::path& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace fuzz
