// Building a button: its two state groups, each an optional image below a rectangle, and the
// label on top; the whole button is one body.
#include "lib/kinds/button.hpp"

#include "lib/helper.hpp"
#include "lib/kinds/kinds.hpp"

namespace lib {
namespace {

// The style and asset name are held by reference, so whatever is passed in must live until
// makeState returns.
struct StateLook {
  const StyleDescription& style;
  int fillType;
  const std::string& fillAssetName;
};

// Called once for each state with the same size, so both faces cover the same area. The image is
// added to the group before the rectangle, which puts it underneath.
ButtonFace makeState(const KindArgs& a, platform::Group& view, const StateLook& look) {
  auto& d = a.description;
  auto& display = a.helper.services().display;
  ButtonFace face;
  face.group = display.newGroup(view);
  auto& state = *face.group.get();
  const double w = d.width.value_or(0), h = d.height.value_or(0);
  const AssetEntry* entry = a.assets.find(look.fillAssetName);
  // An entry without a size has no scale that fits it to the button, and draws no image.
  const bool sized = entry && entry->width > 0 && entry->height > 0;
  // An absent width or height does not compare as above 0, so the divisions run only with real
  // sizes. A button 200 wide with an entry 100 wide gives scale 2. The entry's own body is left
  // out, since the body belongs to the whole button.
  if (look.fillType == 4 && !look.fillAssetName.empty() && sized) {
    face.img =
        a.helper.createObjectFromAsset(state, look.fillAssetName, a.assets, 0, 0, w / *entry->width,
                                       h / *entry->height, nullptr, false);
  }
  // The radius comes from the button's own style for both states; buildButton has already turned
  // away a description without a style.
  const double r = d.styleProps->cornerRadius.value_or(0);
  face.rect =
      r > 0 ? display.newRoundedRect(state, 0, 0, w, h, r) : display.newRect(state, 0, 0, w, h);
  auto& rect = *face.rect.get();
  rect.setStrokeWidth(look.style.strokeWidth);
  rect.setStrokeColor({look.style.strokeColorR, look.style.strokeColorG, look.style.strokeColorB,
                       look.style.strokeColorA});
  // Both states share the gradient's second colour and direction; only the starting colour follows
  // the state.
  a.helper.setFillColor(rect, look.style, d.gradientProps ? &*d.gradientProps : nullptr);
  return face;
}

/// The pressed state's style: the button's own, with what its btnProps give in its place.
StyleDescription pressedStyle(const ObjectDescription& d) {
  StyleDescription s = *d.styleProps;
  if (!d.btnProps || !d.btnProps->hasStyle) {
    return s;
  }
  const auto& b = *d.btnProps;
  // Once hasStyle is set, missing values do not fall back on the button's own: the width becomes 0
  // and a missing colour the default Color.
  s.strokeWidth = b.strokeWidth.value_or(0);
  const auto stroke = b.strokeColor.value_or(platform::Color{});
  const auto fill = b.fillColor.value_or(platform::Color{});
  s.strokeColorR = stroke.r, s.strokeColorG = stroke.g, s.strokeColorB = stroke.b,
  s.strokeColorA = stroke.a;
  s.fillColorR = fill.r, s.fillColorG = fill.g, s.fillColorB = fill.b, s.fillColorA = fill.a;
  return s;
}

void makeLabel(const KindArgs& a, platform::Group& view, ButtonState& button,
               const StyleDescription& pressed) {
  const auto& d = a.description;
  const auto& t = *d.textProps;
  // The label goes into the outer group, not into a state group, so it shows over either face.
  auto text = a.helper.services().display.newText(view, t.text, 0, 0, t.font, t.size);
  text->setAnchor(0.5, 0.5);
  text->setStrokeWidth(pressed.strokeWidth);
  if (d.btnProps) {
    text->setFill(d.btnProps->textColor);
  }
  button.text = text;
}

}  // namespace

KindBuild buildButton(const KindArgs& a) {
  auto& d = a.description;
  if (!d.styleProps) {
    return {};  // a button is drawn from its style
  }
  auto view = a.helper.services().display.newGroup(layerGroup(a));
  auto button = std::make_shared<ButtonState>();
  // The fallback is a temporary whose life the reference extends to the end of the function, which
  // the StateLook below relies on.
  const auto& fill = d.fillProps ? *d.fillProps : FillDescription{};
  button->rect = makeState(a, *view.get(), {*d.styleProps, fill.fillType, fill.fillAssetName});
  const auto pressed = pressedStyle(d);
  const int pressedFill = d.btnProps ? d.btnProps->fillType : 0;
  const std::string pressedAsset = d.btnProps ? d.btnProps->fillAssetName : "";
  button->backRect = makeState(a, *view.get(), {pressed, pressedFill, pressedAsset});
  // Both faces are built at once, and the pressed one waits invisible.
  button->backRect.group->setAlpha(0);
  if (d.textProps) {
    makeLabel(a, *view.get(), *button, pressed);
  }
  a.object.kindState = button;
  button->unBounded = a.helper.unBounded;
  button->input = a.helper.services().input;
  // The object must already be owned by a shared pointer here. The listener holds it weakly,
  // because the object owns the view and a strong pointer would close a cycle.
  std::weak_ptr<LevelObject> weak = a.object.shared_from_this();
  view->addTouchListener([weak](const platform::TouchEvent& e) {
    auto object = weak.lock();
    return object ? buttonTouch(*object, e) : false;
  });
  // The body goes on the outer group, once its faces and label are in. Both scales must have a
  // value by now.
  applyBody(a, *view.get(), d.physics ? &*d.physics : nullptr, *d.xScale, *d.yScale);
  return {view};
}

// Gives null for an object without a state or of another kind, which the callers below test for.
ButtonState* buttonOf(LevelObject& object) {
  return dynamic_cast<ButtonState*>(object.kindState.get());
}

void disableButton(LevelObject& object) {
  if (auto* b = buttonOf(object)) {
    b->isActive = false;
  }
  if (auto* v = object.view.get()) {
    // The view is dimmed even when the object is not a button.
    v->setAlpha(0.8);
  }
}

void enableButton(LevelObject& object) {
  if (auto* b = buttonOf(object)) {
    b->isActive = true;
  }
  if (auto* v = object.view.get()) {
    // The view becomes fully opaque, whatever its alpha was before disabling.
    v->setAlpha(1);
  }
}

}  // namespace lib
