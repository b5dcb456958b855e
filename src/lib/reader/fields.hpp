#pragma once
// Typed reading of one JSON object of a level file. Every failure throws a LevelError that
// starts with where the object stands, so the writer of a level finds the fault at once.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/reader/level_error.hpp"

namespace lib {

/// The keys that readers looked up, object by object, so that a key that nothing looked up can
/// be named to the level's writer: the reader itself is the list of the keys it reads.
class KeyLog {
 public:
  void enter(const nlohmann::json& object, const std::string& where);
  void look(const nlohmann::json& object, const char* key);
  /// One line for each key of an object entered that was never looked up, `where: "key"`, in
  /// order.
  [[nodiscard]] std::vector<std::string> unread() const;

 private:
  struct Seen {
    const nlohmann::json* object;
    std::string where;
    std::set<std::string> keys;
  };
  std::vector<Seen> seen_;
};

class Fields {
 public:
  /// `where` is the start of every message, e.g. "levels/level3.json: move entry 12 (floor)".
  /// With a log, every key looked up here or in the objects under it is noted there.
  Fields(const nlohmann::json& object, std::string where, KeyLog* log = nullptr);

  [[nodiscard]] bool has(const char* key) const { return get(key) != nullptr; }
  [[nodiscard]] std::optional<double> number(const char* key) const;
  [[nodiscard]] std::optional<int> whole(const char* key) const;
  /// A whole number from `least` to `most`: one that counts or indexes something.
  [[nodiscard]] std::optional<int> whole(const char* key, int least, int most) const;
  /// A number of 0 or more: one that sizes something.
  [[nodiscard]] std::optional<double> size(const char* key) const;
  [[nodiscard]] std::optional<bool> flag(const char* key) const;
  /// A flag that acts only for the value true. Any other value is false, and one that is not
  /// true or false (the text "true", a 1) is named in one console line instead of failing.
  [[nodiscard]] std::optional<bool> onlyTrue(const char* key) const;
  /// A flag that counts whenever it is present and not false: any other value (a number, 0
  /// included, a text, a list) is true; null is absent.
  [[nodiscard]] std::optional<bool> unlessFalse(const char* key) const;
  /// A number that is applied whenever it is present and not false: false reads as absent.
  [[nodiscard]] std::optional<double> numberUnlessFalse(const char* key) const;
  [[nodiscard]] std::optional<std::string> text(const char* key) const;
  [[nodiscard]] std::optional<std::vector<double>> numbers(const char* key) const;
  [[nodiscard]] std::optional<std::vector<std::string>> texts(const char* key) const;
  [[nodiscard]] double requireNumber(const char* key) const;
  [[nodiscard]] std::string requireText(const char* key) const;
  [[nodiscard]] int requireWhole(const char* key, int least, int most) const;
  [[nodiscard]] double requireSize(const char* key) const;
  /// The sub-object under key, with a message prefix that names it; nothing when absent.
  [[nodiscard]] std::optional<Fields> object(const char* key) const;
  /// The objects of an array under key, each named "key[i]".
  [[nodiscard]] std::vector<Fields> objects(const char* key) const;
  /// Fails on any key outside the list, so a misspelt key does not pass silently.
  void onlyKeys(std::initializer_list<const char*> keys) const;

  [[noreturn]] void fail(const std::string& what) const;
  [[nodiscard]] const std::string& where() const { return where_; }
  [[nodiscard]] const nlohmann::json& json() const { return *json_; }

 private:
  [[nodiscard]] const nlohmann::json* get(const char* key) const;
  [[noreturn]] void wrongType(const char* key, const char* type) const;
  const nlohmann::json* json_;
  std::string where_;
  KeyLog* log_;
};

}  // namespace lib
