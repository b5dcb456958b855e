// The level manager on a headless host: the progress box as read, completed and written back,
// stored progress that is damaged or mistyped, the single-entry operations, the grid's tiles and
// the way each leads to its level, and paging by arrows and swipes.
#include "levelselect/level_manager.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/host/host.hpp"
#include "screens/game_facts.hpp"

namespace {

using nlohmann::json;

/// The levels the game has, as the grid is set up by default.
const int kLevels = levelselect::LevelSelectSettings{}.totalLevels;
// The same count unsigned, for comparison with container sizes, which would otherwise mix signed
// and unsigned operands.
const auto kLevelCount = static_cast<std::size_t>(kLevels);

/// Records the level that each entry of the play scene was asked for.
struct PlayScene : platform::Scene {
  // The level is read while the scene is being built, so the manager must have set currentLevel
  // before it asks for the scene. Neither reference is kept afterwards.
  explicit PlayScene(std::vector<int>& entered, const levelselect::LevelManager& lm) {
    entered.push_back(lm.settings.currentLevel);
  }
};

// Each test runs a real host and manager on a data folder of its own. A test may write the box
// with store(), then calls start(), acts through fingers or manager calls, and checks both the
// manager's settings and the file through stored(). The two are checked apart because several
// operations change the box and leave the settings as they were until the next init.
class LevelManagerTest : public ::testing::Test {
 protected:
  // The folder has to exist before store() runs, since an ofstream creates no directories and
  // would fail silently.
  LevelManagerTest() {
    std::filesystem::create_directories(folder);
    options.assets = "assets";
    options.data = folder;
    options.headless = true;
  }
  ~LevelManagerTest() override { std::filesystem::remove_all(folder); }

  // Replaces the whole file, so keys left out of `box` are gone. The temporary stream is closed at
  // the end of the statement, which puts the text on disk before a following start() reads it.
  void store(const json& box) { std::ofstream(folder / "qellm_levels.json") << box.dump(); }
  // Reads the file anew at each call, so it shows what was really saved and not what the manager
  // holds in memory. A file that is absent or is not JSON makes parse throw, which fails the test.
  json stored() {
    std::ifstream in(folder / "qellm_levels.json");
    return json::parse(in);
  }

  /// Starts the host and the manager (its settings changed by `change`), and builds the grid
  /// into a fresh group.
  void start(const std::function<void(levelselect::LevelSelectSettings&)>& change = {}) {
    // A second call in one test builds a new host on the same folder, so it reads the progress
    // that the first one wrote. `entered` is not cleared by it.
    host = std::make_unique<platform::Host>(options);
    platform::Context& c = host->context();
    levelselect::LevelSelectSettings settings = levelselect::makeLevelSelectSettings("Bebas");
    // The default argument is an empty std::function, which tests false; calling it would throw.
    if (change) {
      change(settings);
    }
    lm = std::make_unique<levelselect::LevelManager>(c, std::move(settings));
    // The factories look up `lm` when a scene is built, not when it is registered, so they see the
    // manager that is current at that moment. They are registered before init, ahead of any tile
    // that could lead to them.
    for (const char* scene : {"sceneGame", "level7", "bonus"}) {
      c.composer.registerScene(
          scene, [this](platform::Context&) { return std::make_unique<PlayScene>(entered, *lm); });
    }
    group = c.display.newGroup(c.display.stage());
    lm->init(*group.get());
  }
  /// What the grid drew over a tile, in drawing order: its number, lock, stars and score text.
  std::vector<platform::DisplayObject*> extrasOf(int level) {
    // Levels count from 1 and tiles from 0. at() throws for a level outside the grid instead of
    // reading past the end.
    const platform::DisplayObject* tile = lm->tiles().at(static_cast<std::size_t>(level - 1)).get();
    std::vector<platform::DisplayObject*> extras;
    // The walk relies on each tile being followed in the group by its own extras. For children
    // tile 1, number, three stars, tile 2, lock, level 1 turns `inside` on at tile 1 and collects
    // four objects until tile 2 turns it off; level 2 then yields the lock alone.
    bool inside = false;
    for (const auto& child : lm->pagesGroup()->children()) {
      bool isTile = false;
      for (const auto& t : lm->tiles()) {
        isTile = isTile || t.get() == child.get();
      }
      if (isTile) {
        inside = child.get() == tile;
      } else if (inside) {
        extras.push_back(child.get());
      }
    }
    return extras;
  }
  // Narrows the list above to one kind of object and keeps the drawing order, so that with a
  // number and a score on a tile, the number is found[0] and the score found[1].
  template <class T>
  std::vector<T*> extrasOf(int level) {
    std::vector<T*> found;
    for (auto* object : extrasOf(level)) {
      if (auto* t = dynamic_cast<T*>(object)) {
        found.push_back(t);
      }
    }
    return found;
  }
  // Being a set, it names a file once even when several channels play it.
  std::set<std::string> playing() {
    std::set<std::string> files;
    for (const auto& [channel, file] : host->context().audio.channelFiles()) {
      files.insert(file);
    }
    return files;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      host->tick();
    }
  }
  // Press and release fall on separate ticks, so a tap takes two ticks in all, one of them after
  // the release. Tests that time a slide have to count these.
  void tap(double x, double y) {
    host->context().input.fingerDown(0, x, y);
    ticks(1);
    host->context().input.fingerUp(0, x, y);
    ticks(1);
  }
  // The move and the release come within one tick, with no frame between them, so the page must
  // turn from the finger's start and end alone.
  void swipe(platform::Vec2 from, platform::Vec2 to) {
    host->context().input.fingerDown(0, from.x, from.y);
    ticks(1);
    host->context().input.fingerMove(0, to.x, to.y);
    host->context().input.fingerUp(0, to.x, to.y);
    ticks(2);
  }
  // The bounds are those of the moment of the call. A tile on another page lies a page width or
  // more to the side until the slide has ended, so its centre must be asked for after that.
  platform::Vec2 centreOf(int level) {
    const auto& tile = lm->tiles().at(static_cast<std::size_t>(level - 1));
    const auto b = tile->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }

