#pragma once
// The files of a box: reading one that may be damaged, hostile or far too large, and writing one
// whole, so that a kill at any moment leaves the old file or the new one.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace platform::boxfile {

/// The most containers, one inside another, that a box may hold, the box itself counted. What
/// the game writes nests two deep. A deeper file is damaged and never built in memory, since
/// copying or writing such a value recurses once per level.
constexpr int kMaxNesting = 16;
/// The largest file of a box, read or written. The game's boxes hold under 2 KB; a larger file is
/// no box of the game's, and taking it in would hold the game for long.
constexpr std::uintmax_t kMaxBytes = std::uintmax_t{1024} * 1024;

/// The text of a file, read within the bounds.
struct Text {
  bool present = false;  ///< false when there is no file of that name
  std::string text;
  /// Why a file that is there cannot be taken in (not a regular file, a link among them, too
  /// large, unreadable), or empty.
  std::string fault;
};

/// Which file stands under a name, as far as a reader can tell: a holder's rename puts another
/// there. All zero when there is none.
struct Standing {
  std::uint64_t device = 0, inode = 0;
  std::int64_t changedNs = 0;
  bool operator==(const Standing&) const = default;
};
Standing standingAt(const std::filesystem::path& file);

/// Whether anything at all (a link included) stands under that name.
bool present(const std::filesystem::path& file);

/// Reads a file without following a link and without opening anything but a regular file, so
/// that a pipe or a device never blocks the game.
Text readText(const std::filesystem::path& file);

/// Parses the text as a JSON object within kMaxNesting; why it is damaged, or empty.
std::string parse(const std::string& text, nlohmann::json& object);

/// What the file of a box holds.
struct Contents {
  nlohmann::json object = nlohmann::json::object();
  /// The file is there but cannot be taken in: it may hold the player's progress, so it must not
  /// be written over.
  bool unreadable = false;
  /// What went wrong, for the console, or empty.
  std::string message;
};

/// The object stored in the box's file; an empty object when there is none. A damaged file (not
/// a JSON object, or nested too deeply) counts as empty and, when `mayMoveAside` (only the
/// folder's holder may rename in it), is moved aside as <file>.damaged-N, never overwriting an
/// earlier one.
Contents read(const std::filesystem::path& file, bool mayMoveAside);

/// Moves a damaged file aside; the console line that says where, or why it could not be.
std::string moveAside(const std::filesystem::path& file, const std::string& fault);

/// Writes text under `file` whole: a fresh temporary file beside it (made anew, never through a
/// link, locked by its writer while it is being written), synced, renamed over `file`, and the
/// folder synced. What went wrong, or empty; on a fault `file` is untouched.
std::string writeWhole(const std::filesystem::path& file, const std::string& text);

/// Removes the temporary files that writes of `file` killed halfway left beside it, and none that
/// a living writer still holds, or may be about to lock: that of a file of kept changes is left
/// while the process its name holds lives.
void removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace platform::boxfile
