// Entries expand into full descriptions; every fault names the file and the entry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "lib/reader/level_file.hpp"
#include "lib/reader/read_assets.hpp"
#include "lib/reader/strict_json.hpp"
#include "lib/reader/unread_keys.hpp"

namespace {

using nlohmann::json;

// The catalog is read on the first call and shared by the tests after that. Its path is relative,
// so the tests have to run from the folder that holds assets/. Should the reading throw, the
// static stays unset and the next call tries again.
const lib::AssetTable& catalog() {
  static const auto table = lib::readAssetCatalog("assets/levels/assets.json", "assets.json");
  return table;
}

// Wraps the entries into the smallest level that reads: a name, an empty "game" and the given
// "move". The value goes in unchecked, so a test can also pass something that is not a list.
// "levels/t.json" is only the name shown in messages; no such file is opened.
lib::LevelData readMove(const json& move) {
  return lib::readLevelJson({{"name", "t"}, {"game", json::array()}, {"move", move}},
                            "levels/t.json", catalog());
}

// Lists the values in the order in which the cases write them. Scale and rotation come last with
// neutral defaults, so a case names them only when the reader has to work them out.
struct Expected {
  std::string name, asset;
  double x, y, w, h, xScale = 1, yScale = 1, rotation = 0;
};

// Compares doubles exactly, so the expected scales are written to full precision. A field the
// reader left unset fails too, since an empty optional equals no number.
void expectImages(const std::vector<lib::PlacedDescription>& got,
                  const std::vector<Expected>& want) {
  // Ends this helper, though not the calling test, on a wrong count; otherwise the loop would
  // index past the end of the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    const auto& d = got[i].description;
    EXPECT_EQ(d.name, want[i].name);
    EXPECT_EQ(d.assetName, want[i].asset);
    EXPECT_EQ(d.x, want[i].x);
    EXPECT_EQ(d.y, want[i].y);
    EXPECT_EQ(d.width, want[i].w);
    EXPECT_EQ(d.height, want[i].h);
    EXPECT_EQ(d.xScale, want[i].xScale);
    EXPECT_EQ(d.yScale, want[i].yScale);
    EXPECT_EQ(d.rotation, want[i].rotation);
  }
}

}  // namespace