  // The seed and the test's name keep tests that run side by side out of each other's folder. The
  // current test info is set by the time a fixture is built, so it can be used in this
  // initialiser, which runs before the constructor's body creates the folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("lm-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::HostOptions options;
  // The order of these members matters: they are destroyed from the last to the first, so the
  // group and the manager go before the host whose context the manager was given.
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
  // On a first launch level 1 is open and each later one is locked by a plain true.
  json locked = json::array({false});
  for (int n = 2; n <= kLevels; ++n) {
    locked.push_back(true);
  }
  EXPECT_EQ(box["locked"], locked);
  // The expected zeros are doubles and the stored ones whole numbers. They still match, because
  // JSON numbers are compared by value.
  EXPECT_EQ(box["starsOnLevel"], json(std::vector<double>(kLevelCount, 0)));
  EXPECT_EQ(box["levelScores"], json(std::vector<double>(kLevelCount, 0)));
  EXPECT_EQ(lm->tiles().size(), kLevelCount);
}

TEST_F(LevelManagerTest, StoredProgressIsReadAsOutsideInputAndTheRestIsKept) {
  // Nearly each key holds a value of the wrong type or range: a page beyond the last, a number for
  // the name, a text for the flag, lists with odd entries and a text in place of a list. One key
  // is unknown to the manager.
  store({{"currentPage", 7},
         {"userName", 12},
         {"audioOn", "yes"},
         {"locked", {false, false, nullptr, nullptr, true, 0, nullptr}},
         {"starsOnLevel", {3, "three", 2}},
         {"levelScores", "none"},
         {"somethingElse", {{"kept", true}}}});
  start();
  // Six tiles to a page, rounded up: 18 levels give 23 / 6 = 3 pages, and 19 would give 24 / 6 =
  // 4.
  EXPECT_EQ(lm->settings.currentPage, (kLevels + 5) / 6)
      << "a stored page is brought into 1 to numPages";
  EXPECT_EQ(lm->settings.userName, "UserName");
  EXPECT_TRUE(lm->settings.audioOn);
  using K = levelselect::LockValue::Kind;
  ASSERT_EQ(lm->settings.levelLocked.size(), kLevelCount);
  // Where a null stands decides what it means. Those at indexes 2 and 3 have entries after them
  // and become open levels; the one at index 6 follows the last real entry, so it is dropped and
  // its place is filled with the number 0, which locks.
  EXPECT_TRUE(lm->settings.levelLocked[2].isOpen()) << "a null entry counts as missing";
  EXPECT_TRUE(lm->settings.levelLocked[3].isOpen());
  EXPECT_EQ(lm->settings.levelLocked[4].kind, K::Locked);
  EXPECT_EQ(lm->settings.levelLocked[5].kind, K::Number);
  EXPECT_EQ(lm->settings.levelLocked[6], (levelselect::LockValue{K::Number, 0}))
      << "the list ends at its last entry that is not null";
  EXPECT_EQ(lm->settings.levelLocked.back(), (levelselect::LockValue{K::Number, 0}));
  EXPECT_EQ(lm->settings.starsOnLevel[0], 3);
  // A text among the stars counts as none, and the entry after it keeps its own place.
  EXPECT_EQ(lm->settings.starsOnLevel[1], 0);
  EXPECT_EQ(lm->settings.starsOnLevel[2], 2);
  EXPECT_EQ(stored()["somethingElse"], (json{{"kept", true}}));
}

