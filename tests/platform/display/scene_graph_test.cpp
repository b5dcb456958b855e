// The scene graph without drawing: placement, bounds, order, removal and the game's fields.

#include <gtest/gtest.h>

#include "platform/display/display.hpp"

using platform::Bounds;
using platform::Display;
using platform::Vec2;

namespace {

// Builds small scenes in a Display that never draws and checks where objects land, how groups
// order and own them, and what removal leaves behind. Positions pass from an object's own
// transform through its parents to content coordinates, which the bounds comparisons here check to
// within a millionth. Removal has two stages: an object leaves the scene and its Refs go empty at
// once, while its memory lasts until the next tick. Tests that look at a removed object therefore
// do so before ticking.
void expectBounds(const Bounds& got, const Bounds& want) {
  EXPECT_NEAR(got.xMin, want.xMin, 1e-6);
  EXPECT_NEAR(got.yMin, want.yMin, 1e-6);
  EXPECT_NEAR(got.xMax, want.xMax, 1e-6);
  EXPECT_NEAR(got.yMax, want.yMax, 1e-6);
}

// One rect under one group. The rect's values apply first, then the parent's scale, rotation and
// position; the expected box is in content coordinates, as left, top, right, bottom.
struct Placement {
  const char* what;
  Vec2 anchor, position;
  double rotation;
  Vec2 scale;
  Vec2 parentPosition;
  double parentRotation;
  double parentScale;
  Bounds expected;
};

}  // namespace

TEST(SceneGraph, PlacesA100By50RectThroughAnchorsTransformsAndParents) {
  // For the stretched case, the anchor (1, 1) puts the rect at -100..0 by -50..0, the scale makes
  // that -200..0 wide, and the position moves it to -100..100 by 50..100. For the scaled parent,
  // 5..105 by 5..55 doubles to 10..210 by 10..110 and then moves by (10, 20).
  const Placement cases[] = {
      {"top left anchor", {0, 0}, {100, 50}, 0, {1, 1}, {0, 0}, 0, 1, {100, 50, 200, 100}},
      {"centre anchor", {.5, .5}, {100, 100}, 0, {1, 1}, {0, 0}, 0, 1, {50, 75, 150, 125}},
      {"bottom right, stretched",
       {1, 1},
       {100, 100},
       0,
       {2, 1},
       {0, 0},
       0,
       1,
       {-100, 50, 100, 100}},
      {"quarter turn", {.5, .5}, {0, 0}, 90, {1, 1}, {0, 0}, 0, 1, {-25, -50, 25, 50}},
      {"mirrored", {0, 0}, {100, 0}, 0, {-1, 1}, {0, 0}, 0, 1, {0, 0, 100, 50}},
      {"scaled parent", {0, 0}, {5, 5}, 0, {1, 1}, {10, 20}, 0, 2, {20, 30, 220, 130}},
      // Clockwise on screen: the rect's length, along x, turns to point down.
      {"turned parent", {0, 0}, {10, 0}, 0, {1, 1}, {100, 100}, 90, 1, {50, 110, 100, 210}},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.what);
    Display display(".");
    auto group = display.newGroup(display.stage());
    group->setPosition(c.parentPosition.x, c.parentPosition.y);
    group->setRotation(c.parentRotation);
    group->setScale(c.parentScale, c.parentScale);
    auto rect = display.newRect(*group, 0, 0, 100, 50);
    rect->setAnchor(c.anchor.x, c.anchor.y);
    // The position places the anchor point, not the rect's corner, so the same position gives
    // other bounds under another anchor.
    rect->setPosition(c.position.x, c.position.y);
    rect->setRotation(c.rotation);
    rect->setScale(c.scale.x, c.scale.y);
    expectBounds(rect->contentBounds(), c.expected);
    // The anchor point is where the position puts it, and the way back leads home.
    const Vec2 anchorPoint = rect->localToContent({0, 0});
    // Local coordinates have their origin at the anchor point. The offset (3, 4) is there because
    // the origin alone would come back right even if the inverse ignored rotation and scale.
    const Vec2 back = rect->contentToLocal(anchorPoint + Vec2{3, 4});
    const Vec2 there = rect->localToContent(back);
    EXPECT_NEAR(there.x, anchorPoint.x + 3, 1e-9);
    EXPECT_NEAR(there.y, anchorPoint.y + 4, 1e-9);
  }
}

