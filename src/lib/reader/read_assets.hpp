#pragma once
// The asset entries and sprite sheets shared by all levels (assets.json in the levels folder).

#include <filesystem>
#include <string>

#include "lib/assets.hpp"
#include "lib/reader/fields.hpp"

namespace lib {

/// Reads the file; `shown` is the name that messages give it ("levels/assets.json").
AssetTable readAssetCatalog(const std::filesystem::path& file, const std::string& shown);
AssetTable readAssetCatalogJson(const nlohmann::json& json, const std::string& shown);

/// The frames of a sheet laid out on a grid; see the level format for `columnMajor`.
struct SheetGrid {
  int frameWidth = 0, frameHeight = 0, columns = 1, rows = 1, margin = 0, gap = 0;
  int columnMajor = 0;
};
SheetData gridFrames(const SheetGrid& grid);
/// One sheet of "sheets": its frame list or its grid, each frame within the sheet image.
SheetData readSheet(const Fields& fields);

/// The native size of an asset: its width and height, or its sheet frame's size.
struct NativeSize {
  double width = 0;
  double height = 0;
};
std::optional<NativeSize> nativeSize(const AssetTable& table, const std::string& assetName);
/// The number of frames in the sheet that an asset names; nothing when the table lacks either.
std::optional<int> sheetFrameCount(const AssetTable& table, const std::string& assetName);

/// Reads the whole JSON file, or throws a LevelError naming it; a key given twice in one object
/// is refused, naming where it stands.
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& shown);

}  // namespace lib
