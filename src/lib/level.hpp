#pragma once
// A loaded level: its group, name, asset table and layers, and the operations by which the game
// finds, adds and removes its objects and finally tears it down. Names and classes are compared
// as exact texts with the objects' own fields.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/assets.hpp"
#include "lib/helper.hpp"
#include "lib/parallax.hpp"
#include "lib/records.hpp"

namespace lib {

class Runtime;

class Level {
 public:
  explicit Level(Runtime& runtime) : runtime_(&runtime) {}
  /// A level dropped unremoved takes its own group with it, unless the caller placed it.
  ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  /// The configured view group, or a group of the level's own that is not shown until the
  /// caller places it (makeOwnView).
  platform::Ref<platform::Group> view;
  std::string name;
  std::optional<AssetTable> assets;  ///< dropped by removeLevel
  bool parallaxEnabled = false;
  std::vector<LayerPtr> layers;  ///< by position, in insertion order
  std::map<std::string, LayerPtr> layersByName;
  double canvasWidth = 0, canvasHeight = 0;
  std::optional<bool> parallaxInfinite;   ///< parallax only
  std::optional<double> parallaxDamping;  ///< parallax only: factor on every camera movement

  /// Makes `view` a new group that belongs to the level and lies in no group yet.
  void makeOwnView(platform::Display& display);

  /// The camera, made by createParallax on a parallax level; null otherwise.
  [[nodiscard]] ParallaxCamera* camera() const { return camera_.get(); }
  [[nodiscard]] std::weak_ptr<ParallaxCamera> cameraShared() const { return camera_; }
  void setCamera(std::shared_ptr<ParallaxCamera> camera) { camera_ = std::move(camera); }

  /// The layer of that name, or at that 1-based position; null when there is none.
  [[nodiscard]] Layer* getLayer(const std::string& layerName) const;
  [[nodiscard]] Layer* getLayer(std::size_t position) const;
  /// The first match of each layer in turn, so the last layer holding the name wins.
  [[nodiscard]] LevelObjectPtr getObject(const std::string& objectName) const;
  [[nodiscard]] LevelObjectPtr getLayerObject(const std::string& layerName,
                                              const std::string& objectName) const;
  [[nodiscard]] LevelObjects objectsWithClass(const std::string& className) const;
  [[nodiscard]] LevelObjects layerObjectsWithClass(const std::string& layerName,
                                                   const std::string& className) const;
  /// A copy of the layer's list, sharing its objects.
  [[nodiscard]] LevelObjects layerObjects(const std::string& layerName) const;
  [[nodiscard]] LevelObjects getAllObjects() const;
  void removeLayerObject(const std::string& layerName, const std::string& objectName);
  void removeLayerObjectsWithClass(const std::string& layerName, const std::string& className);
  void removeObjectsWithClass(const std::string& className);
  void setLayerVisible(const std::string& layerName, bool visible);
  LevelObjectPtr addObject(const std::string& layerName,
                           const platform::Ref<platform::DisplayObject>& object);
  LevelObjectPtr createObject(const std::string& layerName, ObjectDescription& description);
  void addEventListenerToAllObjects(const std::string& eventName, ObjectHandler handler);
  /// Starts every object whose follow description names a path and asks to start at once.
  void initLevel();
  /// Deletes every object, removes the layer groups and the level's view, drops the assets and
  /// has the builder clean up. A second call does nothing.
  void removeLevel(bool keepSheets = false);

  [[nodiscard]] Runtime& runtime() const { return *runtime_; }

 private:
  static void removeWhere(Layer& layer, const std::function<bool(const LevelObject&)>& pick,
                          bool firstOnly);
  Runtime* runtime_;
  std::shared_ptr<ParallaxCamera> camera_;
  std::shared_ptr<platform::Group> ownView_;  ///< holds a group of its own while unplaced
  bool removed_ = false;
};

}  // namespace lib
