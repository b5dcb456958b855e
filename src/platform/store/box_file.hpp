#pragma once
// The file side of a box: reading one that may be damaged, hostile or far too large, and writing
// one so that a kill at any moment leaves the old file or the new one whole, and so that a save
// replaces only the file that its box was read from.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace platform::boxfile {

/// The most containers, one inside another, that a box may hold, the box itself counted. What
/// the game writes nests two deep. A deeper file is damaged and never built in memory, since
/// copying or writing such a value recurses once per level.
constexpr int kMaxNesting = 16;
/// The largest box file, read or written. The game's boxes hold under 2 KB; a larger file is
/// no box of the game's, and taking it in would hold the game for long.
constexpr std::uintmax_t kMaxBytes = std::uintmax_t{1024} * 1024;

/// Which file stands under a name: a save in between puts another inode there or, should the
/// inode be reused, one of another size or modification time.
struct Identity {
  bool present = false;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t seconds = 0, nanoseconds = 0;
  bool operator==(const Identity&) const = default;
};

/// The file under that name now; absent when there is none. One that cannot be looked at matches
/// no file that was read.
Identity lookAt(const std::filesystem::path& file);

/// What a box file holds.
struct Contents {
  nlohmann::json object = nlohmann::json::object();
  /// The file is there but could not be read, is no regular file, or is over kMaxBytes: it may
  /// hold the player's progress, so it must not be written over.
  bool unreadable = false;
  /// The file that was read (absent when there was none, or it was moved aside).
  Identity identity;
};

/// The object stored in the file; an empty object when the file is absent. A file that is not
/// a JSON object, or nests deeper than kMaxNesting, is moved aside as <file>.damaged-N (never
/// overwriting an earlier one) and reported in one console line. A file that is there but
/// cannot be read, is not a regular file (a folder, a pipe, a device) or is over kMaxBytes is
/// reported in one console line, left as it is, and counts as empty; it is never opened in a way
/// that blocks.
Contents read(const std::filesystem::path& file);

/// Whether a save holds the folder's lock. Only then may it remove what killed saves left: else
/// it may be another copy's save in progress.
enum class Folder { Locked, Unlocked };

/// How a write ended: with Replaced, another save came first and nothing was renamed.
struct Written {
  enum class Outcome { Saved, Replaced, Failed } outcome = Outcome::Failed;
  std::string fault;  ///< with Failed, what went wrong
  Identity identity;  ///< with Saved, the file now under the box's name
};

/// Writes a fresh temporary file of a unique name beside the box (made anew, never through a
/// link) and syncs it. Then, in a turn that saves of every copy take on the box's file, looks
/// whether the file is still `expected` and renames: when another save has replaced it
/// meanwhile (or made it, or removed the temporary file), nothing is renamed (Replaced). After the
/// rename the folder is synced and the leftovers dealt with. On Failed or Replaced the old file is
/// untouched.
Written write(const std::filesystem::path& file, const std::string& text, const Identity& expected,
              Folder folder);

}  // namespace platform::boxfile