// Sizes and edges turn into centres and scales. The pill's 64 x 56 against scales of 0.9412 and
// 1.0769 fits a picture of 68 x 52 (64 / 68, 56 / 52). The nurse's bottom of 400 less half of 120
// gives y 340, and her negative x scale mirrors her. The building's right edge of 9600 less half
// of 634 gives 9283, and 640 less half of 235 gives 522.5.
TEST(Reader, ExpandsEachKindIntoItsDescriptions) {
  // In the tiles case the first centre is 100 + 32 across and 500 + 32 down, half a tile of 64
  // from the corner. The second column lies 64 further at 196, and the second row lies one
  // rowPitch of 48 further at 580. The hole takes no id, so the piece below it is img_9 and not
  // img_10.
  struct Case {
    const char* entry;
    std::vector<Expected> want;
  } cases[] = {
      // An L-shaped block without a top row, a hole, mixed side and bottom pieces and a last
      // row at 48: ids run row by row, skipping the hole.
      {R"({"kind": "tiles", "id": 7, "left": 100, "top": 500, "rowPitch": [48], "rows": ["({", ".}"]})",
       {{"img_7", "center_left_png", 132, 532, 64, 64},
        {"img_8", "bottom_left_png", 196, 532, 64, 64},
        {"img_9", "bottom_right_png", 196, 580, 64, 64}}},
      // A pill grid with a hole, pitch 72 x 56, pills of 64 x 56 turned by 353 degrees.
      {R"({"kind": "pills", "id": 40, "x": 10, "y": 20, "pitchX": 72, "pitchY": 56, "width": 64,
           "height": 56, "rotation": 353, "rows": ["o.o", ".o"]})",
       {{"img_40", "antibio_png", 10, 20, 64, 56, 0.941176470588235, 1.07692307692308, 353},
        {"img_41", "antibio_png", 154, 20, 64, 56, 0.941176470588235, 1.07692307692308, 353},
        {"img_42", "antibio_png", 82, 76, 64, 56, 0.941176470588235, 1.07692307692308, 353}}},
      // A nurse of her own size, placed by her feet, mirrored.
      {R"({"kind": "nurse", "id": 5, "asset": "nurseboy020001.png", "x": 900, "bottom": 400, "width": 184, "height": 120})",
       {{"img_5", "nurseboy020001.png", 900, 340, 184, 120, -1.02222222222222, 0.991735537190083}}},
      // A building by its right and bottom edges, at its native size.
      {R"({"kind": "building", "name": "img_481", "asset": "bottom_building01_png", "right": 9600, "bottom": 640})",
       {{"img_481", "bottom_building01_png", 9283, 522.5, 634, 235}}},
      {R"({"kind": "heli"})", {{"heli", "helicopter0001.png", 9339, 330, 333, 200}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Each entry is read as a level of its own, so neither ids nor object counts carry over
    // between cases.
    expectImages(readMove(json::array({json::parse(c.entry)})).move, c.want);
  }
}

TEST(Reader, ImagesCarryEveryUsualValueAndTheirFlags) {
  const auto level = readMove(json::parse(R"([
    {"kind": "pills", "id": 1, "x": 0, "y": 0, "rows": ["o"]},
    {"kind": "nurse", "id": 2, "asset": "nursegirl010001.png", "x": 0, "y": 0}])"));
  // Flags travel beside the description and not inside it, which is why they are read from the
  // placed entry and the other values from its description.
  const auto& pill = level.move[0];
  const auto& d = pill.description;
  EXPECT_EQ(d.objType, "VXObjectImage");
  EXPECT_EQ(d.className, "collectable");
  EXPECT_EQ(d.enableDrag, false);
  EXPECT_EQ(d.anchorX, 0.5);
  EXPECT_EQ(d.anchorY, 0.5);
  EXPECT_EQ(d.alpha, 1);
  EXPECT_EQ(d.isVisible, true);
  EXPECT_EQ(d.blendMode, "normal");
  EXPECT_FALSE(d.physics);  // an image's body comes from its asset entry
  EXPECT_EQ(pill.flags, (lib::Flags{{"isCollected", "false"}}));
  // The values are texts, as the flags of a full "object" entry are, even where they look like a
  // boolean or a number.
  EXPECT_EQ(level.move[1].flags, (lib::Flags{{"isDead", "false"}, {"hitNumber", "0"}}));
  // No size is given, so the nurse keeps her picture's size, and the scale of -1 is the mirroring
  // alone.
  EXPECT_EQ(level.move[1].description.xScale, -1);
}

// The first three entries check the usual values of the three kinds, and the last three repeat the
// kinds in the same order with a rotation and flags added. Checks below pick entries by index, so
// a new entry belongs at the end.
TEST(Reader, FloorsAndBoxesAreStaticBoxesOfTheUsualStyle) {
  const auto level = readMove(json::parse(R"([
    {"kind": "floor", "id": 73, "left": 26.5, "top": 433, "width": 597, "height": 40,
     "xScale": 0.941176470588235, "yScale": 0.923076923076923},
    {"kind": "startBox"},
    {"kind": "finishBox", "x": 9400, "y": 216, "width": 272, "height": 416},
    {"kind": "floor", "id": 74, "x": 0, "y": 0, "width": 8, "height": 8, "rotation": 12,
     "flags": {"slope": "1"}},
    {"kind": "startBox", "rotation": 3, "flags": {"mark": "s"}},
    {"kind": "finishBox", "rotation": 4, "flags": {"mark": "f"}}])"));
  const auto& floor = level.move[0].description;
  EXPECT_EQ(floor.name, "rect_73");
  EXPECT_EQ(floor.className, "floor");
  // Worked out from the edges: 26.5 + 597 / 2 is 325 across, and 433 + 40 / 2 is 453 down. The
  // scales given in the entry do not enter into this.
  EXPECT_EQ(floor.x, 325);
  EXPECT_EQ(floor.y, 453);
  EXPECT_EQ(floor.xScale, 0.941176470588235);
  EXPECT_EQ(floor.isVisible, false);
  EXPECT_EQ(floor.assetName, "");
  // Stops the test when there is no body or not exactly one shape, since the next lines read
  // shapes[0] through the optional.
  ASSERT_TRUE(floor.physics && floor.physics->shapes.size() == 1);
  EXPECT_EQ(floor.physics->shapes[0].bodyShape, "Rectangle");
  EXPECT_EQ(floor.physics->shapes[0].categoryBits, 2);
  // As bits, 9 is 8 + 1, so the mask leaves out the floor's own category of 2.
  EXPECT_EQ(floor.physics->shapes[0].maskBits, 9);
  EXPECT_EQ(floor.physics->isSensor, false);
  EXPECT_EQ(floor.styleProps->strokeColorA, 0);

  // This entry gives nothing but its kind, so the name, place and size checked here are the
  // reader's own defaults.
  const auto& start = level.move[1].description;
  EXPECT_EQ(start.name, "shake_box");
  EXPECT_EQ((std::vector{*start.x, *start.y, *start.width, *start.height}),
            (std::vector<double>{276, 396, 288, 32}));
  // The start box is a sensor while the floor is not: in Box2D terms a sensor reports contacts
  // without pushing anything back.
  EXPECT_EQ(start.physics->isSensor, true);
  EXPECT_EQ(start.className, "");

  const auto& finish = level.move[2].description;
  EXPECT_EQ(finish.name, "boxFin");
  EXPECT_EQ((std::vector{*finish.x, *finish.y, *finish.width, *finish.height}),
            (std::vector<double>{9400, 216, 272, 416}));
  // Unlike the floor, the finish box counts as visible; what keeps its area clear is the fill's
  // alpha of 0.
  EXPECT_EQ(finish.isVisible, true);
  EXPECT_EQ(finish.styleProps->fillColorA, 0);
  EXPECT_EQ(level.move[0].description.rotation, 0);

  // Rotation and flags, as on every single-object kind.
  struct Turned {
    double rotation;
    lib::Flags flags;
  } turned[] = {{12, {{"slope", "1"}}}, {3, {{"mark", "s"}}}, {4, {{"mark", "f"}}}};
  // Starts at index 3, the fourth entry. The rows of turned have to stay in the order of those
  // last three entries.
  for (std::size_t i = 0; i < std::size(turned); ++i) {
    SCOPED_TRACE(level.move[3 + i].kind);
    EXPECT_EQ(level.move[3 + i].description.rotation, turned[i].rotation);
    EXPECT_EQ(level.move[3 + i].flags, turned[i].flags);
  }
}

TEST(Reader, TakesAFullDescriptionAsItStands) {
  const auto level = readMove(json::parse(R"([{"kind": "object", "flags": {"mark": "1"},
    "description": {"name": "e", "objType": "VXObjectEllipse", "x": 5, "enableDrag": true,
                    "physics": {"isEnabled": true, "shapes": [{"bodyShape": "Round", "radius": 9}]}}}])"));
  // The description is taken without filling gaps: x is 5 because the entry says so, while y,
  // which it omits, stays unset instead of becoming 0. Placing and sizing defaults belong to the
  // shorter kinds.
  const auto& d = level.move[0].description;
  EXPECT_EQ(d.objType, "VXObjectEllipse");
  EXPECT_EQ(d.enableDrag, true);
  EXPECT_FALSE(d.y);
  EXPECT_EQ(d.physics->shapes[0].radius, 9);
  EXPECT_EQ(level.move[0].flags, (lib::Flags{{"mark", "1"}}));
}

