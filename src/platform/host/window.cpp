/*
 * Starts SDL, opens the window with its renderer, and keeps the content area fitted to the
 * window's size. Host::Impl holds the session ahead of the window, so SDL is up before the window
 * is made and shuts down after it is gone. What fails on the way is thrown as a HostError with
 * SDL's reason. applyWindowSize() stores the scales in the display's metrics, and toContent()
 * reads them back for each mouse position.
 */
#include <string>

#include "platform/host/host_impl.hpp"

namespace platform {

namespace {

std::string noDisplay(const char* what) {
  return std::string("no display: ") + what + " (" + SDL_GetError() + "); is DISPLAY set?";
}

/// The video system is up, so a display is there: a window it refuses is one it cannot hold.
std::string noWindow(const HostOptions& options) {
  // SDL's reason is copied first, since the display query below could replace it if it fails too.
  std::string message = "no window of " + std::to_string(options.windowWidth) + " x " +
                        std::to_string(options.windowHeight) + " pixels could be opened (" +
                        SDL_GetError() + ")";
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    message +=
        " on a display of " + std::to_string(mode.w) + " x " + std::to_string(mode.h) + " pixels";
  }
  return message;
}

}  // namespace

SdlSession::SdlSession(bool withVideo) : video(withVideo) {
  // A mouse is one finger and a touch screen its own fingers: neither is passed off as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Read when a texture is made, so it has to be set before any picture is loaded.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const Uint32 flags = withVideo ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0;
  if (SDL_Init(flags) != 0) {
    throw HostError(withVideo ? noDisplay("the video system did not start")
                              : std::string("SDL did not start: ") + SDL_GetError());
  }
}

SdlSession::~SdlSession() {
  if (video) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  SDL_Quit();
}

Window::Window(const HostOptions& options) {
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            options.windowWidth, options.windowHeight,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    throw HostError(noWindow(options));
  }
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Settled before the software fallback, which does not wait for the display; run() then sleeps
  // between frames itself.
  vsync = renderer != nullptr;
  if (!renderer) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    // The destructor does not run for a constructor that throws, so the window is freed here.
    SDL_DestroyWindow(window);
    throw HostError(noDisplay("the window has no renderer"));
  }
}

Window::~Window() {
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

void Host::Impl::applyWindowSize() {
  ContentMetrics m = display.metrics();
  // Headless, these sizes stand for both pixels and window units.
  int pixelW = options.windowWidth;
  int pixelH = options.windowHeight;
  int windowW = pixelW;
  int windowH = pixelH;
  if (window) {
    SDL_GetRendererOutputSize(window->renderer, &pixelW, &pixelH);
    SDL_GetWindowSize(window->window, &windowW, &windowH);
  }
  // The content area is stretched over the whole window, so its origin stays at the corner.
  m.screenOriginX = 0;
  m.screenOriginY = 0;
  m.viewableWidth = m.contentWidth;
  m.viewableHeight = m.contentHeight;
  // Content units per window unit, not per pixel, because mouse events come in window units and a
  // high-density display has more pixels than those. With content 480 wide in a window of 960 the
  // scale is 0.5, and a click at 200 lands at 100. The floor of 1 avoids dividing by zero.
  m.scaleX = m.contentWidth / std::max(1, windowW);
  m.scaleY = m.contentHeight / std::max(1, windowH);
  display.setMetrics(m);
  if (canvas) {
    canvas->setContentSize(m.contentWidth, m.contentHeight);
    if (window) {
      canvas->resize(pixelW, pixelH);
    }
  }
}

Vec2 Host::Impl::toContent(double windowX, double windowY) const {
  const ContentMetrics& m = display.metrics();
  return {windowX * m.scaleX, windowY * m.scaleY};
}

}  // namespace platform
