/*
 * Exercises Store against real files in a temporary folder, and judges it by three things: what a
 * box returns, what the files then hold, and what reached standard error. A test opens a box with
 * change(), edits it in memory and calls save(), then looks through a new Store or parses the file
 * itself, so that a value merely kept in memory cannot pass for a saved one. Two stores on the
 * same folder stand for two running copies. Failures are real ones, made with resource limits,
 * links, pipes and permissions, and these have to be undone before the next step.
 */
#include "platform/store/store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/store/box_file.hpp"

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Store;

namespace {

// Soft limit in bytes for the tests that make a write stop short. Their padding is two or four
// times this, so the box cannot fit; smaller padding would let the save succeed.
constexpr rlim_t kSmallFileLimit = 4096;
constexpr unsigned kSecondsToHang = 20;
/// The longest name a file may have on the usual file systems.
constexpr std::size_t kLongestName = 255;

/// A box holding, under "k", arrays nested so that the box counts `containers` in all.
std::string nestedBox(int containers) {
  // The object counts as one container, so the arrays number one less: 3 gives {"k": [[]]}. The
  // argument must be at least 1, since 0 would turn into a huge string length.
  return "{\"k\": " + std::string(containers - 1, '[') + std::string(containers - 1, ']') + "}";
}

// Gives a test its own empty folder and plain file access that bypasses Store, so that what Store
// reads and writes is checked independently of it.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that go on side by side out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("store_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run ended by a signal skips TearDown, and its folder could meet a later process with the
    // same id.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before a Store looks at it.
  void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
  }
  // A file that is missing or cannot be opened gives an empty string, not an error.
  std::string readFile(const std::string& name) {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir;
};

TEST_F(StoreTest, SavedFieldsComeBackInANewStore) {
  {
    // The inner block ends this store before the next is made, so the values below can come only
    // from the file.
    Store store(dir);
    platform::BoxChange box = store.change("qellm_levels");
    box.set("currentPage", 2);
    box.set("userName", "UserName");
    box.set("audioOn", true);
    box.setEntry("locked", 2, false);  // makes [null, null, false]
    box.setEntry("locked", 0, false);
    box.set("starsOnLevel", json::array({3, 0}));
    // Changes one entry of a list that exists: [3, 0] becomes [3, 2].
    box.setEntry("starsOnLevel", 1, 2);
    ASSERT_TRUE(box.save());
  }
  Store again(dir);
  const platform::BoxReading box = again.read("qellm_levels");
  EXPECT_EQ(box.get("currentPage"), 2);
  EXPECT_EQ(box.get("userName"), "UserName");
  EXPECT_EQ(box.get("audioOn"), true);
  EXPECT_EQ(box.get("locked"), json::parse("[false, null, false]"));
  EXPECT_EQ(box.entry("starsOnLevel", 1), 2);
  // An index past the end, an entry of something that is no list, and an absent key all read as
  // null instead of throwing.
  EXPECT_TRUE(box.entry("starsOnLevel", 7).is_null());
  EXPECT_TRUE(box.entry("userName", 0).is_null());
  EXPECT_TRUE(box.get("missing").is_null());
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(dir)) {
    left.push_back(entry.path().filename());
  }
  // Comparing the whole listing also catches any other file a save might leave beside the box.
  EXPECT_EQ(left, std::vector<fs::path>{"qellm_levels.json"}) << "no temporary file is left";
}

TEST_F(StoreTest, SetEntryReplacesAValueThatIsNotAList) {
  Store store(dir);
  platform::BoxChange box = store.change("b");
  box.set("locked", "yes");
  // The string gives way to a new list, and index 0, which nobody set, is filled with null.
  box.setEntry("locked", 1, true);
  EXPECT_EQ(box.get("locked"), json::parse("[null, true]"));
}

TEST_F(StoreTest, UnknownKeysSurviveASave) {
  writeFile("gameOptions.json", R"({"audio": "off", "fromAnOlderVersion": {"x": [1, 2]}})");
  Store store(dir);
  platform::BoxChange box = store.change("gameOptions");
  EXPECT_EQ(box.get("audio"), "off");
  box.set("audio", "on");
  ASSERT_TRUE(box.save());
  // Both sides are parsed, so the spacing and layout of the saved text do not matter.
  EXPECT_EQ(json::parse(readFile("gameOptions.json")),
            json::parse(R"({"audio": "on", "fromAnOlderVersion": {"x": [1, 2]}})"));
}

