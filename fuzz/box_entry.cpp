// A store box, fed as the progress box and as the options box: read by a fresh store, decoded
// and written back as the level grid and the sound setting do, saved, and read back by another
// store, which must find exactly what was saved.

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "entries.hpp"
#include "levelselect/progress_codec.hpp"
#include "levelselect/settings.hpp"
#include "platform/store/store.hpp"
#include "scratch.hpp"
#include "screens/sound_setting.hpp"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kProgressBox = "qellm_levels";
const levelselect::LevelSelectSettings kGrid;
const int kTotalLevels = kGrid.totalLevels;
const int kPerPage = kGrid.numCols * kGrid.numRows;
const int kNumPages = (kTotalLevels + kPerPage - 1) / kPerPage;
const int kNumUnlocked = kGrid.numUnlocked;

/// What the level grid does with its box when it opens, then when a level is won; what the box
/// then holds.
json decodeProgress(platform::Store& store) {
  using namespace levelselect;
  platform::BoxChange box = store.change(kProgressBox);
  box.set("currentPage", readPage(box.get("currentPage"), kNumPages).value_or(1));
  const json name = box.get("userName");
  box.set("userName", name.is_string() ? name.get<std::string>() : "UserName");
  const json audio = box.get("audioOn");
  box.set("audioOn", audio.is_boolean() ? audio.get<bool>() : true);
  const auto locks = readLocks(box.get("locked"), kTotalLevels, kNumUnlocked);
  box.set("locked", writeLocks(locks));
  box.set("starsOnLevel", completeNumbers(box.get("starsOnLevel"), kTotalLevels));
  box.set("levelScores", completeNumbers(box.get("levelScores"), kTotalLevels));
  box.save();
  box.setEntry("locked", 1, writeLock(readLock(box.entry("locked", 1))));
  box.setEntry("starsOnLevel", 0, 3);
  box.save();
  return box.data();
}

/// What start-up and the options overlay do: read the setting, then flip it; what the box then
/// holds.
json decodeOptions(platform::Store& store) {
  std::string setting = "on";
  screens::readSoundSetting(store, setting);
  platform::BoxChange box = store.change(screens::kOptionsBox);
  box.set("audio", setting == "on" ? "off" : "on");
  box.save();
  return box.data();
}

void expectReadBack(const fs::path& folder, const std::string& name, const json& saved) {
  platform::Store again(folder);
  const json read = again.read(name).data();
  if (read != saved) {
    std::fprintf(stderr, "box %s read back differs from what was saved:\n%s\n%s\n", name.c_str(),
                 saved.dump().c_str(), read.dump().c_str());
    std::abort();
  }
}

}  // namespace

void feedBox(std::string_view bytes) {
  static const ScratchFolder data("box");
  const fs::path& folder = data.fresh();
  data.write(std::string(kProgressBox) + ".json", bytes);
  data.write(std::string(screens::kOptionsBox) + ".json", bytes);
  platform::Store store(folder);
  expectReadBack(folder, kProgressBox, decodeProgress(store));
  expectReadBack(folder, screens::kOptionsBox, decodeOptions(store));
}

}  // namespace fuzz
