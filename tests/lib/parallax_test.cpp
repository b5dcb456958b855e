// The parallax camera: bounds, damping, tracking, slides, wrapping and culling.
#include <gtest/gtest.h>

#include "lib/reader/read_description.hpp"
#include "platform/time/app_event.hpp"
#include "runtime_fixture.hpp"

namespace {

class ParallaxTest : public lib_test::RuntimeTest {
 protected:
  ParallaxTest() { level = lib::VX_Loader::loadLevel(runtime, "kinds"); }

  /// Makes the level finite, with the camera's bounds, and a moving layer.
  lib::ParallaxCamera& finite(double damping = 1) {
    level->parallaxInfinite = false;
    level->parallaxDamping = damping;
    helper().createParallax(*level);
    return *level->camera();
  }
  std::unique_ptr<lib::Level> level;
};

}  // namespace

TEST_F(ParallaxTest, AFiniteLevelKeepsTheCameraWithinItsCanvas) {
  auto& camera = finite();
  ASSERT_TRUE(camera.cameraBounds);
  EXPECT_EQ(camera.cameraBounds->xMax, 9600 - 960);
  camera.cameraPos = {5, 0};
  camera.move(-10, 0);
  EXPECT_EQ(camera.cameraPos.x, 5);  // refused, not shortened
  camera.move(-5, 0);
  EXPECT_EQ(camera.cameraPos.x, 0);
  camera.move(0, 0);
  camera.setCameraBounds(0, 0, 100, std::nullopt);
  EXPECT_FALSE(camera.cameraBounds);
  camera.setCameraBounds(0, 0, 0, 0);
  EXPECT_TRUE(camera.cameraBounds);
}

TEST_F(ParallaxTest, LayersMoveAgainstTheCameraByTheirSpeedAndTheDamping) {
  auto& camera = finite(0.5);
  camera.cameraBounds.reset();
  camera.move(10, 0);
  EXPECT_EQ(camera.cameraPos.x, 5);
  EXPECT_EQ(level->getLayer("game")->view->x(), -5);    // speed 1
  EXPECT_EQ(level->getLayer("move")->view->x(), -2.5);  // speed 0.5
  camera.cameraPos = {10.4, -3.6};
  EXPECT_EQ(camera.getCameraPos(), (platform::Vec2{10, -4}));
}

TEST_F(ParallaxTest, TrackingFollowsTheFocusUntilABoundPutsItBack) {
  auto& camera = finite();
  auto focus = display.newRect(display.stage(), 100, 100, 4, 4);
  lib::CameraFocus target;
  target.view = focus;
  EXPECT_FALSE(camera.trackEnabled(true));
  camera.setCameraFocus(target, true, false);
  EXPECT_TRUE(camera.trackEnabled(true));
  focus->setX(150);
  tick(1);
  EXPECT_EQ(camera.cameraPos.x, 50);
  focus->setX(0);  // the camera would cross its left bound
  tick(1);
  EXPECT_EQ(camera.cameraPos.x, 50);
  EXPECT_EQ(focus->x(), 150);
  camera.trackEnabled(false);
  focus->setX(300);
  tick(1);
  EXPECT_EQ(camera.cameraPos.x, 50);
  EXPECT_EQ(frames.active(), 0u);
}

TEST_F(ParallaxTest, ALaterSlideReplacesAnEarlierOne) {
  auto& camera = finite();
  bool firstDone = false;
  double cameraAtEnd = -1;
  camera.slideCameraToPosition(900, 0, 200, platform::Easing::Linear,
                               [&](platform::Vec2) { firstDone = true; });
  tick(3);
  camera.slideCameraToPosition(400, 0, 200, platform::Easing::Linear,
                               [&](platform::Vec2) { cameraAtEnd = camera.cameraPos.x; });
  tick(30);
  EXPECT_FALSE(firstDone);
  EXPECT_EQ(cameraAtEnd, 400);  // onComplete finds the camera arrived
  EXPECT_EQ(camera.cameraPos.x, 400);
  camera.slideCameraToPosition(0, 0, 1000);
  level->removeLevel();  // a slide ends with its level
  EXPECT_EQ(tweens.active(), 0u);
  EXPECT_EQ(frames.active(), 0u);
}

TEST_F(ParallaxTest, ASlideBegunWhenAnotherEndsSlidesAllTheWay) {
  auto& camera = finite();
  std::vector<double> seen;
  camera.slideCameraToPosition(400, 0, 200, platform::Easing::Linear,
                               [&](platform::Vec2) { camera.slideCameraToPosition(800, 0, 200); });
  for (int i = 0; i < 30; ++i) {
    tick(1);
    seen.push_back(camera.cameraPos.x);
  }
  // The second slide moves the camera on its way, not only at its end.
  EXPECT_EQ(camera.cameraPos.x, 800);
  int between = 0;
  for (const double x : seen) {
    between += x > 400 && x < 800;
  }
  EXPECT_GE(between, 10);
}

