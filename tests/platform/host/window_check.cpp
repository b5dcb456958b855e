// Opens the real window with one button-like rectangle, which the space key stands for a finger
// on, and prints, one line each, what reaches the game: the rectangle's touches and taps, that a
// tick's per-frame listener saw a touch down (once a touch), and the other keys. It ends on the
// back key's release, or after twenty seconds of game time. Run by window_test.sh under a
// virtual display.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/host/host.hpp"
#include "platform/input/phase_name.hpp"

using namespace platform;

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::puts(
        "usage: window_check [ASSETS_DIR]\n"
        "Opens a window with one rectangle and prints what reaches it; run by window_test.sh.");
    return 0;
  }
  HostOptions options;
  options.assets = argc > 1 ? argv[1] : "assets";
  options.data = std::filesystem::temp_directory_path() / "rooftop-window-check";
  options.title = "window check";
  try {
    Host host(options);
    Context& c = host.context();
    c.display.defaults().background = {0.1, 0.1, 0.2, 1};
    Ref<Rect> button = c.display.newRect(c.display.stage(), 480, 320, 240, 120);
    button->setFill(Color{0.9, 0.6, 0.1, 1});
    // As a jump zone is: the touch's beginning starts something that the frame loop carries on.
    bool held = false;
    button->addTouchListener([&held](const TouchEvent& e) {
      say(std::string("touch ") + phaseName(e.phase) + " " + std::to_string(int(e.x)) + " " +
          std::to_string(int(e.y)));
      held = e.phase == TouchPhase::Began;
      return true;
    });
    c.input.bindKey("space", button);
    button->addTapListener([](const TapEvent& e) {
      say("tap " + std::to_string(e.numTaps));
      return true;
    });
    c.input.addKeyListener([&](const KeyEvent& e) {
      say("key " + e.keyName + (e.phase == KeyEvent::Phase::Down ? " down" : " up"));
      if (e.keyName == "back" && e.phase == KeyEvent::Phase::Up) {
        c.system.requestExit();
      }
      return true;
    });
    // Away, game time waits: no tick may run between the suspension and the return.
    std::int64_t ticksAtSuspension = 0;
    c.input.addSystemListener([&](const SystemEvent& e) {
      if (e.type == "applicationSuspend") {
        ticksAtSuspension = c.clock.tick();
        say("suspended");
      } else if (e.type == "applicationResume") {
        say("resumed after " + std::to_string(c.clock.tick() - ticksAtSuspension) + " ticks");
      }
      return false;
    });
    c.frames.add([&](const FrameEvent& e) {
      if (c.clock.tick() == 2) {
        say("ready");
      }
      if (held) {
        say("a tick saw the touch down");
      }
      held = false;
      if (e.timeMs > 20000) {
        say("timeout");
        c.system.requestExit();
      }
    });
    host.run();
    say("closed");
  } catch (const HostError& e) {
    std::fprintf(stderr, "window check: %s\n", e.what());
    return 1;
  }
  return 0;
}
