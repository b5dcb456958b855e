// The window's loop, driven by events pushed into SDL's queue as a window system would send them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host/host.hpp"
#include "platform/input/phase_name.hpp"

namespace platform {
namespace {

/// A window of SDL's own that no desktop shows, and no sound card.
HostOptions unseenWindow() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  HostOptions o;
  o.assets = "assets";
  o.data = std::filesystem::temp_directory_path() / "rooftop-window-test";
  return o;
}

SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(WindowLoop, MouseKeysAndFocusReachTheGameUntilItAsksToExit) {
  HostOptions o = unseenWindow();
  o.windowWidth = 480;  // half the content size: window pixels are stretched to content units
  o.windowHeight = 320;
  Host host(o);
  Context& c = host.context();
  std::vector<std::string> log;

  Ref<Rect> zone = c.display.newRect(c.display.stage(), 200, 100, 40, 40);
  zone->addTouchListener([&](const TouchEvent& e) {
    log.push_back(std::string("zone ") + phaseName(e.phase) + " at " +
                  std::to_string(static_cast<int>(e.x)) + "," +
                  std::to_string(static_cast<int>(e.y)));
    return true;
  });
  c.input.bindKey("space", zone);
  c.input.addKeyListener([&](const KeyEvent& e) {
    log.push_back("key " + e.keyName);
    if (e.phase == KeyEvent::Phase::Up) {
      c.system.requestExit();
    }
    return true;
  });
  c.input.addSystemListener([&](const SystemEvent& e) {
    log.push_back(e.type);
    return true;
  });

  // What the window system sends, each step more ticks after the last than one frame runs (four,
  // on a slow machine), so that no two steps are read in one frame's events.
  std::map<std::int64_t, std::vector<SDL_Event>> script{
      {2, {mouse(SDL_MOUSEBUTTONDOWN, 100, 50), mouse(SDL_MOUSEBUTTONUP, 100, 50)}},
      {8, {key(SDL_KEYDOWN, SDLK_SPACE)}},
      {14, {key(SDL_KEYUP, SDLK_SPACE)}},
      {20, {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)}},
      {32, {mouse(SDL_MOUSEBUTTONDOWN, 200, 100), mouse(SDL_MOUSEBUTTONUP, 200, 100)}},
      {38, {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)}},
  };
  c.frames.add([&](const FrameEvent&) {
    if (c.clock.tick() == 26) {
      // The player makes the window as large as the content: one pixel is one unit again.
      SDL_SetWindowSize(SDL_GetWindowFromID(1), 960, 640);
    }
    auto it = script.find(c.clock.tick());
    if (it == script.end()) {
      return;
    }
    for (SDL_Event& e : it->second) {
      SDL_PushEvent(&e);
    }
  });
  host.run();

  EXPECT_EQ(log, (std::vector<std::string>{
                     "applicationStart", "zone began at 200,100", "zone ended at 200,100",
                     "zone began at 200,100", "zone ended at 200,100", "applicationSuspend",
                     "applicationResume", "zone began at 200,100", "zone ended at 200,100",
                     "key back", "key back", "applicationExit"}));
}

TEST(WindowLoop, AnAlertHoldsTheSoundUntilItIsAnsweredAndItGoesOnAfterNo) {
  HostOptions o = unseenWindow();
  struct Seen {
    bool held = false, musicOn = false, loopOn = false;
    std::int64_t tick = 0;
  } seen;
  Host* running = nullptr;
  o.askAlert = [&](const OpenAlert& alert) {
    Context& c = running->context();
    seen = {c.audio.suspended(), c.audio.isActive(1), c.audio.isActive(3), c.clock.tick()};
    return alert.buttons.front() == "No" ? 1 : 0;
  };
  Host host(o);
  running = &host;
  Context& c = host.context();
  ASSERT_TRUE(c.audio.hasDevice());
  c.audio.play(c.audio.loadStream("audio/music.wav"), {.loops = -1});
  c.audio.play(c.audio.loadSound("audio/running.wav"), {.channel = 3, .loops = -1});
  std::vector<std::string> answers;
  c.frames.add([&](const FrameEvent&) {
    if (c.clock.tick() == 3) {
      c.system.showAlert("Exit", "Are you sure?", {"No", "Yes"}, [&](const AlertEvent& e) {
        answers.push_back(e.action == AlertEvent::Action::Clicked ? "clicked" : "cancelled");
      });
    }
    if (c.clock.tick() == 6) {
      c.system.requestExit();
    }
  });
  host.run();

  EXPECT_TRUE(seen.held) << "the sound played on under the alert";
  EXPECT_TRUE(seen.musicOn && seen.loopOn);
  EXPECT_EQ(seen.tick, 3);
  EXPECT_EQ(answers, std::vector<std::string>{"clicked"});
  EXPECT_FALSE(c.audio.suspended());
  EXPECT_TRUE(c.audio.isActive(1) && !c.audio.isPaused(1));
  EXPECT_TRUE(c.audio.isActive(3) && !c.audio.isPaused(3));
}

}  // namespace
}  // namespace platform
