/*
 * Plays the game through its real input and host, choosing each action from one seeded random
 * generator and watching what stays alive. run repeats step, which does at most one random input
 * after any resume or alert answer and then lets time pass through tick; checkLive follows each
 * step, and from time to time backToTitle walks to the title by tapping known buttons. Inputs are
 * noted in the trace just before they are sent. An exit requested by the game makes tick replace
 * the whole app, so no reference into it may be kept across a tick. A non-empty fault in the
 * report ends the run.
 */
#include "monkey.hpp"

#include <ostream>
#include <sstream>
#include <vector>

#include "levelselect/settings.hpp"
#include "report.hpp"
#include "screens/command_line.hpp"
#include "screens/game_facts.hpp"

namespace monkey {
namespace {

using platform::DisplayObject;

/// A finger number that the random fingers never take, for the taps of the way back.
constexpr std::int64_t kRecoveryFinger = 1'000'000;
// With this many fingers held, fingerDown does nothing, and the step only waits.
constexpr std::size_t kMostFingers = 4;
const int kLevels = levelselect::LevelSelectSettings{}.totalLevels;

bool touchable(const DisplayObject& object) {
  return object.hasTouchListeners() || object.hasTapListeners();
}

/// Objects that take touches and are drawn, through every parent.
void collectTouchable(const DisplayObject& object, std::vector<const DisplayObject*>& found) {
  if (object.isRemoved()) {
    return;
  }
  // A hidden object still counts when it is hit-testable; otherwise it is skipped together with
  // all its children.
  if (!object.isVisible() && !object.isHitTestable()) {
    return;
  }
  if (touchable(object)) {
    found.push_back(&object);
  }
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (const auto& child : group->children()) {
      collectTouchable(*child, found);
    }
  }
}

// Depth first and front to back, so of several images with the same file the topmost is found.
// Unlike collectTouchable, it passes over hidden objects even when they are hit-testable.
const platform::Image* findImage(const DisplayObject& object, const std::string& file) {
  if (object.isRemoved() || !object.isVisible()) {
    return nullptr;
  }
  if (const auto* image = dynamic_cast<const platform::Image*>(&object)) {
    if (image->file() == file) {
      return image;
    }
  }
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    // The last drawn is the one on top: look from the front.
    for (auto it = group->children().rbegin(); it != group->children().rend(); ++it) {
      if (const auto* found = findImage(**it, file)) {
        return found;
      }
    }
  }
  return nullptr;
}

std::string describe(const Live& live) {
  std::ostringstream text;
  text << "objects " << live.objects << ", bodies " << live.bodies << ", timers " << live.timers
       << ", tweens " << live.tweens << ", listeners " << live.listeners;
  return text.str();
}

std::string position(const char* command, std::int64_t finger, platform::Vec2 at) {
  std::ostringstream line;
  line << command << ' ' << finger << ' ' << at.x << ' ' << at.y;
  return line.str();
}

void raise(std::int64_t& peak, std::int64_t value) { peak = std::max(peak, value); }

}  // namespace

// The generator is seeded from options_, not from the parameter, which has been moved from by
// then; options_ must therefore be declared before random_ in the class.
Monkey::Monkey(Options options) : options_(std::move(options)), random_(options_.seed) {
  if (options_.data.empty()) {
    // The temporary folder belongs to the monkey, not to the app, so the saves last through every
    // relaunch.
    options_.data = scratch_.emplace().path();
  }
  launch();
}

Monkey::~Monkey() = default;

void Monkey::launch() {
  // The old app is destroyed before the next one is built, so two never run at once on the same
  // saves.
  app_.reset();
  screens::CommandLine line;
  line.assets = options_.assets.string();
  line.data = options_.data.string();
  platform::HostOptions host = screens::hostOptions(line, options_.data, true);
  // Each relaunch shifts the game's seed by one: seed 7 gives 7 at first and 9 after two
  // relaunches. The monkey's own generator runs on.
  host.seed = options_.seed + static_cast<std::uint64_t>(report_.relaunches);
  app_ = std::make_unique<screens::App>(host);
  app_->launch(true);
  // These fingers were held on the old app; the new one never saw them go down. nextFinger_ is not
  // reset, so no number comes twice in a trace.
  fingers_.clear();
}

