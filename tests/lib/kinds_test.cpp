// The object kinds beyond images and rectangles, built from a fixture level and one by one.
#include <gtest/gtest.h>

#include <map>

#include "lib/kinds/button.hpp"
#include "lib/reader/read_description.hpp"
#include "runtime_fixture.hpp"

namespace {

using platform::TouchPhase;

// Builds objects of many kinds from JSON descriptions or from the "kinds" fixture level, and
// checks the views, bodies, joints and point lists that come out. describe() parses the JSON, and
// the fixture's build() stores the result in a member before creating the object on the "move"
// layer. Building also writes into that stored description, so several tests read it afterwards to
// see what became of the points and physics shapes. Other tests let frames run to watch things
// fall, turn or be removed, or send touches straight to a button.
lib::ObjectDescription describe(const char* json) {
  return lib::readDescription(lib::Fields(nlohmann::json::parse(json), "test"));
}

class KindsTest : public lib_test::RuntimeTest {
 protected:
  KindsTest() {
    physics.start();
    level = lib::VX_Loader::loadLevel(runtime, "kinds");
  }
  // The description is kept in the fixture because a shape refers to the point lists inside it.
  // Each call replaces the one before, so checks on description concern the latest build.
  lib::LevelObjectPtr build(const std::string& json) {
    description = describe(json.c_str());
    return level->createObject("move", description);
  }
  lib::LevelObjectPtr object(const char* name) { return level->getObject(name); }
  std::unique_ptr<lib::Level> level;
  lib::ObjectDescription description;
};

// This is one JSON member without a comma at either end: the text before it must end in a comma,
// and the closing brace follows it.
constexpr const char* kLine =
    R"("styleProps": {"strokeWidth": 2, "strokeColorR": 1, "strokeColorG": 0, "strokeColorB": 0, "strokeColorA": 0})";

}  // namespace

TEST_F(KindsTest, TheFixtureLevelRunsAndIsRemovedWithoutATrace) {
  level->removeLevel();
  // Removing the level took its view group along, so a fresh group is needed before a level can be
  // loaded again.
  settings.viewGroup = display.newGroup(display.stage());
  auto empty = leftovers();
  --empty.objects;  // the view group goes with the level
  level = lib::VX_Loader::loadLevel(runtime, "kinds");
  level->initLevel();
  int ended = 0;
  auto id = events.on("VX_PathEnded", [&](const platform::AppEvent&) { ++ended; });
  tick(120);
  EXPECT_EQ(physics.counts().joints, 1u);
  // The camera is set to track the walker and to slide, so that the removal below also has this to
  // clear up.
  lib::CameraFocus focus;
  focus.view = object("walker")->view;
  level->camera()->setCameraFocus(focus);
  level->camera()->trackEnabled(true);
  level->camera()->slideCameraToPosition(300, 0, 500);
  tick(120);
  EXPECT_GT(ended, 0);
  level->removeLevel();
  // The listener refers to the local counter, so it must be gone before the test returns.
  events.remove(id);
  EXPECT_EQ(leftovers(), empty);
  EXPECT_EQ(physics.counts().joints, 0u);
  tick(10);  // nothing of the level runs any more
}

TEST_F(KindsTest, WhatIsDroppedOnACurveOrAPathComesToRestOnIt) {
  object("crate")->view->setPosition(560, 200);  // over the path's level stretch
  tick(240);
  // y grows downwards and a view stands at its centre, so the ball, of radius 20, rests at 430 on
  // the curve, and the crate rests at 285, 15 above the path at 300.
  EXPECT_NEAR(object("ball")->view->y(), 450 - 20, 2);  // the curve's lowest point is 450
  EXPECT_NEAR(object("crate")->view->y(), 300 - 15, 2);
}

