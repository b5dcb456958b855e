// Loading a level file into the view group, the level's queries and removals, and teardown.
#include <gtest/gtest.h>

#include "runtime_fixture.hpp"

namespace {

using lib_test::RuntimeTest;

// Builds on the shared runtime fixture, whose runtime, view group, settings and counters the tests
// below use directly; gtest makes a fresh fixture object for each test.
class LoaderTest : public RuntimeTest {
 protected:
  // The caller owns the level. A call whose result is dropped destroys the level at the end of
  // that statement, and a level that cannot be read is reported by a thrown LevelError.
  std::unique_ptr<lib::Level> load(const char* name = "tiny") {
    return lib::VX_Loader::loadLevel(runtime, name);
  }
  // Keeps the list's order and any repeated names, so comparing the result with a written vector
  // checks order and count as well as membership.
  static std::vector<std::string> names(const lib::LevelObjects& objects) {
    std::vector<std::string> result;
    for (const auto& o : objects) {
      result.push_back(o->name);
    }
    return result;
  }
};

}  // namespace

TEST_F(LoaderTest, BuildsBothLayersInOrderIntoTheViewGroup) {
  auto level = load();
  EXPECT_EQ(level->name, "tiny");
  EXPECT_EQ(level->view.get(), view.get());
  ASSERT_EQ(level->layers.size(), 2u);
  // getLayer numbers layers from 1 while child numbers groups from 0, so layer 1 and child 0 both
  // belong to "game".
  EXPECT_EQ(level->getLayer(1), level->getLayer("game"));
  EXPECT_EQ(view->child(0).get(), level->getLayer("game")->view.get());
  EXPECT_EQ(view->child(1).get(), level->getLayer("move")->view.get());
  EXPECT_EQ(names(level->layerObjects("game")),
            (std::vector<std::string>{"img_1", "img_2", "img_3", "img_4", "heli"}));
  EXPECT_EQ(
      names(level->layerObjects("move")),
      (std::vector<std::string>{"rect_10", "shake_box", "img_2", "img_3", "img_20", "boxFin"}));
  EXPECT_EQ((std::pair{level->canvasWidth, level->canvasHeight}), (std::pair{9600.0, 640.0}));
  EXPECT_EQ(helper().imgSubFolder, "images/tile/");
  EXPECT_EQ(physics.gravity(), (platform::Vec2{0, 80}));
  // Flags end up as text fields on the view, so false and 0 are compared as strings.
  const auto nurse = level->getLayerObject("move", "img_20");
  EXPECT_EQ(nurse->view->field("isDead"), "false");
  EXPECT_EQ(nurse->view->field("hitNumber"), "0");
  // Both layers hold an img_2. Only the one in "move" carries the flag; for the other the field
  // comes back empty, not as "false".
  EXPECT_EQ(level->getLayerObject("move", "img_2")->view->field("isCollected"), "false");
  EXPECT_FALSE(level->getLayerObject("game", "img_2")->view->field("isCollected"));
}

TEST_F(LoaderTest, AnAssetTheLevelsTableLacksLeavesOnlyThatObjectUndrawn) {
  // The table lists neither the top right tile piece nor the poster's picture.
  auto level = load("unlisted");
  // The two undrawn objects keep their places in the layer's list, so code that walks the list
  // must expect an empty view.
  EXPECT_EQ(names(level->layerObjects("game")),
            (std::vector<std::string>{"img_1", "img_2", "img_5", "heli"}));
  for (const char* drawn : {"img_1", "heli"}) {
    EXPECT_TRUE(level->getLayerObject("game", drawn)->view) << drawn;
  }
  for (const char* undrawn : {"img_2", "img_5"}) {
    const auto object = level->getLayerObject("game", undrawn);
    EXPECT_FALSE(object->view) << undrawn;
    EXPECT_FALSE(object->assetName.empty()) << undrawn;
  }
  // Four objects but two children: an object without a view adds nothing to the layer's group.
  EXPECT_EQ(level->getLayer("game")->view->numChildren(), 2u);
}

TEST_F(LoaderTest, FindsObjectsByLayerNameAndClass) {
  auto level = load();
  // Without a layer name the search yields the img_2 of "move", although "game" comes first and
  // has one too.
  EXPECT_EQ(level->getObject("img_2"), level->getLayerObject("move", "img_2"));
  EXPECT_NE(level->getLayerObject("game", "img_2"), level->getLayerObject("move", "img_2"));
  EXPECT_EQ(level->getLayerObject("move", "nobody"), nullptr);
  EXPECT_EQ(level->getLayer("sky"), nullptr);
  EXPECT_EQ(names(level->objectsWithClass("collectable")),
            (std::vector<std::string>{"img_2", "img_3"}));
  // An empty class name stands for objects without a class, as the five in "game" are. It is no
  // wildcard: in the next test a removal with "" leaves the objects that have a class.
  EXPECT_EQ(level->layerObjectsWithClass("game", "").size(), 5u);
  EXPECT_EQ(level->getAllObjects().size(), 11u);
  EXPECT_EQ(level->addObject("move", {}), nullptr);
  EXPECT_EQ(level->layerObjects("move").size(), 6u);
}