/// Only false or a missing entry opens a level, and level 1 is open whatever its entry holds;
/// every entry is written back as it was stored.
TEST_F(LevelManagerTest, AnyLockValueButFalseLocksItsLevelSaveTheFirstAndIsKeptAsWritten) {
  struct Case {
    json locked;
    std::vector<bool> open;  ///< levels 1, 2, ... as the grid shows them
    json written;            ///< the stored list's first entries after init
  };
  // One entry of each JSON type. The null in the middle is to be written back as false, and the
  // places after the last entry are filled with 0.
  const json odd = {false, "open", {{"open", true}}, json::array({false}), nullptr, true, 0};
  for (const Case& c :
       {Case{odd,
             {true, false, false, false, true, false, false, false},
             {false, "open", {{"open", true}}, json::array({false}), false, true, 0, 0}},
        Case{{true}, {true, false}, {true, 0}}, Case{{0}, {true, false}, {0, 0}},
        Case{{1, true}, {true, false, false}, {1, true, 0}},
        Case{{"shut", false}, {true, true, false}, {"shut", false, 0}},
        // A list without a boolean or a number is kept too, and level 1 is still open.
        Case{{"x", "y"}, {true, false, false}, {"x", "y", 0}},
        Case{json::array(), {true, false}, {0, 0}},
        Case{{"open", nullptr, json::object()},
             {true, true, false, false},
             {"open", false, json::object(), 0}}}) {
    SCOPED_TRACE(c.locked.dump());
    store({{"locked", c.locked}});
    start();
    // Just the levels listed in `open` are looked at. An empty text list means locked here because
    // the default settings show no number on a locked tile.
    for (int level = 1; level <= static_cast<int>(c.open.size()); ++level) {
      // An open tile bears its number; a locked one only its lock.
      EXPECT_EQ(!extrasOf<platform::Text>(level).empty(), c.open[level - 1]) << level;
    }
    json locked = stored()["locked"];
    ASSERT_EQ(locked.size(), kLevelCount);
    for (std::size_t i = 0; i < c.written.size(); ++i) {
      EXPECT_EQ(locked[i], c.written[i]) << i;
    }
    // Clearing level 1 opens level 2, at index 1. The expected list is the one read from the file
    // before the call with that entry alone changed, so an entry that was simplified on the way
    // through the manager's own record would show up here.
    lm->settings.currentLevel = 1;
    lm->unlockNextLevel();
    locked[1] = false;
    EXPECT_EQ(stored()["locked"], locked) << "opening a level keeps every other entry";
  }
}

/// Every number goes back to the box in the form it was stored in, and the game writes whole
/// numbers whole: a stored 1 is never written back as 1.0.
TEST_F(LevelManagerTest, NumbersAreWrittenBackAsTheyWereStored) {
  // Parsed from text so that 1 is held as a whole number and 1.0 as a floating one, a difference
  // that the writing back has to keep.
  const json locked = json::parse(R"([false, 1, 0, 2.5, 1.0, "x"])");
  const json stars = json::parse("[3, 2.0, 1.5]");
  store({{"locked", locked}, {"starsOnLevel", stars}, {"levelScores", json::parse("[120, 7.5]")}});
  start();
  lm->settings.currentLevel = 7;
  lm->updateStars(2);
  lm->updateScore(300);
  lm->unlockNextLevel();
  // Completed with the whole number 0 up to the last level.
  const auto padded = [](json list) {
    // The filler is an int, so it is dumped as 0 and not as 0.0. get_ref throws if the value is
    // not an array.
    list.get_ref<json::array_t&>().resize(kLevelCount, 0);
    return list;
  };
  json wantLocked = padded(locked);
  // Clearing level 7 opens level 8, which stands at index 7, while the stars and score of level 7
  // itself go to index 6.
  wantLocked[7] = false;
  json wantStars = padded(stars);
  wantStars[6] = 2;
  json wantScores = padded(json::parse("[120, 7.5]"));
  wantScores[6] = 300;
  // Compared as text: as values, 1 and 1.0 are the same number.
  const json box = stored();
  EXPECT_EQ(box["locked"].dump(), wantLocked.dump());
  EXPECT_EQ(box["starsOnLevel"].dump(), wantStars.dump());
  EXPECT_EQ(box["levelScores"].dump(), wantScores.dump());
  EXPECT_EQ(box["currentPage"].dump(), "1");
}

/// Lists far longer than the game's, whose every other entry is not in the game's form: each is
/// brought into form once, in a time that grows with the list, not with its square.
TEST_F(LevelManagerTest, ALongBoxOfOddEntriesIsBroughtIntoFormWhole) {
  constexpr std::size_t kLong = 30000;
  json locked = json::array(), stars = json::array();
  for (std::size_t i = 0; i < kLong; ++i) {
    locked.push_back(i % 2 == 0 ? json(true) : json());
    stars.push_back(i % 2 == 0 ? json(3) : json("2"));
  }
  // The last index, 29999, is odd and so was given a null. Left so, it would be dropped and the
  // list would come back one entry short of kLong.
  locked.back() = true;  // a list of locks ends at its last entry that holds one
  store({{"locked", locked}, {"starsOnLevel", stars}, {"levelScores", stars}});
  start();
  const json box = stored();
  ASSERT_EQ(box["locked"].size(), kLong);
  ASSERT_EQ(box["starsOnLevel"].size(), kLong);
  // An even and an odd index from each end: 0 and 1, then 29997 and 29998. The very last entry is
  // passed over because it was set by hand and does not follow the pattern.
  for (const std::size_t i : {std::size_t{0}, std::size_t{1}, kLong - 3, kLong - 2}) {
    EXPECT_EQ(box["locked"][i], i % 2 == 0 ? json(true) : json(false)) << i;
    EXPECT_EQ(box["starsOnLevel"][i], i % 2 == 0 ? 3 : 0) << i;
    EXPECT_EQ(box["levelScores"][i], i % 2 == 0 ? 3 : 0) << i;
  }
}

