#pragma once
// The builder. Its one shared instance (reached through Runtime::instance(), of the one runtime
// that the application holds) builds the objects and layers of every level, and keeps from the
// first level load to the end of the program what outlives a level: the image folder, the image
// sheets by sheet name (emptied after each level unless kept), the handlers given to every new
// object, the debug switch, and the per-frame listeners it started, which a level's removal
// cancels.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "lib/assets.hpp"
#include "lib/records.hpp"
#include "lib/services.hpp"
#include "lib/settings.hpp"

namespace lib {

class Level;

/// A handler that every object built from now on receives, for the event it is recorded under:
/// "touch", "tap", "sprite" (a sprite's animation), "collision" and "preCollision". The member of
/// that event is the one attached, to the object's view; a collision handler hears whatever
/// body the view has when the contact happens, one added after the object was built too.
struct ObjectHandler {
  platform::TouchListener touch;
  platform::TapListener tap;
  platform::SpriteListener sprite;
  std::function<void(const platform::CollisionEvent&)> collision;
  std::function<void(platform::PreCollisionEvent&)> preCollision;
};

/// A per-frame listener that the runtime started, kept so that a level's removal ends it.
struct ListenerRecord {
  std::string name;  ///< the event name, "enterFrame"
  platform::ListenerId id;
};

class VX_Helper {
 public:
  VX_Helper(Services services, VexmapSettings& settings);

  std::string imgSubFolder;
  std::map<std::string, std::shared_ptr<platform::ImageSheet>> spriteSheets;
  std::map<std::string, ObjectHandler> eventHandlers;
  std::map<std::string, platform::TweenId> transitions;
  std::map<std::string, ListenerRecord> listeners;
  double contentWidth = 0, contentHeight = 0;
  double contentScaleX = 1, contentScaleY = 1;
  double runtime = 0;
  std::string nParallaxObjectWrap = "VX_ParallaxObjectWrap";
  std::string nPathEnded = "VX_PathEnded";
  std::string nPathObjectEnded = "VX_PathObjectEnded";
  bool debug = false;  ///< extra console lines
  /// While true, every position of a held touch counts as inside its button.
  std::shared_ptr<bool> unBounded = std::make_shared<bool>(false);

  /// Frame periods since the previous call (since the clock's start at the first).
  double getDeltaTime();
  /// Adds the body of a description whose isEnabled is true and that has shapes.
  void applyPhysics(platform::DisplayObject& object, const PhysicsDescription* physics,
                    double xScale, double yScale);
  /// The cached sheet of the asset's sheet name, made on first use from the asset's file.
  std::shared_ptr<platform::ImageSheet> getSpriteSheet(const std::string& assetName,
                                                       AssetTable& assets);
  /// An image paint for fill type 1 (a sheet frame) or 2 (an asset's file), else nothing.
  std::optional<platform::ImagePaint> getFillParam(AssetTable& assets, const FillDescription& fill,
                                                   const StyleDescription* style = nullptr);
  /// A gradient when the gradient's direction is above 0, else the style's plain colour.
  void setFillColor(platform::Shape& shape, const StyleDescription& style,
                    const GradientDescription* gradient = nullptr);
  /// The image, sheet frame or sprite of an asset in `parent`, placed at x, y, with the given
  /// body (or the entry's). Empty for an unknown asset or an image that cannot be read.
  platform::Ref<platform::DisplayObject> createObjectFromAsset(
      platform::Group& parent, const std::string& assetName, AssetTable& assets, double x, double y,
      double xScale, double yScale, const PhysicsDescription* physics = nullptr,
      bool withPhysics = true);
  /// Wraps a display object made elsewhere as an object of the layer ("External").
  LevelObjectPtr addObject(Layer& layer, const platform::Ref<platform::DisplayObject>& object);
  /// Builds one object into the layer. The defaults are written into the description, so a
  /// description serves one object. Null for a kind the runtime does not know.
  LevelObjectPtr createObject(Layer& layer, ObjectDescription& description, AssetTable& assets);
  /// Gives a parallax level its camera, bounded by the canvas unless the level is infinite.
  void createParallax(Level& level);
  /// Wraps or culls one object of an infinite level after a movement of mx, my.
  void limitsHelper(Level& level, Layer& layer, const LevelObjectPtr& object, double mx, double my);
  /// Appends the layer to the level and places its group in front of the earlier ones.
  void insertLayer(Level& level, const LayerPtr& layer);
  /// Empties the sheet cache (unless kept) and ends the tweens and listeners recorded.
  void cleanUp(bool keepSheets = false);

  [[nodiscard]] Services& services() { return services_; }
  [[nodiscard]] VexmapSettings& settings() { return *settings_; }

 private:
  void attachHandlers(platform::DisplayObject& object);
  Services services_;
  VexmapSettings* settings_;
};

}  // namespace lib