// These two flags are lenient where other booleans are not: a wrong type is read as false with a
// warning, whereas "isVisible" given as a text is refused in the test of faults below.
TEST(Reader, FlagsThatActOnlyForTrueReadAnyOtherValueAsFalseAndSaySo) {
  // The part of the warning that the cases share. A case about physics adds the nested part
  // itself, so its text shows the path down to the key.
  const std::string where = "levels/t.json: move entry 1 (object): description: ";
  struct Case {
    const char* description;
    const char* said;  ///< after `where`
  } cases[] = {
      {R"({"enableDrag": "true"})", R"("enableDrag" is a text)"},
      {R"({"enableDrag": null})", R"("enableDrag" is null)"},
      {R"({"physics": {"isEnabled": "true"}})", R"(physics: "isEnabled" is a text)"},
      {R"({"physics": {"isEnabled": 1}})", R"(physics: "isEnabled" is a number)"},
      {R"({"physics": {"isEnabled": [true]}})", R"(physics: "isEnabled" is a list)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // Capturing has to begin before the read and end with GetCapturedStderr before the next round,
    // because gtest allows one capture of stderr at a time.
    testing::internal::CaptureStderr();
    const auto level =
        readMove(json::array({{{"kind", "object"}, {"description", json::parse(c.description)}}}));
    // Compares the whole output, so a second warning, a missing line end or any other text fails
    // as well as a wrong wording.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              where + c.said + ", not true or false: built as if false\n");
    // A case sets one of the two flags, so the other is absent. Absent and false both count as off
    // here, and the check holds whichever flag the case is about.
    const auto& d = level.move[0].description;
    EXPECT_EQ(d.enableDrag.value_or(false) || (d.physics && d.physics->isEnabled.value_or(false)),
              false);
  }
  // The same holds for the physics of an asset entry.
  testing::internal::CaptureStderr();
  const auto table = lib::readAssetCatalogJson(
      json::parse(R"({"assets": {"box": {"file": "b.png", "physics": {"isEnabled": "yes"}}}})"),
      "levels/assets.json");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "levels/assets.json: asset \"box\": physics: \"isEnabled\" is a text, not true or "
            "false: built as if false\n");
  // Stricter than the check above: an unset optional does not equal false, so the flag has to be
  // stored as false.
  EXPECT_EQ(table.find("box")->physics->isEnabled, false);
}