// Neither a box file nor a call of init comes before the first operations, so each must make the
// lists that it needs.
TEST_F(LevelManagerTest, TheSingleEntryOperationsWorkOnABoxWithoutItsLists) {
  host = std::make_unique<platform::Host>(options);
  lm = std::make_unique<levelselect::LevelManager>(host->context(),
                                                   levelselect::makeLevelSelectSettings("Bebas"));
  lm->settings.currentLevel = 4;
  lm->unlockNextLevel();
  lm->updateStars(2);
  EXPECT_TRUE(lm->getLockStatus(5).isOpen());
  // Opening level 5 in a box without a list must not leave the levels before it open: a null or
  // absent entry would count as open, so the gap has to be filled with locks.
  EXPECT_FALSE(lm->getLockStatus(3).isOpen()) << "the list is made as a first launch makes it";
  EXPECT_EQ(lm->getLevelStars(), 2);
  EXPECT_EQ(lm->getLevelStars(1), 0);
  // After the last level there is nothing to open, and the list must not grow by an entry for a
  // level that does not exist.
  lm->settings.currentLevel = kLevels;
  lm->unlockNextLevel();
  EXPECT_EQ(stored()["locked"].size(), kLevelCount);

  // A short list is completed as init completes it: opening level 15 opens no level before it.
  {
    platform::BoxChange box = host->context().store.change("qellm_levels");
    // Twelve open levels are stored. Opening level 15 has to fill the places of 13 and 14, and
    // they must be filled with locks.
    box.set("locked", json(std::vector<bool>(12, false)));
    ASSERT_TRUE(box.save());
  }
  // An empty lock value stands for an open level, so this call opens level 15.
  lm->updateLock({}, 15);
  EXPECT_FALSE(lm->getLockStatus(13).isOpen());
  EXPECT_TRUE(lm->getLockStatus(15).isOpen());
  group = host->context().display.newGroup(host->context().display.stage());
  lm->init(*group.get());
  // Indexes 13 and 14 are levels 14 and 15: the filler stays locked through another init and the
  // opened level stays open.
  EXPECT_FALSE(lm->settings.levelLocked[13].isOpen());
  EXPECT_TRUE(lm->settings.levelLocked[14].isOpen());
}

TEST_F(LevelManagerTest, AClearReplacesTheStarsAndOpensTheNextLevel) {
  start();
  lm->settings.currentLevel = 1;
  lm->updateStars(3, 1);
  lm->unlockNextLevel();
  lm->updateStars(1, 1);
  EXPECT_EQ(stored()["starsOnLevel"][0], 1) << "fewer stars replace the stored ones";
  EXPECT_EQ(stored()["locked"][1], false);
  // Asks whether a level follows the given one, so the last but one has a successor and the last
  // has none.
  EXPECT_TRUE(lm->anotherLevel(kLevels - 1));
  EXPECT_FALSE(lm->anotherLevel(kLevels));
}

/// Two games on one data folder, the second started before the first cleared its level: each
/// operation reads the box afresh, so neither writes back a stale copy over the other's clear.
TEST_F(LevelManagerTest, TwoGamesOnOneFolderKeepBothGamesStars) {
  start();
  // The same options mean the same data folder. Both managers have read the box by the time either
  // changes it.
  platform::Host second(options);
  levelselect::LevelManager other(second.context(), levelselect::makeLevelSelectSettings("Bebas"));
  other.init(*second.context().display.newGroup(second.context().display.stage()).get());
  lm->settings.currentLevel = 1;
  lm->updateStars(3);
  lm->unlockNextLevel();
  other.settings.currentLevel = 2;
  other.updateStars(2);
  other.unlockNextLevel();
  // This write comes after the other game's clear, of which the first manager's own settings know
  // nothing. Had it written the lists from those settings, the two stars of level 2 and the open
  // level 3 would be lost.
  lm->updateScore(900, 4);
  EXPECT_EQ(other.getLevelStars(1), 3);
  EXPECT_EQ(other.getLevelScore(4), 900);
  const json box = stored();
  EXPECT_EQ(box["starsOnLevel"][0], 3);
  EXPECT_EQ(box["starsOnLevel"][1], 2);
  EXPECT_EQ(box["levelScores"][3], 900);
  EXPECT_EQ(box["locked"][1], false);
  EXPECT_EQ(box["locked"][2], false);
  // The getters above read the box itself; the settings catch up with the other game at this init.
  lm->init(*group.get());
  EXPECT_EQ((std::vector<double>{lm->settings.starsOnLevel[0], lm->settings.starsOnLevel[1]}),
            (std::vector<double>{3, 2}));
  EXPECT_TRUE(lm->settings.levelLocked[2].isOpen());
}