TEST_F(LoaderTest, ARemovedObjectStaysInAListTakenBeforeAndHasNoPosition) {
  auto level = load();
  // This list is separate from the layer's own, so a removal shortens the layer but not the list,
  // and the removed object can still be reached through it.
  const auto before = level->layerObjects("move");
  level->removeLayerObject("move", "img_2");
  EXPECT_EQ(before.size(), 6u);
  EXPECT_FALSE(before[2]->view.lock()->position());  // removed: the view reports no position
  EXPECT_TRUE(level->getLayerObject("game", "img_2")->view);
  EXPECT_EQ(names(level->layerObjects("move")),
            (std::vector<std::string>{"rect_10", "shake_box", "img_3", "img_20", "boxFin"}));
  // Takes shake_box and boxFin, which have no class; the other three have one and stay.
  level->removeLayerObjectsWithClass("move", "");
  EXPECT_EQ(names(level->layerObjects("move")),
            (std::vector<std::string>{"rect_10", "img_3", "img_20"}));
  level->removeObjectsWithClass("ennemy");
  EXPECT_EQ(names(level->layerObjects("move")), (std::vector<std::string>{"rect_10", "img_3"}));
}

TEST_F(LoaderTest, RemovingALevelLeavesNoObjectBodyOrListener) {
  // Taken before loading, so the comparison at the end shows only what the level and this test's
  // additions leave behind.
  const auto empty = leftovers();
  auto level = load();
  auto* hero = level->getLayer("move")->view.get();
  auto heroView = display.newRect(*hero, 0, 0, 10, 10);  // what the play scene adds to "move"
  auto follower = level->getLayerObject("move", "img_20");
  follower->listenFrames(frames, [](const platform::FrameEvent&) {});
  // This listener belongs to no object of the level. It is known through the helper's table, and
  // the removal has to end it as well.
  helper().listeners["@tracking"] = {"enterFrame", frames.add([](const platform::FrameEvent&) {})};
  // Guards the zero expected later, which would prove nothing if there were no bodies now.
  EXPECT_GT(leftovers().bodies, 0u);
  level->removeLevel();
  EXPECT_FALSE(view);
  EXPECT_FALSE(heroView);
  EXPECT_TRUE(level->layers.empty());
  EXPECT_FALSE(level->assets);
  EXPECT_TRUE(helper().spriteSheets.empty());
  auto left = leftovers();
  EXPECT_EQ(left, (lib_test::Leftovers{empty.objects - 1, 0, 0, 0}));  // the view group went too
  level->removeLevel();  // a second removal does nothing
}

TEST_F(LoaderTest, ASecondRemovalLeavesTheLevelLoadedSinceAlone) {
  auto first = load();
  first->removeLevel();
  // The first removal took the view group with it, so the second level needs a new one to be built
  // into.
  settings.viewGroup = display.newGroup(display.stage());
  auto second = load();
  const auto sheet = helper().spriteSheets.at("nb1_xml");
  helper().listeners["@tracking"] = {"enterFrame", frames.add([](const platform::FrameEvent&) {})};
  // Sheets and listeners sit in the helper, which both levels share. If a repeated removal cleared
  // them again, it would strip the second level.
  first->removeLevel();
  ASSERT_TRUE(helper().spriteSheets.contains("nb1_xml"));
  EXPECT_EQ(helper().spriteSheets.at("nb1_xml"), sheet);
  EXPECT_TRUE(helper().listeners.contains("@tracking"));
  EXPECT_EQ(frames.active(), 1u);
  EXPECT_TRUE(second->getLayerObject("move", "img_20")->view);
}

TEST_F(LoaderTest, KeepsTheSheetsWhenAskedAndLoadsAFreshLevelEachTime) {
  auto first = load();
  const auto sheet = helper().spriteSheets.at("nb1_xml");
  first->removeLevel(true);
  EXPECT_EQ(helper().spriteSheets.at("nb1_xml"), sheet);
  settings.viewGroup = display.newGroup(display.stage());
  auto second = load();
  auto third = load();
  // Compares the addresses of the tables, so it asks for separate tables and not for different
  // contents.
  EXPECT_NE(&*second->assets, &*third->assets);
  EXPECT_NE(second->getLayerObject("move", "img_20"), third->getLayerObject("move", "img_20"));
  EXPECT_EQ(sheet, helper().spriteSheets.at("nb1_xml"));
}

