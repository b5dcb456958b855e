// The builder: bodies from descriptions, objects from asset entries, and the common steps.
#include <gtest/gtest.h>

#include "lib/reader/read_assets.hpp"
#include "lib/reader/read_description.hpp"
#include "platform/input/input.hpp"
#include "runtime_fixture.hpp"

namespace {

using lib_test::RuntimeTest;

// The polygon is a 20 x 20 square around the object's centre, so on an unscaled object its top
// lies 10 above y. Tests that need another shape overwrite shapes[0] and keep the rest.
lib::PhysicsDescription staticPolygon(const char* source) {
  lib::PhysicsDescription p;
  p.isEnabled = true;
  p.source = source;
  p.bodyType = "static";
  p.shapes.push_back({"Polygon", {-10, -10, 10, -10, 10, 10, -10, 10}, 0, 0.5, 1, 0, 0, 0, 0});
  return p;
}

// Anchors, rotation, visibility and physics stay unset here, so a test that leaves them alone sees
// the defaults that createObject applies.
lib::ObjectDescription rectangle(double x, double y, double w, double h) {
  lib::ObjectDescription d;
  d.objType = "VXObjectRectangle";
  d.name = "r";
  d.x = x, d.y = y, d.width = w, d.height = h;
  return d;
}

class BuilderTest : public RuntimeTest {
 protected:
  // GoogleTest makes a new fixture for each test, so a test may change asset entries or fill the
  // layer without touching the others. The layer gets a group of its own, which lets tests count
  // its children from 0.
  BuilderTest() {
    assets = lib::readAssetCatalog("tests/fixtures/levels/assets.json", "assets.json");
    helper().imgSubFolder = "images/tile/";
    layer.view = display.newGroup(*view.get());
    layer.name = "move";
  }
  /// Where a small dynamic box dropped onto the object comes to rest.
  double restingY(platform::DisplayObject& ground) {
    // The box is 4 high and starts 60 above the ground's centre. At rest its centre is 2 above the
    // surface that holds it, which is why callers compare with the top less 2.
    auto box = display.newRect(display.stage(), ground.x(), ground.y() - 60, 4, 4);
    physics.addBody(*box.get(), platform::BodyType::Dynamic, {platform::ElementDef{}});
    physics.start();
    step(120);
    // The position has to be read before the box is removed, and the box has to go so that it
    // can't get in the way of a later drop.
    const double y = box->y();
    box->removeSelf();
    return y;
  }
  lib::AssetTable assets;
  lib::Layer layer;
};

}  // namespace