TEST_F(LevelManagerTest, EveryOpenTileLeadsToItsLevelAndLockedOnesDoNothing) {
  json locked = json::array();
  for (int n = 1; n <= kLevels; ++n) {
    // Locks the last level and no other, so that one run covers both open and locked tiles.
    locked.push_back(n == kLevels);
  }
  store({{"locked", locked}});
  start();
  for (int level = 1; level <= kLevels; ++level) {
    const int page = (level - 1) / 6 + 1;
    while (lm->settings.currentPage < page) {
      lm->nextPage();
      // A slide takes 500 ms, which is 30 ticks at 60 a second; 40 make sure that it is over and
      // the tile is in its final place for the tap.
      ticks(40);
    }
    const platform::Vec2 at = centreOf(level);
    tap(at.x, at.y);
    ticks(40);
    if (level < kLevels) {
      ASSERT_EQ(entered.size(), static_cast<std::size_t>(level));
      EXPECT_EQ(entered.back(), level);
      EXPECT_EQ(stored()["currentPage"], page);
      // The recorder writes from its constructor, so the scene is removed for the next release to
      // build a new one.
      host->context().composer.removeScene(screens::scene::kGame);
    } else {
      EXPECT_EQ(entered.size(), kLevelCount - 1) << "a locked tile does nothing";
    }
  }
}

TEST_F(LevelManagerTest, EachTileCarriesItsFieldsAndAReleaseReadsThemFromTheTile) {
  start();
  for (int level = 1; level <= kLevels; ++level) {
    const auto& tile = *lm->tiles()[static_cast<std::size_t>(level - 1)];
    // Places on a page run from 0 to 5, three to a row. Level 11 has place 10 % 6 = 4, hence
    // column 4 % 3 + 1 = 2 and row 4 / 3 + 1 = 2.
    const int onPage = (level - 1) % 6;
    EXPECT_EQ(tile.fields(),
              (std::map<std::string, std::string>{{"levelNum", std::to_string(level)},
                                                  {"gridPos.x", std::to_string(onPage % 3 + 1)},
                                                  {"gridPos.y", std::to_string(onPage / 3 + 1)},
                                                  {"displayText", std::to_string(level)}}))
        << "level " << level;
  }
  // The released tile is asked, not the grid's memory of it.
  lm->tiles()[0]->setField("levelNum", "7");
  lm->tiles()[0]->setField("displayText", "seven");
  const platform::Vec2 at = centreOf(1);
  tap(at.x, at.y);
  ticks(40);
  // Level 7 is still locked in this fresh box, yet the release leads there, which shows that it
  // goes by the fields of the tile and not by its position.
  EXPECT_EQ(lm->settings.currentLevel, 7);
  EXPECT_EQ(lm->settings.displayText, "seven");
  EXPECT_EQ(entered, std::vector<int>{7});
}

TEST_F(LevelManagerTest, ArrowsAndSwipesTurnThePagesWithinBounds) {
  start();
  ASSERT_TRUE(lm->prevArrow() && lm->nextArrow());
  EXPECT_FALSE(lm->prevArrow()->isVisible());
  EXPECT_TRUE(lm->nextArrow()->isVisible());
  tap(804, 320);
  EXPECT_EQ(lm->settings.currentPage, 2);
  // Both arrows are hidden while the pages slide, so the tap that follows at the same place finds
  // nothing to press.
  EXPECT_FALSE(lm->prevArrow()->isVisible() || lm->nextArrow()->isVisible());
  tap(804, 320);
  EXPECT_EQ(lm->settings.currentPage, 2) << "a hidden arrow takes no tap";
  EXPECT_LT(lm->pagesGroup()->x(), 0);
  EXPECT_GT(lm->pagesGroup()->x(), -960);
  // Completes the 30 ticks of the slide: one after the release in the first tap, two in the second
  // tap and these 27.
  ticks(27);
  EXPECT_EQ(lm->pagesGroup()->x(), -960) << "one page width in 500 ms";
  EXPECT_TRUE(lm->prevArrow()->isVisible() && lm->nextArrow()->isVisible());
  tap(156, 320);
  ticks(40);
  EXPECT_EQ(lm->settings.currentPage, 1);
  // 21 units to the left and 5 down: just over the 20 needed and clearly more across than down, so
  // the page turns.
  swipe({500, 560}, {479, 565});
  EXPECT_EQ(lm->settings.currentPage, 2);
  ticks(40);
  EXPECT_EQ(lm->pagesGroup()->x(), -960);
  // Both swipes miss by the smallest margin: one is 20 units long where more than 20 are needed,
  // the other goes 30 across and 30 down where across must be the larger.
  for (auto [to, why] : {std::pair{platform::Vec2{480, 560}, "exactly 20 units"},
                         std::pair{platform::Vec2{470, 590}, "as far down as across"}}) {
    swipe({500, 560}, to);
    EXPECT_EQ(lm->settings.currentPage, 2) << why;
  }
  lm->nextPage();
  ticks(10);
  // Turning back in mid-slide must aim at the page's own position. Moving one page width from
  // wherever the group happens to be would leave it between two pages.
  lm->prevPage();  // during the slide: ends exactly on the new page
  ticks(40);
  EXPECT_EQ(lm->settings.currentPage, 2);
  EXPECT_EQ(lm->pagesGroup()->x(), -960);
  lm->prevPage();
  ticks(40);
  lm->prevPage();
  EXPECT_EQ(lm->settings.currentPage, 1) << "no page before the first";
}

