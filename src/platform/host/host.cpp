#include "platform/host/host.hpp"

#include <sys/utsname.h>

#include <cstdio>

#include "platform/host/host_impl.hpp"

namespace platform {

namespace {

// This platform's build, as a year and a release within it.
constexpr double kBuildNumber = 2026.1;

const HostOptions& checked(const HostOptions& options) {
  std::error_code error;
  if (!std::filesystem::is_directory(options.assets, error)) {
    throw HostError("the assets folder " + options.assets.string() + " does not exist");
  }
  return options;
}

Settings loadSettings(const std::filesystem::path& assets) {
  try {
    return Settings::load(assets / "settings.json");
  } catch (const std::exception& e) {
    throw HostError(e.what());
  }
}

System::Info hostInfo(const HostOptions& options) {
  System::Info info;
  info.platformName = options.platformName.empty() ? SDL_GetPlatform() : options.platformName;
  utsname name{};
  if (uname(&name) == 0) {
    info.version = name.release;
  }
  info.buildNumber = kBuildNumber;
  return info;
}

}  // namespace

Host::Impl::Impl(const HostOptions& opts)
    : options(checked(opts)),
      settings(loadSettings(opts.assets)),
      sdl(!opts.headless),
      // The window comes before the sound device: SDL's table of hints has no lock, and making a
      // window writes to it while the device's thread, as it starts, reads it.
      window(opts.headless ? nullptr : std::make_unique<Window>(options)),
      random(opts.seed),
      display(opts.assets),
      audio(opts.assets, opts.headless),
      store(opts.data),
      system(hostInfo(opts), opts.headless),
      context{clock, random, display, physics, timers, tweens,   frames,  events,
              input, audio,  store,   system,  ads,    settings, composer} {
  if (options.headless) {
    canvas = Canvas::offscreen(options.windowWidth, options.windowHeight);
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window->renderer, &w, &h);
    canvas = std::make_unique<Canvas>(window->renderer, w, h);
    display.useCanvas(*canvas);  // pictures loaded before the first frame are made for it
    if (!audio.hasDevice()) {
      std::fprintf(stderr, "audio: no sound device; the game runs silently\n");
    }
  }
  applyWindowSize();
  input.setSystem(&system);
}

Host::Host(const HostOptions& options) : impl_(std::make_unique<Impl>(options)) {}
Host::~Host() = default;

Context& Host::context() { return impl_->context; }

void Host::tick() {
  Impl& h = *impl_;
  h.input.update();
  if (h.suspended || h.system.alert()) {
    return;  // game time stands still
  }
  h.clock.advance();
  h.audio.advance(kTickMs);  // sounds end in game time, also without a device
  h.timers.update();
  h.tweens.update();
  h.display.advanceSprites(kTickMs);
  h.frames.dispatch({h.clock.ms()});
  h.physics.step();
  h.composer.update();
  h.display.freeRetired();
}

bool Host::shot(const std::filesystem::path& file) {
  Impl& h = *impl_;
  if (!h.canvas) {
    return false;
  }
  h.display.draw(*h.canvas);
  return h.canvas->savePng(file);
}

void Host::Impl::suspend() {
  if (suspended) {
    return;
  }
  suspended = true;
  audio.suspend();
  input.cancelAll();
  mouseDown = false;
  touchFingers.clear();
  input.system({"applicationSuspend"});
}

void Host::Impl::resume() {
  if (!suspended) {
    return;
  }
  suspended = false;
  audio.resumeAll();
  input.system({"applicationResume"});
}

void Host::suspend() { impl_->suspend(); }
void Host::resume() { impl_->resume(); }

bool Host::suspended() const { return impl_->suspended; }

}  // namespace platform
