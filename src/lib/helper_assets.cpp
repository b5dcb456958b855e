// Sheets, fills and the display objects of asset entries.
#include <cmath>
#include <cstdio>

#include "lib/helper.hpp"

namespace lib {
namespace {

// setFillColor calls this only for directions above 0, so the default case takes 2 and everything
// from 5 up.
platform::GradientDirection gradientDirection(int direction) {
  switch (direction) {
    case 1:
      return platform::GradientDirection::Up;
    case 3:
      return platform::GradientDirection::Left;
    case 4:
      return platform::GradientDirection::Right;
    default:
      return platform::GradientDirection::Down;  // 2, and the renderer's default
  }
}

}  // namespace

// Sheets are cached by sheet name, not asset name: assets that name the same sheet share one, made
// from the file of whichever asset asked first.
std::shared_ptr<platform::ImageSheet> VX_Helper::getSpriteSheet(const std::string& assetName,
                                                                AssetTable& assets) {
  const AssetEntry* entry = assets.find(assetName);
  if (!entry) {
    return nullptr;
  }
  const auto sheetName = entry->spriteSheetName.value_or("");
  // The cache is searched before the level's own sheet data, so a sheet kept by cleanUp(true) also
  // serves a later level that uses the same sheet name.
  if (auto cached = spriteSheets.find(sheetName); cached != spriteSheets.end()) {
    return cached->second;
  }
  auto data = assets.spriteSheetData.find(sheetName);
  if (data == assets.spriteSheetData.end()) {
    return nullptr;
  }
  // This writes into the caller's table, which is why the assets are passed without const.
  data->second.sheetContentWidth = data->second.frames.sheetContentWidth;
  data->second.sheetContentHeight = data->second.frames.sheetContentHeight;
  auto sheet =
      services_.display.newImageSheet(imgSubFolder + entry->file.value_or(""), data->second.frames);
  // A failure is not remembered, so the next request tries the file again.
  if (sheet) {
    spriteSheets[sheetName] = sheet;
  }
  return sheet;
}

std::optional<platform::ImagePaint> VX_Helper::getFillParam(AssetTable& assets,
                                                            const FillDescription& fill,
                                                            const StyleDescription*) {
  // A sheet paint carries the sheet and a frame number, a file paint the path and no sheet. Type 4
  // falls through to nothing here, since makeState draws that image as an object of its own.
  if (fill.fillType == 1) {
    auto sheet = getSpriteSheet(fill.fillAssetName, assets);
    if (!sheet) {
      return std::nullopt;  // an unknown asset paints nothing
    }
    return platform::ImagePaint{"", sheet, fill.fillFrame};
  }
  if (fill.fillType == 2) {
    const AssetEntry* entry = assets.find(fill.fillAssetName);
    if (!entry) {
      return std::nullopt;
    }
    return platform::ImagePaint{imgSubFolder + entry->file.value_or(""), nullptr, 1};
  }
  return std::nullopt;
}

void VX_Helper::setFillColor(platform::Shape& shape, const StyleDescription& style,
                             const GradientDescription* gradient) {
  // Serves as the whole fill or as the gradient's starting colour, so the style's colour matters
  // in both cases.
  const platform::Color first{style.fillColorR, style.fillColorG, style.fillColorB,
                              style.fillColorA};
  if (gradient && gradient->direction > 0) {
    const platform::Color second{gradient->fillColorR, gradient->fillColorG, gradient->fillColorB,
                                 gradient->fillColorA};
    shape.setFill(platform::Gradient{first, second, gradientDirection(gradient->direction)});
  } else {
    shape.setFill(first);
  }
}

platform::Ref<platform::DisplayObject> VX_Helper::createObjectFromAsset(
    platform::Group& parent, const std::string& assetName, AssetTable& assets, double x, double y,
    double xScale, double yScale, const PhysicsDescription* physics, bool withPhysics) {
  const AssetEntry* entry = assets.find(assetName);
  if (!entry) {
    return {};
  }
  auto& display = services_.display;
  platform::Ref<platform::DisplayObject> object;
  // Frame 0 marks an asset that is a whole image file; other frames come from a sheet, as a still
  // image or, when the entry has sequences, as a sprite.
  if (entry->frame == 0) {
    // The scales go into the size; only their signs stay as the image's own scale, so that a
    // negative scale mirrors a plain image as it mirrors a sheet frame.
    const platform::Vec2 size{std::abs(entry->width.value_or(0) * xScale),
                              std::abs(entry->height.value_or(0) * yScale)};
    object = display.newImage(parent, imgSubFolder + entry->file.value_or(""), size);
    if (auto* o = object.get()) {
      // With a width of 64 and an xScale of -2 the image is made 128 wide and its own scale is -1.
      // A scale of 0 gives size 0 and keeps a scale of 1 or -1.
      o->setScale(std::copysign(1.0, xScale), std::copysign(1.0, yScale));
    }
  } else {
    auto sheet = getSpriteSheet(assetName, assets);
    if (debug) {
      std::printf("%s sequence count %zu\n", assetName.c_str(), entry->sequenceData.size());
    }
    if (!sheet) {
      return {};
    }
    if (entry->sequenceData.empty()) {
      object = display.newImageFromSheet(parent, sheet, entry->frame);
    } else {
      auto sprite = display.newSprite(parent, sheet, entry->sequenceData);
      const auto& info = entry->sequenceInfo;
      // Playing depends on a named default sequence; an entry without one only has its frame set
      // below.
      if (sprite && info && !info->defaultSequence.empty()) {
        sprite->setSequence(info->defaultSequence);
        if (info->play) {
          sprite->play();
        }
      }
      if (sprite) {
        sprite->setFrame(entry->frame);
      }
      object = sprite;
    }
    if (auto* o = object.get()) {
      // Here the full scale stays on the object, unlike the plain image above, whose scale is only
      // a sign.
      o->setScale(xScale, yScale);
    }
  }
  auto* made = object.get();
  if (!made) {
    return {};
  }
  made->setPosition(x, y);
  // The caller's description wins over the entry's own. The pointer leads into the asset table and
  // is used only during this call.
  if (!physics && entry->physics) {
    physics = &*entry->physics;
  }
  // The body comes after the scale is set, because applyPhysics reads the object's scale to find
  // its drawn centre. The requested scales are passed separately, as a plain image no longer shows
  // them. Turning withPhysics off drops the entry's body too.
  if (withPhysics) {
    applyPhysics(*made, physics, xScale, yScale);
  }
  return object;
}

}  // namespace lib