TEST_F(LevelManagerTest, OpenTilesShowTheirNumberAndStarsAndLockedOnesALock) {
  store({{"starsOnLevel", {2}}});
  // The second pass starts on the box that the first one completed, and must find the same two
  // stars there.
  for (const bool showMissing : {true, false}) {
    start([&](auto& s) { s.showMissingStar = showMissing; });
    const auto& tile = *lm->tiles()[0];
    const auto numbers = extrasOf<platform::Text>(1);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->text(), "1");
    EXPECT_EQ(numbers[0]->fontSize(), 40);
    EXPECT_EQ(numbers[0]->y(), tile.y() - 20);
    const auto stars = extrasOf<platform::Image>(1);
    ASSERT_EQ(stars.size(), 3u);
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(stars[s]->file(), "images/star.png");
      // The stars stand at the quarters of the tile's width: on a tile 100 wide, at 25, 50 and 75
      // from its left edge.
      EXPECT_EQ(stars[s]->x(), tile.x() - tile.width() / 2 + (s + 1) * tile.width() / 4);
      EXPECT_EQ(stars[s]->y() + stars[s]->height() / 2, tile.y() + tile.height() / 2 - 12);
      // An unearned star is still an object of the grid when it is not to be shown, with alpha 0,
      // which is why three images are counted in both passes.
      EXPECT_EQ(stars[s]->alpha(), s < 2 ? 1 : (showMissing ? 0.3 : 0)) << "star " << s + 1;
    }
    const auto locked = extrasOf(2);
    ASSERT_EQ(locked.size(), 1u) << "a lock, and neither number nor stars";
    const auto* lock = dynamic_cast<platform::Image*>(locked[0]);
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->file(), "images/lvlLock.png");
    EXPECT_EQ(lock->y(), lm->tiles()[1]->y() - 14);
  }
}

TEST_F(LevelManagerTest, TileNumbersScoresAndEmbossedTexts) {
  store({{"levelScores", {1250.5}}});
  // Level 2 is left without a name, and level 3 is a locked level with one. Whether a locked tile
  // takes its name depends on showLevelNumTextWhenLocked, off in the first start below and on in
  // the second.
  const std::map<int, std::string> names{{1, "A"}, {3, "C"}};
  start([&](auto& s) {
    s.tileNums = names;
    s.levelNumEmbossedFont = true;
    s.showScore = true;
    s.scoreEmbossedFont = true;
    s.scorePrefix = "S:";
  });
  const auto& tile = *lm->tiles()[0];
  const auto texts = extrasOf<platform::Text>(1);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text(), "A");
  EXPECT_TRUE(texts[0]->embossed());
  // The prefix, the score with its fraction and the default suffix. Once the suffix is reset
  // further down, a score of 0 is shown as a bare 0.
  EXPECT_EQ(texts[1]->text(), "S:1250.5 Pts");
  EXPECT_TRUE(texts[1]->embossed());
  EXPECT_EQ(texts[1]->y() - texts[1]->height() / 2, tile.y() + tile.height() / 2)
      << "the score's upper edge on the tile's lower edge";
  EXPECT_EQ(lm->tiles()[0]->field("displayText"), "A");
  EXPECT_EQ(lm->tiles()[2]->field("displayText"), "3")
      << "a locked tile without a text keeps its number";
  EXPECT_TRUE(extrasOf<platform::Text>(3).empty());
  const platform::Vec2 at = centreOf(1);
  tap(at.x, at.y);
  EXPECT_EQ(lm->settings.displayText, "A");

  start([&](auto& s) {
    s.tileNums = names;
    s.showLevelNumTextWhenLocked = true;
    s.showScore = true;
    s.showScoreWhenLocked = true;
    s.scoreSuffix.reset();
  });
  const auto locked = extrasOf<platform::Text>(3);
  ASSERT_EQ(locked.size(), 2u);
  EXPECT_EQ(locked[0]->text(), "C");
  EXPECT_FALSE(locked[0]->embossed());
  EXPECT_EQ(locked[1]->text(), "0");
  EXPECT_EQ(lm->tiles()[2]->field("displayText"), "C");
}

