#include "platform/store/store.hpp"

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

Box::Box(std::filesystem::path file, std::string name, bool persistent)
    : file_(std::move(file)), name_(std::move(name)), persistent_(persistent) {
  reload();
}

nlohmann::json Box::get(const std::string& key) const {
  const auto it = data_.find(key);
  return it == data_.end() ? nlohmann::json() : *it;
}

void Box::set(const std::string& key, nlohmann::json value) {
  data_[key] = std::move(value);
  unsaved_ = true;
}

void Box::erase(const std::string& key) { unsaved_ = unsaved_ || data_.erase(key) > 0; }

nlohmann::json Box::entry(const std::string& key, std::size_t index) const {
  const auto it = data_.find(key);
  if (it == data_.end() || !it->is_array() || index >= it->size()) {
    return nullptr;
  }
  return (*it)[index];
}

void Box::setEntry(const std::string& key, std::size_t index, nlohmann::json value) {
  nlohmann::json& list = data_[key];
  if (!list.is_array()) {
    list = nlohmann::json::array();
  }
  while (list.size() <= index) {
    list.push_back(nullptr);
  }
  list[index] = std::move(value);
  unsaved_ = true;
}

bool Box::save() {
  if (!persistent_) {
    return false;
  }
  const std::string fault = keepOff_ ? "its file could not be read, so it is left as it is"
                                     : boxfile::write(file_, data_.dump(2) + "\n");
  if (fault.empty()) {
    unsaved_ = false;
    return true;
  }
  std::fprintf(stderr, "store: box '%s' was not saved to %s (%s); keeping it in memory\n",
               name_.c_str(), file_.c_str(), fault.c_str());
  return false;
}

void Box::reload() {
  if (!persistent_) {
    data_ = nlohmann::json::object();
    return;
  }
  boxfile::Contents contents = boxfile::read(file_);
  data_ = std::move(contents.object);
  keepOff_ = contents.unreadable;
  unsaved_ = false;
}

void Box::refresh() {
  if (persistent_ && !keepOff_ && !unsaved_) {
    reload();
  }
}

Store::Store(std::filesystem::path folder) : folder_(std::move(folder)) {}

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
  box = std::make_unique<Box>(file, name, plain);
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

}  // namespace platform