TEST_F(ParallaxTest, AnInfiniteLevelWrapsRepeatedLayersAndCullsOthers) {
  auto* camera = level->camera();
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->cameraBounds);
  auto& game = *level->getLayer("game");
  EXPECT_EQ(game.pages->right, 1);
  std::vector<std::string> wrapped;
  auto id = events.on("VX_ParallaxObjectWrap", [&](const platform::AppEvent& e) {
    const auto* subject = std::any_cast<lib::ParallaxObjectWrap>(&e.subject);
    ASSERT_NE(subject, nullptr);  // the layer and the object themselves, not their names
    EXPECT_EQ(subject->object.get(), &game);
    EXPECT_EQ(subject->wrapObject, level->getLayerObject("game", subject->wrapObject->name));
    wrapped.push_back(subject->wrapObject->name);
  });
  auto* label = level->getLayerObject("game", "label")->view.get();
  const double before = label->x();
  const auto moveCount = level->getLayer("move")->objects.size();
  // The label's right edge passes x 0 and it comes round one screen on, and so do the curve and
  // the path; the polygon stays on screen.
  camera->move(700, 0);
  EXPECT_EQ(wrapped, (std::vector<std::string>{"curve", "path", "label"}));
  EXPECT_EQ(label->x(), before - 700 + 960);
  EXPECT_EQ(level->getLayerObject("game", "poly")->view->x(), 880 - 700);
  camera->move(1000, 0);  // objects of "move" that leave its extent are culled
  EXPECT_LT(level->getLayer("move")->objects.size(), moveCount);
  for (const auto& o : level->getLayer("move")->objects) {
    EXPECT_TRUE(o->view || !o->canFollow);
  }
  events.remove(id);
}

TEST_F(ParallaxTest, WrappingReadsTheContentSizeThatAShapeSets) {
  // Described 400 wide, drawn 40 wide: the wrap waits for the described right edge.
  for (const char* kind : {"VXObjectPolygon", "VXObjectPath", "VXObjectBezier"}) {
    SCOPED_TRACE(kind);
    auto description = lib::readDescription(lib::Fields(
        nlohmann::json::parse(std::string(R"({"name": "wide", "objType": ")") + kind + R"(",
      "x": 100, "y": 300, "width": 400, "height": 300, "anchorX": 0.5, "anchorY": 0.5,
      "pointProps": {"xPoints": [80, 120, 100], "yPoints": [310, 310, 290], "outputType": "Display"},
      "styleProps": {"strokeWidth": 1, "strokeColorR": 1, "strokeColorG": 1, "strokeColorB": 1,
                     "strokeColorA": 1}})"),
        "test"));
    auto wide = level->createObject("game", description);
    auto* view = wide->view.get();
    ASSERT_NE(view, nullptr);
    level->camera()->move(150, 0);
    EXPECT_EQ(view->x(), -50);  // its right edge, 200 from its centre, is still on screen
    level->camera()->move(200, 0);
    EXPECT_EQ(view->x(), -250 + 960);
    level->removeLayerObject("game", "wide");
  }
}

TEST_F(ParallaxTest, AJointHasNoPlaceSoTheCameraNeitherMovesNorCullsIt) {
  auto hinge = level->getLayerObject("move", "hinge");
  ASSERT_TRUE(hinge && hinge->joint);
  // Rightward moves that leave the hub and the arm it holds on screen.
  for (const double dx : {20.0, 100.0, 200.0}) {
    level->camera()->move(dx, 0);
    EXPECT_EQ(level->getLayerObject("move", "hinge"), hinge) << dx;
    EXPECT_EQ(physics.counts().joints, 1u) << dx;
    EXPECT_EQ(hinge->view->x(), 0) << dx;
  }
}

TEST_F(ParallaxTest, TheCameraWorksOnWithTheInstanceThatInitPutInPlaceOfItsMaker) {
  auto* camera = level->camera();
  auto focus = display.newRect(display.stage(), 100, 100, 4, 4);
  lib::CameraFocus target;
  target.view = focus;
  camera->setCameraFocus(target, true, false);
  const double label = level->getLayerObject("game", "label")->view->x();
  runtime.init();  // frees the instance that made the camera
  ASSERT_TRUE(camera->trackEnabled(true));
  focus->setX(800);  // far enough for the layers' objects to wrap
  tick(1);
  EXPECT_EQ(camera->cameraPos.x, 700);
  EXPECT_EQ(level->getLayerObject("game", "label")->view->x(), label - 700 + 960);
  EXPECT_TRUE(camera->trackEnabled(false));
  EXPECT_EQ(frames.active(), 0u);
  camera->trackEnabled(true);
  camera->slideCameraToPosition(0, 0, 1000);
  runtime.init();
  level->removeLevel();
  EXPECT_EQ(frames.active(), 0u);
  EXPECT_EQ(tweens.active(), 0u);
}

#ifndef NDEBUG
TEST_F(ParallaxTest, OnlyTheCurrentInstanceOfItsRuntimeBuildsOrMovesALevel) {
  lib::Runtime other{{display, physics, frames, events, tweens, clock, 2020}, settings};
  EXPECT_DEATH(other.instance().insertLayer(*level, std::make_shared<lib::Layer>()),
               "current instance");
}
#endif
