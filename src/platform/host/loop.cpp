// The window's loop: real time is turned into ticks, and each frame is drawn once.

#include <algorithm>
#include <vector>

#include "platform/host/host_impl.hpp"
#include "platform/host/pacing.hpp"
#include "platform/host/signals.hpp"

namespace platform {

namespace {

// While suspended or hidden the loop only waits for the window to come back.
constexpr int kSuspendedWaitMs = 50;

/// The system's message box over the window: the button pressed (1 for the first), or 0.
int messageBox(SDL_Window* window, const OpenAlert& alert) {
  std::vector<SDL_MessageBoxButtonData> buttons;
  const int count = static_cast<int>(alert.buttons.size());
  for (int i = 0; i < count; ++i) {
    Uint32 flags = 0;
    if (i == count - 1) {
      flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    }
    if (i == 0) {
      flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    buttons.push_back({flags, i + 1, alert.buttons[i].c_str()});
  }
  const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                window,
                                alert.title.c_str(),
                                alert.message.c_str(),
                                count,
                                buttons.data(),
                                nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 1) {
    return 0;
  }
  return pressed;
}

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
  if (!h.window) {
    return;  // headless: the caller runs the ticks
  }
  h.input.system({"applicationStart"});
  Uint64 last = SDL_GetPerformanceCounter();
  FramePacing pacing;
  while (!h.quit && !h.system.exitRequested()) {
    h.pollEvents();
    if (h.suspended) {
      // A waiting game still owns its window: resized or uncovered, it shows its last frame
      // whole at the new size, drawn anew from the display as it stands, while game time waits.
      if (h.redrawOwed) {
        h.draw();
      }
      SDL_WaitEventTimeout(nullptr, kSuspendedWaitMs);
      msSince(last);
      pacing.restart();
      continue;
    }
    if (h.system.alert()) {
      h.showAlert();  // blocks; game time stands still meanwhile
      msSince(last);
      pacing.restart();
      continue;
    }
    for (int n = pacing.ticksFor(msSince(last)); n > 0; --n) {
      tick();
    }
    h.draw();
    if (!h.window->vsync) {
      SDL_Delay(static_cast<Uint32>(std::max(0.0, pacing.msUntilTickOwed() - 1)));
    }
  }
  h.input.system({"applicationExit"});
}

void Host::Impl::draw() {
  display.draw(*canvas);
  canvas->present();
  redrawOwed = false;
}

void Host::Impl::showAlert() {
  const OpenAlert* alert = system.alert();
  const AlertId id = alert->id;
  int pressed = 0;
  {
    // The game stands still under the alert, and so does its sound, as in a suspension.
    audio.suspend();
    const SignalsEndTheGame signals;
    pressed = options.askAlert ? options.askAlert(*alert) : messageBox(window->window, *alert);
    audio.resumeAll();
  }
  if (pressed < 1) {
    system.cancelAlert(id);  // no dialog could be shown, or it was closed without an answer
    return;
  }
  system.pressAlertButton(pressed);
  input.cancelAll();  // the mouse went to the dialog; a finger held before is gone
  mouseDown = false;
}

}  // namespace platform
