// Draws contact strips of the hero's animations through the runtime and the display, the way
// the play scene poses her: each strip is a row of frames at the times given, with the cross-
// fades and time scales the game uses. For looking at, not a test.
//
// Usage: skeleton_strip ASSETS_DIR OUT_DIR

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/canvas.hpp"
#include "platform/display/display.hpp"
#include "platform/skeleton/animation_state.hpp"
#include "platform/skeleton/skeleton_view.hpp"

namespace {

using namespace platform;
using namespace platform::skeleton;

constexpr double kCell = 150;
// Pixels per unit: 2 draws the @2x pictures, as on a large window.
const double kZoom = std::getenv("STRIP_ZOOM") ? std::atof(std::getenv("STRIP_ZOOM")) : 2;

/// What happens to her before a frame is taken: animations set at given times, as the game does.
struct Step {
  float at;  ///< seconds of real time from the start
  const char* animation;
  bool loop;
  float timeScale;
};

struct Strip {
  const char* name;
  std::vector<Step> steps;
  float first, last;  ///< real times of the first and last frame
  int frames;
};

void pose(AnimationState& state, SkeletonView& view, const Strip& strip, float until) {
  constexpr float kTick = 1 / 60.0f;
  std::size_t next = 0;
  for (float t = 0; t <= until + 1e-4f; t += kTick) {
    while (next < strip.steps.size() && strip.steps[next].at <= t + 1e-4f) {
      const Step& step = strip.steps[next++];
      state.setTimeScale(step.timeScale);
      state.setAnimation(0, step.animation, step.loop);
    }
    if (t + kTick <= until + 1e-4f) {
      state.update(kTick);
    }
  }
  state.apply(view.skeleton());
  view.updateWorldTransform();
}

bool draw(const std::filesystem::path& assets, const std::filesystem::path& out,
          const Strip& strip) {
  const double width = kCell * strip.frames, height = kCell;
  auto canvas = Canvas::offscreen(static_cast<int>(width * kZoom), static_cast<int>(height * kZoom),
                                  width, height);
  if (!canvas) {
    return false;
  }
  Display display(assets / "skeleton");
  display.setContentSize(width, height);
  auto data = std::make_shared<const SkeletonData>(
      readSkeletonData(assets / "skeleton" / "mavra.json", 0.4f));
  auto mixes = std::make_shared<AnimationStateData>(data);
  for (const char* from : {"run_new", "jump", "run_shoot"}) {
    for (const char* to : {"run_new", "jump", "run_shoot"}) {
      if (std::string(from) != to) {
        mixes->setMix(from, to, 0.4f);
      }
    }
  }
  std::vector<std::unique_ptr<SkeletonView>> views;
  std::vector<std::unique_ptr<AnimationState>> states;
  for (int i = 0; i < strip.frames; ++i) {
    auto cell = display.newRect(display.stage(), kCell * (i + 0.5), kCell / 2, kCell, kCell);
    cell->setFill(i % 2 ? Color{0.43, 0.78, 1, 1} : Color{0.36, 0.72, 0.95, 1});
    auto ground = display.newRect(display.stage(), kCell * (i + 0.5), 95 + 50 + 1, kCell, 2);
    ground->setFill(Color{0.78, 0.33, 0.24, 1});
    auto& view = views.emplace_back(std::make_unique<SkeletonView>(display.stage(), data));
    view->group()->setPosition(kCell * i + 60, 95);
    auto& state = states.emplace_back(std::make_unique<AnimationState>(mixes));
    // Like the game: what completes brings the run back at its own pace.
    state->setCompleteListener([s = state.get()](int track, const std::string& name) {
      if (name == "jump" || name == "run_shoot") {
        s->setAnimation(track, "run_new", true);
        s->setTimeScale(1.5f);
      }
    });
    const float t = strip.frames > 1
                        ? strip.first + (strip.last - strip.first) * static_cast<float>(i) /
                                            static_cast<float>(strip.frames - 1)
                        : strip.first;
    pose(*state, *view, strip, t);
  }
  display.draw(*canvas);
  return canvas->savePng(out / (std::string(strip.name) + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: skeleton_strip ASSETS_DIR OUT_DIR\n"
      "Draws contact strips of the hero's animations into OUT_DIR, as the play scene poses her.\n";
  const bool asked =
      argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
  if (asked || argc != 3) {
    std::fputs(kUsage, asked ? stdout : stderr);
    return asked ? 0 : 2;
  }
  SDL_Init(SDL_INIT_VIDEO);
  const std::filesystem::path assets = argv[1], out = argv[2];
  std::filesystem::create_directories(out);
  const std::vector<Strip> strips = {
      {"runtime_run", {{0, "run_new", true, 1.5f}}, 0, 0.6f * 7 / 8, 8},
      {"runtime_jump", {{0, "run_new", true, 1.5f}, {0.3f, "jump", false, 1.5f}}, 0.3f, 1.0f, 8},
      {"runtime_shoot",
       {{0, "run_new", true, 1.5f}, {0.3f, "run_shoot", false, 1.8f}},
       0.3f,
       0.75f,
       10},
      {"runtime_die", {{0, "run_new", true, 1.5f}, {0.3f, "die", false, 1.5f}}, 0.3f, 1.3f, 8},
  };
  for (const Strip& strip : strips) {
    try {
      if (!draw(assets, out, strip)) {
        std::fprintf(stderr, "could not draw %s\n", strip.name);
      }
    } catch (const SkeletonError& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
  }
  SDL_Quit();
  return 0;
}
