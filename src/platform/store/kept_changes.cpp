#include "platform/store/kept_changes.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "platform/store/box_file.hpp"

namespace platform::keptchanges {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kMark = ".changes-";
/// The digits of the time (nanoseconds), the process and the count in a name, fixed so that
/// names sort as their numbers do.
constexpr int kTimeDigits = 20, kProcessDigits = 10, kCountDigits = 10;
constexpr std::size_t kSuffixLength = kTimeDigits + kProcessDigits + kCountDigits + 2;
/// The furthest entry a step may set: a list entry takes at least two bytes of a box.
constexpr std::size_t kFurthestEntry = boxfile::kMaxBytes / 2;
/// Lists of the folder taken at most until two are alike; another copy would have to make a file
/// during each of them.
constexpr int kListTries = 64;

/// Puts value in `field`'s entry unless an equal one is there, making `field` a list when it is
/// none; whether `field` changed.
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

bool isKeptChangeOf(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kSuffixLength && name.starts_with(prefix) &&
         std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                     [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

/// The names of the files of kept changes of the box `file` as one pass over the folder finds
/// them, oldest first.
std::vector<std::string> listOnce(const fs::path& file) {
  const std::string prefix = file.filename().string() + kMark;
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec)) {
    std::string name = entry.path().filename().string();
    if (isKeptChangeOf(name, prefix)) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

json toJson(const Step& step) {
  switch (step.kind) {
    case Step::Kind::Set:
      return json::array({"set", step.key, step.value});
    case Step::Kind::Erase:
      return json::array({"erase", step.key});
    case Step::Kind::Fill:
      return json::array({"fill", step.key, step.value});
    case Step::Kind::Entry:
      break;
  }
  return json::array({"entry", step.key, step.index, step.value});
}

/// The step written as `item`, or nullopt when it is none.
std::optional<Step> fromJson(json& item) {
  if (!item.is_array() || item.empty() || !item[0].is_string() || item.size() < 2 ||
      !item[1].is_string()) {
    return std::nullopt;
  }
  const std::string kind = item[0].get<std::string>();
  Step step{Step::Kind::Set, item[1].get<std::string>(), 0, nullptr};
  if (kind == "set" && item.size() == 3) {
    step.value = std::move(item[2]);
  } else if (kind == "fill" && item.size() == 3) {
    step = {Step::Kind::Fill, step.key, 0, std::move(item[2])};
  } else if (kind == "erase" && item.size() == 2) {
    step.kind = Step::Kind::Erase;
  } else if (kind == "entry" && item.size() == 4 && item[2].is_number_unsigned() &&
             item[2].get<std::size_t>() <= kFurthestEntry) {
    step = {Step::Kind::Entry, step.key, item[2].get<std::size_t>(), std::move(item[3])};
  } else {
    return std::nullopt;
  }
  return step;
}

}  // namespace

bool apply(json& box, const Step& step) {
  switch (step.kind) {
    case Step::Kind::Set:
      return assign(box, step.key, step.value);
    case Step::Kind::Erase:
      return box.erase(step.key) > 0;
    case Step::Kind::Fill:
      return !box.contains(step.key) && assign(box, step.key, step.value);
    case Step::Kind::Entry:
      break;
  }
  return assignEntry(box[step.key], step.index, step.value);
}

std::vector<std::string> list(const fs::path& file) {
  // Others may make files while the folder is listed, and one made during a list can be missed
  // while a later one is not: folded, that later one would be undone by the older at the next
  // fold. Two lists alike hold every file made before the second began, and so every file older
  // than any they hold.
  std::vector<std::string> names = listOnce(file);
  for (int tries = 1; tries < kListTries; ++tries) {
    std::vector<std::string> again = listOnce(file);
    if (again == names) {
      break;
    }
    names = std::move(again);
  }
  names.resize(std::min(names.size(), kMostFiles));
  return names;
}

std::optional<Read> read(const fs::path& file) {
  const boxfile::Text text = boxfile::readText(file);
  if (!text.present) {
    return std::nullopt;
  }
  json object;
  Read read{{}, text.fault.empty() ? boxfile::parse(text.text, object) : text.fault};
  json* items = read.fault.empty() ? &object["changes"] : nullptr;
  if (items != nullptr && !items->is_array()) {
    read.fault = "no list of changes";
  }
  for (std::size_t i = 0; read.fault.empty() && i < items->size(); ++i) {
    std::optional<Step> step = fromJson((*items)[i]);
    if (step) {
      read.steps.push_back(std::move(*step));
    } else {
      read.fault = "change " + std::to_string(i + 1) + " is none the store makes";
    }
  }
  if (!read.fault.empty()) {
    read.steps.clear();
  }
  return read;
}

std::string write(const fs::path& file, const Steps& steps) {
  static unsigned count = 0;
  json items = json::array();
  for (const Step& step : steps) {
    items.push_back(toJson(step));
  }
  const std::string text = json{{"changes", std::move(items)}}.dump() + "\n";
  if (text.size() > boxfile::kMaxBytes) {
    return "larger than a box may be";
  }
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  std::array<char, kSuffixLength + 1> suffix{};
  std::snprintf(suffix.data(), suffix.size(), "%020lld-%010d-%010u",
                static_cast<long long>(now.count()), static_cast<int>(::getpid()), ++count);
  fs::path name = file;
  name += std::string(kMark) + suffix.data();
  return boxfile::writeWhole(name, text);
}

}  // namespace platform::keptchanges
