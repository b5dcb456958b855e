// How a tick grows with what a level holds, up to the reader's bounds and past them: level 1 with
// pills added until it holds N objects, played along its route frame by frame as the window runs
// it (a tick and its drawing, off screen). Two ways of adding them:
//   spread  one grid of pills 68 x 50 apart, none on another, 140 to a row;
//   piled   piles of pills, one entry each, every pile as high as the reader lets one be.
// Both lie below the world, clear of level 1's own objects, where she never meets them; each
// pill is still a body of the play layer, which moves every tick.
// With --dynamic D, D of the N objects are dynamic boxes of 20 x 20 that touch one another, on a
// floor of their own, 9600 wide, further below: spread, rows of 300 boxes 30 apart, the first on
// the floor, so that they fall into columns; piled, columns as high as the reader lets them be,
// each column's boxes on one spot, so that they burst apart and fall on the floor and on one
// another. With --apart A, A more such boxes pass through one another, as the nurses do (they
// meet the floor only), spread or piled in the same way after the others. With --pieces P the
// boxes' floor is P pieces of 8 x 8 instead, in rows 12 apart across the world, and the boxes
// bounce off them without losing speed, dropped from H above (--drop H, 300): the pieces that fast
// dynamic bodies sweep past, each one a pair for the engine to look at every tick.
// For each it prints the reader's time (and that of its bound on piles alone), the load (the
// launch and the level entered), the first frame, the frame where the run starts to scroll, the
// median and the longest frame after it, and the longest tick after it without its drawing, all
// in processor time, or the reader's refusal.
//
// bench_level_bound [--frames F] [--dynamic D] [--apart A] [--pieces P] [--drop H] [--bullets]
// [N...]: N objects (default 474 2000 3000 4000 10000 50000), F frames of the route (default 600,
// the first ten seconds), D and A of them dynamic (default none), P of them floor pieces under
// the boxes, which are bullets with --bullets.

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lib/reader/read_assets.hpp"
#include "lib/reader/stacking.hpp"
#include "screens/game_facts.hpp"
#include "screens/play_api.hpp"
#include "session.hpp"
#include "usage.hpp"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kColumns = 140;
constexpr double kPitchX = 68, kPitchY = 50;
constexpr double kTop = 720;  // below the world
constexpr double kBoxSize = 20, kBoxPitch = 30;
constexpr int kBoxesInARow = 300;
constexpr double kBoxFloorTop = 2600;  // below the pills
constexpr double kPieceSize = 8, kPiecePitch = 12;

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

const fs::path& sourceAssets() {
  static const fs::path assets = fs::path(ROOFTOP_SOURCE_DIR) / "assets";
  return assets;
}

struct Dynamic {
  int touching = 0, apart = 0;
  int pieces = 0;        ///< small floor pieces under the boxes, which then bounce; 0: one floor
  double drop = 300;     ///< how far above the pieces the bouncing boxes start
  bool bullets = false;  ///< the boxes are bullets, swept against dynamic bodies as well
  [[nodiscard]] int all() const { return touching + apart; }
  [[nodiscard]] int floors() const { return pieces > 0 ? pieces : 1; }
};

json dynamicBox(int i, double x, double y, bool apart, bool bouncing, bool bullet) {
  json shape = {{"bodyShape", "Rectangle"}};
  if (bouncing) {
    shape.update({{"bounce", 1}, {"friction", 0}});
  }
  if (apart) {
    shape.update({{"categoryBits", 8}, {"maskBits", 2}});  // a nurse's feet: floors only
  }
  return {{"kind", "object"},
          {"description",
           {{"name", "box_" + std::to_string(i)},
            {"objType", "VXObjectRectangle"},
            {"x", x},
            {"y", y},
            {"width", kBoxSize},
            {"height", kBoxSize},
            {"physics",
             {{"isEnabled", true},
              {"bodyType", "dynamic"},
              {"isBullet", bullet},
              {"shapes", json::array({shape})}}}}}};
}

/// The floor under the boxes: one 9600 wide, or rows of small pieces across the world.
void addBoxFloor(json& level, int pieces) {
  if (pieces == 0) {
    level["move"].push_back({{"kind", "floor"},
                             {"id", 200000},
                             {"left", 0},
                             {"top", kBoxFloorTop},
                             {"width", 9600},
                             {"height", 40}});
    return;
  }
  const int inARow = static_cast<int>(9600 / kPiecePitch);
  for (int i = 0; i < pieces; ++i) {
    level["move"].push_back({{"kind", "floor"},
                             {"id", 200000 + i},
                             {"left", (i % inARow) * kPiecePitch},
                             {"top", kBoxFloorTop + (i / inARow) * kPiecePitch},
                             {"width", kPieceSize},
                             {"height", kPieceSize}});
  }
}

