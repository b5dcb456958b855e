#pragma once
// The file side of a box: reading one that may be damaged or hostile, and writing one so that a
// kill at any moment leaves either the old file or the new one whole.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace platform::boxfile {

/// The most containers, one inside another, that a box may hold, the box itself counted. What
/// the game writes nests two deep. A deeper file is damaged and never built in memory, since
/// copying or writing such a value recurses once per level.
constexpr int kMaxNesting = 16;

/// What a box file holds.
struct Contents {
  nlohmann::json object = nlohmann::json::object();
  /// The file is there but could not be read, or is not a regular file: it may hold the player's
  /// progress, so it must not be written over.
  bool unreadable = false;
};

/// The object stored in the file; an empty object when the file is absent. A file that is not
/// a JSON object, or nests deeper than kMaxNesting, is moved aside as <file>.damaged-N (never
/// overwriting an earlier one) and reported in one console line. A file that is there but
/// cannot be read, or is not a regular file (a folder, a pipe, a device), is reported in one
/// console line, left as it is, and counts as empty; it is never opened in a way that blocks.
Contents read(const std::filesystem::path& file);

/// What to do, after a save, with the temporary files that earlier saves of the box left when
/// they were killed halfway. Only a writer that holds the folder's lock may remove them: without
/// it, one of them may be another copy's save in progress.
enum class Leftovers { Remove, Keep };

/// Writes a fresh temporary file of a unique name beside the box (made anew, never through a
/// link), syncs it, renames it over the file and syncs the folder, then deals with leftovers. On
/// failure the old file is untouched and the returned text says what went wrong; empty on
/// success.
std::string write(const std::filesystem::path& file, const std::string& text, Leftovers leftovers);

}  // namespace platform::boxfile