/// An operation reads the box afresh: it takes in what another store saved, but never drops what
/// it could not save itself, and an unreadable file is not read, nor reported, again.
TEST_F(StoreTest, AnOperationTakesInAnotherSaveButKeepsWhatItsFileLacks) {
  Store first(dir), second(dir);
  // The box lives only for the call, so each call is an operation of its own that begins with a
  // fresh read; the result of save() is taken before the box ends.
  const auto save = [](Store& store, const std::string& key, const json& value) {
    platform::BoxChange box = store.change("b");
    box.set(key, value);
    return box.save();
  };
  ASSERT_TRUE(save(first, "k", 1));
  ASSERT_TRUE(save(second, "k", 2));
  // The first store last saved 1 itself; getting 2 shows that it went back to the file rather than
  // trusting its memory.
  EXPECT_EQ(first.read("b").get("k"), 2);

  fs::remove(dir / "b.json");
  fs::create_directory(dir / "b.json");  // so that the save fails
  testing::internal::CaptureStderr();
  EXPECT_FALSE(save(first, "mine", true));
  EXPECT_EQ(first.read("b").get("mine"), true) << "a failed save is kept in memory";

  Store third(dir);
  (void)third.read("b");
  const std::string reported = testing::internal::GetCapturedStderr();
  // A second capture separates the first report from later ones: this store has already met the
  // unreadable box, so another read and a change must both stay silent.
  testing::internal::CaptureStderr();
  (void)third.read("b");
  (void)third.change("b");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_THAT(reported, testing::HasSubstr("cannot be read"));
}

TEST_F(StoreTest, DamagedBoxesAreMovedAsideNeverOverwrittenAndCountAsEmpty) {
  // Deep enough that code calling itself once per level could exhaust the stack instead of
  // reporting damage.
  const std::string deep = nestedBox(200000);
  // Three ways to be damaged: text cut short, valid JSON that is not an object, and nesting beyond
  // the limit. Each round overwrites the good box saved by the round before, while the files moved
  // aside stay, which is why their numbers rise from 1 to 3.
  for (const std::string& damaged : {std::string("{\"audio\": "), std::string("[1, 2, 3]"), deep}) {
    writeFile("gameOptions.json", damaged);
    testing::internal::CaptureStderr();
    Store store(dir);
    platform::BoxChange box = store.change("gameOptions");
    const std::string console = testing::internal::GetCapturedStderr();
    // The message is cut to 40 characters because the nested text runs to some 400,000.
    EXPECT_TRUE(box.data().empty()) << damaged.substr(0, 40);
    // One newline means one line of report, whichever kind of damage it was.
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
    EXPECT_THAT(console, testing::HasSubstr("gameOptions.json"));
    box.set("audio", "on");
    ASSERT_TRUE(box.save());
  }
  // The damaged files, each kept whole under its own name.
  EXPECT_EQ(readFile("gameOptions.json.damaged-1"), "{\"audio\": ");
  EXPECT_EQ(readFile("gameOptions.json.damaged-2"), "[1, 2, 3]");
  EXPECT_EQ(readFile("gameOptions.json.damaged-3"), deep);
  EXPECT_EQ(json::parse(readFile("gameOptions.json")), json::parse(R"({"audio": "on"})"));
}

// Pins the bound from both sides: exactly kMaxNesting containers are read as they stand, and one
// more sends the file aside and leaves the box empty.
TEST_F(StoreTest, ABoxNestedToTheLimitIsKeptAndOneLevelMoreIsDamaged) {
  writeFile("b.json", nestedBox(platform::boxfile::kMaxNesting));
  EXPECT_EQ(Store(dir).read("b").data(), json::parse(nestedBox(platform::boxfile::kMaxNesting)));
  writeFile("b.json", nestedBox(platform::boxfile::kMaxNesting + 1));
  testing::internal::CaptureStderr();
  Store store(dir);
  EXPECT_TRUE(store.change("b").data().empty());
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("nested too deeply"));
  EXPECT_TRUE(fs::exists(dir / "b.json.damaged-1"));
}

