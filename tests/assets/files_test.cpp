// Every file the game names is shipped, under that name and at the size it is drawn at, with its
// double-size twin for large windows: the screens' pictures, the level pieces and sheets, the
// hero's attachment images, and the sounds and the music.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "assets/asset_files.hpp"
#include "screens/play/backdrop.hpp"
#include "screens/startup.hpp"

namespace assets_test {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = "assets";

std::string describe(const std::optional<Size>& size) {
  if (!size) return "missing or no PNG";
  return std::to_string(size->width) + " x " + std::to_string(size->height);
}

/// The picture at `file` (relative to the assets) and its "@2x" twin, at `size` and twice it.
void expectPicture(const std::string& file, Size size) {
  const std::string stem = file.substr(0, file.size() - 4);
  const Size twice{size.width * 2, size.height * 2};
  for (const auto& [name, want] : {std::pair{file, size}, std::pair{stem + "@2x.png", twice}}) {
    const std::optional<Size> got = pngSize(kAssets / name);
    EXPECT_TRUE(got && *got == want)
        << name << " is " << describe(got) << ", wanted " << describe(want);
  }
}

/// The pictures of the screens, the head-up display and the level choice, at their drawn sizes.
const std::map<std::string, Size>& screenPictures() {
  static const std::map<std::string, Size> table = [] {
    std::map<std::string, Size> t = {
        {"bgYellow", {960, 640}},   {"logo", {552, 355}},    {"splash_H", {206, 640}},
        {"antibio", {68, 52}},      {"bgMenu", {628, 428}},  {"btnOk", {91, 95}},
        {"btn_on", {236, 62}},      {"btn_off", {236, 62}},  {"boxFin", {561, 554}},
        {"starFin", {76, 73}},      {"btnMenu", {90, 94}},   {"btnReload", {90, 94}},
        {"btnNext", {90, 94}},      {"btnResume", {90, 94}}, {"btnHome", {90, 94}},
        {"otherGames", {800, 557}}, {"btn_red", {89, 90}},   {"btn_red_press", {89, 90}},
        {"btn_quit", {89, 90}},     {"hudCoin", {160, 55}},  {"hudHealth", {159, 55}},
        {"btnPause", {90, 95}},     {"btnGun", {101, 101}},  {"btnJump", {90, 94}},
        {"touchZone", {200, 300}},  {"bullet", {26, 16}},    {"boxPause", {645, 366}},
        {"boxLevel", {780, 540}},   {"lvlBox", {150, 140}},  {"lvlLock", {50, 60}},
        {"star", {34, 33}},         {"prev", {80, 96}},      {"next", {80, 96}},
    };
    const std::map<std::string, Size> signposts = {
        {"settings", {169, 184}}, {"play", {158, 246}}, {"more", {169, 184}}, {"rate", {169, 399}}};
    for (const auto& [name, size] : signposts) {
      t["splash_btn_" + name] = size;
      t["splash_btn_" + name + "Hover"] = size;
    }
    for (int level : {1, 2}) {
      for (int strip = 1; strip <= 3; ++strip) {
        const std::string file = screens::play::backdropFile(level, strip);
        t[file.substr(7, file.size() - 11)] = {960, 640};
      }
    }
    return t;
  }();
  return table;
}

TEST(AssetFiles, ScreenPicturesAreShippedAtTheirSizes) {
  for (const auto& [name, size] : screenPictures()) expectPicture("images/" + name + ".png", size);
}

// Reads the screens' sources for picture names, so that a picture named in code and left out
// of the table above fails here, and so does a size in code that differs from the table's.
TEST(AssetFiles, EveryPictureTheScreensNameIsInTheTable) {
  const std::regex named(R"re("(?:images/)?(\w+)\.png"(?:\s*,\s*(\d+)\s*,\s*(\d+))?)re");
  int found = 0;
  for (const char* folder : {"src/screens", "src/levelselect"}) {
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(' ') != std::string::npos &&
            line.compare(line.find_first_not_of(' '), 2, "//") == 0) {
          continue;
        }
        for (std::sregex_iterator m(line.begin(), line.end(), named), end; m != end; ++m) {
          // A fragment joined to a name made in code, such as a button's pressed suffix.
          const std::string before = line.substr(0, static_cast<std::size_t>(m->position()));
          if (before.find_last_not_of(' ') != std::string::npos &&
              before[before.find_last_not_of(' ')] == '+') {
            continue;
          }
          ++found;
          const std::string where = entry.path().string() + ":" + std::to_string(number);
          const auto row = screenPictures().find((*m)[1]);
          if (row == screenPictures().end()) {
            ADD_FAILURE() << where << " names " << (*m)[1] << ".png, which the table lacks";
          } else if ((*m)[2].matched) {
            const Size inCode{std::stoi((*m)[2]), std::stoi((*m)[3])};
            EXPECT_EQ(inCode, row->second)
                << where << " draws " << (*m)[1] << ".png at " << describe(inCode);
          }
        }
      }
    }
  }
  EXPECT_GT(found, 20);
}