Live Monkey::live() {
  const nlohmann::json counts = playtest::stateOf(*app_)["live"];
  return {counts["objects"], counts["bodies"], counts["timers"], counts["tweens"],
          counts["listeners"]};
}

// Names the place for the report, such as "sceneSplash+sceneOtherGames" for an overlay open above
// a scene.
std::string Monkey::where() {
  platform::Composer& composer = app_->game().platform.composer;
  std::string place = composer.currentScene().empty() ? "loading" : composer.currentScene();
  if (!composer.overlay().empty()) {
    place += "+" + composer.overlay();
  }
  return place;
}

void Monkey::note(const std::string& line) {
  if (options_.trace != nullptr) {
    *options_.trace << line << '\n';
  }
}

// Runs the ticks one by one, so that an exit is noticed at once; the ticks left over then run on
// the new app. Each tick is counted under the place where it ended.
void Monkey::tick(int count) {
  note("tick " + std::to_string(count));
  for (int i = 0; i < count; ++i) {
    app_->host().tick();
    ++report_.ticks;
    ++report_.ticksIn[where()];
    if (app_->game().platform.system.exitRequested()) {
      ++report_.relaunches;
      note("# the game exited and starts again");
      launch();
    }
  }
}

bool Monkey::checkLive() {
  const Live now = live();
  // The peaks are raised before the limits are compared, so the report of a failed run includes
  // the counts that broke them.
  raise(report_.peak.objects, now.objects);
  raise(report_.peak.bodies, now.bodies);
  raise(report_.peak.timers, now.timers);
  raise(report_.peak.tweens, now.tweens);
  raise(report_.peak.listeners, now.listeners);
  const Live& most = options_.limits.live;
  if (now.objects <= most.objects && now.bodies <= most.bodies && now.timers <= most.timers &&
      now.tweens <= most.tweens && now.listeners <= most.listeners) {
    return true;
  }
  report_.fault = "too much alive in " + where() + ": " + describe(now);
  return false;
}

// Seven times in ten, if anything takes touches, a point within a random one of those objects;
// otherwise a point on the screen or up to 20 units beyond its edges. On a screen from 0 to 960, x
// then runs from -20 to 980.
platform::Vec2 Monkey::target() {
  const screens::ScreenMetrics& m = app_->game().metrics;
  std::vector<const DisplayObject*> found;
  collectTouchable(app_->game().platform.display.stage(), found);
  std::uniform_real_distribution<double> unit(0, 1);
  if (!found.empty() && unit(random_) < 0.7) {
    const DisplayObject* object =
        found[std::uniform_int_distribution<std::size_t>(0, found.size() - 1)(random_)];
    const platform::Bounds b = object->contentBounds();
    return {b.xMin + unit(random_) * b.width(), b.yMin + unit(random_) * b.height()};
  }
  // Anywhere, a little past the edges too.
  return {m.screenLeft - 20 + unit(random_) * (m.screenWidth + 40),
          m.screenTop - 20 + unit(random_) * (m.screenHeight + 40)};
}

void Monkey::fingerDown() {
  if (fingers_.size() >= kMostFingers) {
    return;
  }
  const platform::Vec2 at = target();
  const std::int64_t id = nextFinger_++;
  fingers_[id] = {at.x, at.y};
  note(position("down", id, at));
  app_->game().platform.input.fingerDown(id, at.x, at.y);
}