TEST_F(StoreTest, AFailedSaveKeepsTheOldFileWholeAndTheValueInMemory) {
  struct Case {
    const char* what;
    std::string name;
    // breakIt runs just before the save and mendIt just after it, so that reading the box and
    // checking the result happen under normal conditions.
    std::function<void()> breakIt, mendIt;
  };
  rlimit unlimited{};
  ::getrlimit(RLIMIT_FSIZE, &unlimited);
  const auto nothing = [] {};
  const Case cases[] = {
      // Writes stop short, as on a full disk; the limit holds even for root.
      {"file size limit", "b",
       [] {
         // By default this signal ends the process when a file outgrows its limit. Ignored, it
         // lets the write fail with an error that the save can report.
         std::signal(SIGXFSZ, SIG_IGN);
         // Only the soft limit is lowered; with the hard one left open, an ordinary user may raise
         // the soft one again afterwards.
         const rlimit small{kSmallFileLimit, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       [&] {
         ::setrlimit(RLIMIT_FSIZE, &unlimited);
         std::signal(SIGXFSZ, SIG_DFL);
       }},
      // The box's own name fits, the temporary file's does not.
      {"cannot create", std::string(kLongestName - 5, 'b'), nothing, nothing},
  };
  // 16384 bytes against a limit of 4096, so the write breaks off partway. Had it gone straight
  // into the box's file, the old content would be lost.
  const std::string pad(kSmallFileLimit * 4, 'x');
  for (const Case& c : cases) {
    const std::string file = c.name + ".json";
    writeFile(file, R"({"k": "old"})");
    Store store(dir);
    platform::BoxChange box = store.change(c.name);
    box.set("k", "new");
    box.set("pad", pad);
    c.breakIt();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(box.save()) << c.what;
    const std::string console = testing::internal::GetCapturedStderr();
    // The limit covers all files the process writes, the test's own included, so it is lifted
    // before anything is checked.
    c.mendIt();
    EXPECT_THAT(console, testing::HasSubstr("not saved")) << c.what;
    EXPECT_EQ(box.get("k"), "new") << c.what;
    EXPECT_EQ(json::parse(readFile(file)), json::parse(R"({"k": "old"})")) << c.what;
    // The one file is the old box: the half-written temporary has been removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << c.what;
    // The next case counts the files in the same folder and must start from an empty one.
    fs::remove(dir / file);
  }
}

/// A save that failed (the disk full) keeps this copy's changes, entry by entry: the next
/// operation reads afresh what another copy saved meanwhile and applies them on top, so that
/// once saving works again neither copy's progress is written over.
TEST_F(StoreTest, ChangesOfAFailedSaveAreAppliedOnTopOfTheNextFreshRead) {
  // Both stores outlive the blocks below, so what the failed save leaves in the memory of the
  // first is still there after the second has saved.
  Store mine(dir), other(dir);
  {
    platform::BoxChange box = mine.change("p");
    box.set("stars", json::array({0, 0, 0}));
    box.set("page", 1);
    ASSERT_TRUE(box.save());
  }
  rlimit unlimited{};
  ::getrlimit(RLIMIT_FSIZE, &unlimited);
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit small{kSmallFileLimit, RLIM_INFINITY};
  {
    platform::BoxChange box = mine.change("p");
    // Kept as a change of one entry, not as a new list. The other copy saves [0, 2, 0] in the
    // meantime, and entry 0 on top gives [3, 2, 0]; keeping the whole list would give [3, 0, 0]
    // and lose its 2.
    box.setEntry("stars", 0, 3);
    box.erase("page");
    // Makes the box too large for the limit set on the next line, so that this save fails.
    box.set("pad", std::string(kSmallFileLimit * 2, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &small);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(box.save());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("not saved"));
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, SIG_DFL);
  }
  {
    platform::BoxChange box = other.change("p");
    box.setEntry("stars", 1, 2);
    box.set("name", "other");
    ASSERT_TRUE(box.save());
  }
  {
    platform::BoxChange box = mine.change("p");
    EXPECT_EQ(box.get("stars"), json::parse("[3, 2, 0]")) << "the other's save and mine";
    EXPECT_EQ(box.get("name"), "other");
    EXPECT_TRUE(box.get("page").is_null()) << "what I erased stays erased";
    // A new edit joins the ones kept from the failed save, and one successful save writes them
    // all: [3, 2, 0] becomes [3, 2, 1].
    box.setEntry("stars", 2, 1);
    ASSERT_TRUE(box.save());
  }
  const json saved = json::parse(readFile("p.json"));
  EXPECT_EQ(saved["stars"], json::parse("[3, 2, 1]"));
  EXPECT_EQ(saved["name"], "other");
  EXPECT_FALSE(saved.contains("page"));
}

/// What a copy only filled in or tidied (a default, a list completed) is not made again over
/// what another copy saved after a failed save, however often it was completed; what it set
/// itself is, even when it set what it had completed.
TEST_F(StoreTest, OnlyWhatACopySetItselfIsMadeAgainOverAnotherCopysSave) {
  Store mine(dir), other(dir);
  // Each key follows one kind of change: "page" and "list" are completed, "stars" has an entry
  // set, "gone" is erased. "audio" is absent, to be completed first and then set.
  writeFile("p.json", R"({"page": 1, "list": [9], "stars": [0], "gone": 1})");
  rlimit unlimited{};
  ::getrlimit(RLIMIT_FSIZE, &unlimited);
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit small{kSmallFileLimit, RLIM_INFINITY};
  // The second round starts from the changes kept by the first and repeats them, which shows that
  // completing a value again does not turn it into one the copy set itself.
  for (int failed = 0; failed < 2; ++failed) {
    platform::BoxChange box = mine.change("p");
    box.complete("page", 1);
    box.complete("page", 2);
    box.complete("list", json::parse("[9, 0]"));
    box.complete("list", json::parse("[9, 5]"));
    box.complete("audio", true);
    // Sets the very value that complete() has just put there. It must still count as set, although
    // the box does not change, and so win over the other copy's false.
    box.set("audio", true);
    box.setEntry("stars", 0, 3);
    box.erase("gone");
    box.set("pad", std::string(kSmallFileLimit * 2, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &small);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(box.save());
    const std::string console = testing::internal::GetCapturedStderr();
    // Compares two truths: the message must appear in the first round and must be absent in the
    // second.
    EXPECT_EQ(console.find("not saved") != std::string::npos, failed == 0)
        << "the same fault is named once: " << console;
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
  }
  std::signal(SIGXFSZ, SIG_DFL);
  {
    platform::BoxChange box = other.change("p");
    EXPECT_EQ(box.get("page"), 1) << "nothing of the failed saves reached the file";
    box.set("page", 7);
    box.set("list", json::parse("[9, 9]"));
    box.set("audio", false);
    // The file still holds [0], so this makes [0, 2]; the kept entry 0 later turns it into [3, 2].
    box.setEntry("stars", 1, 2);
    ASSERT_TRUE(box.save());
  }
  {
    platform::BoxChange box = mine.change("p");
    // No edit is made here: opening the box applies the kept changes, and the save writes them
    // out.
    ASSERT_TRUE(box.save());
  }
  const json saved = json::parse(readFile("p.json"));
  EXPECT_EQ(saved["page"], 7);
  EXPECT_EQ(saved["list"], json::parse("[9, 9]"));
  EXPECT_EQ(saved["audio"], true) << "set by this copy";
  EXPECT_EQ(saved["stars"], json::parse("[3, 2]"));
  EXPECT_FALSE(saved.contains("gone"));
}

TEST_F(StoreTest, ASaveNeverWritesThroughWhatStandsWhereATemporaryFileWasAndClearsItAway) {
  const fs::path elsewhere = dir / "elsewhere.txt";
  const fs::path tmp = dir / "data" / "b.json.tmp";
  // A name with a suffix in the style of the store's own temporaries, unlike the plain one above.
  const fs::path ours = dir / "data" / "b.json.tmp-Ab12Cd";
  // Belongs to a box named "bb". It differs from the name above by one letter, so clearing that
  // matched names loosely would take it too.
  const fs::path another = dir / "data" / "bb.json.tmp-Ab12Cd";
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a symbolic link", [&] { fs::create_symlink(elsewhere, tmp); }},
      {"a hard link", [&] { fs::create_hard_link(elsewhere, tmp); }},
      {"a file left by a kill", [&] { std::ofstream(tmp) << R"({"k": "half)"; }},
      {"a link of our own pattern", [&] { fs::create_symlink(elsewhere, ours); }},
      {"a file of our own pattern", [&] { std::ofstream(ours) << R"({"k": "half)"; }},
  };
  for (const auto& [what, plant] : cases) {
    // Removing the folder first also drops a hard link from the round before, so the outside file
    // is written anew under a single name.
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    writeFile("elsewhere.txt", "not the game's");
    std::ofstream(another) << "another box's";
    // Comes last because a hard link needs its target and its folder to exist already.
    plant();
    Store store(dir / "data");
    platform::BoxChange box = store.change("b");
    box.set("k", "new");
    ASSERT_TRUE(box.save()) << what;
    EXPECT_EQ(readFile("elsewhere.txt"), "not the game's") << what;
    EXPECT_EQ(fs::symlink_status(dir / "data" / "b.json").type(), fs::file_type::regular) << what;
    EXPECT_EQ(json::parse(readFile("data/b.json")), json::parse(R"({"k": "new"})")) << what;
    // Had the save reused the planted hard link, the box and the outside file would be one file
    // with a count of 2.
    EXPECT_EQ(fs::hard_link_count(dir / "data" / "b.json"), 1u) << what;
    // What the kill left is gone, and only this box's: the folder holds the box and the other.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "data"), fs::directory_iterator()), 2)
        << what;
    EXPECT_TRUE(fs::exists(another)) << what;
  }
}

/// A copy that keeps its changes aside makes its temporary file before it can lock it, and the
/// holder may clear leftovers just then: one whose name shows a living writer is left, locked or
/// not, and one whose writer has ended is cleared.
TEST_F(StoreTest, ATemporaryOfKeptChangesIsClearedOnlyOnceItsWriterHasEnded) {
  // Builds the name a writer would give its temporary: three zero-padded numbers, of which the
  // second is the writer's process id. The result has 68 characters, well within the buffer.
  const auto temporaryOf = [this](pid_t writer) {
    std::array<char, 96> name{};
    std::snprintf(name.data(), name.size(), "b.json.changes-%020d-%010d-%010d.tmp-Ab12Cd", 1,
                  static_cast<int>(writer), 1);
    return dir / "data" / name.data();
  };
  // Yields the id of a process that has surely ended. The child leaves through _exit, so it runs
  // none of the test program's own cleanup, and waitpid then reaps it; until that is done, the
  // system still counts the id as in use.
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) {
    ::_exit(0);
  }
  ::waitpid(ended, nullptr, 0);
  fs::create_directories(dir / "data");
  // This process stands for the living writer, since it is certain to be running while the box is
  // saved.
  const fs::path living = temporaryOf(::getpid()), left = temporaryOf(ended);
  std::ofstream(living) << R"({"changes": [)";
  std::ofstream(left) << R"({"changes": [)";
  Store store(dir / "data");
  platform::BoxChange box = store.change("b");
  box.set("k", 1);
  ASSERT_TRUE(box.save());
  EXPECT_TRUE(fs::exists(living)) << "its writer may lock it at any moment";
  EXPECT_FALSE(fs::exists(left)) << "its writer was killed before it renamed it";
}

TEST_F(StoreTest, ABoxThatCannotBeReadIsReportedLeftAsItIsAndNeverWrittenOver) {
  struct Case {
    const char* what;
    // Puts the obstacle at the given path, where the box's file would be.
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"a link round in a circle", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
       "not a regular file"},
      // Never followed: its keys are not taken in, nor is the box it leads to written.
      {"a link to a box elsewhere",
       [](const fs::path& f) {
         std::ofstream(f.parent_path() / "elsewhere.json") << R"({"k": "elsewhere"})";
         fs::create_symlink("elsewhere.json", f);
       },
       "not a regular file"},
      {"a folder",
       [](const fs::path& f) {
         fs::create_directory(f);
         std::ofstream(f / "kept") << "progress";
       },
       "not a regular file"},
      {"a pipe", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, "not a regular file"},
      {"a device", [](const fs::path& f) { fs::create_symlink("/dev/null", f); },
       "not a regular file"},
      {"a box larger than any of the game's",
       [](const fs::path& f) {
         // The string alone has kMaxBytes characters, so the JSON around it takes the file past
         // the bound.
         std::ofstream(f) << R"({"k": ")" << std::string(platform::boxfile::kMaxBytes, 'x')
                          << R"("})";
       },
       "larger than"},
  };
  // The box of a game once run by another user; its owner can read it, so only others see this.
  if (::geteuid() != 0) {
    cases.push_back({"a file this user may not read",
                     [](const fs::path& f) {
                       std::ofstream(f) << R"({"k": "old"})";
                       fs::permissions(f, fs::perms::none);
                     },
                     "Permission denied"});
  }
  const fs::path file = dir / "b.json";
  // Opening a pipe that nobody writes to waits for ever: the alarm ends such a run as failed.
  ::alarm(kSecondsToHang);
  for (const Case& c : cases) {
    // Has to remove a folder with content as well as a single file, because one case leaves such a
    // folder.
    fs::remove_all(file);
    c.make(file);
    // Asks about the name itself without following a link. Just regular files are read for
    // comparison: opening the pipe would block, and a link would show some other file.
    const fs::file_type type = fs::symlink_status(file).type();
    const std::string before = type == fs::file_type::regular ? readFile("b.json") : "";
    testing::internal::CaptureStderr();
    Store store(dir);
    platform::BoxChange box = store.change("b");
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << c.what << console;
    EXPECT_THAT(console, testing::HasSubstr(file.string())) << c.what;
    EXPECT_THAT(console, testing::HasSubstr(c.reason)) << c.what;
    EXPECT_TRUE(box.data().empty()) << c.what;
    box.set("k", "new");
    // The reason was reported when the box was opened, so two failing saves in a row must add
    // nothing to it.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(box.save()) << c.what;
    EXPECT_FALSE(box.save()) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "named once: " << c.what;
    EXPECT_EQ(box.get("k"), "new") << c.what;
    EXPECT_EQ(fs::symlink_status(file).type(), type) << c.what;
    if (type == fs::file_type::regular) {
      EXPECT_EQ(readFile("b.json"), before) << c.what;
    }
    EXPECT_FALSE(fs::exists(dir / "b.json.damaged-1")) << c.what;
    // The file stays in the folder after its case, so the later rounds check it too.
    if (fs::exists(dir / "elsewhere.json")) {
      EXPECT_EQ(readFile("elsewhere.json"), R"({"k": "elsewhere"})") << c.what;
    }
    std::error_code ec;  // a link loop cannot be looked into
    // True just for the folder, whose content must have survived; for the other kinds the path
    // leads nowhere.
    EXPECT_EQ(fs::exists(file / "kept", ec), type == fs::file_type::directory) << c.what;
  }
  ::alarm(0);
}