TEST(AssetFiles, LevelPiecesAndSheetsMatchTheirEntries) {
  std::ifstream in(kAssets / "levels/assets.json");
  ASSERT_TRUE(in) << "assets/levels/assets.json";
  const nlohmann::json data = nlohmann::json::parse(in);
  std::map<std::string, Size> sheets;
  for (const auto& [name, sheet] : data.at("sheets").items()) {
    const auto& g = sheet.at("grid");
    const int margin = g.value("margin", 0), gap = g.value("gap", 0);
    const int columns = g.value("columns", 1), rows = g.value("rows", 1);
    sheets[name] = {2 * margin + columns * g.at("frameWidth").get<int>() + (columns - 1) * gap,
                    2 * margin + rows * g.at("frameHeight").get<int>() + (rows - 1) * gap};
  }
  int pieces = 0;
  for (const auto& [key, entry] : data.at("assets").items()) {
    const std::string file = "images/tile/" + entry.at("file").get<std::string>();
    if (entry.contains("spriteSheetName")) {
      const auto sheet = sheets.find(entry.at("spriteSheetName").get<std::string>());
      ASSERT_NE(sheet, sheets.end()) << key << " names an unknown sheet";
      expectPicture(file, sheet->second);
    } else {
      expectPicture(file, {entry.at("width").get<int>(), entry.at("height").get<int>()});
    }
    ++pieces;
  }
  // Nine tile pieces, two buildings, four posters, the pill, four nurses and the helicopter.
  EXPECT_EQ(pieces, 21);
}

// The skeleton is read at 0.4, and each attachment image is drawn at its region's size there.
TEST(AssetFiles, HeroAttachmentImagesMatchTheirRegionsAtTheHerosScale) {
  std::ifstream in(kAssets / "skeleton/mavra.json");
  ASSERT_TRUE(in) << "assets/skeleton/mavra.json";
  const nlohmann::json data = nlohmann::json::parse(in);
  constexpr double kScale = 0.4;
  std::map<std::string, Size> images;
  for (const auto& slot : data.at("slots")) {
    if (!slot.contains("attachments")) continue;
    for (const auto& [name, region] : slot.at("attachments").items()) {
      const std::string file = region.value("path", name);
      images[file] = {static_cast<int>(std::lround(region.at("width").get<double>() * kScale)),
                      static_cast<int>(std::lround(region.at("height").get<double>() * kScale))};
    }
  }
  EXPECT_GE(images.size(), 10U);
  for (const auto& [file, size] : images) expectPicture("skeleton/" + file + ".png", size);
}

TEST(AssetFiles, SoundsAndMusicAreWavesAt44100Hz) {
  std::vector<std::string> files;
  for (const char* name : screens::kSoundNames)
    files.push_back(std::string("audio/") + name + ".wav");
  files.push_back("audio/music.wav");
  ASSERT_EQ(files.size(), 11U);
  for (const std::string& file : files) {
    const std::optional<Wav> wav = readWav(kAssets / file);
    ASSERT_TRUE(wav) << file << " is missing or no WAVE file";
    EXPECT_EQ(wav->format, 1) << file << " is not PCM";
    EXPECT_EQ(wav->sampleRate, 44100) << file;
    EXPECT_EQ(wav->bits, 16) << file;
    EXPECT_GT(wav->samples.size(), 0U) << file << " holds no sound";
  }
}

}  // namespace
}  // namespace assets_test
