#pragma once
// The persistent key-value store: named boxes, each one JSON object in the file
// DIR/<box name>.json. A save writes a fresh temporary file, syncs it and renames it over the old
// one, so a kill at any moment leaves the old box or the new one. A box that cannot be parsed, or
// nests deeper than a small limit, is moved aside (DIR/<name>.json.damaged-N), reported in one
// console line, and counts as empty. A failed save is reported and keeps the value in memory; the
// old file stays whole. A box whose file is there but cannot be read (or is no regular file) is
// reported in one console line and counts as empty; its file is never written over in that run.
// Keys the game does not know survive a save. A box name is a plain name: one that could lead out
// of the folder is refused (the box stays in memory only, with a console line).
//
// Another program may save the same box between two operations of this one (two games on one
// data folder): an operation that must not write back a stale copy opens the box afresh.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class Box {
 public:
  Box(std::filesystem::path file, std::string name, bool persistent);
  [[nodiscard]] const std::string& name() const { return name_; }
  /// The value under key, or null when absent.
  [[nodiscard]] nlohmann::json get(const std::string& key) const;
  void set(const std::string& key, nlohmann::json value);
  /// Removes the key; removing an absent key does nothing.
  void erase(const std::string& key);
  /// One entry (0-based) of the list under key; null when absent or not a list.
  [[nodiscard]] nlohmann::json entry(const std::string& key, std::size_t index) const;
  /// Sets one entry, making the list (filled with null) when it is absent or not a list.
  void setEntry(const std::string& key, std::size_t index, nlohmann::json value);
  [[nodiscard]] const nlohmann::json& data() const { return data_; }
  /// Writes the box; false (with a console line) when it could not be written, or when its file
  /// could not be read and so is left as it is.
  bool save();
  /// Reads the file again, dropping what was not saved.
  void reload();
  /// Reads the file again, to take in what another program saved since, unless the box holds
  /// what its file lacks (a change not saved, or whose save failed: it would be lost) or its
  /// file could not be read (it was reported once and is left alone).
  void refresh();

 private:
  std::filesystem::path file_;
  std::string name_;
  bool persistent_;
  /// The file was there but could not be read when last read, so it is never written over.
  bool keepOff_ = false;
  /// Changed since it was last read or saved.
  bool unsaved_ = false;
  nlohmann::json data_ = nlohmann::json::object();
};

class Store {
 public:
  explicit Store(std::filesystem::path folder);
  /// The box of that name, read from its file the first time.
  Box& open(const std::string& name);
  /// The box of that name, refreshed from its file (Box::refresh).
  Box& openAfresh(const std::string& name);
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<Box>> boxes_;
};

}  // namespace platform
