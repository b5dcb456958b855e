#include "lib/reader/read_assets.hpp"

#include <filesystem>
#include <fstream>

#include "lib/reader/read_description.hpp"

namespace lib {
namespace {

platform::FrameRect gridCell(const SheetGrid& g, int column, int row) {
  return {g.margin + (g.frameWidth + g.gap) * column, g.margin + (g.frameHeight + g.gap) * row,
          g.frameWidth, g.frameHeight};
}

SheetData readSheet(const Fields& f) {
  f.onlyKeys({"grid", "frames", "sheetContentWidth", "sheetContentHeight"});
  if (auto g = f.object("grid")) {
    g->onlyKeys({"frameWidth", "frameHeight", "columns", "rows", "margin", "gap", "columnMajor"});
    return gridFrames({static_cast<int>(g->requireNumber("frameWidth")),
                       static_cast<int>(g->requireNumber("frameHeight")),
                       g->whole("columns").value_or(1), g->whole("rows").value_or(1),
                       g->whole("margin").value_or(0), g->whole("gap").value_or(0),
                       g->whole("columnMajor").value_or(0)});
  }
  SheetData sheet;
  for (const auto& frame : f.objects("frames")) {
    frame.onlyKeys({"x", "y", "width", "height"});
    sheet.frames.frames.push_back({frame.whole("x").value_or(0), frame.whole("y").value_or(0),
                                   static_cast<int>(frame.requireNumber("width")),
                                   static_cast<int>(frame.requireNumber("height"))});
  }
  sheet.frames.sheetContentWidth = static_cast<int>(f.requireNumber("sheetContentWidth"));
  sheet.frames.sheetContentHeight = static_cast<int>(f.requireNumber("sheetContentHeight"));
  return sheet;
}

AssetEntry readEntry(const Fields& f) {
  f.onlyKeys({"file", "frame", "width", "height", "spriteSheetName", "sequenceData", "sequenceInfo",
              "physics", "anchorX", "anchorY", "class"});
  AssetEntry e;
  e.file = f.text("file");
  e.frame = f.whole("frame").value_or(0);
  e.width = f.number("width");
  e.height = f.number("height");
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

void checkSheetNamed(const AssetTable& table, const std::string& name, const AssetEntry& e,
                     const std::string& shown) {
  if (e.frame == 0) {
    return;
  }
  if (!e.spriteSheetName || !table.spriteSheetData.contains(*e.spriteSheetName)) {
    throw LevelError(shown + ": asset \"" + name + "\": names no sheet of \"sheets\"");
  }
}

}  // namespace

SheetData gridFrames(const SheetGrid& g) {
  SheetData sheet;
  auto& frames = sheet.frames.frames;
  const int major = std::min(g.columnMajor, g.columns);
  for (int c = 0; c < major; ++c) {
    for (int r = 0; r < g.rows; ++r) {
      frames.push_back(gridCell(g, c, r));
    }
  }
  for (int r = 0; r < g.rows; ++r) {
    for (int c = major; c < g.columns; ++c) {
      frames.push_back(gridCell(g, c, r));
    }
  }
  sheet.frames.sheetContentWidth =
      2 * g.margin + g.columns * g.frameWidth + (g.columns - 1) * g.gap;
  sheet.frames.sheetContentHeight = 2 * g.margin + g.rows * g.frameHeight + (g.rows - 1) * g.gap;
  return sheet;
}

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
  if (e->frame > static_cast<int>(frames.size())) {
    return std::nullopt;
  }
  const auto& f = frames[static_cast<std::size_t>(e->frame - 1)];
  return NativeSize{static_cast<double>(f.width), static_cast<double>(f.height)};
}

nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& shown) {
  // A folder or a pipe opens like a file and fails only on reading, or never ends.
  std::error_code error;
  if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error)) {
    throw LevelError(shown + ": cannot be read (not a regular file)");
  }
  std::ifstream in(file);
  if (!in) {
    throw LevelError(shown + ": cannot be read");
  }
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw LevelError(shown + ": is not JSON (" + e.what() + ")");
  } catch (const std::ios_base::failure& e) {
    throw LevelError(shown + ": cannot be read (" + e.what() + ")");
  }
}

AssetTable readAssetCatalogJson(const nlohmann::json& json, const std::string& shown) {
  Fields top(json, shown);
  top.onlyKeys({"sheets", "assets"});
  AssetTable table;
  if (auto sheets = top.object("sheets")) {
    for (const auto& [name, value] : sheets->json().items()) {
      table.spriteSheetData[name] = readSheet(Fields(value, shown + ": sheet \"" + name + "\""));
    }
  }
  if (auto assets = top.object("assets")) {
    for (const auto& [name, value] : assets->json().items()) {
      table.entries[name] = readEntry(Fields(value, shown + ": asset \"" + name + "\""));
      checkSheetNamed(table, name, table.entries[name], shown);
    }
  }
  return table;
}

AssetTable readAssetCatalog(const std::filesystem::path& file, const std::string& shown) {
  return readAssetCatalogJson(readJsonFile(file, shown), shown);
}

}  // namespace lib
