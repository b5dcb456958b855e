// The progress store: locks, stars, scores, the page last shown, the player's name and the
// grid's sound flag, in one box that every operation reads afresh and saves at once.

#include <cmath>

#include "levelselect/level_manager.hpp"
#include "levelselect/progress_codec.hpp"

namespace levelselect {

using nlohmann::json;

void LevelManager::loadProgress() {
  platform::Box& box = context_->store.open(dataFile);
  if (rememberPage) currentPage = readPage(box.get("currentPage"), numPages).value_or(1);
  box.set("currentPage", currentPage);

  const json storedName = box.get("userName");
  userName = storedName.is_string() ? storedName.get<std::string>() : "UserName";
  box.set("userName", *userName);

  const json storedAudio = box.get("audioOn");
  audioOn = storedAudio.is_boolean() ? storedAudio.get<bool>() : true;
  box.set("audioOn", audioOn);

  selectSound_ = loadSound(selectSoundFile, selectSound_);
  nextPageSound_ = loadSound(nextPageSoundFile, nextPageSound_);
  prevPageSound_ = loadSound(prevPageSoundFile, prevPageSound_);

  const json locked = box.get("locked");
  levelLocked =
      locked.is_array() ? readLocks(locked, totalLevels) : freshLocks(totalLevels, numUnlocked);
  box.set("locked", writeLocks(levelLocked));
  starsOnLevel = readNumbers(box.get("starsOnLevel"), totalLevels);
  box.set("starsOnLevel", starsOnLevel);
  levelScores = readNumbers(box.get("levelScores"), totalLevels);
  box.set("levelScores", levelScores);
  box.save();
}

platform::SoundId LevelManager::loadSound(const std::optional<std::string>& file,
                                          platform::SoundId current) {
  if (!file) return current;
  return context_->audio.loadSound(load_.soundPrefix + *file);
}

namespace {

/// The box, with the list under key made as a first launch would when it has none.
platform::Box& withList(platform::Box& box, const std::string& key, const json& fresh) {
  if (!box.get(key).is_array()) box.set(key, fresh);
  return box;
}

double numberEntry(const platform::Box& box, const std::string& key, int level) {
  const json value = box.entry(key, static_cast<std::size_t>(level - 1));
  return value.is_number() ? value.get<double>() : 0;
}

}  // namespace

void LevelManager::updateAudio(bool on) {
  platform::Box& box = context_->store.open(dataFile);
  box.set("audioOn", on);
  box.save();
}

void LevelManager::updateScore(double score, std::optional<int> level) {
  const int n = level.value_or(currentLevel);
  if (n < 1) return;
  platform::Box& box = withList(context_->store.open(dataFile), "levelScores",
                                json(std::vector<double>(totalLevels, 0)));
  box.setEntry("levelScores", static_cast<std::size_t>(n - 1), score);
  box.save();
}

double LevelManager::getLevelScore(std::optional<int> level) {
  return numberEntry(context_->store.open(dataFile), "levelScores", level.value_or(currentLevel));
}

std::optional<std::string> LevelManager::getUserName(std::optional<std::string> store) {
  const json name = context_->store.open(store.value_or(dataFile)).get("userName");
  if (!name.is_string()) return std::nullopt;
  return name.get<std::string>();
}

void LevelManager::updateUserName(std::optional<std::string> newName,
                                  std::optional<std::string> store) {
  platform::Box& box = context_->store.open(store.value_or(dataFile));
  if (newName) {
    box.set("userName", *newName);
  } else {
    box.erase("userName");
  }
  box.save();
}

void LevelManager::updateStars(double stars, std::optional<int> level) {
  const int n = level.value_or(currentLevel);
  if (n < 1) return;
  platform::Box& box = withList(context_->store.open(dataFile), "starsOnLevel",
                                json(std::vector<double>(totalLevels, 0)));
  box.setEntry("starsOnLevel", static_cast<std::size_t>(n - 1), stars);
  box.save();
}

double LevelManager::getLevelStars(std::optional<int> level) {
  return numberEntry(context_->store.open(dataFile), "starsOnLevel", level.value_or(currentLevel));
}

void LevelManager::updateLock(LockValue lockValue, std::optional<int> level) {
  const int n = level.value_or(currentLevel + 1);
  if (n < 1 || n > totalLevels) return;
  platform::Box& box = withList(context_->store.open(dataFile), "locked",
                                writeLocks(freshLocks(totalLevels, numUnlocked)));
  box.setEntry("locked", static_cast<std::size_t>(n - 1), writeLock(lockValue));
  box.save();
}

void LevelManager::unlockNextLevel() { updateLock(); }

LockValue LevelManager::getLockStatus(std::optional<int> level) {
  const int n = level.value_or(currentLevel);
  if (n < 1) return {};
  return readLock(context_->store.open(dataFile).entry("locked", static_cast<std::size_t>(n - 1)));
}

void LevelManager::resetLevels(std::optional<std::string> store) {
  platform::Box& box = context_->store.open(store.value_or(dataFile));
  levelLocked = freshLocks(totalLevels, numUnlocked);
  box.set("locked", writeLocks(levelLocked));
  starsOnLevel.assign(static_cast<std::size_t>(totalLevels), 0);
  box.set("starsOnLevel", starsOnLevel);
  levelScores.assign(static_cast<std::size_t>(totalLevels), 0);
  box.set("levelScores", levelScores);
  box.save();
}

}  // namespace levelselect
