/*
 * Keeps two lists of listeners, one called on each frame and one called by event name, both in the
 * order of adding. A removal marks the entry, and marked entries are erased only while no dispatch
 * runs, so the indexes a running dispatch walks by stay good.
 */
#include "platform/time/events.hpp"

#include <algorithm>

#include "platform/time/app_event.hpp"

namespace platform {

ListenerId FrameEvents::add(std::function<void(const FrameEvent&)> fn) {
  const ListenerId id{nextId_++};
  entries_.push_back({id, std::move(fn)});
  return id;
}

void FrameEvents::remove(ListenerId id) {
  for (auto& entry : entries_) {
    if (entry.id == id) {
      entry.removed = true;
    }
  }
  // Erasing during a dispatch would shift later entries under its index, so that it skipped one;
  // the outermost dispatch erases them at its end.
  if (depth_ == 0) {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }
}

void FrameEvents::dispatch(const FrameEvent& event) {
  // Listeners added during the dispatch lie beyond `count` and wait for the next one.
  const std::size_t count = entries_.size();
  ++depth_;
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].removed) {
      continue;
    }
    const auto fn = entries_[i].fn;  // a listener that adds one may move the entries
    if (fn) {
      fn(event);
    }
  }
  // Dispatches may nest when a listener dispatches again. An inner one leaves marked entries in
  // place, as the outer one still walks up to its own count.
  if (--depth_ == 0) {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }
}

std::size_t FrameEvents::active() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

ListenerId AppEvents::on(const std::string& name, std::function<void(const AppEvent&)> fn) {
  const ListenerId id{nextId_++};
  entries_.push_back({id, name, std::move(fn)});
  return id;
}

void AppEvents::remove(ListenerId id) {
  for (auto& entry : entries_) {
    if (entry.id == id) {
      entry.removed = true;
    }
  }
  if (depth_ == 0) {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }
}

void AppEvents::dispatch(const AppEvent& event) {
  const std::size_t count = entries_.size();
  ++depth_;
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].removed || entries_[i].name != event.name) {
      continue;
    }
    // Copied because a listener that calls on() may make the vector move its entries while this
    // function runs.
    const auto fn = entries_[i].fn;
    if (fn) {
      fn(event);
    }
  }
  if (--depth_ == 0) {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }
}

std::size_t AppEvents::active() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

}  // namespace platform
