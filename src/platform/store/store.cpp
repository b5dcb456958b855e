#include "platform/store/store.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "platform/store/box_file.hpp"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// How often a save is made again over what other copies saved meanwhile before it is given up.
constexpr int kSaveTries = 5;
constexpr const char* kLeftAsItIs = "its file could not be read, so it is left as it is";

/// A box name must stay a single plain file name inside the data folder.
bool isPlainName(const std::string& name) {
  if (name.empty() || name == "." || name.find("..") != std::string::npos) {
    return false;
  }
  for (const char c : name) {
    if (c == '/' || c == '\\' || c == '\0') {
      return false;
    }
  }
  return true;
}

/// Puts value in `field`'s entry (0-based) unless an equal one is there (a whole number stays
/// as it was stored), making `field` a list when it is none; whether `field` changed.
bool assignEntry(json& field, std::size_t index, const json& value) {
  if (field.is_array() && index < field.size() && field[index] == value) {
    return false;
  }
  if (!field.is_array()) {
    field = json::array();
  }
  while (field.size() <= index) {
    field.push_back(nullptr);
  }
  field[index] = value;
  return true;
}

/// Puts value under key unless an equal one is there; a list over a list entry by entry, so that
/// each equal entry keeps its stored form. Whether the object changed.
bool assign(json& object, const std::string& key, const json& value) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array() || !value.is_array()) {
    if (it != object.end() && *it == value) {
      return false;
    }
    object[key] = value;
    return true;
  }
  bool changed = it->size() > value.size();
  it->get_ref<json::array_t&>().resize(std::min(it->size(), value.size()));
  for (std::size_t i = 0; i < value.size(); ++i) {
    changed = assignEntry(*it, i, value[i]) || changed;
  }
  return changed;
}

}  // namespace

/// A box as a store keeps it from one operation to the next: what its file held when last read,
/// with this copy's own changes on top, which it keeps, by key and entry, until a save takes them.
class Box {
 public:
  /// A box kept in `file`; without one, in memory only.
  Box(fs::path file, std::string name) : file_(std::move(file)), name_(std::move(name)) {
    refresh();
  }

  [[nodiscard]] const json& data() const { return data_; }

  void set(const std::string& key, json value) {
    dirty_ = assign(data_, key, value) || dirty_;
    changes_[key] = {true, std::move(value), {}};
  }

  void erase(const std::string& key) {
    dirty_ = data_.erase(key) > 0 || dirty_;
    changes_[key] = {true, std::nullopt, {}};
  }

  void setEntry(const std::string& key, std::size_t index, json value) {
    dirty_ = assignEntry(data_[key], index, value) || dirty_;
    changes_[key].entries[index] = std::move(value);
  }

  void complete(const std::string& key, const json& value) {
    dirty_ = assign(data_, key, value) || dirty_;
  }

  /// Reads the file afresh, to take in what another copy saved since, and makes this copy's
  /// changes again on top. A file that could not be read is not read again (it was reported
  /// once and is left alone).
  void refresh() {
    if (file_.empty() || keptOff_) {
      return;
    }
    boxfile::Contents contents = boxfile::read(file_);
    data_ = std::move(contents.object);
    read_ = contents.identity;
    keptOff_ = contents.unreadable;
    dirty_ = false;
    for (const auto& [key, change] : changes_) {
      if (change.whole) {
        dirty_ =
            (change.value ? assign(data_, key, *change.value) : data_.erase(key) > 0) || dirty_;
      }
      for (const auto& [index, value] : change.entries) {
        dirty_ = assignEntry(data_[key], index, value) || dirty_;
      }
    }
  }

  bool save(bool locked) {
    if (file_.empty()) {
      return false;  // said when the box was opened
    }
    const std::string fault = keptOff_ ? kLeftAsItIs : write(locked);
    if (fault.empty()) {
      changes_.clear();
      return true;
    }
    std::fprintf(stderr, "store: box '%s' was not saved to %s (%s); keeping it in memory\n",
                 name_.c_str(), file_.c_str(), fault.c_str());
    return false;
  }

