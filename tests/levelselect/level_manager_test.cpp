// The level manager on a headless host: the progress box as read, completed and written back,
// stored progress that is damaged or mistyped, the single-entry operations, the grid's tiles and
// the way each leads to its level, and paging by arrows and swipes.
#include "levelselect/level_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/host/host.hpp"

namespace {

using nlohmann::json;

/// Records the level that each entry of the play scene was asked for.
struct PlayScene : platform::Scene {
  explicit PlayScene(std::vector<int>& entered, const levelselect::LevelManager& lm) {
    entered.push_back(lm.currentLevel);
  }
};

class LevelManagerTest : public ::testing::Test {
 protected:
  LevelManagerTest() {
    std::filesystem::create_directories(folder);
    options.assets = "assets";
    options.data = folder;
    options.headless = true;
  }
  ~LevelManagerTest() override { std::filesystem::remove_all(folder); }

  void store(const json& box) { std::ofstream(folder / "qellm_levels.json") << box.dump(); }
  json stored() {
    std::ifstream in(folder / "qellm_levels.json");
    return json::parse(in);
  }

  /// Starts the host and the manager, and builds the grid into a fresh group.
  void start() {
    host = std::make_unique<platform::Host>(options);
    platform::Context& c = host->context();
    lm = std::make_unique<levelselect::LevelManager>(c,
                                                     levelselect::makeLevelSelectSettings("Bebas"));
    c.composer.registerScene("sceneGame", [this](platform::Context&) {
      return std::make_unique<PlayScene>(entered, *lm);
    });
    group = c.display.newGroup(c.display.stage());
    lm->init(*group.get());
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) host->tick();
  }
  void tap(double x, double y) {
    host->context().input.fingerDown(0, x, y);
    ticks(1);
    host->context().input.fingerUp(0, x, y);
    ticks(1);
  }
  void swipe(platform::Vec2 from, platform::Vec2 to) {
    host->context().input.fingerDown(0, from.x, from.y);
    ticks(1);
    host->context().input.fingerMove(0, to.x, to.y);
    host->context().input.fingerUp(0, to.x, to.y);
    ticks(2);
  }
  platform::Vec2 centreOf(int level) {
    const auto& tile = lm->tiles().at(static_cast<std::size_t>(level - 1));
    const auto b = tile.view->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }

  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("lm-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::HostOptions options;
  std::unique_ptr<platform::Host> host;
  std::unique_ptr<levelselect::LevelManager> lm;
  platform::Ref<platform::Group> group;
  std::vector<int> entered;
};

}  // namespace

TEST_F(LevelManagerTest, AFirstLaunchWritesTheWholeBox) {
  start();
  const json box = stored();
  EXPECT_EQ(box["currentPage"], 1);
  EXPECT_EQ(box["userName"], "UserName");
  EXPECT_EQ(box["audioOn"], true);
  json locked = json::array({false});
  for (int n = 2; n <= 18; ++n) locked.push_back(true);
  EXPECT_EQ(box["locked"], locked);
  EXPECT_EQ(box["starsOnLevel"], json(std::vector<double>(18, 0)));
  EXPECT_EQ(box["levelScores"], json(std::vector<double>(18, 0)));
  EXPECT_EQ(lm->tiles().size(), 18u);
}

TEST_F(LevelManagerTest, StoredProgressIsReadAsOutsideInputAndTheRestIsKept) {
  store({{"currentPage", 7},
         {"userName", 12},
         {"audioOn", "yes"},
         {"locked", {false, false, "open?", nullptr, true, 0}},
         {"starsOnLevel", {3, "three", 2}},
         {"levelScores", "none"},
         {"somethingElse", {{"kept", true}}}});
  start();
  EXPECT_EQ(lm->currentPage, 3) << "a stored page is brought into 1 to numPages";
  EXPECT_EQ(lm->userName, "UserName");
  EXPECT_TRUE(lm->audioOn);
  using K = levelselect::LockValue::Kind;
  ASSERT_EQ(lm->levelLocked.size(), 18u);
  EXPECT_TRUE(lm->levelLocked[2].isOpen()) << "a mistyped entry counts as missing";
  EXPECT_TRUE(lm->levelLocked[3].isOpen());
  EXPECT_EQ(lm->levelLocked[4].kind, K::Locked);
  EXPECT_EQ(lm->levelLocked[5].kind, K::Number);
  EXPECT_EQ(lm->levelLocked[17], (levelselect::LockValue{K::Number, 0}));
  EXPECT_EQ(lm->starsOnLevel[0], 3);
  EXPECT_EQ(lm->starsOnLevel[1], 0);
  EXPECT_EQ(lm->starsOnLevel[2], 2);
  EXPECT_EQ(stored()["somethingElse"], (json{{"kept", true}}));
}

