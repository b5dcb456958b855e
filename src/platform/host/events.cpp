// Window events: the mouse as finger 0, touch screen fingers, keys, and the window's life cycle.

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/host/host_impl.hpp"

namespace platform {

namespace {

/// The name the game knows a key by.
std::string keyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    // Android's back button and a desktop's Escape share one name, so a listener needs to check
    // only "back".
    case SDLK_AC_BACK:
      return "back";
    case SDLK_SPACE:
      return "space";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_LCTRL:
      return "leftCtrl";
    case SDLK_RCTRL:
      return "rightCtrl";
    case SDLK_RETURN:
      return "enter";
    default:
      break;
  }
  // Other keys take SDL's own name in lower case: SDLK_a is "A" to SDL and becomes "a". A key SDL
  // has no name for gives an empty string.
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// Compares ranges, so it rests on SDL numbering each family's events in a row. The wheel's event
// comes just after SDL_MOUSEBUTTONUP and is not counted.
bool isInput(Uint32 type) {
  return (type >= SDL_KEYDOWN && type <= SDL_KEYUP) ||
         (type >= SDL_MOUSEMOTION && type <= SDL_MOUSEBUTTONUP) ||
         (type >= SDL_FINGERDOWN && type <= SDL_FINGERMOTION);
}

}  // namespace

void Host::Impl::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    handle(event);
  }
}

void Host::Impl::handle(const SDL_Event& e) {
  // Window and quit events still pass, or nothing could resume or close a suspended game.
  if (suspended && isInput(e.type)) {
    return;  // a suspended game takes no input
  }
  switch (e.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
        break;
      }
      const Vec2 p = toContent(e.button.x, e.button.y);
      mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
      if (mouseDown) {
        input.fingerDown(0, p.x, p.y);
      } else {
        input.fingerUp(0, p.x, p.y);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
        const Vec2 p = toContent(e.motion.x, e.motion.y);
        input.fingerMove(0, p.x, p.y);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so they are multiplied by the
      // content size without toContent(): 0.5 across a content width of 320 is 160.
      const ContentMetrics& m = display.metrics();
      const double x = e.tfinger.x * m.contentWidth;
      const double y = e.tfinger.y * m.contentHeight;
      if (e.type == SDL_FINGERDOWN) {
        // Numbers start at 1 and only grow, so a touch is never taken for the mouse's finger 0,
        // nor for an earlier touch whose SDL id has come round again.
        touchFingers[e.tfinger.fingerId] = nextTouchFinger++;
        input.fingerDown(touchFingers[e.tfinger.fingerId], x, y);
        break;
      }
      auto it = touchFingers.find(e.tfinger.fingerId);
      // suspend() empties the map while a finger may still rest on the screen; what that finger
      // does afterwards is ignored until it is put down anew.
      if (it == touchFingers.end()) {
        break;
      }
      if (e.type == SDL_FINGERMOTION) {
        input.fingerMove(it->second, x, y);
      } else {
        input.fingerUp(it->second, x, y);
        touchFingers.erase(it);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) {
        break;  // a held key stands for one finger, not many
      }
      input.key({keyName(e.key.keysym.sym),
                 e.type == SDL_KEYDOWN ? KeyEvent::Phase::Down : KeyEvent::Phase::Up});
      break;
    case SDL_WINDOWEVENT:
      onWindowEvent(e.window);
      break;
    default:
      break;
  }
}

void Host::Impl::onWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      applyWindowSize();
      redrawOwed = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      redrawOwed = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      // Minimising can bring both events; suspend() returns early the second time, so the game
      // hears "applicationSuspend" once.
      suspend();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      // Focus can arrive while the window is still minimised, so its present state decides, not
      // the event alone.
      if (!(SDL_GetWindowFlags(window->window) & SDL_WINDOW_MINIMIZED)) {
        resume();
      }
      break;
    default:
      break;
  }
}

}  // namespace platform
