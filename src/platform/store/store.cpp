#include "platform/store/store.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/store/box_file.hpp"

namespace platform {

namespace {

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

}  // namespace

Box::Box(std::filesystem::path file, std::string name, FolderAccess* access)
    : file_(std::move(file)), name_(std::move(name)), access_(access) {
  reload();
}

nlohmann::json Box::get(const std::string& key) const {
  const auto it = data_.find(key);
  return it == data_.end() ? nlohmann::json() : *it;
}

// A change to what the box holds already is none: it is not remembered, and the stored form
// (a whole number written as such) is kept.
void Box::set(const std::string& key, nlohmann::json value) {
  const auto it = data_.find(key);
  if (it == data_.end() || *it != value) {
    remember({key, std::nullopt, std::move(value), std::nullopt});
  }
}

void Box::erase(const std::string& key) {
  if (data_.contains(key)) {
    remember({key, std::nullopt, std::nullopt, std::nullopt});
  }
}

nlohmann::json Box::entry(const std::string& key, std::size_t index) const {
  const auto it = data_.find(key);
  if (it == data_.end() || !it->is_array() || index >= it->size()) {
    return nullptr;
  }
  return (*it)[index];
}

void Box::setEntry(const std::string& key, std::size_t index, nlohmann::json value) {
  const auto it = data_.find(key);
  const bool same =
      it != data_.end() && it->is_array() && index < it->size() && (*it)[index] == value;
  if (!same) {
    remember({key, index, std::move(value), std::nullopt});
  }
}

void Box::complete(const std::string& key, nlohmann::json value) {
  nlohmann::json seen = get(key);
  if (seen != value) {
    remember({key, std::nullopt, std::move(value), std::move(seen)});
  }
}

void Box::completeEntry(const std::string& key, std::size_t index, nlohmann::json value) {
  const auto it = data_.find(key);
  const bool same =
      it != data_.end() && it->is_array() && index < it->size() && (*it)[index] == value;
  if (!same) {
    remember({key, index, std::move(value), entry(key, index)});
  }
}

nlohmann::json Box::current(const Change& change) const {
  return change.index ? entry(change.key, *change.index) : get(change.key);
}

void Box::apply(const Change& change) {
  if (change.seen && current(change) != *change.seen) {
    return;  // another copy stored a value of its own there: a completion gives way to it
  }
  if (!change.value) {
    data_.erase(change.key);
    return;
  }
  nlohmann::json& field = data_[change.key];
  if (!change.index) {
    field = *change.value;
    return;
  }
  if (!field.is_array()) {
    field = nlohmann::json::array();
  }
  while (field.size() <= *change.index) {
    field.push_back(nullptr);
  }
  field[*change.index] = *change.value;
}

void Box::remember(Change change) {
  apply(change);
  // A change of the whole key overrides every earlier one of that key; one of an entry, the
  // earlier ones of that entry and of the whole key. So the list stays as short as the box's
  // keys and entries.
  const auto touching = [&change](const Change& earlier) {
    return earlier.key == change.key &&
           (!change.index || !earlier.index || earlier.index == change.index);
  };
  // A completion of what this copy changed itself completes its own value, which holds
  // whatever another copy saved: it holds as firmly.
  if (change.seen && std::any_of(pending_.begin(), pending_.end(), touching)) {
    change.seen.reset();
  }
  std::erase_if(pending_, [&change](const Change& earlier) {
    return earlier.key == change.key && (!change.index || earlier.index == change.index);
  });
  pending_.push_back(std::move(change));
}

bool Box::save() {
  if (access_ == nullptr) {
    return false;
  }
  if (!keepOff_ && pending_.empty()) {
    return true;
  }
  std::string fault = "its file could not be read, so it is left as it is";
  if (!keepOff_) {
    // Within an operation the lock is held already; a save on its own holds it for the write.
    const FolderAccess::Hold hold = access_->hold(FolderLock::Mode::Exclusive);
    // Under the lock no other copy is writing, so what lies beside the box is left by a kill.
    const auto leftovers = access_->held() ? boxfile::Leftovers::Remove : boxfile::Leftovers::Keep;
    fault = boxfile::write(file_, data_.dump(2) + "\n", leftovers);
  }
  if (fault.empty()) {
    pending_.clear();
    return true;
  }
  std::fprintf(stderr, "store: box '%s' was not saved to %s (%s); keeping it in memory\n",
               name_.c_str(), file_.c_str(), fault.c_str());
  return false;
}

void Box::reload() {
  pending_.clear();
  if (access_ == nullptr) {
    data_ = nlohmann::json::object();
    return;
  }
  boxfile::Contents contents = boxfile::read(file_);
  data_ = std::move(contents.object);
  keepOff_ = contents.unreadable;
}

void Box::refresh() {
  if (access_ == nullptr || keepOff_) {
    return;
  }
  boxfile::Contents contents = boxfile::read(file_);
  data_ = std::move(contents.object);
  keepOff_ = contents.unreadable;
  for (const Change& change : pending_) {
    apply(change);
  }
}

Store::Store(std::filesystem::path folder, std::chrono::milliseconds lockWait)
    : folder_(std::move(folder)), access_(std::make_unique<FolderAccess>(folder_, lockWait)) {}

Box& Store::open(const std::string& name) {
  auto& box = boxes_[name];
  if (box) {
    return *box;
  }
  const bool plain = isPlainName(name);
  if (!plain) {
    std::fprintf(stderr, "store: the box name '%s' is refused; the box is kept in memory only\n",
                 name.c_str());
  }
  const auto file = plain ? folder_ / (name + ".json") : std::filesystem::path();
  box = std::make_unique<Box>(file, name, plain ? access_.get() : nullptr);
  return *box;
}

Box& Store::openAfresh(const std::string& name) {
  const bool known = boxes_.count(name) > 0;
  Box& box = open(name);
  // A box opened just now was read already.
  if (known) {
    box.refresh();
  }
  return box;
}

BoxOperation Store::operation(const std::string& name, FolderLock::Mode mode) {
  // A box kept in memory only has nothing in the folder to guard, nor any reason to make it.
  FolderAccess::Hold hold = isPlainName(name) ? access_->hold(mode) : FolderAccess::Hold(nullptr);
  return {std::move(hold), openAfresh(name)};
}

BoxOperation Store::change(const std::string& name) {
  return operation(name, FolderLock::Mode::Exclusive);
}

BoxOperation Store::read(const std::string& name) {
  return operation(name, FolderLock::Mode::Shared);
}

}  // namespace platform