TEST_F(KindsTest, HandlersForAllObjectsReachTheViewAndWhateverBodyItHas) {
  std::map<std::string, int> heard;
  lib::ObjectHandler handler;
  // The increment comes first, so the comparison holds on each call: the handler counts the touch
  // and answers true.
  handler.touch = [&](const platform::TouchEvent&) { return ++heard["touch"] > 0; };
  handler.tap = [&](const platform::TapEvent&) { return ++heard["tap"] > 0; };
  handler.collision = [&](const platform::CollisionEvent& e) {
    ++heard["collision"];
    ++heard["collision " + e.self.lock()->name];
  };
  handler.preCollision = [&](platform::PreCollisionEvent&) { ++heard["preCollision"]; };
  handler.sprite = [&](const platform::SpriteEvent& e) { ++heard["sprite " + e.sequence]; };
  // The handler has touch and tap functions too, but those names are left out of the list, so they
  // must not be attached. Recording comes before the builds below, which shows that objects
  // created later receive the handler as well.
  for (const char* event : {"collision", "preCollision", "sprite"}) {
    level->addEventListenerToAllObjects(event, handler);
  }
  const auto box = build(R"({"name": "box", "objType": "VXObjectRectangle", "x": 560, "y": 200,
    "width": 30, "height": 30, "physics": {"isEnabled": true, "bodyType": "dynamic",
    "shapes": [{"bodyShape": "Rectangle", "density": 1}]}})");
  ASSERT_TRUE(box && box->view && box->view->body());
  EXPECT_FALSE(box->view->hasTouchListeners());  // only the events it was recorded under
  EXPECT_FALSE(box->view->hasTapListeners());
  const auto heli =
      build(R"({"name": "heli", "assetName": "helicopter0001.png", "x": 100, "y": 50})");
  ASSERT_TRUE(heli && dynamic_cast<platform::Sprite*>(heli->view.get()));
  // A body given after the object was built, or in place of its first one, hears them too.
  const auto late = build(R"({"name": "late", "objType": "VXObjectRectangle", "x": 600,
    "y": 200, "width": 30, "height": 30})");
  ASSERT_TRUE(late->view && !late->view->body());
  const std::vector<platform::ElementDef> square{platform::ElementDef{}};
  physics.addBody(*late->view.get(), platform::BodyType::Dynamic, square);
  // Taking the first body away and adding another checks that the collision handler belongs to the
  // view and not to the body it was built with.
  physics.removeBody(*box->view.get());
  physics.addBody(*box->view.get(), platform::BodyType::Dynamic, square);
  tick(120);  // they fall onto the path
  EXPECT_GT(heard["collision late"], 0);
  EXPECT_GT(heard["collision box"], 0);
  EXPECT_GT(heard["collision"], 0);
  EXPECT_GT(heard["preCollision"], 0);
  EXPECT_GT(heard["sprite idle"], 0);  // the helicopter plays its default sequence
  EXPECT_FALSE(heard.contains("touch") || heard.contains("tap"));
}

TEST_F(KindsTest, CurvesDrawNinetyNineSegmentsEachWithAnElement) {
  const auto curve = object("curve");
  auto* group = dynamic_cast<platform::Group*>(curve->view.get());
  ASSERT_NE(group, nullptr);
  // The curve is sampled at t 0.01, 0.02 and so on up to about 1, which gives 100 points and so 99
  // segments between them. The first segment therefore starts at curve(0.01) and not at the first
  // control point.
  EXPECT_EQ(group->numChildren(), 99u);
  EXPECT_EQ((std::pair{group->x(), group->y()}), (std::pair{100.0, 400.0}));
  EXPECT_EQ(curve->markX, 0);
  auto* first = dynamic_cast<platform::Line*>(group->child(0).get());
  const auto start = curve->points->curve(0.01);
  EXPECT_NEAR(first->x(), start.x, 1e-9);
  EXPECT_NEAR(first->strokeColor().a, 1, 1e-9);  // drawn at full opacity whatever the style
  EXPECT_EQ(curve->points->xPoints(), (std::vector<double>{0, 150, 300}));
  // Adding 0.01 a hundred times in doubles gives this value and not exactly 1, so the end is
  // compared at the t that the drawing reaches.
  const auto end = curve->points->curve(1.0000000000000007);
  const auto& last = dynamic_cast<platform::Line&>(*group->child(98).get());
  // A line's points are relative to the line's own position, so the far end is its x plus the x of
  // its last point.
  EXPECT_NEAR(last.x() + last.points().back().x, end.x, 1e-6);
}

