#pragma once
// The persistent key-value store: named boxes, each one JSON object in the file
// DIR/<box name>.json. A save writes a fresh temporary file, syncs it and renames it over the old
// one, so a kill at any moment leaves the old box or the new one. A box that cannot be parsed, or
// nests deeper than a small limit, is moved aside (DIR/<name>.json.damaged-N), reported in one
// console line, and counts as empty. A box whose file cannot be read, is no regular file or is
// larger than any of the game's is reported in one console line, counts as empty and is never
// written over in that run. A failed save is reported and keeps the changes in memory. Keys the
// game does not know survive a save. A box name that could lead out of the folder is refused
// (the box stays in memory only, with a console line).
//
// A box is reached only through an operation, which reads it afresh: Store::read, which cannot
// change it, or Store::change, the only way to save it. Several copies of the game may share one
// data folder: an operation holds the folder's lock (shared by readings), so that copies rarely
// meet; whatever the lock does (a copy may be stopped while it holds it, a wait may run out), a
// save replaces only the file that its box was read from. When another copy saved since, the box
// is read again, this copy's own changes (keys set or erased, entries set) are made again on
// top, and the save is tried again. Changes not saved are made again on each fresh read until a
// save takes them.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/folder_lock.hpp"

namespace platform {

struct Box;

/// A box read for one operation, which holds the folder's lock, shared with other readings,
/// until it ends. It cannot change the box.
class BoxReading {
 public:
  /// The value under key, or null when absent.
  [[nodiscard]] nlohmann::json get(const std::string& key) const;
  /// One entry (0-based) of the list under key; null when absent or not a list.
  [[nodiscard]] nlohmann::json entry(const std::string& key, std::size_t index) const;
  [[nodiscard]] const nlohmann::json& data() const;

 protected:
  friend class Store;
  BoxReading(FolderLock lock, Box& box) : lock_(std::move(lock)), box_(&box) {}
  FolderLock lock_;
  Box* box_;
};

/// A box read for one operation that may change and save it, holding the folder's lock for this
/// store alone until it ends. Each change costs the same whatever the box holds. Setting (or
/// setting an entry to) the value already held keeps the stored form (a whole number stored as
/// such is not rewritten as a real), and a save with nothing changed writes nothing.
class BoxChange : public BoxReading {
 public:
  void set(const std::string& key, nlohmann::json value);
  /// Removes the key; removing an absent key does nothing.
  void erase(const std::string& key);
  /// Sets one entry, making the list (filled with null) when it is absent or not a list.
  void setEntry(const std::string& key, std::size_t index, nlohmann::json value);
  /// Like set, for a value that only completes or tidies what this reading found (a default, a
  /// stored value brought into form): saved with this operation, but never made again over what
  /// another copy saved, since its reader makes it anew at each reading.
  void complete(const std::string& key, const nlohmann::json& value);
  /// Writes the box when its file lacks some of what it holds; true when it did or there was
  /// nothing to write. False (with a console line, the changes kept) when it could not be
  /// written, its file is left as it is, or other copies saved it at every try.
  bool save();

 private:
  friend class Store;
  using BoxReading::BoxReading;
};

class Store {
 public:
  /// `lockWait` bounds how long an operation waits for another copy to let the folder go.
  explicit Store(std::filesystem::path folder,
                 std::chrono::milliseconds lockWait = kFolderLockWait);
  ~Store();

  /// An operation that may change the box: the folder locked for this store alone, then the
  /// box read afresh.
  [[nodiscard]] BoxChange change(const std::string& name);
  /// An operation that only reads the box: the lock shared with other readers.
  [[nodiscard]] BoxReading read(const std::string& name);
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

 private:
  [[nodiscard]] FolderLock lockFor(const std::string& name, FolderLock::Mode mode);
  /// The box of that name, read from its file afresh; only under the lock.
  Box& fresh(const std::string& name);

  std::filesystem::path folder_;
  FolderAccess access_;
  std::map<std::string, std::unique_ptr<Box>> boxes_;
};

}  // namespace platform
