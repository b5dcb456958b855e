// Tile blocks and pill grids: rows of characters, one object per character.
#include <algorithm>
#include <cmath>
#include <map>

#include "lib/content.hpp"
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

/// The pieces that the rows hold, holes left out.
std::size_t pieceCount(const std::vector<std::string>& rows) {
  std::size_t count = 0;
  for (const auto& row : rows) {
    count += row.size() - std::size_t(std::count(row.begin(), row.end(), '.'));
  }
  return count;
}

/// How many of `count` places, `pitch` apart, lie within `extent` of one another.
long long withinReach(std::size_t count, double pitch, double extent) {
  const double reach = pitch == 0 ? double(count) : std::ceil(extent / std::abs(pitch));
  return (long long)std::clamp(reach, 1.0, double(std::max<std::size_t>(count, 1)));
}

/// The most rows whose offsets lie within `extent` of one another.
long long rowsWithinReach(std::vector<double> offsets, double extent) {
  std::sort(offsets.begin(), offsets.end());
  long long most = 1;
  for (std::size_t low = 0, high = 0; high < offsets.size(); ++high) {
    while (offsets[high] - offsets[low] >= extent) {
      ++low;
    }
    most = std::max(most, (long long)(high - low + 1));
  }
  return most;
}

/// Fails a grid whose pitch packs too many pieces on one another: the columns within a piece's
/// width of one another times the rows within its height, holes aside. A piece reaches at least
/// one unit, so that pieces of no size at one spot count as stacked.
void requireSpread(const Fields& f, const std::vector<std::string>& rows, double pitchX,
                   const std::vector<double>& offsets, NativeSize piece, const char* pieces) {
  std::size_t widest = 0;
  for (const auto& row : rows) {
    widest = std::max(widest, row.size());
  }
  const long long stacked = withinReach(widest, pitchX, std::max(piece.width, 1.0)) *
                            rowsWithinReach(offsets, std::max(piece.height, 1.0));
  if (stacked > kMaxStackedPieces) {
    f.fail(std::to_string(stacked) + " " + pieces + " would lie on one another (at most " +
           std::to_string(kMaxStackedPieces) + "): the pitch is too small for their size");
  }
}

/// The largest native size among the tile pieces that the rows name.
NativeSize largestPiece(const Fields& f, const EntryContext& ctx,
                        const std::vector<std::string>& rows) {
  NativeSize largest;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (const char ch : rows[r]) {
      if (ch == '.') {
        continue;
      }
      auto piece = tilePieces().find(ch);
      if (piece == tilePieces().end()) {
        f.fail("rows[" + std::to_string(r) + "]: no tile piece is written '" + ch + "'");
      }
      const auto native = assetSize(ctx, piece->second);
      largest = {std::max(largest.width, native.width), std::max(largest.height, native.height)};
    }
  }
  return largest;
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
  requireSpread(f, rows, pitch, offsets, largestPiece(f, ctx, rows), "tiles");
  requireRoom(f, ctx, pieceCount(rows));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const char ch = rows[r][c];
      if (ch == '.') {
        continue;
      }
      const auto piece = tilePieces().find(ch);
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
  std::vector<double> offsets(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    offsets[r] = double(r) * pitchY;
  }
  requireSpread(f, rows, pitchX, offsets, {w, h}, "pills");
  requireRoom(f, ctx, pieceCount(rows));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c] == '.') {
        continue;
      }
      if (rows[r][c] != 'o') {
        f.fail("rows[" + std::to_string(r) + "]: a pill is 'o', a hole '.'");
      }
      auto d = imageDescription("img_" + std::to_string(id++), "antibio_png", object_class::kPill,
                                w, h, x + double(c) * pitchX, y + double(r) * pitchY,
                                scaleOf(w, native.width), scaleOf(h, native.height), rotation);
      ctx.out.push_back(
          {std::move(d), {{object_flag::kIsCollected, object_flag::kFalse}}, "pill", ctx.entry});
    }
  }
}

}  // namespace lib
