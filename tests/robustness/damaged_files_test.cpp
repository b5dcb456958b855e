// Damaged, odd and missing files, each in a fresh game: a damaged box is moved aside and counts
// as empty, a damaged level fails its own load with the file and the entry named, a damaged
// settings file or skeleton stops the game with one message, and a missing picture or sound, or
// one whose header does not hold together, is named while the game goes on. Nothing crashes and
// nothing hangs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "program.hpp"

namespace robustness {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

enum class Where { Box, Asset };

struct Case {
  const char* name;
  Where where;
  const char* file;                      ///< a box's name, or a path in the assets
  std::function<std::string()> content;  ///< made when the case runs: some are large
  bool missing = false;
  const char* start = "";  ///< "": from launch; else the level to go straight to
  std::string script;      ///< playtest lines run after the start
  int exitCode = 0;
  const char* message = "";  ///< a line the game must print ("" for none in particular)
  bool movedAside = false;   ///< the box is kept as <box>.json.damaged-1
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string realAsset(const char* file) { return readFile(fs::path("assets") / file); }
std::string firstHalf(const char* file) {
  const std::string whole = realAsset(file);
  return whole.substr(0, whole.size() / 2);
}
std::string deeplyNested() { return std::string(100000, '[') + std::string(100000, ']'); }
/// A box whose value under key is arrays nested depth deep, beside the given keys.
std::string nestedUnder(json box, const char* key, int depth) {
  box[key] = 0;
  std::string text = box.dump();
  const std::string zero = "\"" + std::string(key) + "\":0";
  return text.replace(
      text.find(zero), zero.size(),
      "\"" + std::string(key) + "\":" + std::string(depth, '[') + std::string(depth, ']'));
}
/// A valid box of the right shape with one value some 20 MB long.
std::string hugeBox(json box) {
  box["notes"] = std::string(20 * 1024 * 1024, 'x');
  return box.dump();
}

/// Level 1 laid out again and again along the way, `copies` times as long, with the one start
/// box and the one finishing box of level 1, whose places are their defaults, and the nurses of
/// the first `nursed` copies.
std::string longLevel(int copies, int nursed) {
  json level = json::parse(realAsset("levels/level1.json"));
  json move = json::array();
  for (int copy = 0; copy < copies; ++copy) {
    for (json entry : level["move"]) {
      if ((entry["kind"] == "startBox" || entry["kind"] == "finishBox") && copy > 0) {
        continue;
      }
      if (entry["kind"] == "nurse" && copy >= nursed) {
        continue;
      }
      for (const char* key : {"x", "left"}) {
        if (entry.contains(key)) {
          entry[key] = entry[key].get<double>() + copy * 12000.0;
        }
      }
      move.push_back(entry);
    }
  }
  level["move"] = move;
  return level.dump();
}

/// As long as a level may be: 28 copies of level 1 hold 2924 objects with all their nurses, 29
/// more than 3000. The nurses of 12 of them make 96 dynamic fixtures, of 13 more than 100.
std::string hugeLevel() { return longLevel(28, 12); }
std::string overNursedLevel() { return longLevel(28, 28); }
/// A hundred copies, some 10000 objects: every tick of the run took two frames.
std::string tooLongLevel() { return longLevel(100, 100); }

/// A PNG whose header claims 23200 x 23200 RGBA pixels, more than 2 GiB, and whose data ends at
/// once: a reader that trusts the header allocates it all before it finds the data missing.
std::string hugePng() {
  const auto crc = [](const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (const unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) {
        c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
      }
    }
    return c ^ 0xffffffffu;
  };
  const auto be32 = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16 & 0xff), char(v >> 8 & 0xff), char(v & 0xff)};
  };
  const auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(std::uint32_t(data.size())) + type + data + be32(crc(type + data));
  };
  const std::string header = be32(23200) + be32(23200) + std::string{8, 6, 0, 0, 0};
  return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IEND", "");
}

