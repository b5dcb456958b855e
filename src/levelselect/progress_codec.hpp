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
/// The stored locks, completed: without a list, those of freshLocks. A list, whatever its entries
/// hold, is kept: it ends at its last entry that is not null; a null before it is open, and the
/// entries after it, up to totalLevels, are the number 0 (locked). A longer list is taken whole.
std::vector<LockValue> readLocks(const nlohmann::json& stored, int totalLevels, int numUnlocked);
/// Null is a missing entry, so open; a number, or a value of any other type than a boolean, is
/// locked, and a value that is not a number keeps its written form.
LockValue readLock(const nlohmann::json& stored);
/// Whether level n (from 1) may be played. Level 1 always may, whatever its entry holds, so
/// that no stored list leaves nothing to play; another level when its entry is open or missing.
bool isLevelOpen(const std::vector<LockValue>& locks, int level);
/// The lock as stored: as it was written when it was read from the box, a whole number as one.
nlohmann::json writeLock(const LockValue& lock);
nlohmann::json writeLocks(const std::vector<LockValue>& locks);

/// Numbers by level, each missing or mistyped entry 0, extended with 0 up to totalLevels.
std::vector<double> readNumbers(const nlohmann::json& stored, int totalLevels);
/// The same list to write back: each number as it was stored, the others 0.
nlohmann::json completeNumbers(const nlohmann::json& stored, int totalLevels);
/// A number as the box should hold it: a whole one as a whole number (3, not 3.0).
nlohmann::json numberValue(double number);

}  // namespace levelselect
