#include "lib/reader/strict_json.hpp"

#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "lib/content.hpp"
#include "lib/reader/entry_place.hpp"
#include "lib/reader/level_error.hpp"

namespace lib {
namespace {

using Json = nlohmann::json;
using Step = std::variant<std::string, std::size_t>;  ///< a key of an object, an index of a list

/// Follows the parse through the nesting of objects and lists, so that a repeated key is known
/// by the way from the top of the document to it.
class DuplicateFinder {
 public:
  bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        open_.push_back({event == E::object_start, {}, {}, 0});
        break;
      case E::key:
        addKey(parsed.get<std::string>());
        break;
      case E::object_end:
      case E::array_end:
        open_.pop_back();
        elementDone();
        break;
      case E::value:
        elementDone();
        break;
    }
    return true;
  }

  /// The way to the first key given twice, the key last; nothing when every key is single.
  [[nodiscard]] const std::optional<std::vector<Step>>& repeated() const { return repeated_; }

 private:
  struct Open {
    bool isObject;
    std::set<std::string> keys;
    std::string key;    ///< an object's key being read
    std::size_t index;  ///< a list's element being read
  };

  void addKey(const std::string& key) {
    Open& top = open_.back();
    if (!top.keys.insert(key).second && !repeated_) {
      std::vector<Step> way;
      for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
        way.push_back(open_[i].isObject ? Step{open_[i].key} : Step{open_[i].index});
      }
      way.emplace_back(key);
      repeated_ = std::move(way);
    }
    top.key = key;
  }

  void elementDone() {
    if (!open_.empty() && !open_.back().isObject) {
      ++open_.back().index;
    }
  }

  std::vector<Open> open_;
  std::optional<std::vector<Step>> repeated_;
};

const std::string* keyOf(const Step& step) { return std::get_if<std::string>(&step); }

/// Where the repeated key stands, in the words of the reader's other messages: a level's entry
/// as "move entry 12 (floor)", an asset or sheet of the asset table by its name, and below them
/// each record by its key and each list element by its index.
std::string placeOf(const Json& document, const std::vector<Step>& way) {
  std::string where;
  std::size_t i = 0;
  const auto* top = way.size() > 2 ? keyOf(way[0]) : nullptr;
  if (top && (*top == layer::kGame || *top == layer::kMove) && !keyOf(way[1])) {
    const auto index = std::get<std::size_t>(way[1]);
    // The document holds the last of each repeated key, which may not be the list walked.
    const auto layer = document.find(*top);
    const Json* entry = layer != document.end() && layer->is_array() && index < layer->size()
                            ? &(*layer)[index]
                            : nullptr;
    where = ": " + entryPlace(*top, index + 1, entry);
    i = 2;
  } else if (top && (*top == "assets" || *top == "sheets") && keyOf(way[1])) {
    where =
        std::string(": ") + (*top == "assets" ? "asset" : "sheet") + " \"" + *keyOf(way[1]) + "\"";
    i = 2;
  }
  for (; i + 1 < way.size(); ++i) {
    if (const auto* key = keyOf(way[i])) {
      where += ": " + *key;
    } else {
      where += "[" + std::to_string(std::get<std::size_t>(way[i])) + "]";
    }
  }
  return where;
}

}  // namespace

Json parseStrictJson(const std::string& text, const std::string& shown) {
  DuplicateFinder finder;
  Json document;
  try {
    document = Json::parse(text, std::ref(finder));
  } catch (const Json::exception& e) {
    throw LevelError(shown + ": is not JSON (" + e.what() + ")");
  }
  if (const auto& way = finder.repeated()) {
    throw LevelError(shown + placeOf(document, *way) + ": \"" + *keyOf(way->back()) +
                     "\" is given twice");
  }
  return document;
}

}  // namespace lib