TEST(Reader, FaultsNameTheFileAndTheEntry) {
  // Messages are compared whole. Entries are counted from 1, as in "move entry 2", while places in
  // a list such as rows[0], shapes[0] or "shape"[2] are counted from 0. The third number of [0, 0,
  // 2e7, 0, 0, 5] is therefore "shape"[2].
  struct Case {
    const char* move;
    const char* message;
  } cases[] = {
      {R"([{"kind": "startBox"}, {"kind": "floor", "id": 1, "x": 0, "y": 0, "width": "wide", "height": 2}])",
       R"(levels/t.json: move entry 2 (floor): "width" must be a number)"},
      {R"([{"kind": "floor", "id": 1, "x": 0, "left": 0, "y": 0, "width": 2, "height": 2}])",
       R"(levels/t.json: move entry 1 (floor): takes only one of "x", "left" or "right")"},
      {R"([{"kind": "floor", "id": 1, "x": 0, "y": 0, "widht": 2, "height": 2}])",
       R"(levels/t.json: move entry 1 (floor): unknown key "widht")"},
      {R"([{"kind": "tiles", "id": 1, "left": 0, "top": 0, "rows": ["[x]"]}])",
       R"(levels/t.json: move entry 1 (tiles): rows[0]: no tile piece is written 'x')"},
      {R"([{"kind": "ramp"}])", R"(levels/t.json: move entry 1 (ramp): unknown kind "ramp")"},
      {R"([7])", R"(levels/t.json: move entry 1: must be an object)"},
      {R"([{"kind": "object", "description": {"physics": {"shapes": [{"radius": "big"}]}}}])",
       R"(levels/t.json: move entry 1 (object): description: physics: shapes[0]: "radius" must be a number)"},
      {R"({"kind": "floor"})", R"(levels/t.json: "move" must be a list of entries)"},
      // Only the two flags that act for true alone take another value.
      {R"([{"kind": "object", "description": {"isVisible": "true"}}])",
       R"(levels/t.json: move entry 1 (object): description: "isVisible" must be true or false)"},
      // Numbers that size or index something stay within their range.
      {R"([{"kind": "floor", "id": 1, "x": 0, "y": 0, "width": -600, "height": 48}])",
       R"(levels/t.json: move entry 1 (floor): "width" must not be negative)"},
      {R"([{"kind": "pills", "id": 1, "x": 0, "y": 0, "height": -48, "rows": ["o"]}])",
       R"(levels/t.json: move entry 1 (pills): "height" must not be negative)"},
      {R"([{"kind": "object", "description": {"textProps": {"text": "A", "size": 1e6}}}])",
       R"(levels/t.json: move entry 1 (object): description: textProps: "size" must be at most 1024)"},
      {R"([{"kind": "object", "description": {"fillProps": {"fillType": 1, "fillAssetName": "nurseboy010001.png", "fillFrame": 21}}}])",
       R"(levels/t.json: move entry 1 (object): description: fillProps: "fillFrame" 21 is not among the 20 frames of its sheet)"},
      // An asset that no table holds is a slip: built, it would have no picture and no body.
      {R"([{"kind": "nurse", "id": 5, "asset": "nursegirl01001.png", "x": 900, "bottom": 400}])",
       R"(levels/t.json: move entry 1 (nurse): "asset": "nursegirl01001.png" is not an asset of assets.json)"},
      {R"([{"kind": "poster", "id": 3, "asset": "affiche09_png", "x": 10, "bottom": 60}])",
       R"(levels/t.json: move entry 1 (poster): "asset": "affiche09_png" is not an asset of assets.json)"},
      // A number of a list is bound as a number alone is, and named where it stands.
      {R"([{"kind": "object", "description": {"physics": {"shapes": [{"shape": [0, 0, 2e7, 0, 0, 5]}]}}}])",
       R"(levels/t.json: move entry 1 (object): description: physics: shapes[0]: "shape"[2] is out of range)"},
      // A text of the file is quoted whole, a NUL byte and all.
      {R"([{"kind": "fl\u0000oor"}])",
       R"(levels/t.json: move entry 1 (fl\u0000oor): unknown kind "fl\u0000oor")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    try {
      // The case's text is parsed inside the try, yet a slip in that JSON does not pass for the
      // expected fault: nlohmann throws its own type, which the handler below does not catch, and
      // gtest reports it as a failure.
      readMove(json::parse(c.move));
      ADD_FAILURE() << "read without fault";
    } catch (const lib::LevelError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Two limits are checked: how many pieces of one grid may lie on one another, and how many objects
// a level may hold. The first is tested on both sides of its edge, with 8 pills on one spot read
// and 9 refused.
TEST(Reader, ALevelHoldsNoMoreThanThePhysicsCanPair) {
  // Makes a full grid without holes: columns give the length of each row text, rows the number of
  // texts. The pitch argument is a JSON object and may carry other keys as well, such as a width
  // and height of 0.
  const auto grid = [](const char* kind, int columns, int rows, const char* pitch) {
    json entry = {{"kind", kind}, {"id", 1}, {"rows", json::array()}};
    entry.merge_patch(json::parse(pitch));
    // Pills are placed by x and y, tiles by left and top, so the keys of the start depend on the
    // kind.
    entry.merge_patch(std::string(kind) == "pills" ? json{{"x", 0}, {"y", 0}}
                                                   : json{{"left", 0}, {"top", 0}});
    for (int r = 0; r < rows; ++r) {
      // The first letter of the kind picks the sign: 'o' for a pill, '#' for a tile. A further
      // kind would need its own sign here.
      entry["rows"].push_back(std::string(std::size_t(columns), kind[0] == 'p' ? 'o' : '#'));
    }
    return entry;
  };
  // For the limit on objects, 50 x 50 pills make 2500 and are accepted; the 50 x 11 of the next
  // entry would bring the level to 3050, so the message names entry 2. The 1600 pills at a pitch
  // of 32 overlap and still read, so overlapping alone is no fault.
  const struct {
    const char* what;
    json move;
    const char* fault;  ///< "" when the level reads
  } cases[] = {
      {"a grid at a pitch near 0", json::array({grid("pills", 100, 1000, R"({"pitch": 0.001})")}),
       "levels/t.json: move entry 1 (pills): 100000 pills would lie on one another (at most 8): "
       "the pitch is too small for their size"},
      {"a row at a pitch of 0", json::array({grid("pills", 9, 1, R"({"pitchX": 0})")}),
       "levels/t.json: move entry 1 (pills): 9 pills would lie on one another (at most 8): the "
       "pitch is too small for their size"},
      {"eight on one spot", json::array({grid("pills", 8, 1, R"({"pitchX": 0})")}), ""},
      {"pills of no size",
       json::array({grid("pills", 3, 3, R"({"pitch": 0.1, "width": 0, "height": 0})")}),
       "levels/t.json: move entry 1 (pills): 9 pills would lie on one another (at most 8): the "
       "pitch is too small for their size"},
      {"a block whose rows lie on one another",
       json::array({grid("tiles", 3, 4, R"({"pitch": 24, "rowPitch": [0, 0, 0]})")}),
       "levels/t.json: move entry 1 (tiles): 12 tiles would lie on one another (at most 8): the "
       "pitch is too small for their size"},
      {"pills overlapping by half", json::array({grid("pills", 40, 40, R"({"pitch": 32})")}), ""},
      {"too many objects, spread out",
       json::array({grid("pills", 50, 50, "{}"), grid("pills", 50, 11, "{}")}),
       "levels/t.json: move entry 2 (pills): the level would hold more than 3000 objects"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty fault marks a level that has to read; the cases on the near side of a limit show
    // that it is not set too low.
    if (*c.fault == '\0') {
      EXPECT_NO_THROW(readMove(c.move));
      continue;
    }
    try {
      readMove(c.move);
      ADD_FAILURE() << "read without fault";
    } catch (const lib::LevelError& e) {
      EXPECT_EQ(std::string(e.what()), c.fault);
    }
  }
}

TEST(Reader, AssetNumbersThatIndexOrSizeStayInRange) {
  // Returns unfinished JSON: the sheet "s" is closed, but "assets" and the outer object are still
  // open. Each case appends its asset, if any, and the closing braces.
  const auto sheet = [](const char* grid) {
    return std::string(R"({"sheets": {"s": {"grid": )") + grid + "}}, \"assets\": {";
  };
  // Two columns and no "rows" make two frames, the count that the messages below speak of.
  const std::string twoFrames = sheet(R"({"frameWidth": 10, "frameHeight": 10, "columns": 2})");
  // Left open inside the list of frames, so a case supplies one frame and closes the list, the
  // sheet, "sheets" and the outer object. The content is 10 x 10.
  const std::string listed =
      R"({"sheets": {"s": {"sheetContentWidth": 10, "sheetContentHeight": 10, "frames": [)";
  // Frames of a sequence count from 1, so a start of 2 with a count of 2 asks for frames 2 to 3
  // and passes the end of a sheet of two. A listed frame has to fit in what remains of the sheet:
  // at x 5 of 10 it may be at most 5 wide, and x itself may be at most 9. The grid limits are on
  // products: 100 x 100 makes 10000 frames, and 2 columns of 9000 make 18000.
  struct Case {
    std::string catalog;
    const char* message;
  } cases[] = {
      {twoFrames + R"("a": {"frame": -2, "spriteSheetName": "s"}}})",
       R"(assets.json: asset "a": "frame" must be from 0 to 4096)"},
      {twoFrames + R"("a": {"frame": 3, "spriteSheetName": "s"}}})",
       R"(assets.json: asset "a": "frame": frame 3 not among the 2 frames of sheet "s")"},
      {twoFrames + R"("a": {"frame": 1, "spriteSheetName": "s",
                            "sequenceData": [{"name": "w", "start": 2, "count": 2}]}}})",
       R"(assets.json: asset "a": sequenceData[0]: frames 2 to 3 not among the 2 frames of sheet "s")"},
      {twoFrames + R"("a": {"frame": 1, "spriteSheetName": "s",
                            "sequenceData": [{"name": "w", "frames": [1, 0]}]}}})",
       R"(assets.json: asset "a": sequenceData[0]: frame 0 not among the 2 frames of sheet "s")"},
      {twoFrames + R"("a": {"frame": 1, "spriteSheetName": "s",
                            "sequenceData": [{"name": "w", "frames": [1.5]}]}}})",
       R"(assets.json: asset "a": sequenceData[0]: "frames" must be a list of whole numbers)"},
      {twoFrames + R"("a": {"file": "a.png", "width": -68, "height": 52}}})",
       R"(assets.json: asset "a": "width" must not be negative)"},
      {twoFrames + R"("a": {"physics": {"shapes": [{"categoryBits": 65536}]}}}})",
       R"(assets.json: asset "a": physics: shapes[0]: "categoryBits" must be from 0 to 65535)"},
      {sheet(R"({"frameWidth": 10, "frameHeight": 10, "columns": 0})") + "}}",
       R"(assets.json: sheet "s": grid: "columns" must be from 1 to 4096)"},
      {sheet(R"({"frameWidth": 10, "frameHeight": 10, "columns": 2, "columnMajor": 3})") + "}}",
       R"(assets.json: sheet "s": grid: "columnMajor" must be from 0 to 2)"},
      {sheet(R"({"frameWidth": 1, "frameHeight": 1, "columns": 100, "rows": 100})") + "}}",
       R"(assets.json: sheet "s": grid: holds more than 4096 frames)"},
      {sheet(R"({"frameWidth": 9000, "frameHeight": 10, "columns": 2})") + "}}",
       R"(assets.json: sheet "s": grid: makes a sheet of 18000 x 10, more than 16384 a side)"},
      {listed + R"({"x": 5, "width": 6, "height": 10}]}}})",
       R"(assets.json: sheet "s": frames[0]: "width" must be from 1 to 5)"},
      {listed + R"({"x": -1, "width": 6, "height": 10}]}}})",
       R"(assets.json: sheet "s": frames[0]: "x" must be from 0 to 9)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.catalog);
    try {
      lib::readAssetCatalogJson(json::parse(c.catalog), "assets.json");
      ADD_FAILURE() << "read without fault";
    } catch (const lib::LevelError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(Reader, ALevelTableHoldsTheListedAssetsAndTheNurseSheets) {
  const auto level = lib::readLevelJson(
      json::parse(
          R"({"name": "t", "assets": ["antibio_png", "nursegirl010001.png"], "game": [], "move": []})"),
      "levels/t.json", catalog());
  // Counts exactly the two listed names, so the rest of the catalog is not carried into the
  // level's table.
  EXPECT_EQ(level.assets.entries.size(), 2u);
  // An asset of assets.json that the level's table lacks: the object is still described, at
  // the size given, and built without a picture.
  const auto unlisted = lib::readLevelJson(json::parse(R"({"name": "t", "assets": ["antibio_png"],
      "game": [{"kind": "poster", "id": 3, "asset": "affiche01_png", "x": 10, "bottom": 60,
                "width": 30, "height": 40}], "move": []})"),
                                           "levels/t.json", catalog());
  // The given size is kept and the scale stays 1. The bottom edge of 60 less half the height of 40
  // puts the centre at y 40.
  expectImages(unlisted.game, {{"img_3", "affiche01_png", 10, 40, 30, 40}});
  // The level lists one nurse picture, yet all three of these sheets are there. The check for
  // "heli_xml" after the loop shows that the table does not simply take over every sheet.
  for (const char* sheet : {"nb1_xml", "nb2_xml", "ng1_xml"}) {
    EXPECT_TRUE(level.assets.spriteSheetData.contains(sheet)) << sheet;
  }
  EXPECT_FALSE(level.assets.spriteSheetData.contains("heli_xml"));
}

TEST(Reader, SheetGridsNumberTheirFrames) {
  // The nurse layout: columns 0-7 column by column, then columns 8 and 9 row by row.
  const auto nurse = lib::gridFrames({179, 120, 10, 2, 2, 2, 8});
  const auto& f = nurse.frames.frames;
  // The list starts at 0 and frames are numbered from 1, so f[14] is frame 15. A column begins at
  // 2 + column x 181, that is the width of 179 plus a gap of 2: column 7 gives 1269, column 8
  // gives 1450. The lower row begins at 2 + 122 = 124. The first eight columns hold frames 1 to
  // 16; frames 17 and 18 are then the tops of columns 8 and 9, and frame 19 goes back to column 8
  // below.
  ASSERT_EQ(f.size(), 20u);
  EXPECT_EQ((std::pair{f[1].x, f[1].y}), (std::pair{2, 124}));       // frame 2: column 0 bottom
  EXPECT_EQ((std::pair{f[14].x, f[14].y}), (std::pair{1269, 2}));    // frame 15: column 7 top
  EXPECT_EQ((std::pair{f[17].x, f[17].y}), (std::pair{1631, 2}));    // frame 18: column 9 top
  EXPECT_EQ((std::pair{f[18].x, f[18].y}), (std::pair{1450, 124}));  // frame 19: column 8 bottom
  // The sheet ends with a margin after the last frame: 10 x 181 + 2 is 1812 and 2 x 122 + 2 is
  // 246.
  EXPECT_EQ(nurse.frames.sheetContentWidth, 1812);
  EXPECT_EQ(nurse.frames.sheetContentHeight, 246);
  // With a last value of 0 no column is numbered downwards, so the fifth frame starts the second
  // row: x 2, y 2 + 202 = 204. The width is 4 x 335 + 2 = 1342.
  const auto heli = lib::gridFrames({333, 200, 4, 2, 2, 2, 0});
  EXPECT_EQ((std::pair{heli.frames.frames[4].x, heli.frames.frames[4].y}), (std::pair{2, 204}));
  EXPECT_EQ(heli.frames.sheetContentWidth, 1342);
}

TEST(Reader, AFileThatCannotBeReadIsNamedWithTheReason) {
  // The process id in the name keeps test runs that happen at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("reader_" + std::to_string(getpid()));
  // One call makes both the working folder and, inside it, a folder whose name looks like a level
  // file.
  std::filesystem::create_directories(dir / "folder.json");
  // Opening a pipe that has no writer for reading would normally wait without end, so the reader
  // has to look at the file's kind before it opens it. A reader that did not would hang this test
  // instead of failing it.
  ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"missing.json", "levels/t.json: cannot be read (no such file)"},
      {"folder.json", "levels/t.json: cannot be read (a folder, not a file)"},
      {"pipe.json", "levels/t.json: cannot be read (not a regular file)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      // The first argument is the path that is opened, the second the name that messages show. The
      // expected texts hold only the second, so the temporary folder must not appear in them.
      lib::readLevelFile(dir / c.file, "levels/t.json", catalog());
      ADD_FAILURE() << "read without fault";
    } catch (const lib::LevelError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(Reader, OmittedKeysReadAsTheFormatSays) {
  // The sections are present but empty, because an omitted section would leave its optional unset
  // and there would be no defaults to look at.
  const auto level =
      lib::readLevelJson(json::parse(R"({"name": "t", "parallax": {"layers": {"move": {}}},
    "game": [], "move": [{"kind": "object", "description": {"physics": {"shapes": [{}]},
      "styleProps": {}, "gradientProps": {}, "jointProps": {}, "followPathProps": {}}}]})"),
                         "levels/t.json", catalog());
  ASSERT_TRUE(level.parallax);
  EXPECT_FALSE(level.parallax->infinite);  // so the camera has bounds
  EXPECT_EQ(level.parallax->damping, 1);
  const auto& layer = level.parallax->layers.at("move");
  EXPECT_EQ(std::tuple(layer.speed, layer.repeated, layer.cullingMethod),
            std::tuple(platform::Vec2{0, 0}, false, 0));
  const auto& d = level.move[0].description;
  const auto& shape = d.physics->shapes[0];
  EXPECT_EQ(std::tuple(shape.bodyShape, shape.density, shape.friction, shape.bounce, shape.radius,
                       shape.categoryBits),
            std::tuple(std::string(), 1.0, 0.0, 0.0, 0.0, 0));
  // These three stay unset and do not turn into false or an empty text, so later code can tell an
  // omitted key from a given one.
  EXPECT_FALSE(d.physics->isEnabled || d.physics->source || d.physics->bodyType);
  // The corner radius is an optional, and value_or accepts it unset as well as 0. The colours
  // default to 1 and the stroke width to 0.
  EXPECT_EQ(std::tuple(d.styleProps->cornerRadius.value_or(0), d.styleProps->strokeWidth,
                       d.styleProps->strokeColorA, d.styleProps->fillColorR),
            std::tuple(0.0, 0.0, 1.0, 1.0));
  EXPECT_EQ(std::tuple(d.gradientProps->direction, d.gradientProps->fillColorA),
            std::tuple(0, 1.0));
  EXPECT_EQ(std::tuple(d.jointProps->motorSpeed, d.jointProps->motorEnabled,
                       d.jointProps->limitsEnabled, d.jointProps->anchorA),
            std::tuple(0.0, false, false, platform::Vec2{0, 0}));
  // An omitted direction reads as 1 and not as 0, unlike the other number checked here, the
  // repeats.
  const auto& follow = *d.followPathProps;
  EXPECT_EQ(std::tuple(follow.autoStart, follow.repeats, follow.direction, follow.rotate),
            std::tuple(false, 0, 1, false));
}

// Ties the document to the reader: an example there that uses a key or kind the reader refuses
// fails this test.
TEST(Reader, TheFormatDocumentsExamplesRead) {
  std::ifstream in("docs/level-format.md");
  ASSERT_TRUE(in);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  // Matches fenced json blocks that open directly with {"kind", and captures the text up to the
  // closing fence. Blocks that begin otherwise, such as a whole level, are passed over, and an
  // example with a backtick in it would not match.
  const std::regex example(R"(```json\n(\{"kind"[^`]*)```)");
  int read = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), example), end; it != end; ++it, ++read) {
    SCOPED_TRACE((*it)[1].str());
    // An example is a single entry, so brackets are added to make the list that "move" has to be.
    EXPECT_NO_THROW(readMove(json::parse("[" + (*it)[1].str() + "]")));
  }
  // Without this the test would pass on a document in which the pattern finds nothing, for example
  // after a change in how its blocks are fenced.
  EXPECT_GT(read, 0);
}

