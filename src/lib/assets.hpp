#pragma once
// The asset table of a level: the frame tables of its sprite sheets by sheet name, and one entry
// for every asset name that its objects use. A new table is made for every load, so a level
// never shares one with another.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/descriptions.hpp"
#include "platform/display/sheet.hpp"

namespace lib {

/// One sprite sheet's frames, frame 1 first, and the sheet image's size in pixels. The size is
/// copied up into the record's own fields the first time a sheet is made from it.
struct SheetData {
  platform::SheetFrames frames;
  std::optional<int> sheetContentWidth;
  std::optional<int> sheetContentHeight;
};

struct SequenceInfo {
  std::string defaultSequence;  ///< `default`; "" sets none
  bool play = false;
};

/// One asset: a plain image file (frame 0) or a frame of a sheet, with its sprite sequences,
/// its body and the anchors and class for descriptions that give none.
struct AssetEntry {
  std::optional<std::string> file;
  int frame = 0;
  std::optional<double> width, height;
  std::optional<std::string> spriteSheetName;
  std::vector<platform::SpriteSequence> sequenceData;
  std::optional<SequenceInfo> sequenceInfo;
  std::optional<PhysicsDescription> physics;
  std::optional<double> anchorX, anchorY;
  std::optional<std::string> className;  ///< `class`
};

struct AssetTable {
  std::map<std::string, SheetData> spriteSheetData;
  std::map<std::string, AssetEntry> entries;

  [[nodiscard]] const AssetEntry* find(const std::string& assetName) const {
    auto it = entries.find(assetName);
    return it == entries.end() ? nullptr : &it->second;
  }
};

}  // namespace lib