TEST_F(KindsTest, PathsDrawASegmentBetweenEachPairOfPoints) {
  auto path = build(
      std::string(
          R"({"name": "p", "objType": "VXObjectPath", "x": 10, "y": 10, "width": 50, "height": 60,
    "pointProps": {"xPoints": [10, 60, 110, 160], "yPoints": [10, 10, 60, 60], "outputType": "Display"},
    "physics": {"isEnabled": true, "bodyType": "static", "shapes": [{"friction": 0.2, "categoryBits": 3, "maskBits": 7}]},)") +
      std::string(kLine) + "}");
  EXPECT_EQ(dynamic_cast<platform::Group*>(path->view.get())->numChildren(), 3u);
  // One shape was described, but building the path replaces it with one for each of the three
  // segments, and the bits carry over to them.
  ASSERT_EQ(description.physics->shapes.size(), 3u);
  EXPECT_EQ(description.physics->shapes[2].categoryBits, 3);
  // The point lists are shifted to start at 0, so the last segment, from (110, 60) to (160, 60),
  // becomes (100, 50) to (150, 50). Its outline goes through x 100, 101, 151, 149 and back to 100.
  EXPECT_EQ(description.physics->shapes[2].shape,
            (std::vector<double>{100, 50, 101, 50, 151, 50, 149, 50, 100, 50}));
  EXPECT_NE(path->view->body(), nullptr);
  // The view keeps the described width of 50 although the points span 150.
  EXPECT_EQ(path->view->width(), 50);

  struct Case {
    std::vector<double> xs, ys;
    double w, h;
  } undrawn[] = {{{10, 110}, {10, 60}, 132, 82}, {{110, 10}, {60, 10}, 33, 33}};
  for (const auto& c : undrawn) {
    description = describe(
        (R"({"name": "q", "objType": "VXObjectPath", "x": 0, "y": 0, )" + std::string(kLine) + "}")
            .c_str());
    description.pointProps =
        std::make_shared<lib::PointDescription>(lib::PointDescription{c.xs, c.ys, "Hidden"});
    auto hidden = level->createObject("move", description);
    EXPECT_EQ((std::pair{hidden->view->width(), hidden->view->height()}), (std::pair{c.w, c.h}));
  }
  // Lists of unequal length are walked as far as both go.
  description.pointProps = std::make_shared<lib::PointDescription>(
      lib::PointDescription{{0, 10, 20}, {0, 5}, "Display"});
  auto uneven = level->createObject("move", description);
  // Three x values and two y values make two whole points, hence a single segment.
  EXPECT_EQ(dynamic_cast<platform::Group*>(uneven->view.get())->numChildren(), 1u);
  // This curve has points but no styleProps, and then neither a view nor a point holder is made.
  auto bare = build(R"({"name": "b", "objType": "VXObjectBezier", "x": 0, "y": 0,
    "pointProps": {"xPoints": [0, 1], "yPoints": [0, 1], "outputType": "Display"}})");
  EXPECT_FALSE(bare->view);
  EXPECT_FALSE(bare->points);
}

TEST_F(KindsTest, TextsTakeTheStrokeColourAndEllipsesTheirFirstRadius) {
  auto* label = dynamic_cast<platform::Text*>(object("label")->view.get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(std::get<platform::Color>(label->fill()), (platform::Color{1, 0.2, 0.2, 1}));
  EXPECT_TRUE(label->embossed());
  EXPECT_EQ(label->highlight().a, 0.6);
  auto* ball = dynamic_cast<platform::Circle*>(object("ball")->view.get());
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->radius(), 20);
  // A camera object supplies a position and has no view, so code that walks the level's objects
  // has to allow for an empty view.
  EXPECT_EQ(object("camera")->cameraPosition, (platform::Vec2{480, 320}));
  EXPECT_FALSE(object("camera")->view);
  auto* poly = dynamic_cast<platform::Polygon*>(object("poly")->view.get());
  ASSERT_NE(poly, nullptr);
  EXPECT_FALSE(poly->triangles().empty());
}

TEST_F(KindsTest, ShapesHoldTheDescriptionsOwnPointLists) {
  for (const char* kind : {"VXObjectBezier", "VXObjectPath", "VXObjectPolygon"}) {
    SCOPED_TRACE(kind);
    auto shape = build(std::string(R"({"name": "s", "objType": ")") + kind +
                       R"(", "x": 10, "y": 20, "width": 40, "height": 20,
      "pointProps": {"xPoints": [10, 50, 30], "yPoints": [40, 40, 20], "outputType": "Display"},)" +
                       kLine + "}");
    ASSERT_TRUE(shape->points);
    // Addresses are compared, not contents: the shape refers to the vectors of the description, so
    // these must live as long as the shape uses them.
    EXPECT_EQ(&shape->points->xPoints(), &description.pointProps->xPoints);
    EXPECT_EQ(&shape->points->yPoints(), &description.pointProps->yPoints);
    // Building shifts the shared list so that it starts at 0: 10, 50, 30 turn into 0, 40, 20.
    EXPECT_EQ(description.pointProps->xPoints, (std::vector<double>{0, 40, 20}));
  }
}

