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
/// The stored locks, completed: without a list, or with one that holds no lock value at all
/// (empty, or every entry mistyped), those of freshLocks. A list ends at its last lock value; a
/// missing (or mistyped) entry before it is open, and the entries after it, up to totalLevels,
/// are the number 0 (locked). A longer list is taken whole.
std::vector<LockValue> readLocks(const nlohmann::json& stored, int totalLevels, int numUnlocked);
LockValue readLock(const nlohmann::json& stored);
nlohmann::json writeLock(const LockValue& lock);
nlohmann::json writeLocks(const std::vector<LockValue>& locks);

/// Numbers by level, each missing or mistyped entry 0, extended with 0 up to totalLevels.
std::vector<double> readNumbers(const nlohmann::json& stored, int totalLevels);

}  // namespace levelselect
