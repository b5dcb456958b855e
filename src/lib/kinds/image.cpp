// Images: from an asset entry (a plain image, a sheet frame or a sprite), or from a file.
#include "lib/helper.hpp"
#include "lib/kinds/kinds.hpp"

namespace lib {
namespace {

KindBuild imageFromAsset(const KindArgs& a) {
  auto& d = a.description;
  const auto& assetName = *d.assetName;
  const AssetEntry* entry = a.assets.find(assetName);
  if (!d.anchorX) {
    d.anchorX = entry && entry->anchorX ? *entry->anchorX : 0.5;
  }
  if (!d.anchorY) {
    d.anchorY = entry && entry->anchorY ? *entry->anchorY : 0.5;
  }
  // The body waits for the anchors, which the object is not made with.
  auto view = a.helper.createObjectFromAsset(layerGroup(a), assetName, a.assets, d.x.value_or(0),
                                             d.y.value_or(0), *d.xScale, *d.yScale, nullptr,
                                             /*withPhysics=*/false);
  if (auto* made = view.get()) {
    const auto& physics = d.physics ? d.physics : entry->physics;
    applyBody(a, *made, physics ? &*physics : nullptr, *d.xScale, *d.yScale);
  }
  a.object.assetName = assetName;
  if (!d.className && entry && entry->className) {
    d.className = entry->className;
  }
  return {view};
}

KindBuild imageFromFile(const KindArgs& a) {
  auto& d = a.description;
  auto& display = a.helper.services().display;
  const auto size = platform::Vec2{d.width.value_or(0), d.height.value_or(0)};
  platform::Ref<platform::DisplayObject> view =
      display.newImage(layerGroup(a), a.helper.imgSubFolder + d.file.value_or(""), size);
  if (auto* image = view.get()) {
    image->setPosition(d.x.value_or(0), d.y.value_or(0));
    applyBody(a, *image, d.physics ? &*d.physics : nullptr, *d.xScale, *d.yScale);
  }
  return {view};
}

}  // namespace

KindBuild buildImage(const KindArgs& args) {
  return args.description.assetName ? imageFromAsset(args) : imageFromFile(args);
}

}  // namespace lib