TEST_F(LevelManagerTest, CustomTilesArePlacedLikeStandardOnesAndLeadNowhere) {
  start([&](auto& s) {
    // Sixteen levels leave the third page with four tiles, so a page that is not full is laid out
    // as well.
    s.totalLevels = 16;
    s.levelSquareImage.reset();
    s.customLevel = [this](int) {
      platform::Display& d = host->context().display;
      return platform::Ref<platform::DisplayObject>(d.newRect(d.stage(), 0, 0, 100, 70));
    };
  });
  ASSERT_EQ(lm->tiles().size(), 16u);
  // The tile size in the settings is taken from the object that customLevel returned, and the grid
  // is then spaced by it.
  EXPECT_EQ(lm->settings.tileWidth, 100);
  EXPECT_EQ(lm->settings.tileHeight, 70);
  const std::array<double, 3> xs{360, 480, 600};
  const std::array<double, 2> ys{308, 388};
  for (int level = 1; level <= 16; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const auto& tile = lm->tiles()[static_cast<std::size_t>(level - 1)];
    const int onPage = (level - 1) % 6, page = (level - 1) / 6;
    // Each page lies 960 to the right of the one before. Level 11 has place 4 on the second page:
    // x = 480 + 960 = 1440 and y = 388.
    EXPECT_EQ(tile->x(), xs[onPage % 3] + 960 * page);
    EXPECT_EQ(tile->y(), ys[onPage / 3]);
    EXPECT_EQ(tile->field("levelNum"), std::to_string(level)) << "a custom tile carries its fields";
    EXPECT_EQ(tile->field("gridPos.x"), std::to_string(onPage % 3 + 1));
    EXPECT_EQ(tile->field("gridPos.y"), std::to_string(onPage / 3 + 1));
    EXPECT_EQ(tile->field("displayText"), std::to_string(level));
    // The callback made the rectangle on the stage; the grid must have moved it into the pages
    // group, or it would not slide with its page.
    EXPECT_EQ(tile->parent(), lm->pagesGroup().get());
  }
  EXPECT_EQ(extrasOf<platform::Text>(1).size(), 1u);
  EXPECT_EQ(extrasOf<platform::Image>(1).size(), 3u);
  EXPECT_EQ(extrasOf<platform::Image>(2).size(), 1u);
  const platform::Vec2 at = centreOf(1);
  tap(at.x, at.y);
  ticks(40);
  EXPECT_TRUE(entered.empty());
}

TEST_F(LevelManagerTest, EachLevelLeadsToItsScene) {
  int calls = 0;
  start([&](auto& s) {
    // The hook must run between two steps: currentLevel is already set, and the play scene has not
    // been built yet.
    s.beforeLeaving = [&] {
      ++calls;
      EXPECT_EQ(lm->settings.currentLevel, 1);
      EXPECT_TRUE(entered.empty());
    };
  });
  const platform::Vec2 at = centreOf(1);
  tap(at.x, at.y);
  ticks(40);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(entered, std::vector<int>{1});
  swipe({500, 560}, {400, 560});
  EXPECT_EQ(lm->settings.currentPage, 1) << "no swipe pages once a tile is released";
  host->context().composer.removeScene(screens::scene::kGame);
  // loadNextLevel counts on from currentLevel, here from 5 to 6, unless it is given a level to
  // count from.
  lm->settings.currentLevel = 5;
  lm->loadNextLevel();
  ticks(40);
  EXPECT_EQ(entered, (std::vector<int>{1, 6}));
  lm->settings.currentLevel = kLevels;
  lm->loadNextLevel();
  ticks(40);
  EXPECT_EQ(lm->settings.currentLevel, kLevels);
  EXPECT_EQ(entered.size(), 2u) << "no level after the last";
  EXPECT_EQ(calls, 1) << "only a tile release calls beforeLeaving";

  // The scene of a level is looked up in steps: its own entry in sceneNames, even an empty one,
  // then playScene, and last the word level with the number. The lines below take these away one
  // by one.
  lm->settings.sceneNames = {{7, "bonus"}, {9, ""}};
  EXPECT_EQ(lm->sceneFor(7), "bonus");
  EXPECT_EQ(lm->sceneFor(9), "") << "an empty name is a name";
  EXPECT_EQ(lm->sceneFor(8), screens::scene::kGame);
  lm->settings.playScene.reset();
  EXPECT_EQ(lm->sceneFor(8), "level8");
  lm->settings.sceneNames.clear();
  host->context().composer.removeScene(screens::scene::kGame);
  // Goes from 6 to 7. With the names cleared and playScene unset, the scene is level7, which
  // start() registered.
  lm->loadNextLevel(6);
  ticks(40);
  EXPECT_EQ(entered, (std::vector<int>{1, 6, 7})) << "level7";
}

TEST_F(LevelManagerTest, WithoutRememberedPageTheGridOpensOnTheFirstOrTheGivenPage) {
  // All levels are open, so that the tile tapped on the last page is sure to respond.
  const json box{{"currentPage", 2}, {"locked", std::vector<bool>(kLevelCount, false)}};
  store(box);
  const int lastPage = (kLevels + 5) / 6;
  const int firstOnLastPage = (lastPage - 1) * 6 + 1;
  for (const bool remember : {true, false}) {
    start([&](auto& s) {
      s.rememberPage = remember;
      // The page set here counts in neither pass: the stored 2 replaces it when the page is
      // remembered, and page 1 when it is not.
      s.currentPage = 3;
    });
    EXPECT_EQ(lm->settings.currentPage, remember ? 2 : 1);
    EXPECT_EQ(lm->pagesGroup()->x(), remember ? -960 : 0);
    EXPECT_EQ(lm->prevArrow()->isVisible(), remember);
    group->removeSelf();
    group = host->context().display.newGroup(host->context().display.stage());
    lm->init(*group.get(), lastPage);
    EXPECT_EQ(lm->settings.currentPage, lastPage);
    EXPECT_EQ(lm->pagesGroup()->x(), -960 * (lastPage - 1));
    EXPECT_FALSE(lm->nextArrow()->isVisible());
    // Without remembering, the 2 in the box was already overwritten with 1 by the init inside
    // start().
    EXPECT_EQ(stored()["currentPage"], remember ? 2 : 1) << "a given page is not stored";
    const platform::Vec2 at = centreOf(firstOnLastPage);
    tap(at.x, at.y);
    EXPECT_EQ(lm->settings.currentLevel, firstOnLastPage);
    EXPECT_EQ(stored()["currentPage"], remember ? lastPage : 1) << "a release stores the page";
    // Puts back the stored page 2 and the open levels for the second pass, since the release has
    // just changed the box.
    store(box);
  }
}