 private:
  /// A key's changes since the last save: the whole key set (or erased, without a value), then
  /// entries of its list set.
  struct Change {
    bool whole = false;
    std::optional<json> value;
    std::unordered_map<std::size_t, json> entries;
  };

  /// Writes the box over the file it was read from; when another copy saved since, reads again,
  /// with this copy's changes on top, and tries again. What went wrong, or empty.
  std::string write(bool locked) {
    const auto folder = locked ? boxfile::Folder::Locked : boxfile::Folder::Unlocked;
    for (int tries = 0; dirty_; ++tries) {
      if (tries == kSaveTries) {
        return "other copies of the game saved it at each of " + std::to_string(kSaveTries) +
               " tries";
      }
      const std::string text = data_.dump(2) + "\n";
      if (text.size() > boxfile::kMaxBytes) {
        return "it would be larger than " + std::to_string(boxfile::kMaxBytes) + " bytes";
      }
      boxfile::Written written = boxfile::write(file_, text, read_, folder);
      using Outcome = boxfile::Written::Outcome;
      if (written.outcome == Outcome::Failed) {
        return written.fault;
      }
      if (written.outcome == Outcome::Replaced) {
        refresh();
      } else {
        read_ = written.identity;
        dirty_ = false;
      }
      if (keptOff_) {
        return kLeftAsItIs;
      }
    }
    return {};
  }

  fs::path file_;
  std::string name_;
  json data_ = json::object();
  /// The file that data_ was read from, the only one that a save may replace.
  boxfile::Identity read_;
  /// The file was there but could not be read when last read, so it is never written over.
  bool keptOff_ = false;
  /// data_ differs from what the file held.
  bool dirty_ = false;
  std::unordered_map<std::string, Change> changes_;
};

BoxReading::BoxReading(FolderLock lock, Box& box) : lock_(std::move(lock)), box_(&box) {}
BoxReading::~BoxReading() = default;

json BoxReading::get(const std::string& key) const {
  const auto it = box_->data().find(key);
  return it == box_->data().end() ? json() : *it;
}

json BoxReading::entry(const std::string& key, std::size_t index) const {
  const json list = get(key);
  return list.is_array() && index < list.size() ? list[index] : json();
}

const json& BoxReading::data() const { return box_->data(); }

void BoxChange::set(const std::string& key, json value) { box().set(key, std::move(value)); }
void BoxChange::erase(const std::string& key) { box().erase(key); }
void BoxChange::setEntry(const std::string& key, std::size_t index, json value) {
  box().setEntry(key, index, std::move(value));
}
void BoxChange::complete(const std::string& key, json value) { box().complete(key, value); }
bool BoxChange::save() { return box().save(locked()); }

Store::Store(fs::path folder, std::chrono::milliseconds lockWait)
    : folder_(std::move(folder)), access_(folder_, lockWait) {}

Store::~Store() = default;

FolderLock Store::lockFor(const std::string& name, FolderLock::Mode mode) {
  // A box kept in memory only has nothing in the folder to guard, nor any reason to make it.
  return isPlainName(name) ? access_.hold(mode) : FolderLock();
}

Box& Store::fresh(const std::string& name) {
  auto& box = boxes_[name];
  if (box) {
    box->refresh();
    return *box;
  }
  const bool plain = isPlainName(name);
  if (!plain) {
    std::fprintf(stderr, "store: the box name '%s' is refused; the box is kept in memory only\n",
                 name.c_str());
  }
  box = std::make_unique<Box>(plain ? folder_ / (name + ".json") : fs::path(), name);
  return *box;
}

BoxChange Store::change(const std::string& name) {
  FolderLock lock = lockFor(name, FolderLock::Mode::Exclusive);
  return {std::move(lock), fresh(name)};
}

BoxReading Store::read(const std::string& name) {
  FolderLock lock = lockFor(name, FolderLock::Mode::Shared);
  return {std::move(lock), fresh(name)};
}

}  // namespace platform
