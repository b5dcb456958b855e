/*
 * Reads the asset catalog and answers questions about an asset's size and its sheet's frames.
 * readAssetCatalog loads the text through readJsonFile, and readAssetCatalogJson fills the table
 * with sheets first and assets second, checking each asset's frames against the sheets already
 * there. Frames count from 1 throughout, and frame 0 means that the asset's size is its own width
 * and height. The reading functions throw a LevelError on bad input, while the two lookups return
 * nothing when the table has no answer.
 */
#include "lib/reader/read_assets.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "lib/reader/read_description.hpp"
#include "lib/reader/strict_json.hpp"
#include "platform/files.hpp"

namespace lib {
namespace {

// Absent optional fields stay empty, except `frame`, which becomes 0. Whether the frame and the
// sequences fit the sheet is not known here; checkSheetFrames settles that once the entry is in
// the table.
AssetEntry readEntry(const Fields& f) {
  f.onlyKeys({"file", "frame", "width", "height", "spriteSheetName", "sequenceData", "sequenceInfo",
              "physics", "anchorX", "anchorY", "class"});
  AssetEntry e;
  e.file = f.text("file");
  e.frame = f.whole("frame", 0, kMostFrames).value_or(0);
  e.width = f.size("width");
  e.height = f.size("height");
  e.spriteSheetName = f.text("spriteSheetName");
  for (const auto& s : f.objects("sequenceData")) {
    e.sequenceData.push_back(readSequence(s));
  }
  if (auto info = f.object("sequenceInfo")) {
    info->onlyKeys({"default", "play"});
    e.sequenceInfo =
        SequenceInfo{info->text("default").value_or(""), info->flag("play").value_or(false)};
  }
  if (auto p = f.object("physics")) {
    e.physics = readPhysics(*p);
  }
  e.anchorX = f.number("anchorX");
  e.anchorY = f.number("anchorY");
  e.className = f.text("class");
  return e;
}

/// Frames first to last of a sheet of `count` frames, or a LevelError that starts with `at`.
void checkSpan(const std::string& at, int first, int last, int count, const std::string& sheet) {
  // Both ends are inclusive. A sequence with start 5 and count 4 spans 5 to 8, so a sheet of 7
  // frames refuses it with "frames 5 to 8 not among the 7 frames".
  if (first >= 1 && last <= count) {
    return;
  }
  const auto frames = first == last
                          ? "frame " + std::to_string(first)
                          : "frames " + std::to_string(first) + " to " + std::to_string(last);
  throw LevelError(at + frames + " not among the " + std::to_string(count) + " frames of sheet \"" +
                   sheet + "\"");
}

/// A sheet asset names a sheet of "sheets", and its frame and its sequences' frames lie within
/// that sheet.
void checkSheetFrames(const AssetTable& table, const std::string& name, const AssetEntry& e,
                      const std::string& shown) {
  if (e.frame == 0) {
    return;
  }
  const std::string where = shown + ": asset \"" + name + "\": ";
  // A missing sheet name and an unknown one both end as end(), and so give the same message.
  const auto sheet = e.spriteSheetName ? table.spriteSheetData.find(*e.spriteSheetName)
                                       : table.spriteSheetData.end();
  if (sheet == table.spriteSheetData.end()) {
    throw LevelError(where + "names no sheet of \"sheets\"");
  }
  const int count = static_cast<int>(sheet->second.frames.frames.size());
  checkSpan(where + "\"frame\": ", e.frame, e.frame, count, sheet->first);
  for (std::size_t i = 0; i < e.sequenceData.size(); ++i) {
    const auto& s = e.sequenceData[i];
    const std::string at = where + "sequenceData[" + std::to_string(i) + "]: ";
    // A frame list takes the place of start and count, so the span is checked only when the list
    // is empty; otherwise each listed frame is checked by itself.
    if (s.frames.empty()) {
      checkSpan(at, s.start, s.start + s.count - 1, count, sheet->first);
    }
    for (int frame : s.frames) {
      checkSpan(at, frame, frame, count, sheet->first);
    }
  }
}

}  // namespace

// Returns nothing for an unknown asset, an unknown sheet or a frame outside the sheet. An asset of
// frame 0 always has a size, with 0 for a side that it does not give.
std::optional<NativeSize> nativeSize(const AssetTable& table, const std::string& assetName) {
  const auto* e = table.find(assetName);
  if (!e) {
    return std::nullopt;
  }
  if (e->frame == 0) {
    return NativeSize{e->width.value_or(0), e->height.value_or(0)};
  }
  auto sheet = table.spriteSheetData.find(e->spriteSheetName.value_or(""));
  if (sheet == table.spriteSheetData.end()) {
    return std::nullopt;
  }
  const auto& frames = sheet->second.frames.frames;
  // The table may come from a caller other than readAssetCatalogJson, so the range is checked
  // again before the frame, counted from 1, becomes an index counted from 0.
  if (e->frame < 1 || e->frame > static_cast<int>(frames.size())) {
    return std::nullopt;
  }
  const auto& f = frames[static_cast<std::size_t>(e->frame - 1)];
  return NativeSize{static_cast<double>(f.width), static_cast<double>(f.height)};
}

// The entry's own `frame` plays no part: an asset of frame 0 that names a known sheet still gets
// that sheet's count.
std::optional<int> sheetFrameCount(const AssetTable& table, const std::string& assetName) {
  const auto* e = table.find(assetName);
  const auto sheet =
      e ? table.spriteSheetData.find(e->spriteSheetName.value_or("")) : table.spriteSheetData.end();
  if (sheet == table.spriteSheetData.end()) {
    return std::nullopt;
  }
  return static_cast<int>(sheet->second.frames.frames.size());
}

nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& shown) {
  const auto fault = [&](const std::string& reason) {
    return LevelError(shown + ": cannot be read (" + reason + ")");
  };
  // A folder or a pipe is refused before it is opened: the one fails on the first read, the
  // other would wait for a writer for ever.
  if (const std::string why = platform::notAFile(file); !why.empty()) {
    throw fault(why);
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw fault(std::strerror(errno));
  }
  std::string text;
  std::array<char, 4096> chunk{};
  // The last read usually comes up short and fails, yet its bytes count, hence the test of
  // gcount(). A file of 5000 bytes gives 4096, then 904 from a failed read, then 0, which ends the
  // loop.
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end of the file sets eofbit and failbit but not badbit, so only a real read error
  // is reported here.
  if (in.bad()) {
    throw fault(std::strerror(errno));
  }
  return parseStrictJson(text, shown);
}

AssetTable readAssetCatalogJson(const nlohmann::json& json, const std::string& shown) {
  Fields top(json, shown);
  top.onlyKeys({"sheets", "assets"});
  AssetTable table;
  // Sheets are read before assets, whatever their order in the file, because checkSheetFrames
  // looks up each asset's sheet in the table.
  if (auto sheets = top.object("sheets")) {
    const std::string sheetPrefix = shown + ": sheet \"";
    for (const auto& [name, value] : sheets->json().items()) {
      table.spriteSheetData[name] = readSheet(Fields(value, sheetPrefix + name + "\""));
    }
  }
  if (auto assets = top.object("assets")) {
    const std::string assetPrefix = shown + ": asset \"";
    for (const auto& [name, value] : assets->json().items()) {
      table.entries[name] = readEntry(Fields(value, assetPrefix + name + "\""));
      checkSheetFrames(table, name, table.entries[name], shown);
    }
  }
  return table;
}

AssetTable readAssetCatalog(const std::filesystem::path& file, const std::string& shown) {
  return readAssetCatalogJson(readJsonFile(file, shown), shown);
}

}  // namespace lib