TEST_F(LevelManagerTest, WithoutSwipeOrArrows) {
  start([](auto& s) { s.swipe = false; });
  EXPECT_FALSE(dynamic_cast<platform::Rect*>(group->children().front().get()));
  swipe({500, 560}, {400, 560});
  EXPECT_EQ(lm->settings.currentPage, 1);
  EXPECT_TRUE(lm->nextPage());
  ticks(40);
  EXPECT_EQ(lm->pagesGroup()->x(), -960) << "the arrows still page";

  // Taking away the image of one arrow removes both, and swiping is then the way left to turn a
  // page by hand.
  start([](auto& s) { s.nextImage.reset(); });
  EXPECT_FALSE(lm->prevArrow() || lm->nextArrow());
  swipe({500, 560}, {400, 560});
  ticks(40);
  EXPECT_EQ(lm->settings.currentPage, 2);
  EXPECT_EQ(lm->pagesGroup()->x(), -960);
}

TEST_F(LevelManagerTest, PageSoundsPlayOnlyAfterAMoveAndTheSoundFlagSilencesTheGrid) {
  start([](auto& s) {
    s.nextPageSoundFile = "gun.wav";
    s.prevPageSoundFile = "coin.wav";
  });
  lm->prevPage();
  EXPECT_FALSE(playing().contains("audio/coin.wav")) << "a refused move is silent";
  lm->nextPage();
  EXPECT_TRUE(playing().contains("audio/gun.wav"));
  ticks(60);
  lm->prevPage();
  EXPECT_TRUE(playing().contains("audio/coin.wav"));
  // Two seconds for the slide and the sounds to finish, as the check for silence below would also
  // find a sound that started earlier.
  ticks(120);

  // Writes the flag to the box alone. The grid goes on by its settings, so the silence begins with
  // the next init.
  lm->updateAudio(false);
  EXPECT_TRUE(lm->settings.audioOn) << "the record follows the box at the next init";
  lm->init(*group.get());
  EXPECT_FALSE(lm->settings.audioOn);
  lm->nextPage();
  const platform::Vec2 at = centreOf(1);
  lm->prevPage();
  ticks(40);
  tap(at.x, at.y);
  EXPECT_TRUE(playing().empty());
  lm->updateAudio();
  EXPECT_EQ(stored()["audioOn"], true);
}

TEST_F(LevelManagerTest, ResetLevelsAndTheUserName) {
  store({{"currentPage", 2}, {"userName", "Ann"}, {"audioOn", false}});
  start();
  lm->updateStars(3, 1);
  lm->updateScore(900, 1);
  lm->updateLock({}, 4);
  EXPECT_EQ(lm->getLevelScore(1), 900);
  lm->resetLevels();
  json box = stored();
  EXPECT_EQ(box["starsOnLevel"], json(std::vector<double>(kLevelCount, 0)));
  EXPECT_EQ(box["levelScores"], json(std::vector<double>(kLevelCount, 0)));
  // Level 4 was opened above and is locked again, while the page, the name and the sound flag are
  // no part of the levels and stay.
  EXPECT_EQ(box["locked"][3], true);
  EXPECT_EQ(box["currentPage"], 2);
  EXPECT_EQ(box["userName"], "Ann");
  EXPECT_EQ(box["audioOn"], false);
  // Unlike updateAudio, the reset brings the settings up to date at once, without another init.
  EXPECT_FALSE(lm->settings.levelLocked[3].isOpen());

  EXPECT_EQ(lm->getUserName(), "Ann");
  lm->updateUserName("Bea", "other");
  EXPECT_EQ(lm->getUserName("other"), "Bea");
  // An empty optional removes the key altogether, so there is no name until init puts the default
  // back.
  lm->updateUserName(std::nullopt);
  EXPECT_FALSE(lm->getUserName());
  EXPECT_FALSE(stored().contains("userName"));
  lm->init(*group.get());
  EXPECT_EQ(stored()["userName"], "UserName");
  // This box holds nothing but a user name. The reset must give it full lists and leave the name
  // alone.
  lm->resetLevels("other");
  const json other = host->context().store.read("other").data();
  EXPECT_EQ(other["userName"], "Bea");
  EXPECT_EQ(other["locked"].size(), kLevelCount);
}
