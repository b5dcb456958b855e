#pragma once
// The persistent key-value store: named boxes, each one JSON object in the file
// DIR/<box name>.json.
//
// Several copies of the game may share one data folder. Only the holder of the folder's lock
// replaces a box file, and no lock is ever taken from its holder. An operation that may change a
// box tries the lock once, without waiting. Holding it, the operation reads the box, folds in
// every file of kept changes of that box in the order they were made, makes its own changes, writes
// the box whole (a temporary file, synced, renamed over the box, the folder synced) and then
// removes the files it folded. Not holding it, it leaves the box alone and writes its own changes,
// whole, into a new file of kept changes (kept_changes.hpp), for the next holder to fold. A reading
// takes no lock: every file is made whole by a rename, so it lists the kept changes (until two
// passes agree, as files come and go), takes them newest first, then reads the box, made again if
// another box came in meanwhile, and shows the box with all of them folded in, this copy's own
// included; no change is ever shown or folded over a newer one. When a store ends,
// it waits a moment (kExitWait) for the lock to fold what it kept aside; else the next holder does.
// Where the folder gives no locks, that is said once and every save writes the box. Nobody
// waits for another copy, so two that change one key at once are not taken in turn: the change
// made later stands. A box is written indented, or compact where that would pass the bound.
//
// A box that cannot be parsed, or nests deeper than a small limit, counts as empty and is moved
// aside by the holder (DIR/<name>.json.damaged-N). A box whose file cannot be read, is no regular
// file (a link among them: it is never followed) or is larger than any of the game's counts as
// empty and is never written over in that run. Each such fault, and each save that fails, is
// named once in a console line; a failed save keeps its changes in memory, made again on top of
// each fresh read until a save takes them. Keys the game does not know survive a save. A box name
// that could lead out of the folder is refused (the box stays in memory only, with a line).

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/store/folder_lock.hpp"

namespace platform {

/// How long a store that ends waits for the folder's lock to fold the changes it kept aside: a
/// holder is done within milliseconds, unless it is stopped.
inline constexpr std::chrono::milliseconds kExitWait{200};

struct Box;
class Store;

/// A box read for one operation, which cannot change it.
class BoxReading {
 public:
  /// The value under key, or null when absent.
  [[nodiscard]] nlohmann::json get(const std::string& key) const;
  /// One entry (0-based) of the list under key; null when absent or not a list.
  [[nodiscard]] nlohmann::json entry(const std::string& key, std::size_t index) const;
  [[nodiscard]] const nlohmann::json& data() const;

 protected:
  friend class Store;
  explicit BoxReading(Box& box) : box_(&box) {}
  Box* box_;
};

/// A box read for one operation that may change and save it; it holds the folder's lock, when it
/// could have it, until it ends. One at a time in a process: a change started inside another is
/// refused in debug builds. Each change costs the same whatever the box holds. Setting (or setting
/// an entry to) the value already held keeps the stored form (a whole number stored as such is not
/// rewritten as a real), and a save with nothing changed writes nothing.
class BoxChange : public BoxReading {
 public:
  void set(const std::string& key, nlohmann::json value);
  /// Removes the key; removing an absent key does nothing.
  void erase(const std::string& key);
  /// Sets one entry, making the list (filled with null) when it is absent or not a list.
  void setEntry(const std::string& key, std::size_t index, nlohmann::json value);
  /// Like set, for a value that only completes or tidies what this reading found (a default, a
  /// stored value brought into form): saved into the box by a holder, but never made again over
  /// another copy's change, since its reader makes it anew at each reading; kept aside, it is
  /// made only where the key is absent.
  void complete(const std::string& key, const nlohmann::json& value);
  /// Saves what changed: into the box, or kept aside while another copy holds the folder. True
  /// when it did or there was nothing to save; false when it could not, the changes kept.
  bool save();

 private:
  friend class Store;
  BoxChange(Store& store, Box& box, FolderLock lock, std::vector<std::string> folded)
      : BoxReading(box), store_(&store), lock_(std::move(lock)), folded_(std::move(folded)) {}
  Store* store_;
  FolderLock lock_;
  std::vector<std::string> folded_;  ///< the files of kept changes folded into this reading
};

class Store {
 public:
  explicit Store(std::filesystem::path folder);
  /// Folds the changes this store kept aside, waiting at most kExitWait for the lock.
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// An operation that may change the box: the lock tried, then the box read afresh.
  [[nodiscard]] BoxChange change(const std::string& name);
  /// An operation that only reads the box, afresh.
  [[nodiscard]] BoxReading read(const std::string& name);
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

 private:
  friend class BoxChange;
  Box& box(const std::string& name);
  BoxChange operate(Box& box, FolderLock lock);
  /// Reads the box afresh, its kept changes and this copy's unsaved ones on top; the files of
  /// kept changes folded in, which only a holder removes.
  std::vector<std::string> refresh(Box& box, bool holder);
  /// Lists the box's files of kept changes and takes in what they hold.
  void takeKeptChanges(Box& box);
  /// Writes a console line, once in the life of this store.
  void say(const std::string& line);

  std::filesystem::path folder_;
  std::shared_ptr<DataFolder> data_;
  std::map<std::string, std::unique_ptr<Box>> boxes_;
  std::set<std::string> said_;
};

}  // namespace platform
