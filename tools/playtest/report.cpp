/*
 * Builds JSON snapshots of a running game by reading its platform services, display tree and play
 * scene. stateOf gathers the whole state that scripts print and test by path, and objectsOf lists
 * the drawn objects of the level. Both reach the level through playScene and must cope with its
 * null result when there is no play scene. Fields come out in the order they are inserted, so
 * moving an assignment changes the printed report.
 */
#include "report.hpp"

#include <array>
#include <cmath>

#include "lib/level.hpp"
#include "screens/game_facts.hpp"
#include "screens/play_api.hpp"

namespace playtest {
namespace {

using json = Report;

json nameOrNull(const std::string& name) { return name.empty() ? json(nullptr) : json(name); }

/// Texts of the text objects that are drawn: visible, not fully transparent, in drawing order.
void collectTexts(const platform::DisplayObject& object, json& texts) {
  // Returning here skips the children too, so a text inside a hidden or fully transparent group is
  // left out even if it is visible itself.
  if (!object.isVisible() || object.alpha() <= 0) {
    return;
  }
  if (const auto* text = dynamic_cast<const platform::Text*>(&object)) {
    texts.push_back(text->text());
  }
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (const auto& child : group->children()) {
      collectTexts(*child, texts);
    }
  }
}

screens::PlayApi* playScene(screens::App& app) {
  return dynamic_cast<screens::PlayApi*>(app.game().platform.composer.find(screens::scene::kGame));
}

// JSON object keys are texts, so the channel number is turned into one; a script reaches it with a
// path such as "channels.1".
json channelsOf(const platform::Audio& audio) {
  json channels = json::object();
  for (const auto& [channel, file] : audio.channelFiles()) {
    channels[std::to_string(channel)] = file;
  }
  return channels;
}

/// The run's fields in their documented order.
json runOf(const screens::PlayApi& play) {
  static constexpr auto kFields =
      std::to_array<const char*>({"level", "started", "paused", "dead", "finished", "lives",
                                  "pills", "pillsTotal", "scroll", "y", "onGround"});
  // This type sorts its keys by name, so the listed fields are copied one by one to get their own
  // order.
  const nlohmann::json run = play.runState();
  json ordered = json::object();
  for (const char* field : kFields) {
    if (run.contains(field)) {
      ordered[field] = run[field];
    }
  }
  // Fields missing from the list follow in alphabetical order, so one added to runState still
  // shows up; the test keeps those already copied from being assigned again.
  for (const auto& [key, value] : run.items()) {
    if (!ordered.contains(key)) {
      ordered[key] = value;
    }
  }
  return ordered;
}

json liveOf(platform::Context& p) {
  return {{"objects", p.display.liveObjects()},
          {"bodies", p.physics.counts().bodies},
          {"timers", p.timers.active()},
          {"tweens", p.tweens.active()},
          {"listeners", p.frames.active() + p.events.active()}};
}

}  // namespace

json stateOf(screens::App& app) {
  platform::Context& p = app.game().platform;
  json texts = json::array();
  collectTexts(p.display.stage(), texts);
  const platform::OpenAlert* alert = p.system.alert();
  screens::PlayApi* play = playScene(app);
  json state;
  state["tick"] = p.clock.tick();
  state["scene"] = nameOrNull(p.composer.currentScene());
  state["overlay"] = nameOrNull(p.composer.overlay());
  state["changing"] = p.composer.isChanging();
  state["alert"] = alert != nullptr ? json(alert->title) : json(nullptr);
  state["texts"] = std::move(texts);
  state["masterVolume"] = p.audio.masterVolume();
  state["links"] = p.system.links();
  state["channels"] = channelsOf(p.audio);
  // Without a play scene this is null, and a path below it such as "run.lives" then finds nothing.
  state["run"] = play != nullptr ? runOf(*play) : json(nullptr);
  state["live"] = liveOf(p);
  return state;
}

json objectsOf(screens::App& app) {
  json objects = json::array();
  screens::PlayApi* play = playScene(app);
  const lib::Level* level = play != nullptr ? play->level() : nullptr;
  if (level == nullptr) {
    return objects;
  }
  for (const lib::LayerPtr& layer : level->layers) {
    for (const lib::LevelObjectPtr& object : layer->objects) {
      const platform::DisplayObject* view = object->view.get();
      if (view == nullptr) {
        continue;
      }
      // The sizes include the object's scale but not its rotation. A mirrored object has a
      // negative scale, so the absolute value is taken: a width of 40 at scale -2 is reported as
      // 80.
      objects.push_back({{"layer", layer->name},
                         {"name", object->name},
                         {"class", object->className},
                         {"asset", object->assetName},
                         {"x", view->x()},
                         {"y", view->y()},
                         {"width", std::abs(view->width() * view->xScale())},
                         {"height", std::abs(view->height() * view->yScale())},
                         {"rotation", view->rotation()}});
    }
  }
  return objects;
}

}  // namespace playtest