TEST_F(KindsTest, ADisplayedPolygonOfFewerThanThreePointsIsBuiltAndDrawsNothing) {
  for (const char* points :
       {R"("xPoints": [], "yPoints": [])", R"("xPoints": [30], "yPoints": [40])",
        R"("xPoints": [10, 50], "yPoints": [40, 40])"}) {
    SCOPED_TRACE(points);
    auto shape = build(std::string(R"({"name": "few", "objType": "VXObjectPolygon", "x": 10,
      "y": 20, "width": 40, "height": 20, "anchorX": 0.5, "anchorY": 0.5, "alpha": 0.5,
      "physics": {"isEnabled": true, "bodyType": "static", "shapes": [{"bodyShape": "Rectangle"},
                  {"bodyShape": "Round", "radius": 5}]},
      "pointProps": {)") +
                       points + R"(, "outputType": "Display"}, )" + kLine + "}");
    auto* poly = dynamic_cast<platform::Polygon*>(shape->view.get());
    ASSERT_NE(poly, nullptr);
    // The body comes from the two described shapes, a rectangle and a round one, so it exists even
    // when the outline has too few points.
    EXPECT_NE(poly->body(), nullptr);
    EXPECT_EQ(poly->name, "few");
    EXPECT_EQ(poly->alpha(), 0.5);
    EXPECT_EQ(poly->parent(), level->getLayer("move")->view.get());
    EXPECT_LT(poly->vertices().size(), 3u);  // the renderer draws no outline of fewer
    EXPECT_TRUE(poly->triangles().empty());
    // The object is removed in each round, so the name "few" is free for the next one, and the
    // frames after the loop run with all three gone.
    level->removeLayerObject("move", "few");
  }
  tick(2);
}

TEST_F(KindsTest, ATextsAbsentFontSizeAndColourComponentsAreThePlatforms) {
  auto text = build(R"({"name": "t", "objType": "VXObjectText", "x": 0, "y": 0,
    "textProps": {"text": "A", "embossed": true, "embossHighlightColorR": 0.2,
                  "embossShadowColorA": 0.5},
    "styleProps": {"strokeWidth": 0, "strokeColorR": 1, "strokeColorG": 1, "strokeColorB": 1, "strokeColorA": 1}})");
  auto* view = dynamic_cast<platform::Text*>(text->view.get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->font(), platform::Text::kDefaultFont);
  EXPECT_EQ(view->fontSize(), platform::Text::kDefaultSize);
  // The defaults differ between the two colours. The highlight gives only red, and its other parts
  // become 1; the shadow gives only alpha, and its colour parts become 0.
  EXPECT_EQ(view->highlight(), (platform::Color{0.2, 1, 1, 1}));
  EXPECT_EQ(view->shadow(), (platform::Color{0, 0, 0, 0.5}));  // not a white shadow
}

TEST_F(KindsTest, AButtonActsOnAReleaseInsideItsBounds) {
  auto button = object("button");
  auto* state = lib::buttonOf(*button);
  ASSERT_NE(state, nullptr);
  std::vector<std::string> calls;
  auto record = [&](const char* what, std::optional<bool> result = true) {
    // The name and the result are captured by value because the returned function outlives this
    // call; only calls, which lives as long as the test, is captured by reference.
    return [&calls, what, result](const platform::TouchEvent&) -> std::optional<bool> {
      calls.push_back(what);
      return result;
    };
  };
  state->onPress = record("press");
  state->onMove = record("move");
  state->onCancel = record("cancel");
  state->onRelease = record("release", std::nullopt);
  state->isSwitch = true;
  state->toggle = [&](lib::LevelObject&) { calls.push_back("toggle"); };
  int events = 0;
  state->onEvent = [&](const platform::TouchEvent&) { ++events; };
  // Began and Ended are sent at (840, 80), which is inside the button; (0, 0) and (0, 1) are
  // outside it.
  auto touch = [&](TouchPhase phase, double x, double y) {
    return lib::buttonTouch(*button, {phase, x, y, 840, 80, 1, button->view});
  };
  EXPECT_TRUE(touch(TouchPhase::Began, 840, 80));
  // The pressed face, backRect, shows while the finger is inside, and the plain face, rect, shows
  // once it has moved out.
  EXPECT_EQ(state->backRect.group->alpha(), 1);
  touch(TouchPhase::Moved, 0, 0);
  touch(TouchPhase::Moved, 0, 1);
  EXPECT_EQ(state->rect.group->alpha(), 1);
  touch(TouchPhase::Moved, 850, 90);
  EXPECT_EQ(state->backRect.group->alpha(), 1);
  EXPECT_FALSE(touch(TouchPhase::Ended, 850, 90));  // onRelease gave nothing
  // Each move outside calls cancel and then move, even the second in a row, while the move back
  // inside calls move alone. On release a switch toggles before onRelease is called.
  EXPECT_EQ(calls, (std::vector<std::string>{"press", "cancel", "move", "cancel", "move", "move",
                                             "toggle", "release"}));
  EXPECT_FALSE(state->isFocus);

  calls.clear();
  lib::disableButton(*button);
  EXPECT_EQ(button->view->alpha(), 0.8);
  state->onInactive = record("inactive");
  touch(TouchPhase::Began, 840, 80);
  touch(TouchPhase::Ended, 840, 80);
  // A disabled button answers the press with onInactive, and the release that follows calls
  // nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"inactive"}));
  EXPECT_EQ(state->rect.group->alpha(), 1);
  lib::enableButton(*button);
  EXPECT_EQ(button->view->alpha(), 1);
  // Five touches came before disabling and two while disabled, so onEvent hears them whether or
  // not the button is active.
  EXPECT_EQ(events, 7);
  touch(TouchPhase::Began, 840, 80);
  calls.clear();
  EXPECT_TRUE(touch(TouchPhase::Ended, 0, 0));  // outside: nothing is called
  EXPECT_TRUE(calls.empty());
}

