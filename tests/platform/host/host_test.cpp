/*
 * Builds Host objects and checks them through the Context each one hands out. Apart from the
 * window failures in the last test, they run headless, and the tests call tick() themselves, so
 * game time moves only when a test says so. Callbacks registered on the context append to a log,
 * and the order of its entries is what gets compared. The folders and files used have fixed names
 * under the temporary directory, so successive tests and runs find what earlier ones left there.
 */
#include "platform/host/host.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The assets path is relative, so the tests must run from the directory that holds "assets".
HostOptions headless() {
  HostOptions o;
  o.assets = "assets";
  o.data = fs::temp_directory_path() / "rooftop-host-test";
  o.headless = true;
  return o;
}

/// An assets folder of its own, with the given settings file text.
fs::path assetsWith(const std::string& settings) {
  const fs::path dir = fs::temp_directory_path() / "rooftop-host-test-assets";
  fs::create_directories(dir);
  // Opening the stream empties a file left by an earlier call, and the temporary closes at the end
  // of the statement, so the text is on disk before a Host reads it.
  std::ofstream(dir / "settings.json") << settings;
  return dir;
}

// Every kind of work is made due in the same single tick, so the log shows the order of the steps
// inside it.
TEST(Host, ATickRunsItsStepsInOrderAndFreesWhatWasRemovedLast) {
  Host host(headless());
  Context& c = host.context();
  std::vector<std::string> log;
  Ref<Rect> body = c.display.newRect(c.display.stage(), 100, 100, 20, 20);
  c.physics.start();
  c.physics.addBody(*body.get(), BodyType::Dynamic, {ElementDef{}});
  Ref<Rect> doomed = c.display.newRect(c.display.stage(), 0, 0, 5, 5);
  double yBeforeStep = 0;

  struct Probe : Scene {
    std::function<void()> onDid;
    void show(const SceneEvent& e) override {
      if (e.phase == ScenePhase::Did && onDid) {
        onDid();
      }
    }
  };
  c.composer.registerScene("probe", [&](Context&) {
    auto scene = std::make_unique<Probe>();
    scene->onDid = [&] {
      // The frame listener stores the body's y before physics moves it. A larger y here means the
      // step ran in between.
      log.push_back(body->y() > yBeforeStep ? "effect after the step" : "effect before the step");
      log.push_back(doomed.lock() ? "removed, not yet freed" : "freed too early");
    };
    return scene;
  });
  Transition oneTick;
  oneTick.effect = Effect::Fade;
  // Lasting exactly one tick, the fade completes, and the scene's Did phase arrives, within the
  // tick under test.
  oneTick.timeMs = kTickMs;
  c.composer.gotoScene("probe", oneTick);

  c.timers.after(0, [&] { log.push_back("timer"); });
  TweenOptions once;
  once.timeMs = 0;
  c.tweens.value(
      0, 1, [&](double) { log.push_back("tween"); }, once);
  c.frames.add([&](const FrameEvent& e) {
    log.push_back("frame");
    EXPECT_DOUBLE_EQ(e.timeMs, kTickMs);
    yBeforeStep = body->y();
    // Removal happens halfway through the tick; the later effect step must still be able to lock
    // the object.
    doomed->removeSelf();
  });
  host.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"timer", "tween", "frame", "effect after the step",
                                           "removed, not yet freed"}));
  // The Ref is still in scope here, so holding one does not keep a removed object alive.
  EXPECT_FALSE(doomed.lock());
  EXPECT_EQ(c.clock.tick(), 1);
}