TEST(Reader, RefusesNamesThatLeaveTheLevelsFolder) {
  // The list covers a way up, a subfolder, the bare "..", no name at all, a way up behind a file
  // name, and a backslash, which the C++ text writes doubled.
  for (const char* name : {"../assets", "levels/level1", "..", "", "level1.json/..", "a\\b"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(lib::readLevel("assets", "levels", name), lib::LevelError);
  }
  // The counterpart: the same folders with a plain name do read, so the refusals above come from
  // the names and not from a missing folder.
  EXPECT_NO_THROW(lib::readLevel("assets", "levels", "level1"));
}

// A repetition can be found only while the text is being parsed, since a parsed JSON object holds
// a key once. That is why these cases go through parseStrictJson and not through readMove, which
// receives JSON already parsed.
TEST(Reader, AKeyGivenTwiceIsRefusedWhereverItStands) {
  // The repeated key may stand apart from the first and have another value. The message gives the
  // same kind of path as the reader's own faults, down to shapes[1], although the level has not
  // been read into descriptions yet.
  struct Case {
    const char* shown;
    const char* text;
    const char* message;
  } cases[] = {
      {"levels/t.json", R"({"name": "t", "game": [], "move": [{"kind": "startBox"},
         {"kind": "floor", "name": "a", "x": 0, "y": 0, "width": 9, "height": 9, "name": "b"}]})",
       R"(levels/t.json: move entry 2 (floor): "name" is given twice)"},
      {"levels/t.json", R"({"name": "t", "game": [], "move": [{"kind": "object", "description":
         {"physics": {"shapes": [{}, {"categoryBits": 2, "maskBits": 9, "categoryBits": 4}]}}}]})",
       R"(levels/t.json: move entry 1 (object): description: physics: shapes[1]: "categoryBits" is given twice)"},
      {"levels/t.json", R"({"name": "t", "game": [], "move": [{"kind": "startBox"}], "move": []})",
       R"(levels/t.json: "move" is given twice)"},
      {"levels/assets.json", R"({"assets": {"a": {"file": "a.png", "frame": 0, "file": "b.png"}}})",
       R"(levels/assets.json: asset "a": "file" is given twice)"},
      {"levels/assets.json", R"({"assets": {"a": {}, "b": {}, "a": {}}})",
       R"(levels/assets.json: assets: "a" is given twice)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      (void)lib::parseStrictJson(c.text, c.shown);
      ADD_FAILURE() << "read without fault";
    } catch (const lib::LevelError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // One key in many objects is no repetition, and a level file is read so.
  EXPECT_NO_THROW((void)lib::parseStrictJson(
      R"({"move": [{"kind": "a", "rows": [{"kind": "b"}]}, {"kind": "c"}], "kind": 1})", "t"));
  const auto file = std::filesystem::temp_directory_path() / ("twice_" + std::to_string(getpid()));
  // The stream is a temporary, closed at the end of the statement, so the text is complete on disk
  // before the next line reads it.
  std::ofstream(file) << R"({"name": "t", "name": "t", "game": [], "move": []})";
  // Shows that reading a level from a file goes through the strict parser too. Only the type of
  // the fault is checked, as the wording is covered above.
  EXPECT_THROW(lib::readLevelFile(file, "levels/t.json", catalog()), lib::LevelError);
  std::filesystem::remove(file);
}

