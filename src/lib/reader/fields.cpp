/*
 * Reads typed values out of one JSON object and throws a LevelError, prefixed with the object's
 * place, when a value does not fit. The typed readers all go through get, which notes the key in
 * the KeyLog, if there is one, before looking it up. An optional reader returns nothing for a
 * missing key, and the require forms turn that into a failure. Sub-objects carry on the same log
 * and a longer place, so KeyLog::unread can list at the end what no reader asked for.
 */
#include "lib/reader/fields.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/json_kind.hpp"

namespace lib {
namespace {

/// Far past any level's size; a number beyond it is a typo, and would overflow the physics.
constexpr double kLargest = 1e7;

// The value must already be known to be a number, as the conversion throws the JSON library's own
// error for other types. The limit itself is in range, on either side of zero.
bool inRange(const nlohmann::json& value) { return std::abs(value.get<double>()) <= kLargest; }

}  // namespace

void KeyLog::enter(const nlohmann::json& object, const std::string& where) {
  // An object read twice is one object, whose keys either reading looks up.
  const bool known = std::any_of(seen_.begin(), seen_.end(),
                                 [&](const Seen& seen) { return seen.object == &object; });
  if (!known) {
    seen_.push_back({&object, where, {}});
  }
}

void KeyLog::look(const nlohmann::json& object, const char* key) {
  // The object looked in is, nearly always, the one entered last.
  for (auto it = seen_.rbegin(); it != seen_.rend(); ++it) {
    if (it->object == &object) {
      // Keys are noted even when the object lacks them; this does no harm, since unread goes
      // through the keys that are present. An object never entered is passed over.
      it->keys.insert(key);
      return;
    }
  }
}

std::vector<std::string> KeyLog::unread() const {
  std::vector<std::string> lines;
  for (const Seen& seen : seen_) {
    for (const auto& item : seen.object->items()) {
      if (!seen.keys.contains(item.key())) {
        lines.push_back(seen.where + ": \"" + item.key() + "\"");
      }
    }
  }
  // The order is that of text, so "entry 10" comes before "entry 2".
  std::sort(lines.begin(), lines.end());
  return lines;
}

Fields::Fields(const nlohmann::json& object, std::string where, KeyLog* log)
    : json_(&object), where_(std::move(where)), log_(log) {
  // Tested before the log sees the object, so the log holds only real objects with keys to list.
  // The message uses where_, since the parameter has been moved from.
  if (!object.is_object()) {
    throw LevelError(where_ + ": must be an object");
  }
  if (log_ != nullptr) {
    log_->enter(object, where_);
  }
}

const nlohmann::json* Fields::get(const char* key) const {
  if (log_ != nullptr) {
    log_->look(*json_, key);
  }
  auto it = json_->find(key);
  // A key whose value is null is present here: number or text then fails on its type instead of
  // treating it as missing. The pointer leads into the JSON, which Fields does not own.
  return it == json_->end() ? nullptr : &*it;
}

void Fields::fail(const std::string& what) const { throw LevelError(where_ + ": " + what); }

void Fields::wrongType(const char* key, const char* type) const {
  fail(std::string("\"") + key + "\" must be " + type);
}

std::optional<double> Fields::number(const char* key) const {
  const auto* value = get(key);
  if (!value) {
    return std::nullopt;
  }
  if (!value->is_number()) {
    wrongType(key, "a number");
  }
  // The type is tested first because inRange converts the value.
  if (!inRange(*value)) {
    fail(std::string("\"") + key + "\" is out of range");
  }
  return value->get<double>();
}

std::optional<int> Fields::whole(const char* key) const {
  auto value = number(key);
  // The test is on the value, not on how it is written: 3.0 passes as 3, and 3.5 fails. The cast
  // cannot overflow, as number has already refused anything beyond kLargest, which fits an int.
  if (value && *value != std::floor(*value)) {
    wrongType(key, "a whole number");
  }
  return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

std::optional<int> Fields::whole(const char* key, int least, int most) const {
  auto value = whole(key);
  // Both bounds are allowed values.
  if (value && (*value < least || *value > most)) {
    fail(std::string("\"") + key + "\" must be from " + std::to_string(least) + " to " +
         std::to_string(most));
  }
  return value;
}

std::optional<double> Fields::size(const char* key) const {
  auto value = number(key);
  if (value && *value < 0) {
    fail(std::string("\"") + key + "\" must not be negative");
  }
  return value;
}

std::optional<bool> Fields::flag(const char* key) const {
  const auto* value = get(key);
  if (!value) {
    return std::nullopt;
  }
  if (!value->is_boolean()) {
    wrongType(key, "true or false");
  }
  return value->get<bool>();
}

std::optional<bool> Fields::onlyTrue(const char* key) const {
  const auto* value = get(key);
  if (!value) {
    return std::nullopt;
  }
  if (value->is_boolean()) {
    return value->get<bool>();
  }
  // A warning only: the level goes on loading with the flag off. A missing key stays distinct from
  // this, since it returns nothing and leaves the default to the caller.
  std::fprintf(stderr, "%s: \"%s\" is %s, not true or false: built as if false\n", where_.c_str(),
               key, platform::jsonKind(*value));
  return false;
}

std::optional<bool> Fields::unlessFalse(const char* key) const {
  const auto* value = get(key);
  if (!value) {
    return std::nullopt;
  }
  // Null stands for a value that is not there, as a missing key does.
  if (value->is_null()) {
    return std::nullopt;
  }
  return !(value->is_boolean() && !value->get<bool>());
}

std::optional<double> Fields::numberUnlessFalse(const char* key) const {
  const auto* value = get(key);
  // Only false is dropped here. True, null or a text goes on to number, which fails on it.
  if (value && value->is_boolean() && !value->get<bool>()) {
    return std::nullopt;
  }
  return number(key);
}

std::optional<std::string> Fields::text(const char* key) const {
  const auto* value = get(key);
  if (!value) {
    return std::nullopt;
  }
  if (!value->is_string()) {
    wrongType(key, "a text");
  }
  return value->get<std::string>();
}

std::optional<std::vector<double>> Fields::numbers(const char* key) const {
  const auto* value = get(key);
  if (!value) {
    return std::nullopt;
  }
  // An empty list passes and comes back as an empty vector, which a caller can tell from a missing
  // key.
  const bool ok = value->is_array() &&
                  std::all_of(value->begin(), value->end(), [](auto& v) { return v.is_number(); });
  if (!ok) {
    wrongType(key, "a list of numbers");
  }
  for (std::size_t i = 0; i < value->size(); ++i) {
    if (!inRange((*value)[i])) {
      // The index in the message counts from 0, unlike the entries of a layer, which count from 1.
      fail(std::string("\"") + key + "\"[" + std::to_string(i) + "] is out of range");
    }
  }
  return value->get<std::vector<double>>();
}

std::optional<std::vector<std::string>> Fields::texts(const char* key) const {
  const auto* value = get(key);
  if (!value) {
    return std::nullopt;
  }
  const bool ok = value->is_array() &&
                  std::all_of(value->begin(), value->end(), [](auto& v) { return v.is_string(); });
  if (!ok) {
    wrongType(key, "a list of texts");
  }
  return value->get<std::vector<std::string>>();
}

double Fields::requireNumber(const char* key) const {
  auto value = number(key);
  // fail never returns, so the value is there when it is dereferenced below; the other require
  // readers rest on the same.
  if (!value) {
    fail(std::string("needs \"") + key + "\"");
  }
  return *value;
}

int Fields::requireWhole(const char* key, int least, int most) const {
  auto value = whole(key, least, most);
  if (!value) {
    fail(std::string("needs \"") + key + "\"");
  }
  return *value;
}

double Fields::requireSize(const char* key) const {
  auto value = size(key);
  if (!value) {
    fail(std::string("needs \"") + key + "\"");
  }
  return *value;
}

std::string Fields::requireText(const char* key) const {
  auto value = text(key);
  if (!value) {
    fail(std::string("needs \"") + key + "\"");
  }
  return *value;
}

std::optional<Fields> Fields::object(const char* key) const {
  const auto* value = get(key);
  if (!value) {
    return std::nullopt;
  }
  if (!value->is_object()) {
    wrongType(key, "an object");
  }
  // The place grows by the key, as in "move entry 3 (object): description", and passing the log on
  // makes keys of nested objects count too.
  return Fields(*value, where_ + ": " + key, log_);
}

std::vector<Fields> Fields::objects(const char* key) const {
  const auto* value = get(key);
  if (!value) {
    // A missing key and an empty list look the same to the caller.
    return {};
  }
  if (!value->is_array()) {
    wrongType(key, "a list");
  }
  std::vector<Fields> result;
  for (std::size_t i = 0; i < value->size(); ++i) {
    // An element that is not an object throws in the constructor, under its own name: the third of
    // "shapes" is "shapes[2]".
    result.emplace_back((*value)[i], where_ + ": " + key + "[" + std::to_string(i) + "]", log_);
  }
  return result;
}

void Fields::onlyKeys(std::initializer_list<const char*> keys) const {
  // This walks the keys without get, so allowing a key does not mark it as read in the log. The
  // comparison is of the text, not of the pointers.
  for (const auto& item : json_->items()) {
    const std::string& key = item.key();
    const bool known =
        std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
    if (!known) {
      fail("unknown key \"" + key + "\"");
    }
  }
}

}  // namespace lib
