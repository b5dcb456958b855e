// createObject: the kind's own branch, then the steps that every kind shares, in a fixed order.
#include <cstdio>

#include "lib/helper.hpp"
#include "lib/kinds/kinds.hpp"
#include "platform/input/input.hpp"

namespace lib {
namespace {

// Names must match exactly; a missing or unknown one gives the normal mode.
platform::BlendMode blendMode(const std::optional<std::string>& name) {
  if (name == "add") {
    return platform::BlendMode::Add;
  }
  if (name == "multiply") {
    return platform::BlendMode::Multiply;
  }
  if (name == "screen") {
    return platform::BlendMode::Screen;
  }
  return platform::BlendMode::Normal;
}

/// The object moves by the finger's displacement since the touch began, and every phase is
/// handled, so the touch reaches nothing beneath.
void enableDrag(platform::DisplayObject& view, const LevelObjectPtr& object) {
  // The view keeps this listener and the object keeps the view, so a shared pointer in the
  // listener would close a circle and neither would be freed.
  std::weak_ptr<LevelObject> weak = object;
  view.addTouchListener([weak](const platform::TouchEvent& e) {
    auto o = weak.lock();
    auto* v = o ? o->view.get() : nullptr;
    // Once the object or its view is gone there is nothing to move, but the touch is still taken.
    if (!v) {
      return true;
    }
    if (e.phase == platform::TouchPhase::Began) {
      o->markX = v->x();
      o->markY = v->y();
    } else if (e.phase == platform::TouchPhase::Moved) {
      // Counted from the mark set when the touch began, not from the last position, so the steps
      // do not add up twice: a mark of 100 and a finger gone from 40 to 55 give 115.
      v->setPosition(o->markX + e.x - e.xStart, o->markY + e.y - e.yStart);
    }
    return true;
  });
}

void place(platform::DisplayObject& view, ObjectDescription& d, const LevelObjectPtr& object) {
  setAnchors(view, d);
  view.setPosition(d.x.value_or(0), d.y.value_or(0));
  // The marks and originalRotation are read back from the view after it is set, so they hold what
  // it really has, also where the description gives nothing.
  object->markX = view.x();
  object->markY = view.y();
  view.setBlendMode(blendMode(d.blendMode));
  view.setAlpha(d.alpha.value_or(1));
  if (d.rotation) {
    view.setRotation(*d.rotation);
  }
  object->originalRotation = view.rotation();
  object->canFollow = true;
  if (d.enableDrag == true) {
    enableDrag(view, object);
  }
}

/// Adds the handler to the view, which hears a collision of whatever body it has by then.
void attachHandler(platform::DisplayObject& view, const std::string& event,
                   const ObjectHandler& handler) {
  // An event whose matching handler is empty, or whose name is none of these five, adds nothing.
  if (event == "touch" && handler.touch) {
    view.addTouchListener(handler.touch);
  } else if (event == "tap" && handler.tap) {
    view.addTapListener(handler.tap);
  } else if (event == "sprite" && handler.sprite) {
    // Only sprites send sprite events, so on another view the handler is passed over.
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&view)) {
      sprite->addSpriteListener(handler.sprite);
    }
  } else if (event == "collision" && handler.collision) {
    view.addCollisionListener(handler.collision);
  } else if (event == "preCollision" && handler.preCollision) {
    view.addPreCollisionListener(handler.preCollision);
  }
}

}  // namespace

// Defaults for the type, the scales and the visibility are written into the caller's description,
// which therefore differs after the call. The type and scales are filled in before the kind's
// builder runs, as it receives that description.
LevelObjectPtr VX_Helper::createObject(Layer& layer, ObjectDescription& d, AssetTable& assets) {
  if (d.assetName && !d.objType) {
    d.objType = "VXObjectImage";
  }
  if (!d.xScale) {
    d.xScale = 1;
  }
  if (!d.yScale) {
    d.yScale = 1;
  }
  KindBuilder kind = findKind(d.objType.value_or(""));
  // An unknown kind gives null, and the layer's list stays as it was.
  if (!kind) {
    return nullptr;
  }
  auto object = std::make_shared<LevelObject>();
  // The builder may fill the object directly, and its result tells which shared steps follow:
  // insertion into the layer, placing, both or neither.
  const KindBuild built = kind({*this, layer, d, assets, *object});
  object->view = built.view;
  object->name = d.name.value_or("");
  object->className = d.className.value_or("");
  object->layerName = layer.name;
  object->vxType = *d.objType;
  object->followPathProps = d.followPathProps;
  // A kind without a view skips the display steps but is still listed in the layer and returned.
  if (auto* view = built.view.get()) {
    view->name = object->name;
    view->className = object->className;
    if (built.inserted) {
      if (!d.isVisible) {
        d.isVisible = true;
      }
      view->setVisible(*d.isVisible);
      if (auto* group = layer.view.get()) {
        group->insert(built.view);
      } else {
        object->holdUnplaced();  // as a level whose view group was removed holds its own
      }
    }
    if (built.placed) {
      place(*view, d, object);
    }
    // Done for every view, even one neither inserted nor placed. It follows place, so a drag
    // listener is added before the touch handlers.
    attachHandlers(*view);
  }
  layer.objects.push_back(object);
  return object;
}

// Adds the handlers registered at this moment; one put into eventHandlers later does not reach the
// view by itself. Nothing checks for earlier additions, so a second call for the same view adds
// them again.
void VX_Helper::attachHandlers(platform::DisplayObject& view) {
  for (const auto& [event, handler] : eventHandlers) {
    if (debug) {
      std::printf("%s\n", event.c_str());
    }
    attachHandler(view, event, handler);
  }
}

}  // namespace lib
