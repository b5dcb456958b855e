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
/// Of copies that save at once without the folder's lock, one gets through at each try.
constexpr int kSaveTries = 20;
constexpr const char* kLeftAsItIs = "its file could not be read, so it is left as it is";

/// A box name must stay a single plain file name inside the data folder.
bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name.find("..") == std::string::npos &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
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
  if (it != object.end() && *it == value) {
    return false;
  }
  if (it == object.end() || !it->is_array() || !value.is_array()) {
    object[key] = value;
    return true;
  }
  it->get_ref<json::array_t&>().resize(std::min(it->size(), value.size()));
  for (std::size_t i = 0; i < value.size(); ++i) {
    assignEntry(*it, i, value[i]);
  }
  return true;
}

}  // namespace

/// A box as a store keeps it from one operation to the next: what its file held when last read,
/// with this copy's own changes on top, which it keeps, by key and entry, until a save takes them.
struct Box {
  /// A key's changes since the last save: the whole key set (or erased), then entries set.
  struct Change {
    bool whole = false;
    std::optional<json> value;
    std::unordered_map<std::size_t, json> entries;
  };

  /// Reads the file afresh and makes this copy's changes again on top. A file that could not be
  /// read is not read again (it was reported once and is left alone).
  void refresh() {
    if (file.empty() || keptOff) {
      return;
    }
    boxfile::Contents contents = boxfile::read(file);
    data = std::move(contents.object);
    read = contents.identity;
    keptOff = contents.unreadable;
    dirty = false;
    for (const auto& [key, change] : changes) {
      if (change.whole) {
        dirty = (change.value ? assign(data, key, *change.value) : data.erase(key) > 0) || dirty;
      }
      for (const auto& [index, value] : change.entries) {
        dirty = assignEntry(data[key], index, value) || dirty;
      }
    }
  }

  /// Writes the box over the file it was read from; when another copy saved since, reads again,
  /// with this copy's changes on top, and tries again. What went wrong, or empty.
  std::string write(boxfile::Folder folder) {
    for (int tries = 0; dirty && !keptOff; ++tries) {
      const std::string text = data.dump(2) + "\n";
      if (tries == kSaveTries || text.size() > boxfile::kMaxBytes) {
        return tries == kSaveTries ? "other copies of the game saved it at every try"
                                   : "larger than a box may be";
      }
      const boxfile::Written written = boxfile::write(file, text, read, folder);
      if (written.outcome == boxfile::Written::Outcome::Failed) {
        return written.fault;
      }
      if (written.outcome == boxfile::Written::Outcome::Replaced) {
        refresh();
      } else {
        read = written.identity;
        dirty = false;
      }
    }
    return keptOff ? kLeftAsItIs : "";
  }

  fs::path file;  ///< empty for a box kept in memory only
  std::string name;
  json data = json::object();
  boxfile::Identity read;  ///< the file data was read from, the only one a save may replace
  bool keptOff = false;    ///< its file could not be read, so it is never written over
  bool dirty = false;      ///< data differs from what the file held
  std::unordered_map<std::string, Change> changes;
};

json BoxReading::get(const std::string& key) const {
  const auto it = box_->data.find(key);
  return it == box_->data.end() ? json() : *it;
}

json BoxReading::entry(const std::string& key, std::size_t index) const {
  const json list = get(key);
  return list.is_array() && index < list.size() ? list[index] : json();
}

const json& BoxReading::data() const { return box_->data; }

void BoxChange::set(const std::string& key, json value) {
  box_->dirty = assign(box_->data, key, value) || box_->dirty;
  box_->changes[key] = {true, std::move(value), {}};
}

void BoxChange::erase(const std::string& key) {
  box_->dirty = box_->data.erase(key) > 0 || box_->dirty;
  box_->changes[key] = {true, std::nullopt, {}};
}

void BoxChange::setEntry(const std::string& key, std::size_t index, json value) {
  box_->dirty = assignEntry(box_->data[key], index, value) || box_->dirty;
  box_->changes[key].entries[index] = std::move(value);
}

void BoxChange::complete(const std::string& key, const json& value) {
  box_->dirty = assign(box_->data, key, value) || box_->dirty;
}

bool BoxChange::save() {
  if (box_->file.empty()) {
    return false;  // said when the box was opened
  }
  const auto folder = lock_.held() ? boxfile::Folder::Locked : boxfile::Folder::Unlocked;
  const std::string fault = box_->write(folder);
  if (fault.empty()) {
    box_->changes.clear();
    return true;
  }
  std::fprintf(stderr, "store: box '%s' was not saved to %s (%s); keeping it in memory\n",
               box_->name.c_str(), box_->file.c_str(), fault.c_str());
  return false;
}

Store::Store(fs::path folder, std::chrono::milliseconds lockWait)
    : folder_(std::move(folder)), access_(folder_, lockWait) {}

Store::~Store() = default;

FolderLock Store::lockFor(const std::string& name, FolderLock::Mode mode) {
  // A box kept in memory only has nothing in the folder to guard, nor any reason to make it.
  return isPlainName(name) ? access_.hold(mode) : FolderLock();
}

Box& Store::fresh(const std::string& name) {
  auto& box = boxes_[name];
  if (!box) {
    const bool plain = isPlainName(name);
    if (!plain) {
      std::fprintf(stderr, "store: the box name '%s' is refused; the box is kept in memory only\n",
                   name.c_str());
    }
    box = std::make_unique<Box>();
    box->file = plain ? folder_ / (name + ".json") : fs::path();
    box->name = name;
  }
  box->refresh();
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