TEST_F(StoreTest, NamesThatCouldLeaveTheFolderAreRefusedAndKeptInMemory) {
  const std::string bad[] = {
      "", "..", "../escape", "a/b", "a\\b", "/etc/passwd", std::string("a\0b", 3), "x..y"};
  Store store(dir / "data");
  for (const std::string& name : bad) {
    testing::internal::CaptureStderr();
    {
      platform::BoxChange box = store.change(name);
      // Reading the capture here shows that the refusal is reported on opening the box, before any
      // save.
      EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("refused"));
      box.set("k", 1);
      EXPECT_FALSE(box.save());
    }
    // The first box has ended, so the value comes from the store's memory, where it is found under
    // the refused name.
    EXPECT_EQ(store.change(name).get("k"), 1);
  }
  // The folder did not exist at the start; a refused name must not even cause it to be made. From
  // there "../escape" would have landed beside it, which the next line checks.
  EXPECT_FALSE(fs::exists(dir / "data"));
  EXPECT_FALSE(fs::exists(dir / "escape.json"));
}

TEST_F(StoreTest, SaveMakesAMissingDataFolder) {
  // Two levels are missing, so making just the last folder would not be enough.
  Store store(dir / "new" / "folder");
  platform::BoxChange box = store.change("b");
  box.set("k", 1);
  ASSERT_TRUE(box.save());
  EXPECT_TRUE(fs::exists(dir / "new" / "folder" / "b.json"));
}

