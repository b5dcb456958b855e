#pragma once
// The changes of a box that a copy of the game could not save into the box itself, since another
// copy held the folder: each operation's own, kept in a file of its own beside the box,
// <box>.json.changes-<time>-<process>-<count>, written whole and never changed after. The name is
// never used again, and sorts in the order the changes were made.
//
// A file holds {"changes": [step, ...]}, each step one of ["set", key, value], ["erase", key],
// ["entry", key, index, value] or ["fill", key, value], made in that order. A fill is what the
// operation only completed: it is made only where the key is absent, so that a list completed
// before an entry was set is there when the entry is made, and it never writes over another
// copy's change. Made again, a file's steps change nothing more.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform::keptchanges {

/// One change of a box: a key set or erased, one entry of a list set, or a key filled in.
struct Step {
  enum class Kind { Set, Erase, Entry, Fill };
  Kind kind = Kind::Set;
  std::string key;
  std::size_t index = 0;  ///< with Entry
  nlohmann::json value;   ///< with Set, Entry and Fill
};
using Steps = std::vector<Step>;

/// The most files of kept changes of one box that are taken in at once, the oldest first; the
/// rest wait for the holder to fold these. Each operation of a copy that cannot save makes one.
constexpr std::size_t kMostFiles = 1024;

/// Makes the step on the box; whether its value changed. A value equal to the one held is left
/// in its stored form; a list set over a list is set entry by entry.
bool apply(nlohmann::json& box, const Step& step);

/// The names of the files of kept changes of the box `file`, oldest first, at most kMostFiles.
std::vector<std::string> list(const std::filesystem::path& file);

/// The steps of one file; nullopt when it is gone. A damaged one gives no steps and its fault.
struct Read {
  Steps steps;
  std::string fault;
};
std::optional<Read> read(const std::filesystem::path& file);

/// Writes the steps into a new file of kept changes of the box `file`; what went wrong, or empty.
std::string write(const std::filesystem::path& file, const Steps& steps);

}  // namespace platform::keptchanges