TEST(SceneGraph, GroupsAnchorTheirChildrenOnlyWhenAsked) {
  Display display(".");
  auto group = display.newGroup(display.stage());
  auto rect = display.newRect(*group, 0, 0, 100, 50);
  rect->setAnchor(0, 0);
  display.newCircle(*group, 300, 25, 10);  // the children's box: 0 .. 310 by 0 .. 50
  group->setPosition(200, 200);
  // Without anchoring, the group's own origin sits at its position, whatever its children cover.
  expectBounds(rect->contentBounds(), {200, 200, 300, 250});
  EXPECT_DOUBLE_EQ(group->width(), 310);
  EXPECT_DOUBLE_EQ(group->height(), 50);

  group->setAnchorChildren(true);  // the children's box is centred on the group's position
  // The children's box is 310 by 50 with its centre at (155, 25). Putting that on (200, 200) moves
  // the group's origin to (45, 175), where the rect's corner lies.
  expectBounds(rect->contentBounds(), {45, 175, 145, 225});
  expectBounds(group->contentBounds(), {45, 175, 355, 225});

  group->setContentSize(600, 640);  // a set size wins over the children's
  EXPECT_DOUBLE_EQ(group->width(), 600);
  EXPECT_DOUBLE_EQ(group->height(), 640);
}

TEST(SceneGraph, InsertingPutsInFrontAndMovesBetweenGroups) {
  Display display(".");
  auto a = display.newGroup(display.stage());
  auto b = display.newGroup(display.stage());
  auto r1 = display.newRect(*a, 0, 0, 1, 1);
  auto r2 = display.newRect(*a, 0, 0, 1, 1);
  auto r3 = display.newRect(*a, 0, 0, 1, 1);
  // Children run from back to front, and inserting one again moves it to the end without a second
  // entry: r1, r2, r3 becomes r2, r3, r1.
  a->insert(r1);  // again: now in front
  EXPECT_TRUE(a->child(0).sameAs(r2));
  EXPECT_TRUE(a->child(2).sameAs(r1));
  r3->toBack();
  EXPECT_TRUE(a->child(0).sameAs(r3));
  // Insertion takes the object out of its old group, so it has one parent at a time; a keeps r3
  // and r1.
  b->insert(r2);
  EXPECT_EQ(a->numChildren(), 2u);
  EXPECT_EQ(r2->parent(), b.get());
  // Indexes count from 0 at the back, so r2 lands behind r3.
  a->insert(0, r2);
  EXPECT_EQ(b->numChildren(), 0u);
  EXPECT_TRUE(a->child(0).sameAs(r2));
  // A group cannot go inside itself or its own descendant.
  auto inner = display.newGroup(*a);
  // Either insertion would make a cycle in the tree. Both are ignored and leave a where it was,
  // under the stage.
  inner->insert(a);
  a->insert(a);
  EXPECT_EQ(a->parent(), &display.stage());
  // An index past the end gives an empty Ref.
  EXPECT_FALSE(a->child(99));
}

