// The window's loop: real time is turned into ticks, and each frame is drawn once.

#include <cmath>
#include <vector>

#include "platform/host/host_impl.hpp"

namespace platform {

namespace {

// Catch-up is capped: after a stall the game runs at most this many ticks, the rest is dropped.
constexpr int kMostTicksPerFrame = 4;
// A frame this close to one tick long counts as one, so a 60 Hz display gets exactly one a frame.
constexpr double kFrameSnapMs = 2.0;
// While suspended or hidden the loop only waits for the window to come back.
constexpr int kSuspendedWaitMs = 50;

double msSince(Uint64& last) {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double ms =
      static_cast<double>(now - last) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  last = now;
  return ms;
}

}  // namespace

void Host::run() {
  Impl& h = *impl_;
  if (!h.window) return;  // headless: the caller runs the ticks
  h.input.system({"applicationStart"});
  Uint64 last = SDL_GetPerformanceCounter();
  double owed = 0;
  while (!h.quit && !h.system.exitRequested()) {
    h.pollEvents();
    if (h.suspended) {
      SDL_WaitEventTimeout(nullptr, kSuspendedWaitMs);
      msSince(last);
      owed = 0;
      continue;
    }
    if (h.system.alert()) {
      h.showAlert();  // blocks; game time stands still meanwhile
      msSince(last);
      owed = 0;
      continue;
    }
    double elapsed = msSince(last);
    if (std::abs(elapsed - kTickMs) < kFrameSnapMs) elapsed = kTickMs;
    owed += elapsed;
    for (int n = 0; owed >= kTickMs && n < kMostTicksPerFrame; ++n) {
      tick();
      owed -= kTickMs;
    }
    owed = std::fmod(owed, kTickMs);
    h.draw();
    if (!h.window->vsync) SDL_Delay(static_cast<Uint32>(std::max(0.0, kTickMs - owed - 1)));
  }
  h.input.system({"applicationExit"});
}

void Host::Impl::draw() {
  display.draw(*canvas);
  canvas->present();
}

void Host::Impl::showAlert() {
  const OpenAlert* alert = system.alert();
  std::vector<SDL_MessageBoxButtonData> buttons;
  const int count = static_cast<int>(alert->buttons.size());
  for (int i = 0; i < count; ++i) {
    Uint32 flags = 0;
    if (i == count - 1) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back({flags, i + 1, alert->buttons[i].c_str()});
  }
  const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                window->window,
                                alert->title.c_str(),
                                alert->message.c_str(),
                                count,
                                buttons.data(),
                                nullptr};
  int pressed = -1;
  const AlertId id = alert->id;
  if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 1) {
    system.cancelAlert(id);  // no dialog could be shown, or it was closed without an answer
    return;
  }
  system.pressAlertButton(pressed);
  input.cancelAll();  // the mouse went to the dialog; a finger held before is gone
  mouseDown = false;
}

}  // namespace platform