TEST_F(LevelManagerTest, TheSingleEntryOperationsWorkOnABoxWithoutItsLists) {
  host = std::make_unique<platform::Host>(options);
  lm = std::make_unique<levelselect::LevelManager>(host->context(),
                                                   levelselect::makeLevelSelectSettings("Bebas"));
  lm->currentLevel = 4;
  lm->unlockNextLevel();
  lm->updateStars(2);
  EXPECT_TRUE(lm->getLockStatus(5).isOpen());
  EXPECT_FALSE(lm->getLockStatus(3).isOpen()) << "the list is made as a first launch makes it";
  EXPECT_EQ(lm->getLevelStars(), 2);
  EXPECT_EQ(lm->getLevelStars(1), 0);
  lm->currentLevel = 18;
  lm->unlockNextLevel();
  EXPECT_EQ(stored()["locked"].size(), 18u);
}

TEST_F(LevelManagerTest, AClearReplacesTheStarsAndOpensTheNextLevel) {
  start();
  lm->currentLevel = 1;
  lm->updateStars(3, 1);
  lm->unlockNextLevel();
  lm->updateStars(1, 1);
  EXPECT_EQ(stored()["starsOnLevel"][0], 1) << "fewer stars replace the stored ones";
  EXPECT_EQ(stored()["locked"][1], false);
  EXPECT_TRUE(lm->anotherLevel(17));
  EXPECT_FALSE(lm->anotherLevel(18));
}

TEST_F(LevelManagerTest, EveryOpenTileLeadsToItsLevelAndLockedOnesDoNothing) {
  json locked = json::array();
  for (int n = 1; n <= 18; ++n) locked.push_back(n == 18);
  store({{"locked", locked}});
  start();
  for (int level = 1; level <= 18; ++level) {
    const int page = (level - 1) / 6 + 1;
    while (lm->currentPage < page) {
      lm->nextPage();
      ticks(40);
    }
    const platform::Vec2 at = centreOf(level);
    tap(at.x, at.y);
    ticks(40);
    if (level < 18) {
      ASSERT_EQ(entered.size(), static_cast<std::size_t>(level));
      EXPECT_EQ(entered.back(), level);
      EXPECT_EQ(stored()["currentPage"], page);
      host->context().composer.removeScene("sceneGame");
    } else {
      EXPECT_EQ(entered.size(), 17u) << "a locked tile does nothing";
    }
  }
}

TEST_F(LevelManagerTest, ArrowsAndSwipesTurnThePagesWithinBounds) {
  start();
  ASSERT_TRUE(lm->prevArrow() && lm->nextArrow());
  EXPECT_FALSE(lm->prevArrow()->isVisible());
  EXPECT_TRUE(lm->nextArrow()->isVisible());
  swipe({500, 560}, {479, 565});
  EXPECT_EQ(lm->currentPage, 2);
  ticks(40);
  EXPECT_EQ(lm->pagesGroup()->x(), -960);
  EXPECT_TRUE(lm->prevArrow()->isVisible() && lm->nextArrow()->isVisible());
  for (auto [to, why] : {std::pair{platform::Vec2{480, 560}, "exactly 20 units"},
                         std::pair{platform::Vec2{470, 590}, "as far down as across"}}) {
    swipe({500, 560}, to);
    EXPECT_EQ(lm->currentPage, 2) << why;
  }
  lm->nextPage();
  ticks(10);
  lm->prevPage();  // during the slide: ends exactly on the new page
  ticks(40);
  EXPECT_EQ(lm->currentPage, 2);
  EXPECT_EQ(lm->pagesGroup()->x(), -960);
  lm->prevPage();
  ticks(40);
  lm->prevPage();
  EXPECT_EQ(lm->currentPage, 1) << "no page before the first";
}