TEST(SceneGraph, RemovalIsAnEventThatFreesAtTheEndOfTheTick) {
  Display display(".");
  const std::size_t before = display.liveObjects();
  auto level = display.newGroup(display.stage());
  auto nurse = display.newRect(*level, 10, 20, 30, 40);
  for (int i = 0; i < 50; ++i) {
    display.newCircle(*level, i, i, 3);
  }
  int ended = 0;
  nurse->onRemoved = [&] { ++ended; };
  nurse->addTouchListener([](const platform::TouchEvent&) { return true; });
  // The 50 circles, the level and the nurse.
  EXPECT_EQ(display.liveObjects(), before + 52);

  // A weak pointer sees the memory itself, whereas the Ref goes empty as soon as the object is
  // removed.
  std::weak_ptr<platform::Rect> held = nurse.weak();
  nurse->removeSelf();
  EXPECT_FALSE(nurse);
  EXPECT_EQ(held.lock()->position(), std::nullopt);  // still in memory, but placed nowhere
  EXPECT_TRUE(held.lock()->listeners().empty());
  held.lock()->removeSelf();  // twice does nothing
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(level->numChildren(), 50u);

  auto circle = level->child(0);
  level->removeSelf();
  EXPECT_FALSE(circle);  // a group takes its children with it
  // The live count falls at removal, before the memory is freed: the nurse is still held in the
  // next check.
  EXPECT_EQ(display.liveObjects(), before);
  EXPECT_FALSE(held.expired());
  // The tick's end is where removed objects are freed, the nurse and the level's children alike.
  display.tick(1000.0 / 60);
  EXPECT_TRUE(held.expired());
  EXPECT_TRUE(circle.weak().expired());
}

/// A Ref dereferenced when it holds nothing is the caller's error, which a debug build stops at.
TEST(SceneGraphDeathTest, DereferencingADeadRefStopsADebugBuild) {
  Display display(".");
  auto nurse = display.newRect(display.stage(), 10, 20, 30, 40);
  EXPECT_EQ(&*nurse, nurse.get());  // alive: no stop
  nurse->removeSelf();
  // In a debug build the statement must die with this message. In a release build it simply runs,
  // and the inner check then expects a null pointer.
  EXPECT_DEBUG_DEATH(EXPECT_EQ(nurse.operator->(), nullptr), "after its object was removed");
  const platform::Ref<platform::Rect> never;
  EXPECT_DEBUG_DEATH(EXPECT_EQ(never.operator->(), nullptr), "never made");
}

TEST(SceneGraph, ARemovedGroupTakesNoNewObjects) {
  Display display(".");
  auto group = display.newGroup(display.stage());
  // A plain reference, because the Ref is empty after removal. It stays valid only until the next
  // tick, so none may come before the last use.
  platform::Group& held = *group;
  group->removeSelf();
  const std::size_t live = display.liveObjects();
  EXPECT_FALSE(display.newRect(held, 0, 0, 1, 1));
  EXPECT_EQ(display.liveObjects(), live);
}

TEST(SceneGraph, ObjectsCarryTheGamesFields) {
  Display display(".");
  auto pill = display.newCircle(display.stage(), 0, 0, 5);
  pill->name = "pill_3";
  pill->className = "collectable";
  pill->setField("isCollected", "false");
  // Setting a field again replaces its value, so one field remains; name and className are not
  // counted among the fields.
  pill->setField("isCollected", "true");
  EXPECT_TRUE(pill->is("collectable"));
  EXPECT_EQ(pill->field("isCollected"), "true");
  EXPECT_EQ(pill->field("hitNumber"), std::nullopt);
  EXPECT_EQ(pill->fields().size(), 1u);
}

TEST(SceneGraph, LinesArePlacedByTheirFirstPointAndPolygonsByTheirCentre) {
  Display display(".");
  // Both points here are absolute: the line runs from (100, 100) to (200, 50). The appended point
  // is an offset from the first and lands on (300, 150), which gives the bounds below.
  auto line = display.newLine(display.stage(), {100, 100}, {200, 50});
  line->append({200, 50});  // points after the first are relative to it
  EXPECT_EQ(line->position(), (Vec2{100, 100}));
  expectBounds(line->contentBounds(), {100, 50, 300, 150});
  // An L whose bounds are 0..40 by 0..40, recentred on (200, 100).
  auto poly = display.newPolygon(display.stage(), 200, 100,
                                 {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}});
  // The centre is that of the bounding box, (20, 20), and not the L's centre of mass, so the box
  // reaches 20 to each side of (200, 100).
  expectBounds(poly->contentBounds(), {180, 80, 220, 120});
  // A simple polygon of six corners splits into 6 - 2 = 4 triangles, stored as three points each.
  EXPECT_EQ(poly->triangles().size(), 3u * 4u);
}