/// A WAV file of 16-bit samples whose header claims no channels, and so no frame size.
std::string wavWithoutChannels() {
  const auto le = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) {
      s.push_back(char(v >> (8 * i) & 0xff));
    }
    return s;
  };
  const std::string fmt = le(1, 2) + le(0, 2) + le(44100, 4) + le(88200, 4) + le(2, 2) + le(16, 2);
  const std::string samples(64, '\x10');
  return "RIFF" + le(36 + 64, 4) + "WAVEfmt " + le(16, 4) + fmt + "data" + le(64, 4) + samples;
}

/// The heroine's skeleton without one of the animations she plays.
std::string skeletonWithout(const char* animation) {
  json skeleton = json::parse(realAsset("skeleton/mavra.json"));
  skeleton["animations"].erase(animation);
  return skeleton.dump();
}

/// The heroine's skeleton with its first bone listed twice.
std::string skeletonWithBoneTwice() {
  json skeleton = json::parse(realAsset("skeleton/mavra.json"));
  skeleton["bones"].push_back(skeleton["bones"][0]);
  return skeleton.dump();
}

/// Level 1 with a grid of 100 x 1000 pills at a pitch near 0 after its own entries: every pill
/// on one spot.
std::string crowdedLevel() {
  json level = json::parse(realAsset("levels/level1.json"));
  json pills = {{"kind", "pills"}, {"id", 100000}, {"x", 600}, {"y", 300}, {"pitch", 0.001}};
  pills["rows"] = json(std::vector<std::string>(1000, std::string(100, 'o')));
  level["move"].push_back(pills);
  return level.dump();
}

/// Level 1 with 2500 entries of one pill each after its own, all at one spot: no grid's bound
/// sees them, and every tick of the run took 87 ms, five frames.
std::string piledLevel() {
  json level = json::parse(realAsset("levels/level1.json"));
  for (int i = 0; i < 2500; ++i) {
    level["move"].push_back(
        {{"kind", "pills"}, {"id", 100000 + i}, {"x", 600}, {"y", 300}, {"rows", {"o"}}});
  }
  return level.dump();
}

std::string levelWith(const char* change) {
  json level = json::parse(realAsset("levels/level1.json"));
  if (std::string(change) == "width") {
    level["move"][0]["width"] = "wide";
  }
  if (std::string(change) == "far") {
    level["move"][0]["width"] = 1e308;
  }
  if (std::string(change) == "entry") {
    level["move"][0] = 5;
  }
  if (std::string(change) == "flag") {
    level["game"].insert(level["game"].begin(), json::parse(R"({"kind": "object", "description":
      {"name": "odd", "objType": "VXObjectRectangle", "x": 100, "y": 100, "width": 10,
       "height": 10, "enableDrag": "true", "physics": {"isEnabled": 1, "bodyType": "static",
       "shapes": [{"bodyShape": "Rectangle"}]}}})"));
  }
  return level.dump();
}

using Make = std::function<std::string()>;
Make text(std::string content) {
  return [content] { return content; };
}
Make half(const char* file) {
  return [file] { return firstHalf(file); };
}
Make nested() { return deeplyNested; }
Make nestedIn(json box, const char* key, int depth) {
  return [box, key, depth] { return nestedUnder(box, key, depth); };
}
Make hugeOf(json box) {
  return [box] { return hugeBox(box); };
}
Make changed(const char* change) {
  return [change] { return levelWith(change); };
}

// From launch to the level-select screen, through the title; then the back key still answers.
constexpr const char* kToLevelSelect =
    "until scene sceneSplash\nuntil overlay sceneOtherGames\nuntil changing false\ntap 830 70\n"
    "until overlay null\nuntil changing false\ntap 480 500\nuntil scene sceneLevelSelect\n"
    "until changing false\nkey back\nexpect alert Exit\nalert 1\nstate\n";
// A level that failed to load leaves an empty play scene that still answers the back key.
constexpr const char* kFailedLevel =
    "tick 60\nexpect scene sceneGame\nkey back\nexpect alert Exit\n";
// The settings' links: the maker's page from the other-games overlay, then the rating page.
constexpr const char* kLinks =
    "until scene sceneSplash\nuntil overlay sceneOtherGames\nuntil changing false\n"
    "tap 480 450\ntap 830 70\nuntil overlay null\nuntil changing false\ntap 860 440\ntick 30\n"
    "state\n";
