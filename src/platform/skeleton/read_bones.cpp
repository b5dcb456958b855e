#include <algorithm>
#include <map>
#include <numeric>

#include "platform/skeleton/skeleton_reader.hpp"

namespace platform::skeleton::reading {
namespace {

/// The round in which each bone is placed when rounds go through the list in order, placing each
/// bone whose parent is placed: a bone comes in its parent's round when listed after it, else in
/// the next; a root in the first. Each bone is looked at once, so a long chain listed child first
/// costs no more than one listed parent first. kCyclic for a bone that is, or descends from, its
/// own ancestor.
constexpr long kCyclic = -1;
std::vector<long> placingRounds(const std::vector<std::optional<std::size_t>>& parentOf) {
  constexpr long kUnknown = -2, kVisiting = -3;
  std::vector<long> round(parentOf.size(), kUnknown);
  std::vector<std::size_t> chain;
  for (std::size_t i = 0; i < parentOf.size(); ++i) {
    // Up the chain of ancestors to one whose round is known, a root, or one met on the way.
    for (std::size_t b = i; round[b] == kUnknown; b = *parentOf[b]) {
      round[b] = kVisiting;
      chain.push_back(b);
      if (!parentOf[b]) {
        round[b] = 0;
        chain.pop_back();
        break;
      }
    }
    // Then down again, each bone from its parent.
    for (; !chain.empty(); chain.pop_back()) {
      const std::size_t b = chain.back(), parent = *parentOf[b];
      round[b] = round[parent] < 0 ? kCyclic : round[parent] + (parent > b ? 1 : 0);
    }
  }
  return round;
}

/// Orders bones so that each parent precedes its children, refusing unknown parents and cycles.
std::vector<BoneData> orderBones(const Reader& reader, const std::vector<BoneData>& listed,
                                 const std::vector<std::string>& parents) {
  std::map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (!byName.emplace(listed[i].name, i).second) {
      reader.fail(at("bones", i), "duplicate bone \"" + listed[i].name + "\"");
    }
  }
  std::vector<std::optional<std::size_t>> parentOf(listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (parents[i].empty()) {
      continue;
    }
    auto it = byName.find(parents[i]);
    if (it == byName.end()) {
      reader.fail(at("bones", i), "unknown parent \"" + parents[i] + "\"");
    }
    parentOf[i] = it->second;
  }
  const std::vector<long> round = placingRounds(parentOf);
  if (const auto stuck = std::find(round.begin(), round.end(), kCyclic); stuck != round.end()) {
    const auto i = static_cast<std::size_t>(stuck - round.begin());
    reader.fail(at("bones", i), "bone \"" + listed[i].name + "\" is its own ancestor");
  }
  std::vector<std::size_t> order(listed.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return round[a] < round[b]; });
  std::vector<int> newIndex(listed.size(), -1);
  std::vector<BoneData> ordered;
  for (const std::size_t i : order) {
    BoneData bone = listed[i];
    if (parentOf[i]) {
      bone.parent = newIndex[*parentOf[i]];
    }
    newIndex[i] = static_cast<int>(ordered.size());
    ordered.push_back(std::move(bone));
  }
  return ordered;
}

}  // namespace

std::vector<BoneData> Reader::bones(const json& root) const {
  const json& list = array(member(root, "bones", ""), "bones");
  std::vector<BoneData> listed;
  std::vector<std::string> parents;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = at("bones", i);
    const json& entry = object(list[i], where);
    BoneData bone;
    bone.name = text(member(entry, "name", where), where + ".name");
    if (bone.name.empty()) {
      fail(where + ".name", "empty name");
    }
    parents.push_back(entry.contains("parent") ? text(entry["parent"], where + ".parent") : "");
    bone.x = length(entry, "x", 0, where);
    bone.y = length(entry, "y", 0, where);
    bone.rotation = number(entry, "rotation", 0, where);
    bone.scaleX = number(entry, "scaleX", 1, where);
    bone.scaleY = number(entry, "scaleY", 1, where);
    bone.length = length(entry, "length", 0, where);
    listed.push_back(std::move(bone));
  }
  return orderBones(*this, listed, parents);
}

}  // namespace platform::skeleton::reading