TEST_F(BuilderTest, PolygonsFollowTheScalesOnlyWhenMadeForTheAsset) {
  // A 20 x 20 box at y 100 scaled twice in height: 40 high when made for the asset.
  struct Case {
    const char* source;
    // The polygon reaches 10 above its centre at y 100. Made for the asset with yScale 2 it
    // reaches 20, so the top is 80; made for the object the scale is ignored and the top stays at
    // 90.
    double xScale, yScale, top;
  } cases[] = {{"Asset", 1, 2, 80}, {"Object", 1, 2, 90}, {"Asset", 1, 1, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    auto ground = display.newRect(display.stage(), 0, 100, 20, 20);
    auto physicsDescription = staticPolygon(c.source);
    // The scales reach the body only through these arguments. The rectangle itself stays 20 x 20,
    // so a change in resting height can come only from the polygon.
    helper().applyPhysics(*ground.get(), &physicsDescription, c.xScale, c.yScale);
    EXPECT_NEAR(restingY(*ground.get()), c.top - 2, 0.5);
    ground->removeSelf();
  }
}

TEST_F(BuilderTest, AddsABodyOnlyForTheBooleanTrueAndSomeShapes) {
  auto object = display.newRect(display.stage(), 0, 0, 10, 10);
  lib::PhysicsDescription p = staticPolygon("Object");
  p.isEnabled = std::nullopt;
  helper().applyPhysics(*object.get(), &p, 1, 1);
  helper().applyPhysics(*object.get(), nullptr, 1, 1);
  p.isEnabled = true;
  p.shapes.clear();
  helper().applyPhysics(*object.get(), &p, 1, 1);
  // One check covers the three calls above: a flag that is not set, no description at all, and an
  // enabled description without shapes. Any of them adding a body would show here.
  EXPECT_EQ(object->body(), nullptr);

  // A new description brings back the flag and the shape, and the same object now gets its body.
  // This shows that the earlier calls failed on their input and not on the object.
  p = staticPolygon("Object");
  p.isSensor = true;
  helper().applyPhysics(*object.get(), &p, 1, 1);
  ASSERT_NE(object->body(), nullptr);
  EXPECT_TRUE(object->body()->isSensor());
}

TEST_F(BuilderTest, MakesImagesSheetFramesAndSpritesOfAssets) {
  auto& stage = display.stage();
  auto pill = helper().createObjectFromAsset(stage, "antibio_png", assets, 5, 6, 0.5, 2);
  ASSERT_TRUE(pill);
  // For a plain image the scale goes into the size: the 68 x 52 picture becomes 68 * 0.5 = 34 wide
  // and 52 * 2 = 104 high, while xScale stays 1.
  EXPECT_EQ((std::vector{pill->width(), pill->height(), pill->xScale(), pill->x()}),
            (std::vector<double>{34, 104, 1, 5}));
  EXPECT_NE(pill->body(), nullptr);
  // A negative scale mirrors a plain image at the same size, as it does a sheet frame.
  auto mirrored = helper().createObjectFromAsset(stage, "antibio_png", assets, 5, 6, -0.5, 2);
  ASSERT_TRUE(mirrored);
  EXPECT_EQ(
      (std::vector{mirrored->width(), mirrored->height(), mirrored->xScale(), mirrored->yScale()}),
      (std::vector<double>{34, 104, -1, 1}));
  // Mirroring turns xScale negative, but the bounds still have a positive width.
  EXPECT_EQ(mirrored->contentBounds().width(), 34);

  auto nurse = helper().createObjectFromAsset(stage, "nurseboy010001.png", assets, 0, 0, -1, 1,
                                              nullptr, false);
  // The cast gives a plain pointer into the object that nurse owns, so nurse must outlive its use.
  // A null result means that another kind of display object was built.
  auto* sprite = dynamic_cast<platform::Sprite*>(nurse.get());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sequence(), "walk");
  EXPECT_TRUE(sprite->isPlaying());
  EXPECT_EQ(sprite->xScale(), -1);
  EXPECT_EQ(sprite->body(), nullptr);

  auto still = helper().createObjectFromAsset(stage, "still_png", assets, 0, 0, 1, 1);
  ASSERT_NE(dynamic_cast<platform::Image*>(still.get()), nullptr);
  EXPECT_EQ(dynamic_cast<platform::Image*>(still.get())->frame(), 2);

  // A key that can't be built gives an empty result and no exception, so callers have to test what
  // they get back.
  EXPECT_FALSE(helper().createObjectFromAsset(stage, "nothing_png", assets, 0, 0, 1, 1));
  EXPECT_FALSE(helper().createObjectFromAsset(stage, "ghost_png", assets, 0, 0, 1, 1));
}

TEST_F(BuilderTest, ASheetIsMadeOnceFromTheFileOfTheFirstAssetThatUsesIt) {
  auto first = helper().getSpriteSheet("still_png", assets);
  ASSERT_NE(first, nullptr);
  assets.entries["still_png"].file = "other.png";
  // Both assets use one sheet. The same pointer must come back although the first asset's file has
  // changed since, so the sheet is kept after the first request and not made again.
  EXPECT_EQ(helper().getSpriteSheet("helicopter0001.png", assets), first);
  EXPECT_EQ(assets.spriteSheetData["heli_xml"].sheetContentWidth, 26);
  EXPECT_EQ(helper().getSpriteSheet("nothing_png", assets), nullptr);
}