/// The dynamic boxes on a floor of their own, spread or piled.
void addBoxes(json& level, Dynamic dynamic, bool piled) {
  addBoxFloor(level, dynamic.pieces);
  const int high = lib::kMaxBodiesOnOne + 1;
  const bool bouncing = dynamic.pieces > 0;
  for (int i = 0; i < dynamic.all(); ++i) {
    const int column = piled ? i / high : i % kBoxesInARow, row = piled ? 0 : i / kBoxesInARow;
    const double x = 40 + column * (piled ? kPitchX : kBoxPitch);
    const double y = kBoxFloorTop - kBoxSize / 2 - row * kBoxPitch - (bouncing ? dynamic.drop : 0);
    level["move"].push_back(dynamicBox(i, x, y, i >= dynamic.touching, bouncing, dynamic.bullets));
  }
}

/// Level 1's entries and the pills (and boxes) that bring it to `objects`.
json levelOf(int objects, bool piled, Dynamic dynamic) {
  std::ifstream in(sourceAssets() / "levels" / "level1.json");
  json level = json::parse(in);
  const int own = 278;  // level 1's objects
  if (dynamic.all() > 0) {
    addBoxes(level, dynamic, piled);
  }
  const int extra =
      std::max(0, objects - own - (dynamic.all() > 0 ? dynamic.all() + dynamic.floors() : 0));
  if (!piled) {
    std::vector<std::string> rows(std::size_t(extra / kColumns), std::string(kColumns, 'o'));
    if (extra % kColumns != 0) {
      rows.emplace_back(std::size_t(extra % kColumns), 'o');
    }
    if (!rows.empty()) {
      level["move"].push_back({{"kind", "pills"},
                               {"id", 100000},
                               {"x", 40},
                               {"y", kTop},
                               {"pitchX", kPitchX},
                               {"pitchY", kPitchY},
                               {"rows", rows}});
    }
    return level;
  }
  const int high = lib::kMaxBodiesOnOne + 1;
  for (int i = 0; i < extra; ++i) {
    const int pile = i / high;
    level["move"].push_back({{"kind", "pills"},
                             {"id", 100000 + i},
                             {"x", 40 + (pile % kColumns) * kPitchX},
                             {"y", kTop + (pile / kColumns) * kPitchY},
                             {"rows", {"o"}}});
  }
  return level;
}

/// The shipped assets with level 1 replaced: every entry a link to the shipped one but that.
class AssetsWith {
 public:
  explicit AssetsWith(const json& level1) {
    std::string pattern = (fs::temp_directory_path() / "rooftop-bound-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    for (const auto& entry : fs::directory_iterator(sourceAssets())) {
      if (entry.path().filename() != "levels") {
        fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
      }
    }
    fs::create_directory(root_ / "levels");
    for (const auto& entry : fs::directory_iterator(sourceAssets() / "levels")) {
      if (entry.path().filename() != "level1.json") {
        fs::create_symlink(entry.path(), root_ / "levels" / entry.path().filename());
      }
    }
    std::ofstream(root_ / "levels" / "level1.json") << level1.dump();
  }
  ~AssetsWith() {
    std::error_code error;
    fs::remove_all(root_, error);
  }
  AssetsWith(const AssetsWith&) = delete;
  AssetsWith& operator=(const AssetsWith&) = delete;
  [[nodiscard]] std::string path() const { return root_.string(); }

 private:
  fs::path root_;
};

/// The reader alone on the level, and its bound on piles alone on what it read; false when the
/// reader refuses the level.
bool measureRead(const json& level) {
  const auto catalog =
      lib::readAssetCatalog(sourceAssets() / "levels" / "assets.json", "levels/assets.json");
  const double start = cpuMs();
  try {
    const auto data = lib::readLevelJson(level, "levels/level1.json", catalog);
    const double read = cpuMs() - start;
    const double checkStart = cpuMs();
    lib::requireBodiesSpread(lib::Fields(level, "levels/level1.json"), data);
    std::printf("read %.1f ms (the piles' bound %.1f ms), ", read, cpuMs() - checkStart);
    return true;
  } catch (const std::exception& e) {
    std::printf("refused in %.1f ms: %s\n", cpuMs() - start, e.what());
    return false;
  }
}

