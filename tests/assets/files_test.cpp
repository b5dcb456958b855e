// Every file the game names is shipped, under that name and at the size it is drawn at, with its
// double-size twin for large windows: the screens' pictures, the level pieces and sheets, the
// hero's attachment images, and the sounds and the music.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "assets/asset_files.hpp"
#include "levelselect/settings.hpp"
#include "screens/pictures.hpp"
#include "screens/startup.hpp"

namespace assets_test {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = "assets";

std::string describe(const std::optional<Size>& size) {
  if (!size) {
    return "missing or no PNG";
  }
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

/// A drawn size in whole units, as a file's pixels are counted; a fraction fails.
Size wholeSize(const screens::pictures::Picture& picture) {
  const Size size{static_cast<int>(picture.width), static_cast<int>(picture.height)};
  EXPECT_TRUE(size.width == picture.width && size.height == picture.height)
      << picture.file << " is drawn at " << picture.width << " x " << picture.height;
  return size;
}

// The screens draw their pictures from this table alone, at the sizes it gives.
TEST(AssetFiles, ScreenPicturesAreShippedAtTheirDrawnSizes) {
  for (const screens::pictures::Picture& picture : screens::pictures::kAll) {
    expectPicture(picture.file, wholeSize(picture));
    if (picture.pressed != nullptr) {
      expectPicture(picture.pressed, wholeSize(picture));
    }
  }
}

// The grid draws each picture at its file's size, and its default offsets are set for these.
TEST(AssetFiles, GridPicturesAreShippedAtTheSizesTheGridIsLaidOutFor) {
  const std::string prefix = levelselect::LevelSelectSettings{}.imagePrefix.value_or("");
  for (const levelselect::pictures::GridPicture& picture : levelselect::pictures::kAll) {
    expectPicture(prefix + picture.name, {picture.width, picture.height});
  }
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
    if (!slot.contains("attachments")) {
      continue;
    }
    for (const auto& [name, region] : slot.at("attachments").items()) {
      const std::string file = region.value("path", name);
      images[file] = {static_cast<int>(std::lround(region.at("width").get<double>() * kScale)),
                      static_cast<int>(std::lround(region.at("height").get<double>() * kScale))};
    }
  }
  EXPECT_GE(images.size(), 10U);
  for (const auto& [file, size] : images) {
    expectPicture("skeleton/" + file + ".png", size);
  }
}

TEST(AssetFiles, SoundsAndMusicAreWavesAt44100Hz) {
  std::vector<std::string> files;
  for (const char* name : screens::kSoundNames) {
    files.push_back(std::string("audio/") + name + ".wav");
  }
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
