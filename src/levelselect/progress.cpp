// The progress store: locks, stars, scores, the page last shown, the player's name and the
// grid's sound flag, in one box that every operation reads afresh and saves at once. What an
// operation only fills in or brings into form (a default, a list completed) it writes as a
// completion, which the next reading makes anew: should another copy of the game save in
// between, only what this copy changed itself is made again over that copy's save.

#include <cmath>

#include "levelselect/level_manager.hpp"
#include "levelselect/progress_codec.hpp"

namespace levelselect {

using nlohmann::json;

namespace {

// The two lists of numbers by level, each written and read by one pair of operations.
constexpr const char* kStars = "starsOnLevel";
constexpr const char* kScores = "levelScores";

}  // namespace

// Fills the settings from one box change, writes the completed values back into it and saves once
// at the end. makeTile and makeTileExtras read the locks and stars that this puts in the settings,
// so it has to run before tiles are built.
void LevelManager::loadProgress() {
  platform::BoxChange box = context_->store.change(settings.dataFile);
  // With rememberPage the stored page wins over whatever currentPage held: a stored 9 with 3 pages
  // gives 3, a missing one gives 1. Without it the setting wins and is written as a change of this
  // copy's own.
  if (settings.rememberPage) {
    settings.currentPage = readPage(box.get("currentPage"), settings.numPages).value_or(1);
    box.complete("currentPage", settings.currentPage);
  } else {
    box.set("currentPage", settings.currentPage);
  }

  // A name that is missing or not a text becomes "UserName", in the box as well. A name erased by
  // updateUserName therefore comes back as this default at the next load.
  const json storedName = box.get("userName");
  settings.userName = storedName.is_string() ? storedName.get<std::string>() : "UserName";
  box.complete("userName", *settings.userName);

  const json storedAudio = box.get("audioOn");
  settings.audioOn = storedAudio.is_boolean() ? storedAudio.get<bool>() : true;
  box.complete("audioOn", settings.audioOn);

  selectSound_ = loadSound(settings.selectSoundFile, selectSound_);
  nextPageSound_ = loadSound(settings.nextPageSoundFile, nextPageSound_);
  prevPageSound_ = loadSound(settings.prevPageSoundFile, prevPageSound_);

  // numUnlocked counts only while no list is stored: 18 levels with 1 unlocked give one false and
  // 17 trues. Once a list exists, raising numUnlocked opens nothing, and levels added to
  // totalLevels come in locked.
  settings.levelLocked = readLocks(box.get("locked"), settings.totalLevels, settings.numUnlocked);
  box.complete("locked", writeLocks(settings.levelLocked));
  settings.starsOnLevel = readNumbers(box.get(kStars), settings.totalLevels);
  // Completed from the stored list, not from starsOnLevel, whose doubles no longer tell a stored 3
  // from a stored 3.0.
  box.complete(kStars, completeNumbers(box.get(kStars), settings.totalLevels));
  settings.levelScores = readNumbers(box.get(kScores), settings.totalLevels);
  box.complete(kScores, completeNumbers(box.get(kScores), settings.totalLevels));
  box.save();
}

platform::SoundId LevelManager::loadSound(const std::optional<std::string>& file,
                                          platform::SoundId current) {
  // A setting without a file keeps the sound id already held, so a repeated load does not lose it.
  if (!file) {
    return current;
  }
  return context_->audio.loadSound(load_.soundPrefix + *file);
}

// Changes the box only; settings.audioOn keeps its value until loadProgress reads the flag again.
void LevelManager::updateAudio(bool on) {
  platform::BoxChange box = context_->store.change(settings.dataFile);
  box.set("audioOn", on);
  box.save();
}

void LevelManager::savePage() {
  platform::BoxChange box = context_->store.change(settings.dataFile);
  // Stored as it stands, even when rememberPage is off; readPage brings it into range at the next
  // load.
  box.set("currentPage", settings.currentPage);
  box.save();
}

// The new score replaces the stored one without a comparison, so a lower score overwrites a higher
// one. settings.levelScores is not touched.
void LevelManager::updateScore(double score, std::optional<int> level) {
  updateLevelNumber(kScores, score, level);
}

double LevelManager::getLevelScore(std::optional<int> level) { return levelNumber(kScores, level); }

std::optional<std::string> LevelManager::getUserName(const std::optional<std::string>& store) {
  const json name = context_->store.read(store.value_or(settings.dataFile)).get("userName");
  // Unlike loadProgress, this puts no default in place of a missing name, so a caller can tell
  // that none is stored.
  if (!name.is_string()) {
    return std::nullopt;
  }
  return name.get<std::string>();
}

void LevelManager::updateUserName(std::optional<std::string> newName,
                                  const std::optional<std::string>& store) {
  platform::BoxChange box = context_->store.change(store.value_or(settings.dataFile));
  if (newName) {
    box.set("userName", *newName);
  } else {
    box.erase("userName");
  }
  box.save();
}

void LevelManager::updateStars(double stars, std::optional<int> level) {
  updateLevelNumber(kStars, stars, level);
}

double LevelManager::getLevelStars(std::optional<int> level) { return levelNumber(kStars, level); }

void LevelManager::updateLevelNumber(const char* key, double value, std::optional<int> level) {
  const int n = level.value_or(settings.currentLevel);
  // Below 1, n - 1 would turn into a huge index when cast to an unsigned type.
  if (n < 1) {
    return;
  }
  platform::BoxChange box = context_->store.change(settings.dataFile);
  // The list is completed first so that the entry lands in a full one: with 4 levels, nothing
  // stored and 250 for level 3, the box gets 0, 0, 250, 0. Only that one entry is set as this
  // copy's change.
  box.complete(key, completeNumbers(box.get(key), settings.totalLevels));
  box.setEntry(key, static_cast<std::size_t>(n - 1), numberValue(value));
  box.save();
}

// Reads the box each time rather than the lists in the settings, so a value just written by
// updateLevelNumber is seen at once.
double LevelManager::levelNumber(const char* key, std::optional<int> level) {
  const int n = level.value_or(settings.currentLevel);
  const std::vector<double> numbers =
      readNumbers(context_->store.read(settings.dataFile).get(key), settings.totalLevels);
  const auto index = static_cast<std::size_t>(n - 1);
  // For n below 1 the index has wrapped round, but the test of n comes first and the result is 0,
  // as it is past the list's end.
  return n >= 1 && index < numbers.size() ? numbers[index] : 0;
}

void LevelManager::updateLock(const LockValue& lockValue, std::optional<int> level) {
  // Without a level this means the one after the current level, whereas getLockStatus means the
  // current one. On the last level, 18 of 18, that gives 19 and the call ends with nothing
  // written.
  const int n = level.value_or(settings.currentLevel + 1);
  if (n < 1 || n > settings.totalLevels) {
    return;
  }
  platform::BoxChange box = context_->store.change(settings.dataFile);
  // Level 5 opened in an empty box with 6 levels and 1 unlocked gives false, true, true, true,
  // false, true; without this step the other locks would not be there.
  box.complete("locked", writeLocks(readLocks(box.get("locked"), settings.totalLevels,
                                              settings.numUnlocked)));
  box.setEntry("locked", static_cast<std::size_t>(n - 1), writeLock(lockValue));
  box.save();
}

void LevelManager::unlockNextLevel() { updateLock(); }

LockValue LevelManager::getLockStatus(std::optional<int> level) {
  const int n = level.value_or(settings.currentLevel);
  const std::vector<LockValue> locks =
      readLocks(context_->store.read(settings.dataFile).get("locked"), settings.totalLevels,
                settings.numUnlocked);
  const auto index = static_cast<std::size_t>(n - 1);
  // A level outside the list reports an open lock. Level 1 gets no exception here: its entry is
  // returned as stored, even where isLevelOpen would let it be played.
  return n >= 1 && index < locks.size() ? locks[index] : LockValue{};
}

void LevelManager::resetLevels(const std::optional<std::string>& store) {
  platform::BoxChange box = context_->store.change(store.value_or(settings.dataFile));
  settings.levelLocked = freshLocks(settings.totalLevels, settings.numUnlocked);
  // Set rather than completed, as these lists are real changes that must replace what the box
  // held. The name, the page and the sound flag stay.
  box.set("locked", writeLocks(settings.levelLocked));
  settings.starsOnLevel.assign(static_cast<std::size_t>(settings.totalLevels), 0);
  // A null value is not a list, so completeNumbers returns totalLevels zeros.
  box.set(kStars, completeNumbers(json(), settings.totalLevels));
  settings.levelScores.assign(static_cast<std::size_t>(settings.totalLevels), 0);
  box.set(kScores, completeNumbers(json(), settings.totalLevels));
  box.save();
}

}  // namespace levelselect
