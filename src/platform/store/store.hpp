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
// Several copies of the game may share one data folder. An operation on a box (Store::change,
// Store::read) holds the folder's lock from its fresh read to its save, so that each copy sees
// what the others saved and none writes over it; a save made outside an operation holds the lock
// for its write alone. A box remembers the changes it could not save yet, and applies them again
// on top of each fresh read, until a save takes them: a failed save loses none of this game's
// changes and, once saving works again, writes over none of another's.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/folder_lock.hpp"

namespace platform {

class Box {
 public:
  /// A box kept in `file`, whose saves hold `access`'s lock; one of neither is kept in memory.
  Box(std::filesystem::path file, std::string name, FolderAccess* access);
  [[nodiscard]] const std::string& name() const { return name_; }
  /// The value under key, or null when absent.
  [[nodiscard]] nlohmann::json get(const std::string& key) const;
  /// Setting (or setting an entry to) the value already held changes nothing: the stored form
  /// stays (a whole number stored as such is not rewritten as a real) and nothing is to be saved.
  void set(const std::string& key, nlohmann::json value);
  /// Removes the key; removing an absent key does nothing.
  void erase(const std::string& key);
  /// One entry (0-based) of the list under key; null when absent or not a list.
  [[nodiscard]] nlohmann::json entry(const std::string& key, std::size_t index) const;
  /// Sets one entry, making the list (filled with null) when it is absent or not a list.
  void setEntry(const std::string& key, std::size_t index, nlohmann::json value);
  /// Like set and setEntry, for a value that only completes or tidies what the box holds (a
  /// default for a missing key or entry, a stored value brought into form). Should the save fail
  /// and the change be applied again over what another copy saved since, it holds only where the
  /// box still has what it had here: it never writes over a value that the other copy stored.
  void complete(const std::string& key, nlohmann::json value);
  void completeEntry(const std::string& key, std::size_t index, nlohmann::json value);
  [[nodiscard]] const nlohmann::json& data() const { return data_; }
  /// Writes the box when it holds changes not saved yet; true when there were none. False (with
  /// a console line) when it could not be written, or when its file could not be read and so is
  /// left as it is.
  bool save();
  /// Reads the file again, dropping what was not saved.
  void reload();
  /// Reads the file again, to take in what another program saved since, and applies on top the
  /// changes not saved yet, so that none is lost. A file that could not be read is not read
  /// again (it was reported once and is left alone).
  void refresh();
  /// Whether the box holds changes that its file lacks.
  [[nodiscard]] bool unsaved() const { return !pending_.empty(); }

 private:
  /// One change not saved yet: the whole key set (or erased, without a value), or one entry;
  /// with `seen`, a completion, applied only where the box holds that (null for nothing).
  struct Change {
    std::string key;
    std::optional<std::size_t> index;
    std::optional<nlohmann::json> value;
    std::optional<nlohmann::json> seen;
  };
  /// What the change's key, or its entry, holds now: null for nothing.
  [[nodiscard]] nlohmann::json current(const Change& change) const;
  void apply(const Change& change);
  /// Keeps the change for the next fresh read, in place of earlier ones that it overrides.
  void remember(Change change);

  std::filesystem::path file_;
  std::string name_;
  FolderAccess* access_;
  /// The file was there but could not be read when last read, so it is never written over.
  bool keepOff_ = false;
  /// The changes since the last read or save, in order.
  std::vector<Change> pending_;
  nlohmann::json data_ = nlohmann::json::object();
};

/// A box opened for one operation: the folder's lock is held from the fresh read until this
/// ends, so that the change and the save made through it meet no other copy's write between.
class BoxOperation {
 public:
  BoxOperation(FolderAccess::Hold hold, Box& box) : hold_(std::move(hold)), box_(&box) {}
  [[nodiscard]] Box& operator*() const { return *box_; }
  [[nodiscard]] Box* operator->() const { return box_; }

 private:
  FolderAccess::Hold hold_;
  Box* box_;
};

class Store {
 public:
  /// `lockWait` bounds how long an operation waits for another copy to let the folder go.
  explicit Store(std::filesystem::path folder,
                 std::chrono::milliseconds lockWait = kFolderLockWait);

  /// The box of that name, read from its file the first time.
  Box& open(const std::string& name);
  /// An operation that may change the box: the folder locked for this store alone, then the
  /// box read afresh.
  [[nodiscard]] BoxOperation change(const std::string& name);
  /// An operation that only reads the box: the lock shared with other readers.
  [[nodiscard]] BoxOperation read(const std::string& name);
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

 private:
  BoxOperation operation(const std::string& name, FolderLock::Mode mode);
  /// The box of that name, refreshed from its file (Box::refresh); only under the lock.
  Box& openAfresh(const std::string& name);

  std::filesystem::path folder_;
  /// Boxes refer to it, so it stays where it is.
  std::unique_ptr<FolderAccess> access_;
  std::map<std::string, std::unique_ptr<Box>> boxes_;
};

}  // namespace platform
