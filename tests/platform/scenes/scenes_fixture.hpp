/*
 * Each scene turns its handler calls into lines of one shared log, which the tests compare as a
 * whole. The fixture registers a factory for every scene name, so a scene is built only when the
 * composer needs it. Tests then advance time by ticking the host, where 6 ticks make 100 ms.
 */
#pragma once
// A headless host with scenes that log their handlers, for the composer tests.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/host.hpp"

namespace platform {

struct LoggingScene : Scene {
  std::vector<std::string>* log;
  explicit LoggingScene(std::vector<std::string>& l) : log(&l) {}
  /// "name what [will|did] [over parent] [with params]"
  void note(const std::string& what, const SceneEvent& e, bool phased = true) {
    // Hiding "o1" over "a", for example, gives "o1 hide will over a" and later "o1 hide did over
    // a".
    std::string s = sceneName() + " " + what;
    if (phased) {
      s += e.phase == ScenePhase::Will ? " will" : " did";
    }
    if (!e.parent.empty()) {
      s += " over " + e.parent;
    }
    // The pointer form of any_cast yields null, not an exception, when the params are empty or
    // hold another type.
    if (const auto* text = std::any_cast<std::string>(&e.params)) {
      s += " with " + *text;
    }
    log->push_back(s);
  }
  void create(const SceneEvent& e) override { note("create", e, false); }
  void show(const SceneEvent& e) override { note("show", e); }
  void hide(const SceneEvent& e) override { note("hide", e); }
  void destroy(const SceneEvent& e) override { note("destroy", e, false); }
};

struct ComposerTest : ::testing::Test {
  // The host must be declared first, since the two references below bind to what it owns.
  Host host{headless()};
  Context& c = host.context();
  Composer& composer = c.composer;
  std::vector<std::string> log;
  using Log = std::vector<std::string>;

  static HostOptions headless() {
    HostOptions o;
    o.assets = "assets";
    o.data = std::filesystem::temp_directory_path() / "rooftop-scenes-test";
    o.headless = true;
    return o;
  }
  ComposerTest() {
    for (const char* name : {"a", "b", "r", "o1", "o2"}) {
      composer.registerScene(name,
                             [this](Context&) { return std::make_unique<LoggingScene>(log); });
    }
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      host.tick();
    }
  }
  static Transition with(Effect effect, double timeMs, std::string params = "") {
    Transition t;
    t.effect = effect;
    t.timeMs = timeMs;
    // Empty text leaves the params unset, so the log line gets no "with" part.
    if (!params.empty()) {
      t.params = params;
    }
    return t;
  }
  // The scene must be live: find returns null for one that was removed or never made.
  Group& view(const std::string& name) { return composer.find(name)->view(); }
  /// A rectangle over the whole screen in the scene's view that logs the touches it begins.
  void touchable(const std::string& name) {
    Ref<Rect> r = c.display.newRect(view(name), 480, 320, 960, 640);
    r->addTouchListener([this, name](const TouchEvent& e) {
      if (e.phase == TouchPhase::Began) {
        log.push_back(name + " touched");
      }
      return true;
    });
  }
};

}  // namespace platform
