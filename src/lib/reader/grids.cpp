// Tile blocks and pill grids: rows of characters, one object per character.
#include <map>

#include "lib/reader/entries.hpp"

namespace lib {
namespace {

const std::map<char, std::string>& tilePieces() {
  static const std::map<char, std::string> pieces = {
      {'[', "top_left_png"},    {'-', "top_center_png"},    {']', "top_right_png"},
      {'(', "center_left_png"}, {'#', "center_center_png"}, {')', "center_right_png"},
      {'{', "bottom_left_png"}, {'_', "bottom_center_png"}, {'}', "bottom_right_png"}};
  return pieces;
}

std::vector<std::string> readRows(const Fields& f) {
  auto rows = f.texts("rows");
  if (!rows || rows->empty()) {
    f.fail("needs \"rows\", a list of texts");
  }
  return *rows;
}

int firstId(const Fields& f) {
  auto id = f.whole("id");
  if (!id) {
    f.fail("needs \"id\"");
  }
  return *id;
}

/// The offset of each row from the first: the steps of `rowPitch`, then `pitch`.
std::vector<double> rowOffsets(const Fields& f, std::size_t rows, double pitch) {
  const auto steps = f.numbers("rowPitch").value_or(std::vector<double>{});
  std::vector<double> offsets(rows, 0);
  for (std::size_t r = 1; r < rows; ++r) {
    offsets[r] = offsets[r - 1] + (r - 1 < steps.size() ? steps[r - 1] : pitch);
  }
  return offsets;
}

}  // namespace

void expandTiles(const Fields& f, EntryContext& ctx) {
  f.onlyKeys({"kind", "id", "left", "top", "rows", "pitch", "rowPitch"});
  const auto rows = readRows(f);
  int id = firstId(f);
  const double left = f.requireNumber("left");
  const double top = f.requireNumber("top");
  const double pitch = f.number("pitch").value_or(64);
  const auto offsets = rowOffsets(f, rows.size(), pitch);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const char ch = rows[r][c];
      if (ch == '.') {
        continue;
      }
      auto piece = tilePieces().find(ch);
      if (piece == tilePieces().end()) {
        f.fail("rows[" + std::to_string(r) + "]: no tile piece is written '" + ch + "'");
      }
      const auto native = assetSize(ctx, piece->second);
      auto d = imageDescription("img_" + std::to_string(id++), piece->second, "", native.width,
                                native.height, left + 32 + double(c) * pitch, top + 32 + offsets[r],
                                1, 1, 0);
      ctx.out.push_back({std::move(d), {}, "tile", ctx.entry});
    }
  }
}

void expandPills(const Fields& f, EntryContext& ctx) {
  f.onlyKeys(
      {"kind", "id", "x", "y", "rows", "pitch", "pitchX", "pitchY", "width", "height", "rotation"});
  const auto rows = readRows(f);
  int id = firstId(f);
  const double x = f.requireNumber("x");
  const double y = f.requireNumber("y");
  const auto pitch = f.number("pitch");
  const double pitchX = f.number("pitchX").value_or(pitch.value_or(64));
  const double pitchY = f.number("pitchY").value_or(pitch.value_or(48));
  const auto native = assetSize(ctx, "antibio_png");
  const double w = f.size("width").value_or(64);
  const double h = f.size("height").value_or(48);
  const double rotation = f.number("rotation").value_or(0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c] == '.') {
        continue;
      }
      if (rows[r][c] != 'o') {
        f.fail("rows[" + std::to_string(r) + "]: a pill is 'o', a hole '.'");
      }
      auto d = imageDescription("img_" + std::to_string(id++), "antibio_png", "collectable", w, h,
                                x + double(c) * pitchX, y + double(r) * pitchY,
                                scaleOf(w, native.width), scaleOf(h, native.height), rotation);
      ctx.out.push_back({std::move(d), {{"isCollected", "false"}}, "pill", ctx.entry});
    }
  }
}

}  // namespace lib