TEST_F(BuilderTest, FillsWithAGradientOnlyForADirection) {
  auto rect = display.newRect(display.stage(), 0, 0, 4, 4);
  lib::StyleDescription style;
  style.fillColorR = 0.5;
  lib::GradientDescription gradient{0, 0, 0, 0, 1};
  helper().setFillColor(*rect.get(), style, &gradient);
  // Only red was set, so the other channels come out as 1. std::get throws when the fill holds
  // another type, so this line also proves that the fill is a plain colour.
  EXPECT_EQ(std::get<platform::Color>(rect->fill()), (platform::Color{0.5, 1, 1, 1}));
  gradient.direction = 3;
  helper().setFillColor(*rect.get(), style, &gradient);
  EXPECT_EQ(std::get<platform::Gradient>(rect->fill()).direction,
            platform::GradientDirection::Left);
  EXPECT_FALSE(helper().getFillParam(assets, {1, "nothing_png", 1}));
  // The path is the fixture's imgSubFolder followed by the file of the asset's entry.
  EXPECT_EQ(helper().getFillParam(assets, {2, "antibio_png", 0})->file, "images/tile/pill.png");
}

TEST_F(BuilderTest, PlacesEachObjectByItsAnchorInFrontOfTheEarlierOnes) {
  auto d = rectangle(100, 50, 40, 20);
  d.anchorX = 0, d.anchorY = 0;
  auto first = helper().createObject(layer, d, assets);
  auto later = rectangle(100, 50, 40, 20);
  later.rotation = 353;
  auto second = helper().createObject(layer, later, assets);
  const auto bounds = first->view->contentBounds();
  // With both anchors at 0 the position is the top left corner. Centred anchors would put the
  // corner of this 40 x 20 rectangle at 80, 40.
  EXPECT_EQ((std::pair{bounds.xMin, bounds.yMin}), (std::pair{100.0, 50.0}));
  EXPECT_EQ((std::pair{first->markX, first->markY}), (std::pair{100.0, 50.0}));
  EXPECT_EQ(first->originalRotation, 0);
  // The angle is kept as written, 353, and not turned into -7.
  EXPECT_EQ(second->originalRotation, 353);
  // Children count from 0 and later ones are drawn in front, so the second object has to be child
  // 1.
  EXPECT_EQ(layer.view->child(1).get(), second->view.get());
  EXPECT_EQ(layer.objects.size(), 2u);
  EXPECT_EQ(d.isVisible, true);  // the default is written into the description
}

TEST_F(BuilderTest, AnInvisibleFloorIsListedNamedAndSolid) {
  auto d = rectangle(0, 100, 200, 20);
  d.className = "floor";
  d.isVisible = false;
  // These scales must not change the floor. Its top is 100 - 10 = 90, so the box rests at 88; a
  // height scaled by 0.92 would give 88.8, outside the tolerance of 0.5.
  d.xScale = 0.94, d.yScale = 0.92;
  d.physics = staticPolygon("Object");
  // The filter numbers 2 and 9 here meet 8 and 2 on the box: 9 contains 8, and 2 matches 2. Both
  // sides have to accept the other, or the box falls through.
  d.physics->shapes[0] = {"Rectangle", {}, 0, 0, 1, 0, 2, 9, 0};
  auto floor = helper().createObject(layer, d, assets);
  ASSERT_TRUE(floor->view);
  EXPECT_FALSE(floor->view->isVisible());
  EXPECT_EQ(floor->view->className, "floor");
  EXPECT_EQ(floor->view->width(), 200);
  auto box = display.newRect(display.stage(), 0, 40, 4, 4);
  platform::ElementDef e;
  e.filter = platform::CollisionFilter{8, 2, 0};  // what nurses stand on floors with
  physics.addBody(*box.get(), platform::BodyType::Dynamic, {e});
  physics.start();
  step(120);
  EXPECT_NEAR(box->y(), 88, 0.5);
}

