#pragma once
// Per-frame listeners (60 a second, with the game time in ms) and application-wide events that
// the game dispatches itself. Adding or removing a listener during a dispatch is safe: a listener
// added during a dispatch is first called on the next one, a removed one is not called again.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct ListenerId {
  std::uint64_t value = 0;
  [[nodiscard]] explicit operator bool() const { return value != 0; }
  friend bool operator==(ListenerId, ListenerId) = default;
};

struct FrameEvent {
  double timeMs = 0;  ///< game time at this frame
};

class FrameEvents {
 public:
  ListenerId add(std::function<void(const FrameEvent&)> fn);
  void remove(ListenerId id);
  void dispatch(const FrameEvent& event);
  [[nodiscard]] std::size_t active() const;

 private:
  struct Entry {
    ListenerId id;
    std::function<void(const FrameEvent&)> fn;
    bool removed = false;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;
};

/// Defined in app_event.hpp, which only those that make or read an event's data include: its
/// payload is JSON, which most users of the listeners need not parse.
struct AppEvent;

class AppEvents {
 public:
  ListenerId on(const std::string& name, std::function<void(const AppEvent&)> fn);
  void remove(ListenerId id);
  void dispatch(const AppEvent& event);
  [[nodiscard]] std::size_t active() const;

 private:
  struct Entry {
    ListenerId id;
    std::string name;
    std::function<void(const AppEvent&)> fn;
    bool removed = false;
  };
  std::vector<Entry> entries_;
  // Ids of their own range, so that a scope holding both kinds can tell them apart.
  std::uint64_t nextId_ = (std::uint64_t{1} << 48) + 1;
  int depth_ = 0;
};

}  // namespace platform