// From launch to the options overlay, and the sound switched, which saves the options.
constexpr const char* kToggleSound =
    "until scene sceneSplash\nuntil overlay sceneOtherGames\nuntil changing false\ntap 830 70\n"
    "until overlay null\nuntil changing false\ntap 280 560\nuntil overlay sceneOption\n"
    "until changing false\ntap 604 304\ntick 10\nstate\n";
constexpr const char* kPlay = "tick 120\nexpect run.started true\nstate\n";

std::vector<Case> cases() {
  const json options = {{"audio", "off"}};
  const json progress = {{"currentPage", 1}, {"starsOnLevel", {3, 2}}};
  return {
      // The two boxes.
      {"optionsTruncated", Where::Box, "gameOptions", text(R"({"audio": "of)"), false, "",
       kToLevelSelect, 0, "gameOptions.json is damaged (not JSON)", true},
      {"optionsEmpty", Where::Box, "gameOptions", text(""), false, "", kToLevelSelect, 0,
       "gameOptions.json is damaged (not JSON)", true},
      {"optionsNotAnObject", Where::Box, "gameOptions", text("[\"on\"]"), false, "", kToLevelSelect,
       0, "gameOptions.json is damaged (not an object)", true},
      {"optionsWronglyTyped", Where::Box, "gameOptions", text(R"({"audio": 7})"), false, "",
       std::string(kToLevelSelect) + "expect masterVolume 0\n", 0},
      {"optionsNested", Where::Box, "gameOptions", nested(), false, "", kToLevelSelect, 0,
       "gameOptions.json is damaged (not an object)", true},
      // Nested deep enough to overflow the stack when copied or written: at launch, when the sound
      // is switched, when PLAY reads the progress.
      {"optionsNestedValue", Where::Box, "gameOptions", nestedIn(json::object(), "audio", 200000),
       false, "", kToLevelSelect, 0, "gameOptions.json is damaged (nested too deeply)", true},
      {"optionsNestedBesideAudio", Where::Box, "gameOptions", nestedIn(options, "old", 200000),
       false, "", kToggleSound, 0, "gameOptions.json is damaged (nested too deeply)", true},
      {"progressNestedKey", Where::Box, "qellm_levels", nestedIn(progress, "old", 50000), false, "",
       kToLevelSelect, 0, "qellm_levels.json is damaged (nested too deeply)", true},
      // Larger than any box of the game's: named and left as it is, the game playing on as for
      // a box that cannot be read, the sound on.
      {"optionsHuge", Where::Box, "gameOptions", hugeOf(options), false, "",
       "until scene sceneSplash\nexpect masterVolume 1\n", 0,
       "gameOptions.json cannot be read (larger than"},
      {"progressTruncated", Where::Box, "qellm_levels", text(R"({"starsOnLevel": [3, 2)"), false,
       "", kToLevelSelect, 0, "qellm_levels.json is damaged (not JSON)", true},
      {"progressEmpty", Where::Box, "qellm_levels", text(""), false, "1", kPlay, 0,
       "qellm_levels.json is damaged (not JSON)", true},
      {"progressWronglyTyped", Where::Box, "qellm_levels",
       text(
           R"({"currentPage": "two", "locked": {"a": 1}, "starsOnLevel": "x", "levelScores": [null, "a", -1e300], "userName": 5, "audioOn": "yes"})"),
       false, "", kToLevelSelect, 0},
      {"progressOddValues", Where::Box, "qellm_levels",
       text(
           R"({"currentPage": 1e300, "locked": [true, "x", null, -5, 1e300], "starsOnLevel": [99, -3, 2.5, null]})"),
       false, "3", kPlay, 0},
      {"progressNested", Where::Box, "qellm_levels", nested(), false, "", kToLevelSelect, 0,
       "qellm_levels.json is damaged (not an object)", true},
      {"progressHuge", Where::Box, "qellm_levels", hugeOf(progress), false, "", kToLevelSelect, 0,
       "qellm_levels.json cannot be read (larger than"},
      // A level.
      {"levelTruncated", Where::Asset, "levels/level1.json", half("levels/level1.json"), false, "1",
       kFailedLevel, 0, "levels/level1.json: is not JSON"},
      {"levelEmpty", Where::Asset, "levels/level1.json", text(""), false, "1", kFailedLevel, 0,
       "levels/level1.json: is not JSON"},
      {"levelWronglyTyped", Where::Asset, "levels/level1.json", changed("width"), false, "1",
       kFailedLevel, 0, R"(levels/level1.json: move entry 1 (floor): "width" must be a number)"},
      {"levelFlagNotTrue", Where::Asset, "levels/level1.json", changed("flag"), false, "1", kPlay,
       0,
       R"(levels/level1.json: game entry 1 (object): description: physics: "isEnabled" is a number, not true or false: built as if false)"},
      {"levelEntryNotAnObject", Where::Asset, "levels/level1.json", changed("entry"), false, "1",
       kFailedLevel, 0, "levels/level1.json: move entry 1: must be an object"},
      {"levelFarOut", Where::Asset, "levels/level1.json", changed("far"), false, "1", kFailedLevel,
       0, R"(levels/level1.json: move entry 1 (floor): "width" is out of range)"},
      {"levelNested", Where::Asset, "levels/level1.json", nested(), false, "1", kFailedLevel, 0,
       "levels/level1.json: must be an object"},
      {"levelNumberTooLarge", Where::Asset, "levels/level1.json",
       text(R"({"name": "level1", "game": [], "move": [{"kind": "floor", "left": 1e400}]})"), false,
       "1", kFailedLevel, 0, "levels/level1.json: is not JSON"},
      {"levelHuge", Where::Asset, "levels/level1.json", Make(hugeLevel), false, "1", kPlay, 0},
      {"levelOverNursed", Where::Asset, "levels/level1.json", Make(overNursedLevel), false, "1",
       kFailedLevel, 0, "the level's dynamic bodies would make more than 100 fixtures"},
      {"levelTooLarge", Where::Asset, "levels/level1.json", Make(tooLongLevel), false, "1",
       kFailedLevel, 0, "the level would hold more than 3000 objects"},
      {"levelCrowded", Where::Asset, "levels/level1.json", Make(crowdedLevel), false, "1",
       kFailedLevel, 0,
       "levels/level1.json: move entry 33 (pills): 100000 pills would lie on one another"},
      {"levelPiled", Where::Asset, "levels/level1.json", Make(piledLevel), false, "1", kFailedLevel,
       0,
       "levels/level1.json: move entry 33 (pills): a piece of its body would lie on more than 24 "
       "others"},
      {"levelMissing", Where::Asset, "levels/level1.json", text(""), true, "1", kFailedLevel, 0,
       "levels/level1.json: cannot be read"},
      // The heroine's skeleton: the game stops at start-up, and so before a level too.
      {"skeletonTruncated", Where::Asset, "skeleton/mavra.json", half("skeleton/mavra.json"), false,
       "1", kPlay, 1, "skeleton/mavra.json: not valid JSON"},
      {"skeletonEmpty", Where::Asset, "skeleton/mavra.json", text(""), false, "1", kPlay, 1,
       "skeleton/mavra.json: not valid JSON"},
      {"skeletonWronglyTyped", Where::Asset, "skeleton/mavra.json", text(R"({"bones": 5})"), false,
       "1", kPlay, 1, "skeleton/mavra.json: bones: expected an array"},
      {"skeletonNested", Where::Asset, "skeleton/mavra.json", nested(), false, "1", kPlay, 1,
       "skeleton/mavra.json: expected an object"},
      {"skeletonNumberTooLarge", Where::Asset, "skeleton/mavra.json",
       text(R"({"bones": [{"name": "root", "x": 1e400}]})"), false, "1", kPlay, 1,
       "skeleton/mavra.json: not valid JSON"},
      {"skeletonWithoutJump", Where::Asset, "skeleton/mavra.json",
       [] { return skeletonWithout("jump"); }, false, "1", kPlay, 1,
       "skeleton/mavra.json: no animation \"jump\" (the hero plays run_new, jump, run_shoot and "
       "die)"},
      {"skeletonMissing", Where::Asset, "skeleton/mavra.json", text(""), true, "1", kPlay, 1,
       "skeleton/mavra.json: cannot read"},
      // Read at start-up, so the title and the grid are never reached either.
      {"skeletonCutAtLaunch", Where::Asset, "skeleton/mavra.json", half("skeleton/mavra.json"),
       false, "", kToLevelSelect, 1, "skeleton/mavra.json: not valid JSON"},
      {"skeletonBoneTwiceAtLaunch", Where::Asset, "skeleton/mavra.json",
       Make(skeletonWithBoneTwice), false, "", kToLevelSelect, 1,
       "skeleton/mavra.json: bones[18]: duplicate bone \"root\""},
      {"skeletonWithoutDieAtLaunch", Where::Asset, "skeleton/mavra.json",
       [] { return skeletonWithout("die"); }, false, "", kToLevelSelect, 1,
       "skeleton/mavra.json: no animation \"die\""},
      // The settings: read at start-up, which stops.
      {"settingsTruncated", Where::Asset, "settings.json", half("settings.json"), false, "",
       kToLevelSelect, 1, "settings.json is not valid JSON"},
      {"settingsEmpty", Where::Asset, "settings.json", text(""), false, "", kToLevelSelect, 1,
       "settings.json is not valid JSON"},
      {"settingsNested", Where::Asset, "settings.json", nested(), false, "", kToLevelSelect, 1,
       "settings.json does not hold a JSON object"},
      {"settingsNumberTooLarge", Where::Asset, "settings.json",
       text(R"({"ads": {"network": 1e400}})"), false, "", kToLevelSelect, 1,
       "settings.json is not valid JSON"},
      {"settingsWronglyTyped", Where::Asset, "settings.json", text(R"({"ads": 5, "links": []})"),
       false, "", kLinks, 0},
      {"settingsHuge", Where::Asset, "settings.json",
       [] { return hugeBox(json::parse(realAsset("settings.json"))); }, false, "", kToLevelSelect,
       0},
      // Missing pictures and sounds are named; the game goes on without them. So are pictures
      // that cannot be decoded: too large to hold, or damaged.
      {"backgroundHuge", Where::Asset, "images/bgB_01.png", Make(hugePng), false, "1", kPlay, 0,
       "display: cannot load the image file images/bgB_01.png: its header claims 23200 x 23200 "
       "pixels"},
      {"pillPictureCutInHalf", Where::Asset, "images/tile/antibio.png",
       half("images/tile/antibio.png"), false, "1",
       std::string(kPlay) + "expect run.pillsTotal 0\n", 0,
       "display: cannot load the image file images/tile/antibio.png: it is cut short"},
      {"pauseButtonMissing", Where::Asset, "images/btnPause.png", text(""), true, "1", kPlay, 0,
       "cannot read the image file images/btnPause.png"},
      {"skeletonPictureMissing", Where::Asset, "skeleton/gown.png", text(""), true, "1", kPlay, 0,
       "cannot read the image file skeleton/gown.png"},
      {"clickMissing", Where::Asset, "audio/click.wav", text(""), true, "", kToLevelSelect, 0,
       "cannot load audio/click.wav"},
      {"musicMissing", Where::Asset, "audio/music.wav", text(""), true, "1", kPlay, 0,
       "cannot load audio/music.wav"},
      // A header that the mixer would trust and divide by: refused before it, the game goes on.
      {"musicWithoutChannels", Where::Asset, "audio/music.wav", Make(wavWithoutChannels), false,
       "1", kPlay, 0, "audio: cannot load audio/music.wav: its header claims 0 channels"},
      {"soundWithoutChannels", Where::Asset, "audio/click.wav", Make(wavWithoutChannels), false, "",
       kToLevelSelect, 0, "audio: cannot load audio/click.wav: its header claims 0 channels"},
  };
}

