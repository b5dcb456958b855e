// Path following: steps, ends, repeats, rebounds, flips and rotation.
#include "lib/follow.hpp"

#include <gtest/gtest.h>

#include <list>

#include "lib/reader/read_description.hpp"
#include "platform/time/app_event.hpp"
#include "runtime_fixture.hpp"

// Descriptions are written with designated initialisers, the rest keeping their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Builds paths and a follower on the "move" layer of a small level, starts the follower through
// lib::followPath or the level's own start, and advances frames with tick to see where it stands.
// path() and follower() keep their descriptions in the fixture, and follow() hands over the
// settings of a run. A listener for VX_PathEnded counts the ends and notes which object an event
// carried. That listener captures the fixture, so the destructor has to take it off again.
class FollowTest : public lib_test::RuntimeTest {
 protected:
  FollowTest() {
    level = lib::VX_Loader::loadLevel(runtime, "tiny");
    ended = events.on("VX_PathEnded", [this](const platform::AppEvent& e) {
      ++ends;
      // The pointer form of any_cast gives null for another type instead of throwing, so ends
      // counts each event while endedBy grows only for a PathEnded subject.
      if (const auto* subject = std::any_cast<lib::PathEnded>(&e.subject)) {
        endedBy.push_back(subject->object);
      }
    });
  }
  ~FollowTest() override { events.remove(ended); }

  lib::LevelObjectPtr path(std::vector<double> xs, std::vector<double> ys, bool curve = false) {
    auto d =
        lib::readDescription(lib::Fields(nlohmann::json::parse(R"({"name": "track", "x": 0, "y": 0,
      "styleProps": {"strokeWidth": 1}})"),
                                         "test"));
    d.objType = curve ? "VXObjectBezier" : "VXObjectPath";
    d.pointProps = std::make_shared<lib::PointDescription>(
        lib::PointDescription{std::move(xs), std::move(ys), "Display"});
    // A list leaves its elements in place as it grows, so the reference given to createObject
    // stays valid while further objects are described.
    descriptions.push_back(d);
    return level->createObject("move", descriptions.back());
  }
  lib::LevelObjectPtr follower() {
    lib::ObjectDescription d;
    d.objType = "VXObjectRectangle";
    d.name = "runner";
    // The start lies off the paths used here, so a position on one of them shows that following
    // moved the view.
    d.x = -50, d.y = -50, d.width = 10, d.height = 10;
    descriptions.push_back(d);
    return level->createObject("move", descriptions.back());
  }
  void follow(const lib::LevelObjectPtr& f, const lib::LevelObjectPtr& p,
              lib::PathFollowDescription d) {
    lib::followPath(helper(), f, p, std::make_shared<lib::PathFollowDescription>(d));
  }
  platform::Vec2 at(const lib::LevelObjectPtr& o) { return {o->view->x(), o->view->y()}; }

  std::unique_ptr<lib::Level> level;
  std::list<lib::ObjectDescription> descriptions;
  int ends = 0;
  lib::LevelObjects endedBy;  ///< the followers that the events carried
  platform::ListenerId ended;
};

}  // namespace

TEST_F(FollowTest, WalksAPathStepByStepAndStopsAtItsEnd) {
  auto p = path({0, 100, 100}, {0, 0, 100});
  auto f = follower();
  follow(f, p, {.delay = 1});
  EXPECT_DOUBLE_EQ(f->follower->pathParams.interval, 0.25);
  tick(2);
  EXPECT_EQ(at(f), (platform::Vec2{0, 0}));  // the first two frames stand on the first point
  tick(1);
  EXPECT_GT(at(f).x, 0);
  tick(40);
  EXPECT_EQ(at(f), (platform::Vec2{100, 100}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(endedBy, (lib::LevelObjects{f}));  // the follower itself, not its name
  EXPECT_EQ(f->follower->currentPath, 0);
  EXPECT_TRUE(f->listensFrames());
  EXPECT_TRUE(helper().listeners.contains("runner"));
}

TEST_F(FollowTest, WithoutDelayEveryFrameIsAStep) {
  auto p = path({0, 10, 20, 30}, {0, 0, 0, 0});
  auto f = follower();
  follow(f, p, {.delay = 0});
  tick(1);
  // Without a delay the first frame already reaches the second point; there is no standing on the
  // first one.
  EXPECT_EQ(at(f).x, 10);
  tick(1);
  EXPECT_EQ(at(f).x, 20);
}

TEST_F(FollowTest, ReboundsForEverFlippingAndTurningToItsWay) {
  auto p = path({0, 100}, {0, 0});
  auto f = follower();
  follow(f, p, {.delay = 0.3, .repeats = -1, .rotate = true, .rebound = true, .xFlip = true});
  // No frame has run yet, so starting the follower is what turns it.
  EXPECT_EQ(f->view->rotation(), -90);  // a step to the right
  tick(60);
  EXPECT_GE(ends, 4);
  // Each end reverses the run: after an odd count, say 5, the follower heads left and is mirrored,
  // after an even one it heads right again.
  EXPECT_EQ(f->view->xScale(), ends % 2 ? -1 : 1);
  lib::resetPath(*f);
  EXPECT_EQ(f->view->xScale(), 1);
}

TEST_F(FollowTest, RepeatsRunAgainFromTheStartAndBackwardRunsStartAtTheEnd) {
  auto p = path({0, 50, 100}, {0, 0, 0});
  auto f = follower();
  follow(f, p, {.delay = 0, .repeats = 2});
  tick(30);
  // The first run and its two repeats each end once, which makes 3.
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(at(f).x, 100);

  ends = 0;
  auto back = path({0, 0}, {0, -80});
  follow(f, back, {.delay = 0, .direction = -1, .rotate = true});
  // A backward run starts from the number of points, 2 here, and works down to the first point at
  // (0, 0).
  EXPECT_EQ(f->follower->currentPath, 2);
  tick(10);
  EXPECT_EQ(at(f), (platform::Vec2{0, 0}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(helper().listeners.size(), 1u);  // one registration however often it starts
}

TEST_F(FollowTest, ACurveTakesAHundredStepsAndFollowsIntoItsEnd) {
  auto p = path({0, 100, 200}, {0, 100, 0}, true);
  auto f = follower();
  follow(f, p, {.delay = 0});
  int steps = 0;
  // The bound of 200 stops the loop if the end event never comes.
  while (ends == 0 && steps < 200) {
    tick(1);
    ++steps;
  }
  EXPECT_EQ(steps, 100);         // one step a frame, t from 0.01 to about 1.01
  // Control points at x 0, 100 and 200 make x equal to 200t, so a t of 1.01 gives 202.
  EXPECT_NEAR(at(f).x, 202, 1);  // the last step runs a little past the curve's end
}

TEST_F(FollowTest, StartsWhatAskedToAndForgetsAFollowerWhenTheLevelGoes) {
  auto p = path({0, 100}, {0, 0});
  auto f = follower();
  f->followPathProps = std::make_shared<lib::PathFollowDescription>(
      lib::PathFollowDescription{.path = "track", .autoStart = true, .delay = 1});
  // initLevel starts the run because autoStart is set; the path is given by its name, "track".
  level->initLevel();
  ASSERT_TRUE(f->follower);
  EXPECT_EQ(frames.active(), 1u);
  level->removeLayerObject("move", "track");  // a deleted path is no longer followed
  tick(5);
  level->removeLevel();
  EXPECT_EQ(frames.active(), 0u);
  EXPECT_TRUE(helper().listeners.empty());
}
