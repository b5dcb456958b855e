/*
 * Converts the JSON values of the progress box to typed locks and numbers and back, keeping no
 * state between calls. Locks make a round trip: readLocks sorts each entry into a kind through
 * readLock, and writeLocks turns the kinds back into JSON through writeLock. Numbers have two
 * parallel walks over the same stored list, readNumbers for the doubles to work with and
 * completeNumbers for the JSON to store. Both list readers fill up to totalLevels but never cut a
 * longer list down to it.
 */
#include "levelselect/progress_codec.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace levelselect {

using nlohmann::json;

std::optional<int> readPage(const json& stored, int numPages) {
  if (!stored.is_number()) {
    return std::nullopt;
  }
  const double page = stored.get<double>();
  if (!std::isfinite(page)) {
    return 1;
  }
  // The inner clamp keeps the rounding and the cast within an int's range; the outer one picks the
  // page, so 2.5 of 3 pages gives 3. The upper bound is at least 1 because std::clamp needs its
  // bounds in order.
  return std::clamp(static_cast<int>(std::lround(std::clamp(page, -1e6, 1e6))), 1,
                    std::max(numPages, 1));
}

std::vector<LockValue> freshLocks(int totalLevels, int numUnlocked) {
  std::vector<LockValue> locks;
  for (int n = 1; n <= totalLevels; ++n) {
    locks.emplace_back(n > numUnlocked ? LockValue::Kind::Locked : LockValue::Kind::Open, 0);
  }
  return locks;
}

LockValue readLock(const json& stored) {
  if (stored.is_boolean()) {
    return {stored.get<bool>() ? LockValue::Kind::Locked : LockValue::Kind::Open, 0};
  }
  if (stored.is_number()) {
    return {LockValue::Kind::Number, stored.get<double>()};
  }
  if (stored.is_null()) {
    return {};
  }
  return {LockValue::Kind::Other, 0, stored.dump()};
}

bool isLevelOpen(const std::vector<LockValue>& locks, int level) {
  const auto index = static_cast<std::size_t>(level - 1);
  // An index past the list, which is also what a level below 1 wraps to, counts as open.
  return level == 1 || index >= locks.size() || locks[index].isOpen();
}

std::vector<LockValue> readLocks(const json& stored, int totalLevels, int numUnlocked) {
  if (!stored.is_array()) {
    return freshLocks(totalLevels, numUnlocked);
  }
  // Finds the end of the list without its trailing nulls. For false, null, true, null the length
  // is 3, and with 5 levels the locks are open, open, locked, 0, 0. An empty list is still a list,
  // so it becomes all zeros, not freshLocks.
  std::size_t length = 0;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (!stored[i].is_null()) {
      length = i + 1;
    }
  }
  std::vector<LockValue> locks;
  for (std::size_t i = 0; i < length; ++i) {
    locks.push_back(readLock(stored[i]));
  }
  // Compared as int: as an unsigned number a negative totalLevels would be huge and the loop would
  // go on filling.
  while (static_cast<int>(locks.size()) < totalLevels) {
    locks.emplace_back(LockValue::Kind::Number, 0);
  }
  return locks;
}

json writeLock(const LockValue& lock) {
  switch (lock.kind) {
    case LockValue::Kind::Open:
      return false;
    case LockValue::Kind::Locked:
      return true;
    case LockValue::Kind::Number:
      // A whole number as such: a stored 1 is written back as 1, never as 1.0.
      return numberValue(lock.number);
    case LockValue::Kind::Other:
      // Written by readLock from a parsed value, so it parses; should it not, it stays locked.
      if (json value = json::parse(lock.written, nullptr, false); !value.is_discarded()) {
        return value;
      }
      return true;
  }
  return false;
}

json writeLocks(const std::vector<LockValue>& locks) {
  json list = json::array();
  for (const LockValue& lock : locks) {
    list.push_back(writeLock(lock));
  }
  return list;
}

namespace {

bool isFiniteNumber(const json& entry) {
  return entry.is_number() && std::isfinite(entry.get<double>());
}

}  // namespace

std::vector<double> readNumbers(const json& stored, int totalLevels) {
  std::vector<double> numbers;
  if (stored.is_array()) {
    for (const json& entry : stored) {
      numbers.push_back(isFiniteNumber(entry) ? entry.get<double>() : 0);
    }
  }
  while (static_cast<int>(numbers.size()) < totalLevels) {
    numbers.push_back(0);
  }
  return numbers;
}

json completeNumbers(const json& stored, int totalLevels) {
  json numbers = json::array();
  if (stored.is_array()) {
    for (const json& entry : stored) {
      // Copies the entry itself, not its double, so a large integer loses no digits.
      numbers.push_back(isFiniteNumber(entry) ? entry : json(0));
    }
  }
  while (static_cast<int>(numbers.size()) < totalLevels) {
    numbers.push_back(0);
  }
  return numbers;
}

json numberValue(double number) {
  // Whole numbers beyond this are no longer all exact as doubles, nor within an integer's range.
  constexpr double kLargestWhole = 9007199254740992.0;  // 2^53
  // 3.0 becomes 3, while 2.5 and 1e300 stay doubles; the size limit also keeps the cast within the
  // integer's range.
  if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) <= kLargestWhole) {
    return static_cast<std::int64_t>(number);
  }
  return number;
}

}  // namespace levelselect