TEST(Reader, KeysOfADescriptionThatNothingReadsPassAndAreListedForTheWriter) {
  // Inside a description an unknown key passes, in contrast to the keys of an entry itself, where
  // a slip like "widht" is refused. Correct keys stand among the unknown ones here, so the list
  // must tell them apart.
  const auto level = json::parse(R"({"name": "t", "game": [], "move": [
    {"kind": "startBox"},
    {"kind": "object", "description": {"objType": "VXObjectRectangle", "colour": 1,
      "styleProps": {"strokeWidth": 1, "cornerRadius": -1, "strokeColour": 1},
      "fillProps": {"fill": 0}, "gradientProps": {"angle": 0},
      "physics": {"isEnabled": true, "mass": 1, "shapes": [{"radius": 2}, {"radious": 2}]},
      "jointProps": {"anchorA": {"x": 1, "z": 0}},
      "followPathProps": {"path": "p", "speed": 2}}}]})");
  testing::internal::CaptureStderr();
  const auto read = lib::readLevelJson(level, "levels/t.json", catalog());
  // Reading says nothing about such keys; learning of them takes a separate call to unreadKeys on
  // the JSON.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The negative radius is kept as written, so later code has to cope with a value below 0.
  EXPECT_EQ(read.move[1].description.styleProps->cornerRadius, -1);
  const std::string at = "move entry 2 (object): description";
  // The order is that of the sorted keys in which nlohmann keeps an object, not that of the text:
  // styleProps stands near the top of the entry but comes last here. In the shapes only the second
  // is named, since "radius" in the first is a key that is read.
  EXPECT_EQ(lib::unreadKeys(level),
            (std::vector<std::string>{
                at + ": \"colour\"", at + ": fillProps: \"fill\"",
                at + ": followPathProps: \"speed\"", at + ": gradientProps: \"angle\"",
                at + ": jointProps: anchorA: \"z\"", at + ": physics: \"mass\"",
                at + ": physics: shapes[1]: \"radious\"", at + ": styleProps: \"strokeColour\""}));
  // Every key of every kind that the fixture level uses is one that the reader reads.
  EXPECT_EQ(lib::unreadKeys(lib::readJsonFile("tests/fixtures/levels/kinds.json", "kinds.json")),
            std::vector<std::string>{});
}