TEST_F(LoaderTest, WithoutAViewGroupALevelMakesItsOwnAndShowsItOnlyWhenPlaced) {
  const auto empty = leftovers();
  // Covers two ways of having no usable group: an empty setting, and a setting that still holds a
  // group already removed.
  for (const bool removedGroup : {false, true}) {
    SCOPED_TRACE(removedGroup ? "a removed view group" : "no view group");
    if (removedGroup) {
      settings.viewGroup = display.newGroup(display.stage());
      (*settings.viewGroup)->removeSelf();
    } else {
      settings.viewGroup.reset();
    }
    const std::size_t shown = display.stage().numChildren();
    auto level = load();
    ASSERT_TRUE(level->view);
    EXPECT_EQ(level->view->parent(), nullptr);  // not on the stage, so not drawn
    EXPECT_EQ(display.stage().numChildren(), shown);
    EXPECT_EQ(level->view->child(1).get(), level->getLayer("move")->view.get());
    EXPECT_TRUE(level->getLayerObject("move", "rect_10")->view->position());
    display.stage().insert(level->view);  // the caller places it
    EXPECT_EQ(display.stage().numChildren(), shown + 1);
    level->removeLevel();
    EXPECT_EQ(display.stage().numChildren(), shown);
    EXPECT_EQ(leftovers(), empty);
  }
  settings.viewGroup.reset();
  load()->removeLevel();  // never placed, and removed
  EXPECT_EQ(leftovers(), empty);
  // The temporary pointer dies at the semicolon, so the level's destruction alone has to release
  // what was built.
  load();  // never placed, and dropped unremoved
  EXPECT_EQ(leftovers(), empty);
}

TEST_F(LoaderTest, AnObjectBuiltIntoARemovedLayerGroupIsShownOnlyWhenPlaced) {
  auto level = load();
  level->getLayer("move")->view->removeSelf();
  // Taken with the layer group gone and the rest of the level still loaded, so a later difference
  // comes from the late object.
  const auto empty = leftovers();
  const std::size_t shown = display.stage().numChildren();
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "placed by its caller" : "never placed");
    lib::ObjectDescription d;
    d.name = "late";
    d.objType = "VXObjectRectangle";
    d.x = 10, d.y = 10, d.width = 20, d.height = 20;
    auto late = level->createObject("move", d);
    ASSERT_TRUE(late && late->view);
    EXPECT_EQ(late->view->parent(), nullptr);  // not over the whole scene
    EXPECT_EQ(display.stage().numChildren(), shown);
    EXPECT_TRUE(late->view->position());
    if (placed) {
      view->insert(late->view);
    }
    level->removeLayerObject("move", "late");
    EXPECT_EQ(leftovers(), empty);
  }
  lib::ObjectDescription dropped;
  dropped.objType = "VXObjectRectangle";
  level->createObject("move", dropped);
  level.reset();  // dropped unremoved: nothing of it stays
  EXPECT_EQ(leftovers(), empty);
}

TEST_F(LoaderTest, AFaultyLevelFailsNamingFileAndEntryAndLeavesNothing) {
  const auto empty = leftovers();
  // The message is only a part of the expected text, looked up with find. Names with a slash are
  // refused for their form, even though "../levels/tiny" would lead back to a level that exists.
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"missing", "levels/missing.json: cannot be read (no such file)"},
      {"broken", "levels/broken.json: is not JSON"},
      {"wrongtype", "levels/wrongtype.json: move entry 3 (floor): \"width\" must be a number"},
      {"../levels/tiny", "not a level name"},
      {"levels/tiny", "not a level name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      load(c.name);
      ADD_FAILURE() << "loaded";
    } catch (const lib::LevelError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(leftovers(), empty);
  }
}

TEST_F(LoaderTest, HandlersReachObjectsBuiltAfterThem) {
  auto level = load();
  int touched = 0;
  lib::ObjectHandler handler;
  handler.touch = [&](const platform::TouchEvent&) { return ++touched > 0; };
  level->addEventListenerToAllObjects("touch", handler);
  // rect_10 stood before the handler was registered and has no listener afterwards; the object
  // created next gets one. No touch is sent here, only the attachment is checked.
  EXPECT_FALSE(level->getLayerObject("move", "rect_10")->view->hasTouchListeners());
  lib::ObjectDescription d;
  d.objType = "VXObjectRectangle";
  d.name = "late";
  auto late = level->createObject("move", d);
  ASSERT_TRUE(late && late->view);
  EXPECT_TRUE(late->view->hasTouchListeners());
  EXPECT_EQ(level->getLayerObject("move", "late"), late);
}

TEST_F(LoaderTest, NoLevelIsBuiltOnceTheRuntimeIsCleanedUp) {
  auto level = load();
  // Cleaning up takes the level's view group too, and a later load throws instead of returning a
  // null pointer.
  lib::VX_Loader::cleanUp(runtime, level.get());
  EXPECT_FALSE(view);
  EXPECT_THROW(load(), lib::LevelError);
}
