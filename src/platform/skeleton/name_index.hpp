#pragma once
// Names to their places in a list, made once: each look-up costs the logarithm of the list's
// length, so that reading a skeleton, which resolves a name for each slot, timeline and key,
// stays linear in the size of its file. The first of a name is the one found.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::skeleton {

class NameIndex {
 public:
  NameIndex() = default;
  /// The places of a list of things that have a `name`.
  template <typename List>
  explicit NameIndex(const List& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      add(list[i].name, static_cast<int>(i));
    }
  }

  /// False, adding nothing, when the name is already there.
  bool add(const std::string& name, int place) { return places_.emplace(name, place).second; }

  std::optional<int> find(std::string_view name) const {
    auto it = places_.find(name);
    return it == places_.end() ? std::nullopt : std::optional<int>(it->second);
  }

 private:
  std::map<std::string, int, std::less<>> places_;
};

}  // namespace platform::skeleton