TEST_F(BuilderTest, ImagesTakeAnchorsAndClassFromTheirEntry) {
  assets.entries["antibio_png"].anchorX = 0;
  assets.entries["antibio_png"].className = "collectable";
  lib::ObjectDescription d;
  // No objType is given; the asset name alone makes this an image.
  d.assetName = "antibio_png";
  d.x = 100, d.y = 0;
  auto pill = helper().createObject(layer, d, assets);
  EXPECT_EQ(pill->vxType, "VXObjectImage");
  EXPECT_EQ(pill->className, "collectable");
  EXPECT_EQ(pill->view->anchorX(), 0);
  // The entry sets only anchorX, so anchorY keeps the default of 0.5.
  EXPECT_EQ(pill->view->anchorY(), 0.5);
  EXPECT_EQ(pill->assetName, "antibio_png");

  lib::ObjectDescription ghost;
  ghost.assetName = "nothing_png";
  ghost.className = "";
  auto missing = helper().createObject(layer, ghost, assets);
  ASSERT_NE(missing, nullptr);
  // An unknown asset still gives an object that is listed in the layer, but without a view. Code
  // that walks layer.objects has to check the view first.
  EXPECT_FALSE(missing->view);
  EXPECT_EQ(layer.objects.size(), 2u);
}

TEST_F(BuilderTest, BuildsNothingForAKindThatDoesNotExist) {
  auto d = rectangle(0, 0, 1, 1);
  // The misspelling is intended. Unlike an unknown asset, an unknown kind gives a null pointer and
  // adds nothing to the layer.
  d.objType = "VXObjectRectangel";
  EXPECT_EQ(helper().createObject(layer, d, assets), nullptr);
  lib::ObjectDescription nothing;
  EXPECT_EQ(helper().createObject(layer, nothing, assets), nullptr);
  EXPECT_TRUE(layer.objects.empty());
}

TEST_F(BuilderTest, ADraggedObjectMovesByTheFingersWay) {
  auto d = rectangle(200, 300, 20, 20);
  d.enableDrag = true;
  auto object = helper().createObject(layer, d, assets);
  auto touch = [&](platform::TouchPhase phase, double x, double y) {
    // The finger goes down at 210, 310, which is 10 right of and below the object's centre. Each
    // event carries that starting point beside the current one.
    platform::TouchEvent e{phase, x, y, 210, 310, 1, object->view};
    return object->view->listeners().at(0).touch(e);
  };
  EXPECT_TRUE(touch(platform::TouchPhase::Began, 210, 310));
  EXPECT_TRUE(touch(platform::TouchPhase::Moved, 250, 290));
  EXPECT_TRUE(touch(platform::TouchPhase::Ended, 250, 290));
  // The finger moved by +40, -20, so the object goes from 200, 300 to 240, 280. It keeps its
  // distance to the finger and doesn't jump to 250, 290.
  EXPECT_EQ((std::pair{object->view->x(), object->view->y()}), (std::pair{240.0, 280.0}));

  auto text = rectangle(0, 0, 1, 1);
  text.enableDrag = std::nullopt;
  EXPECT_FALSE(helper().createObject(layer, text, assets)->view->hasTouchListeners());
}

