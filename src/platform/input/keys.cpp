/*
 * Turns a key event into a finger's touch or a call to the key listeners, and keeps the lists of
 * key and system listeners. A press of a bound key makes a finger and hands it to begin();
 * keyFingers_ remembers it until the key's release passes it to fingerUp(). Keys without a usable
 * binding go to the listeners. Both kinds of event walk a copy of their list and check each entry
 * against the live one.
 */
#include <algorithm>

#include "platform/display/display.hpp"
#include "platform/input/hit_test.hpp"
#include "platform/input/input.hpp"

namespace platform {

namespace {

template <class Listeners>
bool listening(const Listeners& listeners, ListenerId id) {
  return std::any_of(listeners.begin(), listeners.end(),
                     [id](const auto& entry) { return entry.first == id; });
}

Vec2 centreOf(const DisplayObject& object) {
  const Bounds b = object.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

}  // namespace

void Input::key(const KeyEvent& event) {
  // Looked up before the bindings, so that a release still ends its touch when the key was unbound
  // or bound anew while held.
  if (auto held = keyFingers_.find(event.keyName); held != keyFingers_.end()) {
    if (event.phase == KeyEvent::Phase::Up) {
      const std::int64_t id = held->second;
      // Forgotten before fingerUp(), whose touch listeners may send key events of their own.
      keyFingers_.erase(held);
      if (auto it = fingers_.find(id); it != fingers_.end()) {
        fingerUp(id, it->second.x, it->second.y);
      }
    }
    return;  // a held key repeating
  }
  auto bound = keyBindings_.find(event.keyName);
  if (bound != keyBindings_.end() && bound->second) {
    if (event.phase == KeyEvent::Phase::Down) {
      pressBoundKey(event.keyName, bound->second);
    }
    // A bound key stays away from the key listeners even when its press could begin no touch.
    return;
  }
  // The last registered listener hears the key first; a listener may add or remove others.
  const auto listeners = keyListeners_;
  // Reverse iterators, not a reversed view: clang's fuzzing builds reject the library's views.
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
    const auto& [id, fn] = *it;
    if (listening(keyListeners_, id) && fn && fn(event)) {
      return;
    }
  }
}

void Input::pressBoundKey(const std::string& keyName, const Ref<DisplayObject>& target) {
  if (blocked_ || (!multitouch() && !fingers_.empty())) {
    return;
  }
  const Vec2 centre = centreOf(*target.get());
  // The key reaches its object only where a finger at its centre would.
  const auto under = touchTargets(centre);
  const bool reachable =
      std::any_of(under.begin(), under.end(), [&](const auto& ref) { return ref.sameAs(target); });
  if (!reachable) {
    return;
  }
  // Ids count down from -1, so a quick second press gets a fresh one (-2) even if the first
  // finger's end is still held back.
  const std::int64_t id = nextKeyFinger_--;
  // Recorded before begin(): a touch listener may call cancelAll(), which must find this entry to
  // clear it.
  keyFingers_[keyName] = id;
  Finger finger;
  finger.only = target;
  finger.fromKey = true;
  finger.xStart = finger.x = centre.x;
  finger.yStart = finger.y = centre.y;
  finger.downTick = tick_;
  begin(id, std::move(finger));
}

void Input::bindKey(const std::string& keyName, const Ref<DisplayObject>& target) {
  keyBindings_[keyName] = target;
}

void Input::unbindKey(const std::string& keyName) { keyBindings_.erase(keyName); }

void Input::system(const SystemEvent& event) {
  const auto listeners = systemListeners_;
  for (const auto& [id, fn] : listeners) {
    if (listening(systemListeners_, id) && fn) {
      fn(event);
    }
  }
}

ListenerId Input::addKeyListener(std::function<bool(const KeyEvent&)> fn) {
  // One counter serves both lists, so removeListener() can search both for an id.
  const ListenerId id{nextId_++};
  keyListeners_.emplace_back(id, std::move(fn));
  return id;
}

ListenerId Input::addSystemListener(std::function<bool(const SystemEvent&)> fn) {
  const ListenerId id{nextId_++};
  systemListeners_.emplace_back(id, std::move(fn));
  return id;
}

void Input::removeListener(ListenerId id) {
  std::erase_if(keyListeners_, [id](const auto& e) { return e.first == id; });
  std::erase_if(systemListeners_, [id](const auto& e) { return e.first == id; });
}

std::size_t Input::listenerCount() const { return keyListeners_.size() + systemListeners_.size(); }

}  // namespace platform
