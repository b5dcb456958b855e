#include "platform/store/store.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/store/box_file.hpp"
#include "platform/store/kept_changes.hpp"

namespace platform {

namespace fs = std::filesystem;
using keptchanges::Step;
using nlohmann::json;

namespace {

/// A box name must stay a single plain file name inside the data folder.
/// A reading that meets a holder's save again and again takes what it found at the last try.
constexpr int kReadTries = 8;

bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name.find("..") == std::string::npos &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

/// The box's text: indented, or compact where indented it would pass the bound, so that every box
/// that is read can be written back.
std::string textOf(const json& data) {
  std::string text = data.dump(2) + "\n";
  return text.size() <= boxfile::kMaxBytes ? text : data.dump() + "\n";
}

}  // namespace

/// A box as a store keeps it from one operation to the next.
struct Box {
  fs::path file;  ///< empty for a box kept in memory only
  std::string name;
  json data = json::object();
  bool keptOff = false;    ///< its file could not be read, so it is never written over
  bool dirty = false;      ///< data differs from what the box file holds
  bool keptAside = false;  ///< this store wrote files of kept changes of it
  /// This copy's changes that no file holds yet (a save failed), made again on each fresh read.
  keptchanges::Steps unsaved;
  /// The files of kept changes read so far, by name: a file never changes once it is there.
  std::map<std::string, keptchanges::Read> seen;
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
  Step step{Step::Kind::Set, key, 0, std::move(value)};
  box_->dirty = keptchanges::apply(box_->data, step) || box_->dirty;
  box_->unsaved.push_back(std::move(step));
}

void BoxChange::erase(const std::string& key) {
  Step step{Step::Kind::Erase, key, 0, nullptr};
  box_->dirty = keptchanges::apply(box_->data, step) || box_->dirty;
  box_->unsaved.push_back(std::move(step));
}

void BoxChange::setEntry(const std::string& key, std::size_t index, json value) {
  Step step{Step::Kind::Entry, key, index, std::move(value)};
  box_->dirty = keptchanges::apply(box_->data, step) || box_->dirty;
  box_->unsaved.push_back(std::move(step));
}

void BoxChange::complete(const std::string& key, const json& value) {
  box_->dirty = keptchanges::apply(box_->data, {Step::Kind::Set, key, 0, value}) || box_->dirty;
  box_->unsaved.push_back({Step::Kind::Fill, key, 0, value});
}

bool BoxChange::save() {
  Box& box = *box_;
  if (box.file.empty() || box.keptOff) {
    return false;  // said when the box was opened or read
  }
  std::string fault;
  if (lock_.state() == FolderLock::State::Busy) {
    // What only fills in is made anew by the next reading, unless a change of its own needs it.
    const bool changed = std::any_of(box.unsaved.begin(), box.unsaved.end(), [](const Step& step) {
      return step.kind != Step::Kind::Fill;
    });
    fault = changed ? keptchanges::write(box.file, box.unsaved) : "";
    box.keptAside = box.keptAside || (fault.empty() && changed);
  } else if (box.dirty) {
    const std::string text = textOf(box.data);
    fault = text.size() > boxfile::kMaxBytes ? "larger than a box may be"
                                             : boxfile::writeWhole(box.file, text);
  }
  if (!fault.empty()) {
    store_->say("store: box '" + box.name + "' was not saved to " + box.file.string() + " (" +
                fault + "); keeping it in memory");
    return false;
  }
  // Only now that the box holds them: a kill before leaves them for the next holder to fold.
  for (const std::string& name : folded_) {
    std::error_code ec;
    fs::remove(box.file.parent_path() / name, ec);
  }
  folded_.clear();
  box.unsaved.clear();
  box.dirty = lock_.state() == FolderLock::State::Busy && box.dirty;
  return true;
}

Store::Store(fs::path folder) : folder_(std::move(folder)), data_(DataFolder::of(folder_)) {}

Store::~Store() {
  const auto deadline = std::chrono::steady_clock::now() + kExitWait;
  for (auto& [name, box] : boxes_) {
    if (!box->keptAside) {
      continue;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    FolderLock lock = data_->lockWithin(std::max(left, std::chrono::milliseconds(0)));
    if (lock.state() == FolderLock::State::Held) {
      operate(*box, std::move(lock)).save();
    }
  }
}

void Store::say(const std::string& line) {
  if (said_.insert(line).second) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

Box& Store::box(const std::string& name) {
  auto& box = boxes_[name];
  if (!box) {
    const bool plain = isPlainName(name);
    if (!plain) {
      // Said up to a NUL in it, as a C string.
      say("store: the box name '" + std::string(name.c_str()) +
          "' is refused; the box is kept in memory only");
    }
    box = std::make_unique<Box>();
    box->file = plain ? folder_ / (name + ".json") : fs::path();
    box->name = name;
  }
  return *box;
}

void Store::takeKeptChanges(Box& box) {
  const std::vector<std::string> names = keptchanges::list(box.file);
  // A file is taken only if it is there once the list is done, and the newest are looked at
  // first: a holder removes the files it folded oldest first, so a file found there has every
  // newer one it was folded with still there, and none is shown over a newer one in the box.
  std::map<std::string, keptchanges::Read> seen;
  for (auto named = names.rbegin(); named != names.rend(); ++named) {
    const std::string& name = *named;
    auto it = box.seen.find(name);
    if (it != box.seen.end() && boxfile::present(folder_ / name)) {
      seen.insert(box.seen.extract(it));
    } else if (std::optional<keptchanges::Read> read = keptchanges::read(folder_ / name)) {
      seen.emplace(name, std::move(*read));
    }
  }
  box.seen = std::move(seen);
}

std::vector<std::string> Store::refresh(Box& box, bool holder) {
  if (box.file.empty() || box.keptOff) {
    return {};
  }
  if (holder) {
    boxfile::removeStaleTemporaries(box.file);
  }
  // A holder reads alone. Anyone else takes the kept changes, then the box, between two looks at
  // the box's name, and again when a holder put another box there meanwhile: the files that it
  // folded into that box may have been taken while it removed them.
  boxfile::Contents contents;
  for (int tries = 1;; ++tries) {
    const boxfile::Standing before = boxfile::standingAt(box.file);
    takeKeptChanges(box);
    contents = boxfile::read(box.file, holder);
    if (holder || tries == kReadTries || boxfile::standingAt(box.file) == before) {
      break;
    }
  }
  if (!contents.message.empty()) {
    say(contents.message);
  }
  box.data = std::move(contents.object);
  box.keptOff = contents.unreadable;
  box.dirty = false;
  std::vector<std::string> folded;
  for (const auto& [name, read] : box.keptOff ? decltype(box.seen){} : box.seen) {
    if (!read.fault.empty()) {
      const fs::path file = folder_ / name;
      say(holder ? boxfile::moveAside(file, read.fault) + ", its changes left out"
                 : "store: " + file.string() + " is damaged (" + read.fault + "); left out");
      continue;
    }
    for (const Step& step : read.steps) {
      box.dirty = keptchanges::apply(box.data, step) || box.dirty;
    }
    folded.push_back(name);
  }
  for (const Step& step : box.unsaved) {
    box.dirty = keptchanges::apply(box.data, step) || box.dirty;
  }
  box.dirty = box.dirty || (holder && !folded.empty());
  return holder ? folded : std::vector<std::string>{};
}

BoxChange Store::operate(Box& box, FolderLock lock) {
  std::vector<std::string> folded = refresh(box, lock.state() != FolderLock::State::Busy);
  return {*this, box, std::move(lock), std::move(folded)};
}

BoxChange Store::change(const std::string& name) {
  Box& found = box(name);
  // A box kept in memory only has nothing in the folder to guard, nor any reason to make it.
  FolderLock lock = found.file.empty() ? FolderLock() : data_->tryLock();
  if (lock.state() == FolderLock::State::None && !lock.fault().empty()) {
    say("store: the data folder " + folder_.string() + " was not locked (" + lock.fault() +
        "); saving without locks");
  }
  return operate(found, std::move(lock));
}

BoxReading Store::read(const std::string& name) {
  Box& found = box(name);
  refresh(found, false);
  return BoxReading(found);
}

}  // namespace platform