TEST_F(KindsTest, AButtonsLabelTakesThePressedStylesStrokeWidth) {
  // Without btnProps the pressed style is the button's own.
  auto button = build(R"({"name": "b2", "objType": "VXObjectButton", "x": 0, "y": 0,
    "width": 80, "height": 40, "textProps": {"text": "OK"},
    "styleProps": {"strokeWidth": 3, "strokeColorR": 1, "strokeColorG": 1, "strokeColorB": 1,
                   "strokeColorA": 1}})");
  auto* state = lib::buttonOf(*button);
  ASSERT_TRUE(state && state->text);
  EXPECT_EQ(state->text->strokeWidth(), 3);
  // Neither style names a fill image, so both faces are left without one.
  EXPECT_FALSE(state->rect.img || state->backRect.img);
}

TEST_F(KindsTest, AButtonKeepsEachStatesImageBelowItsRectangle) {
  auto button = build(R"({"name": "b3", "objType": "VXObjectButton", "x": 0, "y": 0,
    "width": 136, "height": 26, "fillProps": {"fillType": 4, "fillAssetName": "antibio_png"},
    "btnProps": {"fillType": 4, "fillAssetName": "antibio_png"},
    "styleProps": {"strokeWidth": 1, "strokeColorR": 1, "strokeColorG": 1, "strokeColorB": 1,
                   "strokeColorA": 1}})");
  auto* state = lib::buttonOf(*button);
  ASSERT_NE(state, nullptr);
  for (const auto* face : {&state->rect, &state->backRect}) {
    ASSERT_TRUE(face->img && face->rect);
    EXPECT_EQ((std::pair{face->img->width(), face->img->height()}), (std::pair{136.0, 26.0}));
    auto& group = *face->group.get();
    ASSERT_EQ(group.numChildren(), 2u);
    // Child 0 lies beneath child 1, so the order in which the two are inserted decides that the
    // outline is seen over the image.
    EXPECT_TRUE(group.child(0).sameAs(face->img));
    EXPECT_TRUE(group.child(1).sameAs(face->rect));
    EXPECT_EQ(face->img->body(), nullptr);
  }
}

TEST_F(KindsTest, APivotWithMotorAndLimitsHoldsItsArmWithinThem) {
  tick(180);
  auto* arm = object("arm")->view.get();
  EXPECT_NEAR(arm->rotation(), 45, 2);  // driven by the motor against the upper limit
  // The hub's pivot is at (160, 160), and the arm's centre must stay 60 from it however the motor
  // turns it.
  EXPECT_NEAR(std::hypot(arm->x() - 160, arm->y() - 160), 60, 1);

  // A joint whose partner does not exist, or whose type is unknown, still builds a level object,
  // only with a null joint.
  auto loose = build(R"({"name": "j2", "objType": "VXObjectJoint",
    "jointProps": {"srcObjectName": "hub", "dstObjectName": "nobody", "jointType": "pivot"}})");
  EXPECT_EQ(loose->joint, nullptr);
  auto unknown = build(R"({"name": "j3", "objType": "VXObjectJoint",
    "jointProps": {"srcObjectName": "hub", "dstObjectName": "arm", "jointType": "spring"}})");
  EXPECT_EQ(unknown->joint, nullptr);
  // Deleting a joined object before its joint is safe.
  level->removeLayerObject("move", "arm");
  tick(2);
  level->removeLayerObject("move", "hinge");
  EXPECT_EQ(physics.counts().joints, 0u);
}
