#include "platform/services/system.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace platform {

bool System::openUrl(const std::string& url) {
  if (url.empty()) {
    return false;
  }
  links_.push_back(url);
  if (record_) {
    return true;
  }
  // SDL starts the desktop's opener directly, with the link as one argument: no shell sees it.
  if (SDL_OpenURL(url.c_str()) != 0) {
    std::fprintf(stderr, "system: could not open %s: %s\n", url.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

AlertId System::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                          std::function<void(const AlertEvent&)> onComplete) {
  const AlertId id{nextAlert_++};
  alerts_.push_back(
      {id, std::move(title), std::move(message), std::move(buttons), std::move(onComplete)});
  return id;
}

void System::cancelAlert(AlertId id) {
  const auto it = std::find_if(alerts_.begin(), alerts_.end(),
                               [&](const OpenAlert& a) { return a.id.value == id.value; });
  if (it == alerts_.end()) {
    return;
  }
  // Closed before the handler runs, so that the handler may open or cancel alerts itself.
  auto handler = std::move(it->onComplete);
  alerts_.erase(it);
  if (handler) {
    handler({AlertEvent::Action::Cancelled, 0});
  }
}

void System::pressAlertButton(int index) {
  if (alerts_.empty()) {
    return;
  }
  auto handler = std::move(alerts_.back().onComplete);
  alerts_.pop_back();
  if (handler) {
    handler({AlertEvent::Action::Clicked, index});
  }
}

}  // namespace platform