void Monkey::fingerMove() {
  if (fingers_.empty()) {
    return;
  }
  auto it = fingers_.begin();
  std::advance(it, std::uniform_int_distribution<std::size_t>(0, fingers_.size() - 1)(random_));
  std::normal_distribution<double> step(0, 40);
  // One move in four jumps to a fresh target; the others drift from the last position by a normal
  // step with a deviation of 40 on each axis.
  const platform::Vec2 at =
      std::uniform_int_distribution<int>(0, 3)(random_) == 0
          ? target()
          : platform::Vec2{it->second.x + step(random_), it->second.y + step(random_)};
  // The position is kept because the next drift starts from it and fingerUp lifts the finger
  // there.
  it->second = {at.x, at.y};
  note(position("move", it->first, at));
  app_->game().platform.input.fingerMove(it->first, at.x, at.y);
}

void Monkey::fingerUp() {
  if (fingers_.empty()) {
    return;
  }
  auto it = fingers_.begin();
  std::advance(it, std::uniform_int_distribution<std::size_t>(0, fingers_.size() - 1)(random_));
  note("up " + std::to_string(it->first));
  app_->game().platform.input.fingerUp(it->first, it->second.x, it->second.y);
  fingers_.erase(it);
}

void Monkey::answerAlert() {
  platform::System& system = app_->game().platform.system;
  if (system.alert() == nullptr) {
    return;
  }
  // "Yes" ends the game; the monkey then starts it again on the same saves.
  const int button = std::uniform_int_distribution<int>(0, 29)(random_) == 0 ? 2 : 1;
  note("alert " + std::to_string(button));
  system.pressAlertButton(button);
}

void Monkey::releaseFingers() {
  for (const auto& [id, finger] : fingers_) {
    note("up " + std::to_string(id));
    app_->game().platform.input.fingerUp(id, finger.x, finger.y);
  }
  fingers_.clear();
}

// Of 1000 rolls, 320 put a finger down, 300 move one, 330 lift one, 20 press the back key and 10
// suspend the game. The rest only wait, as does a suspend roll while the game is already
// suspended.
void Monkey::step() {
  platform::Host& host = app_->host();
  std::uniform_int_distribution<int> percent(0, 99);
  // Time stands while suspended or while an alert is open: neither lasts long.
  if (host.suspended() && percent(random_) < 30) {
    note("resume");
    host.resume();
  }
  if (app_->game().platform.system.alert() != nullptr && percent(random_) < 30) {
    answerAlert();
  }
  const int roll = std::uniform_int_distribution<int>(0, 999)(random_);
  if (roll < 320) {
    fingerDown();
  } else if (roll < 620) {
    fingerMove();
  } else if (roll < 950) {
    fingerUp();
  } else if (roll < 970) {
    note("key back");
    app_->game().platform.input.key({"back", platform::KeyEvent::Phase::Down});
    app_->game().platform.input.key({"back", platform::KeyEvent::Phase::Up});
  } else if (roll < 980 && !host.suspended()) {
    note("suspend");
    host.suspend();
  }
  // Most steps are short, some wait for an effect or a run to unfold.
  const int wait = percent(random_) < 10 ? std::uniform_int_distribution<int>(30, 300)(random_)
                                         : std::uniform_int_distribution<int>(1, 8)(random_);
  // This comes last because it may relaunch the game, after which `host` refers to a destroyed
  // app.
  tick(wait);
}

Report Monkey::run() {
  std::int64_t nextRecovery = options_.recoverEvery;
  std::int64_t nextProgress = options_.progressEvery;
  // The limit is tested only between steps, so a run may end past it: a step begun one tick before
  // the end that waits 300 ticks overshoots by 299.
  while (report_.ticks < options_.ticks) {
    step();
    if (!checkLive()) {
      break;
    }
    if (options_.recoverEvery > 0 && report_.ticks >= nextRecovery) {
      // Counted from the present tick, not from the missed mark: with an interval of 1000, a walk
      // begun at 1040 sets the next for 2040. It is set before the walk, so the walk's own ticks
      // count toward it.
      nextRecovery = report_.ticks + options_.recoverEvery;
      if (!backToTitle()) {
        break;
      }
      ++report_.recoveries;
      // Random fingers seldom win a level; going straight to one reaches them all.
      if (std::uniform_int_distribution<int>(0, 1)(random_) == 0) {
        const int level = std::uniform_int_distribution<int>(1, kLevels)(random_);
        note("# straight to level " + std::to_string(level));
        app_->enterLevel(level);
      }
    }
    if (options_.progress && options_.progressEvery > 0 && report_.ticks >= nextProgress) {
      nextProgress = report_.ticks + options_.progressEvery;
      options_.progress(report_);
    }
  }
  return report_;
}