/// A box the store reads is one it can save: a compact box whose indented text would pass the
/// bound is written back compact, with the player's next star.
TEST_F(StoreTest, ACompactBoxOfLongListsTakesThePlayersNextStar) {
  constexpr int kEntries = 100000;
  json box = {{"starsOnLevel", json::array()}, {"levelScores", json::array()}};
  for (int i = 0; i < kEntries; ++i) {
    box["starsOnLevel"].push_back(i % 3);
    // The stars take about 200,000 bytes and the scores about 610,000, commas included. Indenting
    // by two puts each entry on its own line and adds some 1,000,000 more, which is what passes
    // the bound.
    box["levelScores"].push_back(10000 + i);
  }
  const std::string compact = box.dump();
  // These two checks guard the setup: should the bound grow beyond the indented size, the test
  // would no longer show anything.
  ASSERT_GT(compact.size(), 750u * 1000);
  ASSERT_GT(box.dump(2).size(), platform::boxfile::kMaxBytes);
  writeFile("qellm_levels.json", compact);
  {
    Store store(dir);
    platform::BoxChange change = store.change("qellm_levels");
    change.setEntry("starsOnLevel", 0, 3);
    ASSERT_TRUE(change.save());
  }
  box["starsOnLevel"][0] = 3;
  EXPECT_EQ(Store(dir).read("qellm_levels").data(), box);
}

