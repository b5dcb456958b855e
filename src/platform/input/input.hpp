#pragma once
// Touches, taps, keys and the application's life cycle. Fingers arrive from the host (mouse,
// touch screen, keys that stand for a finger, or a script) and are delivered to display objects:
// the front-most visible (or hit-testable) object under the finger that has a listener gets the
// touch first, then the objects behind it, until one returns true. A finger with focus on an
// object goes to that object alone. The shortest touch lasts a whole tick: an end that comes
// before any tick has seen its touch down is held back through the next tick, whose per-frame
// listeners so see the touch down, and delivered as the tick after it begins. While `blocked()`
// (a scene effect runs) no touch begins.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/object.hpp"
#include "platform/time/events.hpp"

namespace platform {

class Display;
class System;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  double x = 0;  ///< content coordinates
  double y = 0;
  double xStart = 0;
  double yStart = 0;
  std::int64_t id = 0;  ///< the finger
  Ref<DisplayObject> target{};
};

struct TapEvent {
  double x = 0;
  double y = 0;
  int numTaps = 1;
  Ref<DisplayObject> target{};
};

struct KeyEvent {
  std::string keyName{};  ///< "back", "space", "up", "x", "leftCtrl", ...
  enum class Phase { Down, Up };
  Phase phase = Phase::Down;
};

struct SystemEvent {
  std::string
      type;  ///< "applicationStart", "applicationSuspend", "applicationResume", "applicationExit"
};

class Input {
 public:
  explicit Input(Display& display) : display_(&display) {}
  /// Where the multitouch switch is read; without one only the first finger counts.
  void setSystem(const System* system) { system_ = system; }

  // From the host or a script, in content coordinates.
  void fingerDown(std::int64_t finger, double x, double y);
  void fingerMove(std::int64_t finger, double x, double y);
  void fingerUp(std::int64_t finger, double x, double y);
  /// Cancels every held finger (on suspension).
  void cancelAll();
  /// A key from the host: a key bound to an object becomes a finger on it, the others go to the
  /// key listeners (the last registered first) until one returns true.
  void key(const KeyEvent& event);
  void system(const SystemEvent& event);
  /// Begins a tick: delivers the touch ends held back that the last tick saw down. Called by
  /// the host first thing in every tick.
  void update();

  /// Keeps a finger's touches on one object (null target lets it go again).
  void setFocus(const Ref<DisplayObject>& target, std::int64_t finger);
  /// While blocked no touch begins and no key reaches an object (scene effects).
  void setBlocked(bool blocked) { blocked_ = blocked; }
  [[nodiscard]] bool blocked() const { return blocked_; }
  /// The only subtree that takes touches while set (a modal overlay); null clears it.
  void setModalRoot(const Ref<DisplayObject>& root) { modalRoot_ = root; }
  [[nodiscard]] const Ref<DisplayObject>& modalRoot() const { return modalRoot_; }

  /// Lets a key stand for a finger on one object: pressing it begins a touch at the object's
  /// centre, if a touch there would reach the object; releasing it ends the touch.
  void bindKey(const std::string& keyName, const Ref<DisplayObject>& target);
  void unbindKey(const std::string& keyName);

  ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn);
  ListenerId addSystemListener(std::function<bool(const SystemEvent&)> fn);
  void removeListener(ListenerId id);

  /// Fingers that are down (those that stand for keys included).
  [[nodiscard]] std::size_t heldFingers() const { return fingers_.size(); }
  [[nodiscard]] std::size_t listenerCount() const;

 private:
  struct Finger {
    Ref<DisplayObject> focus;
    std::vector<Ref<DisplayObject>> began;  // objects that took part, for a cancel
    Ref<DisplayObject> only;                // a key's finger reaches its object alone
    bool fromKey = false;
    double xStart = 0, yStart = 0;
    double x = 0, y = 0;
    std::int64_t downTick = 0;
    bool endPending = false;
  };
  struct LastTap {
    double x = 0, y = 0;
    std::int64_t tick = -1000;
    int count = 0;
  };
  [[nodiscard]] bool multitouch() const;
  void begin(std::int64_t id, Finger finger);
  void end(std::int64_t id, TouchPhase phase);
  /// Routes a touch of the finger: to its focus, its key's object, or what lies under it.
  void deliver(Finger& finger, const TouchEvent& event, std::vector<Ref<DisplayObject>>* reached);
  [[nodiscard]] std::vector<Ref<DisplayObject>> touchTargets(Vec2 point) const;
  void tap(const Finger& finger);
  void pressBoundKey(const std::string& keyName, const Ref<DisplayObject>& target);
  [[nodiscard]] DisplayObject& hitRoot() const;

  Display* display_;
  const System* system_ = nullptr;
  std::map<std::int64_t, Finger> fingers_;
  std::map<std::int64_t, bool> ignored_;  // fingers that began while they could not count
  std::map<std::string, Ref<DisplayObject>> keyBindings_;
  std::map<std::string, std::int64_t> keyFingers_;
  std::vector<std::pair<ListenerId, std::function<bool(const KeyEvent&)>>> keyListeners_;
  std::vector<std::pair<ListenerId, std::function<bool(const SystemEvent&)>>> systemListeners_;
  Ref<DisplayObject> modalRoot_;
  LastTap lastTap_;
  bool blocked_ = false;
  std::int64_t tick_ = 0;
  std::int64_t nextKeyFinger_ = -1;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
