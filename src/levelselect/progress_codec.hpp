#pragma once
// Reading stored progress, which is outside input, into typed values, and writing it back.
// A value of the wrong type counts as missing.

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "levelselect/settings.hpp"

namespace levelselect {

/// A stored page, brought into 1 to numPages; nothing when it is not a number.
std::optional<int> readPage(const nlohmann::json& stored, int numPages);

/// Level n is locked when n > numUnlocked.
std::vector<LockValue> freshLocks(int totalLevels, int numUnlocked);
/// The stored locks, completed: without a list, or with one that holds no boolean or number at
/// all (empty, or only texts, objects and nulls), those of freshLocks. A list ends at its last
/// entry that is not null; a null before it is open, and the entries after it, up to
/// totalLevels, are the number 0 (locked). A longer list is taken whole.
std::vector<LockValue> readLocks(const nlohmann::json& stored, int totalLevels, int numUnlocked);
/// Null is a missing entry, so open; a value of any other type than a boolean or a number is
/// locked and keeps its written form.
LockValue readLock(const nlohmann::json& stored);
/// Whether level n (from 1) may be played. Level 1 always may, whatever its entry holds, so
/// that no stored list leaves nothing to play; another level when its entry is open or missing.
bool isLevelOpen(const std::vector<LockValue>& locks, int level);
nlohmann::json writeLock(const LockValue& lock);
nlohmann::json writeLocks(const std::vector<LockValue>& locks);

/// Numbers by level, each missing or mistyped entry 0, extended with 0 up to totalLevels.
std::vector<double> readNumbers(const nlohmann::json& stored, int totalLevels);

}  // namespace levelselect