/// Files of kept changes come from outside as boxes do: one that is damaged, too large, a link
/// or no file at all is named once, moved aside by the holder and left out; the others are folded
/// in, in the order of their names.
TEST_F(StoreTest, DamagedKeptChangesAreNamedOnceMovedAsideAndLeftOut) {
  // Pads the first number to 20 digits so that the order of names is the order of numbers. This
  // holds for a single digit; 10 would sort before 2.
  const auto kept = [](int n) {
    return "b.json.changes-" + std::string(19, '0') + std::to_string(n) + "-0000000001-0000000001";
  };
  writeFile("b.json", R"({"k": "box"})");
  const std::pair<const char*, std::function<void(const fs::path&)>> damaged[] = {
      {"not JSON", [](const fs::path& f) { std::ofstream(f) << R"({"changes": [)"; }},
      {"no change of ours",
       [](const fs::path& f) { std::ofstream(f) << R"({"changes": [["add", "k", 1]]})"; }},
      {"an entry beyond any box",
       [](const fs::path& f) {
         // Carrying this change out would mean filling a list with a billion nulls, so it is
         // rejected although its form is right.
         std::ofstream(f) << R"({"changes": [["entry", "k", 1000000000, 1]]})";
       }},
      {"a link",
       [](const fs::path& f) { fs::create_symlink(f.parent_path() / "kept-elsewhere", f); }},
      {"a pipe", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }},
      {"too large",
       [](const fs::path& f) {
         std::ofstream(f) << R"({"changes": [["set", "k", ")"
                          << std::string(platform::boxfile::kMaxBytes, 'x') << R"("]]})";
       }},
  };
  // The content is a valid change, so the link to it can be turned down just for being a link.
  std::ofstream(dir / "kept-elsewhere") << R"({"changes": [["set", "k", "elsewhere"]]})";
  writeFile(kept(1), R"({"changes": [["set", "k", "first"], ["entry", "list", 1, true]]})");
  int n = 2;
  // The damaged files take the numbers 2 to 7, between two good ones. The last good file, number
  // 8, is therefore reached only if none of them stops the folding.
  for (const auto& [what, make] : damaged) {
    make(dir / kept(n++));
  }
  writeFile(kept(n), R"({"changes": [["set", "k", "last"], ["erase", "gone"]]})");
  ::alarm(kSecondsToHang);
  testing::internal::CaptureStderr();
  Store store(dir);
  // The box is saved without an edit; opening it is what folds the kept files in.
  ASSERT_TRUE(store.change("b").save());
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), std::size(damaged)) << console;
  // "k" goes from "box" to "first" to "last", and entry 1 of a list that did not exist gives
  // [null, true]. Erasing the absent "gone" does no harm.
  EXPECT_EQ(json::parse(readFile("b.json")), json::parse(R"({"k": "last", "list": [null, true]})"));
  for (int d = 2; d < n; ++d) {
    EXPECT_THAT(console, testing::HasSubstr(kept(d))) << damaged[d - 2].first;
    // Looks at the moved name itself, so the link is checked as a link and not through its target.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / (kept(d) + ".damaged-1"))))
        << damaged[d - 2].first;
  }
  // Changes that were folded in and saved are removed, or they would be applied again later.
  EXPECT_FALSE(fs::exists(dir / kept(1)));
  EXPECT_FALSE(fs::exists(dir / kept(n)));
  EXPECT_EQ(readFile("kept-elsewhere"), R"({"changes": [["set", "k", "elsewhere"]]})");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(store.change("b").save());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ::alarm(0);
}

}  // namespace