class DamagedFile : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedFile, GivesItsBehaviourAndNeverACrash) {
  const Case& c = GetParam();
  TempFolder folder;
  const fs::path data = folder.path() / "data";
  fs::create_directories(data);
  std::vector<std::string> args{"--data", data.string()};
  if (c.where == Where::Box) {
    std::ofstream(data / (std::string(c.file) + ".json"), std::ios::binary) << c.content();
  } else {
    args.push_back("--assets");
    args.push_back(
        assetsWith(folder.path(), c.file, c.missing ? std::nullopt : std::optional(c.content()))
            .string());
  }
  if (*c.start != '\0') {
    args.insert(args.end(), {"--level", c.start});
  }
  const Finished run = runProgram(ROOFTOP_PLAYTEST, args, c.script);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
  EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  for (const char* crash : {"Sanitizer", "runtime error", "Assertion", "terminate called"}) {
    EXPECT_EQ(run.output.find(crash), std::string::npos) << run.output;
  }
  if (c.where == Where::Box) {
    const fs::path aside = data / (std::string(c.file) + ".json.damaged-1");
    EXPECT_EQ(fs::exists(aside), c.movedAside);
    const json box = json::parse(readFile(data / (std::string(c.file) + ".json")), nullptr, false);
    EXPECT_TRUE(box.is_object()) << "the box is written again whole";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A pipe or a folder where an asset should be: a pipe opened for reading would wait for a writer
// for ever. Each is named with its fault; the settings stop the game, a picture or a sound is
// left out.
TEST(NotAFile, IsNamedAndNeverWaitedOn) {
  struct Case {
    const char* file;
    bool pipe;  ///< else a folder
    const char* start;
    const char* script;
    int exitCode;
    const char* message;
  };
  constexpr int kSecondsToHang = 30;
  for (const Case& c : {
           Case{"settings.json", true, "", kToLevelSelect, 1,
                "settings.json is missing or unreadable (not a regular file)"},
           Case{"settings.json", false, "", kToLevelSelect, 1,
                "settings.json is missing or unreadable (a folder, not a file)"},
           Case{"images/btnPause.png", true, "1", kPlay, 0,
                "cannot read the image file images/btnPause.png"},
           Case{"audio/music.wav", true, "1", kPlay, 0,
                "cannot load audio/music.wav: not a regular file"},
           Case{"audio/click.wav", false, "", kToLevelSelect, 0,
                "cannot load audio/click.wav: a folder, not a file"},
       }) {
    TempFolder folder;
    const fs::path assets = assetsWith(folder.path(), c.file, std::nullopt);
    if (c.pipe) {
      ASSERT_EQ(::mkfifo((assets / c.file).c_str(), 0644), 0);
    } else {
      fs::create_directory(assets / c.file);
    }
    std::vector<std::string> args{"--data", (folder.path() / "data").string(), "--assets",
                                  assets.string()};
    if (*c.start != '\0') {
      args.insert(args.end(), {"--level", c.start});
    }
    const Finished run = runProgram(ROOFTOP_PLAYTEST, args, c.script, kSecondsToHang);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.file << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.file << run.output;
  }
}

// The game itself, with a window and a sound device that show and play nothing: a music file
// whose header claims no channels once ended it at launch, inside the mixer, with no word. It
// is named, and the game runs on until it is stopped.
TEST(WithASoundDevice, AMusicFileWithoutChannelsIsNamedAndTheGameRunsOn) {
  TempFolder folder;
  const fs::path assets = assetsWith(folder.path(), "audio/music.wav", wavWithoutChannels());
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  constexpr int kSecondsRunning = 4;
  const Finished run = runProgram(
      ROOFTOP_GAME, {"--data", (folder.path() / "data").string(), "--assets", assets.string()}, "",
      kSecondsRunning);
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("SDL_AUDIODRIVER");
  if (run.output.find("the video system did not start") != std::string::npos) {
    GTEST_SKIP() << "no off-screen video here: " << run.output;
  }
  EXPECT_NE(run.output.find("audio: cannot load audio/music.wav: its header claims 0 channels"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("(no end within"), std::string::npos) << "the game ended by itself:\n"
                                                                  << run.output;
}

}  // namespace
}  // namespace robustness