void measure(int objects, bool piled, Dynamic dynamic, int frames,
             const std::vector<std::string>& route) {
  std::printf("%6d objects (dynamic %d touching, %d apart, over %d floor pieces), %s: ", objects,
              dynamic.touching, dynamic.apart, dynamic.floors(), piled ? "piled " : "spread");
  const json level = levelOf(objects, piled, dynamic);
  if (!measureRead(level)) {
    return;
  }
  std::fflush(stdout);
  const AssetsWith assets(level);
  auto target = std::make_unique<bench::FrameTarget>(false);
  const double loadStart = cpuMs();
  std::unique_ptr<bench::Session> session;
  try {
    session = std::make_unique<bench::Session>(1, 960, 640, &target->canvas(), assets.path());
  } catch (const std::exception& e) {
    std::printf("%s\n", e.what());
    return;
  }
  const double load = cpuMs() - loadStart;
  std::vector<double> ms, ticks;
  std::vector<bool> scrolling;
  double start = 0;
  auto& p = session->platform();
  session->play(
      route,
      [&] {
        ticks.push_back(cpuMs() - start);
        p.display.draw(target->canvas());
        target->finish();
        ms.push_back(cpuMs() - start);
        const auto* play =
            dynamic_cast<const screens::PlayApi*>(p.composer.find(screens::scene::kGame));
        scrolling.push_back(play != nullptr && play->runState().value("started", false));
      },
      frames, [&] { start = cpuMs(); });
  const auto first = std::find(scrolling.begin(), scrolling.end(), true) - scrolling.begin();
  std::vector<double> after(ms.begin() + first, ms.end());
  if (after.empty()) {
    std::printf("the run did not start\n");
    return;
  }
  const auto longest = std::max_element(after.begin(), after.end());
  const double firstRun = after.front();
  const double most = *longest;
  const auto at = longest - after.begin() + first + 1;
  std::sort(after.begin(), after.end());
  const double longestTick = *std::max_element(ticks.begin() + first, ticks.end());
  std::printf(
      "load %.0f ms, first frame %.2f ms, first of the run (frame %td) %.2f ms, then median %.2f "
      "ms, longest %.2f ms (frame %td), longest tick without its drawing %.2f ms\n",
      load, ms.front(), first + 1, firstRun, after[after.size() / 2], most, at, longestTick);
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::askedForUsage(
          argc, argv,
          "usage: bench_level_bound [--frames F] [--dynamic D] [--apart A] [--pieces P]\n"
          "                         [--drop H] [--bullets] [N...]\n"
          "Level 1 grown to N objects (474 2000 3000 4000 10000 50000), spread and\n"
          "piled: the reader's time, the load and the frames along F frames (600).\n"
          "D of the objects are dynamic boxes that touch one another, A more pass\n"
          "through one another, as the nurses do (none by default). With P, the\n"
          "boxes bounce, dropped from H (300) above P floor pieces of 8 x 8 instead\n"
          "of one floor; with --bullets, the boxes are bullets.\n")) {
    return 0;
  }
  int frames = 600;
  Dynamic dynamic;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (std::string(argv[i]) == "--dynamic" && i + 1 < argc) {
      dynamic.touching = std::atoi(argv[++i]);
    } else if (std::string(argv[i]) == "--apart" && i + 1 < argc) {
      dynamic.apart = std::atoi(argv[++i]);
    } else if (std::string(argv[i]) == "--pieces" && i + 1 < argc) {
      dynamic.pieces = std::atoi(argv[++i]);
    } else if (std::string(argv[i]) == "--bullets") {
      dynamic.bullets = true;
    } else if (std::string(argv[i]) == "--drop" && i + 1 < argc) {
      dynamic.drop = std::atof(argv[++i]);
    } else {
      sizes.push_back(std::atoi(argv[i]));
    }
  }
  if (sizes.empty()) {
    sizes = {474, 2000, 3000, 4000, 10000, 50000};
  }
  const auto route = bench::routeFor(1);
  for (const int n : sizes) {
    for (const bool piled : {false, true}) {
      measure(n, piled, dynamic, frames, route);
    }
  }
}
