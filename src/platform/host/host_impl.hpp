#pragma once
// The host's parts, in the order they are made; they go in the reverse order, so everything that
// refers to another part goes before it. Physics outlives the display (objects hold their bodies),
// and the composer goes before the services its scenes use.

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/display/canvas.hpp"
#include "platform/host/host.hpp"

namespace platform {

/// SDL for the lifetime of a host: the events and video subsystems when there is a window.
struct SdlSession {
  explicit SdlSession(bool video);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool video;
};

/// The window and its renderer.
struct Window {
  Window(const HostOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool vsync = false;
};

struct Host::Impl {
  explicit Impl(const HostOptions& options);

  void applyWindowSize();
  void pollEvents();
  void handle(const SDL_Event& event);
  void onWindowEvent(const SDL_WindowEvent& event);
  void suspend();
  void resume();
  void showAlert();
  void draw();
  [[nodiscard]] Vec2 toContent(double windowX, double windowY) const;

  HostOptions options;
  Settings settings;
  SdlSession sdl;
  std::unique_ptr<Window> window;
  std::unique_ptr<Canvas> canvas;
  Clock clock;
  Random random;
  Physics physics;
  Display display;
  Timers timers{clock};
  Tweens tweens{clock};
  FrameEvents frames;
  AppEvents events;
  Input input{display};
  Audio audio;
  Store store;
  System system;
  Ads ads;
  Composer composer{context, display, input};  // keeps only the address of the context made next
  Context context;
  std::map<SDL_FingerID, std::int64_t> touchFingers;
  std::int64_t nextTouchFinger = 1;
  bool mouseDown = false;
  bool suspended = false;
  /// A waiting window was resized or uncovered: its picture is drawn again, with no tick.
  bool redrawOwed = false;
  bool quit = false;
};

}  // namespace platform