bool Monkey::tapImage(const std::string& file) {
  const platform::Image* image = findImage(app_->game().platform.display.stage(), file);
  if (image == nullptr) {
    return false;
  }
  const platform::Bounds b = image->contentBounds();
  const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
  platform::Input& input = app_->game().platform.input;
  note(position("down", kRecoveryFinger, {x, y}));
  input.fingerDown(kRecoveryFinger, x, y);
  // A tick passes between down and up, so the game runs a frame with the finger held.
  tick();
  note("up " + std::to_string(kRecoveryFinger));
  input.fingerUp(kRecoveryFinger, x, y);
  return true;
}

/// The way back: lift every finger, resume, answer "No", then leave each screen by the button
/// that leads toward the title, waiting for effects to end. A screen with no such button, or a
/// walk that takes too long, is a state from which the title cannot be reached.
bool Monkey::backToTitle() {
  releaseFingers();
  note("# the way back to the title");
  if (app_->host().suspended()) {
    note("resume");
    app_->host().resume();
  }
  const std::int64_t start = report_.ticks;
  // tick relaunches without a word to its caller; a changed count is how the walk learns of an
  // exit.
  const int relaunches = report_.relaunches;
  // Looked up by the overlay if one is open, else by the scene.
  static const std::map<std::string, std::string> kWayOut = {
      {screens::scene::kOtherGames, "images/btn_red.png"},
      {screens::scene::kOption, "images/btnOk.png"},
      {screens::scene::kPause, "images/btnMenu.png"},
      {screens::scene::kFinish, "images/btnMenu.png"},
      {screens::scene::kLevelSelect, "images/btnHome.png"},
      {screens::scene::kGame, "images/btnPause.png"}};
  while (report_.ticks - start < options_.limits.recoveryTicks) {
    // Fetched anew on each pass, since a tick may have replaced the app.
    platform::Context& p = app_->game().platform;
    if (report_.relaunches != relaunches) {
      report_.fault = "the game exited on its way back to the title";
      return false;
    }
    // Answered before any waiting, because time stands while an alert is open and a change of
    // scene would not end.
    if (p.system.alert() != nullptr) {
      note("alert 1");
      p.system.pressAlertButton(1);
      tick();
      continue;
    }
    const std::string scene = p.composer.currentScene();
    const std::string overlay = p.composer.overlay();
    // Nothing is tapped during a change, and the reload scene, which has no entry in the table, is
    // waited out.
    if (p.composer.isChanging() || scene.empty() || scene == screens::scene::kReload) {
      tick();
      continue;
    }
    // The title counts as reached only when no overlay covers it.
    if (overlay.empty() && scene == screens::scene::kSplash) {
      return true;
    }
    const auto way = kWayOut.find(overlay.empty() ? scene : overlay);
    if (way == kWayOut.end()) {
      report_.fault = "no way back to the title from " + where();
      return false;
    }
    // The result is not needed: when the button is not there yet, the loop waits ten ticks and
    // tries again. One that never appears uses up the tick limit and ends in the fault below.
    tapImage(way->second);
    tick(10);
  }
  report_.fault = "the title was not reached from " + where() + " within " +
                  std::to_string(options_.limits.recoveryTicks) +
                  " ticks; state: " + playtest::stateOf(*app_).dump();
  return false;
}

}  // namespace monkey