TEST(Host, TimeStandsStillWhileSuspendedOrWhileAnAlertIsOpen) {
  Host host(headless());
  Context& c = host.context();
  std::vector<std::string> events;
  c.input.addSystemListener([&](const SystemEvent& e) {
    events.push_back(e.type);
    return true;
  });
  Ref<Rect> zone = c.display.newRect(c.display.stage(), 50, 50, 100, 100);
  zone->addTouchListener([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Cancelled) {
      events.push_back("cancelled");
    }
    return true;
  });
  c.input.fingerDown(0, 50, 50);
  // Suspending with a finger down cancels that touch first, which is why "cancelled" comes before
  // "applicationSuspend".
  host.suspend();
  EXPECT_TRUE(host.suspended());
  host.tick();
  EXPECT_EQ(c.clock.tick(), 0);
  host.resume();
  host.tick();
  EXPECT_EQ(c.clock.tick(), 1);
  EXPECT_EQ(events,
            (std::vector<std::string>{"cancelled", "applicationSuspend", "applicationResume"}));

  c.system.showAlert("Exit", "Are you sure?", {"No", "Yes"}, [](const AlertEvent&) {});
  host.tick();
  EXPECT_EQ(c.clock.tick(), 1);
  c.system.pressAlertButton(1);
  host.tick();
  EXPECT_EQ(c.clock.tick(), 2);
}

TEST(Host, AShotIsThePngOfTheWindowSize) {
  HostOptions o = headless();
  o.windowWidth = 480;
  o.windowHeight = 320;
  Host host(o);
  const fs::path file = fs::temp_directory_path() / "rooftop-host-shot.png";
  // A picture left by an earlier run must not pass for this one's.
  fs::remove(file);
  ASSERT_TRUE(host.shot(file));
  std::ifstream in(file, std::ios::binary);
  // Signature (8 bytes), chunk length (4) and chunk type (4) come before the width at 16 and the
  // height at 20, so 24 bytes are enough. They start as zeros, so a short read fails the checks
  // below.
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  // PNG stores numbers with the high byte first: 0, 0, 1, 224 gives 1 << 8 | 224 = 480.
  const auto be32 = [&](int at) {
    return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
  };
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(be32(16), 480);
  EXPECT_EQ(be32(20), 320);
}

TEST(Host, ThePlatformNameIsTheHostsUnlessOneIsGiven) {
  HostOptions o = headless();
  // The temporary Host lives until the comparison is done and is gone before the next one is
  // built.
  EXPECT_EQ(Host(o).context().system.info().platformName, "Linux");
  o.platformName = "Android";
  EXPECT_EQ(Host(o).context().system.info().platformName, "Android");
}

TEST(Host, WhatKeepsItFromStartingIsAnErrorThatSaysWhatAndWhere) {
  const auto failure = [](const HostOptions& o) -> std::string {
    try {
      Host host(o);
    } catch (const HostError& e) {
      return e.what();
    }
    return "";
  };
  HostOptions o = headless();
  o.assets = "no/such/folder";
  EXPECT_NE(failure(o).find("no/such/folder"), std::string::npos);
  // Two different faults: JSON that breaks off after the colon, then complete JSON whose top level
  // is an array instead of an object.
  o.assets = assetsWith("{\"ads\": ");
  EXPECT_NE(failure(o).find("settings.json"), std::string::npos);
  o.assets = assetsWith("[1, 2]");
  EXPECT_NE(failure(o).find("settings.json"), std::string::npos);

  // A window where there is no display.
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  // Copied, because the pointer from getenv may no longer hold the old value once setenv has run.
  const std::string driver = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "nowhere", 1);
  HostOptions windowed = headless();
  windowed.headless = false;
  EXPECT_NE(failure(windowed).find("no display"), std::string::npos);
  // A window larger than a display can hold, where there is one: its size is the fault.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  windowed.windowWidth = 20000;
  const std::string tooLarge = failure(windowed);
  // Only the width was set; 640 is the height HostOptions has by default.
  EXPECT_NE(tooLarge.find("no window of 20000 x 640 pixels could be opened"), std::string::npos)
      << tooLarge;
  EXPECT_EQ(tooLarge.find("DISPLAY"), std::string::npos) << tooLarge;
  // The environment belongs to the whole process, so later tests would inherit the driver. A
  // variable that was not set before is removed, not set to empty.
  if (saved) {
    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
}

}  // namespace
}  // namespace platform