TEST_F(BuilderTest, ABodyLiesWhereItsObjectIsDrawnWhateverTheAnchors) {
  // A small box dropped over the drawing comes to rest on its top: over a box a quarter of the
  // way in from its right edge, over a circle at its middle.
  struct Body {
    const char* shape;
    const char* asset;  ///< an image of this asset (68 x 52), else a 40 x 40 rectangle
    // Each radius is half the drawn height, 40 / 2 and 52 / 2, so the circle touches the top edge
    // of the drawing.
    double radius;
  } bodies[] = {
      {"Rectangle", nullptr, 0},
      {"Round", nullptr, 20},
      {"Rectangle", "antibio_png", 0},
      {"Round", "antibio_png", 26},
  };
  physics.start();
  for (const auto& [anchorX, anchorY] : {std::pair{0.0, 0.0}, {1.0, 1.0}, {0.5, 0.5}}) {
    for (const auto& b : bodies) {
      SCOPED_TRACE(testing::Message() << b.shape << " " << (b.asset ? b.asset : "rectangle")
                                      << " anchored at " << anchorX << ", " << anchorY);
      auto d = rectangle(300, 200, 40, 40);
      if (b.asset) {
        d.objType = "VXObjectImage";
        d.assetName = b.asset;
      }
      d.anchorX = anchorX, d.anchorY = anchorY;
      d.physics = staticPolygon("Object");
      d.physics->shapes[0] = {b.shape, {}, 0, 0, 1, b.radius, 0, 0, 0};
      auto object = helper().createObject(layer, d, assets);
      ASSERT_NE(object->view->body(), nullptr);
      const auto drawn = object->view->contentBounds();
      const bool round = std::string(b.shape) == "Round";
      // A circle reaches the top only at its middle. For a box the off-centre spot exposes a body
      // that ignores the anchors: anchored at 0, 0 the rectangle spans 300 to 340 and the drop is
      // at 330, while a body centred on 300 would end at 320.
      const double x = round ? (drawn.xMin + drawn.xMax) / 2 : drawn.xMax - drawn.width() / 4;
      auto box = display.newRect(display.stage(), x, drawn.yMin - 30, 4, 4);
      physics.addBody(*box.get(), platform::BodyType::Dynamic, {platform::ElementDef{}});
      step(120);
      EXPECT_NEAR(box->y(), drawn.yMin - 2, 0.5);
      box->removeSelf();
      // The next case is built around the same position, so this body has to be gone before it.
      object->view->removeSelf();
    }
  }
}

TEST_F(BuilderTest, ADescriptionIsBuiltAsAnEditorWritesIt) {
  // Read and built: keys that nothing reads pass, a corner radius below 0 draws square corners,
  // and a body's setting counts whenever it is present and not false.
  auto d = lib::readDescription(lib::Fields(nlohmann::json::parse(R"({
    "objType": "VXObjectRectangle", "x": 0, "y": 0, "width": 20, "height": 20, "note": "",
    "styleProps": {"cornerRadius": -5, "strokeWidth": 1, "shade": 3},
    "fillProps": {"fillType": 0, "tiled": true}, "gradientProps": {"direction": 0, "stops": []},
    "physics": {"isEnabled": true, "bodyType": "static", "isSensor": 1, "isFixedRotation": 0,
                "isBullet": ["no"], "isSleepingAllowed": false, "gravityScale": false, "mass": 2,
                "shapes": [{"bodyShape": "Rectangle", "elasticity": 1}]}})"),
                                            "test"));
  // The key holds 0, which is present and not false, so it counts as true.
  EXPECT_EQ(d.physics->isFixedRotation, true);
  EXPECT_EQ(d.physics->isBullet, true);
  EXPECT_EQ(d.physics->isSleepingAllowed, false);
  EXPECT_FALSE(d.physics->gravityScale);
  auto object = helper().createObject(layer, d, assets);
  auto* rect = dynamic_cast<platform::Rect*>(object->view.get());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->cornerRadius(), 0);
  ASSERT_NE(rect->body(), nullptr);
  EXPECT_TRUE(rect->body()->isSensor());

  // Its alpha is 1 when absent or false; any number, 0 included, stands as it is.
  struct Case {
    // The text is pasted in behind the objType value, so it has to begin with a comma unless it is
    // empty.
    const char* alpha;  ///< the key as written, or nothing
    double drawn;
  } cases[] = {
      {"", 1}, {R"(, "alpha": false)", 1}, {R"(, "alpha": 0)", 0}, {R"(, "alpha": 0.25)", 0.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    auto faded = lib::readDescription(lib::Fields(
        nlohmann::json::parse(std::string(R"({"objType": "VXObjectRectangle")") + c.alpha + "}"),
        "test"));
    EXPECT_EQ(helper().createObject(layer, faded, assets)->view->alpha(), c.drawn);
  }
}
