// Sprite sheets of assets.json: a frame list or a grid, every frame inside the sheet image.
#include <string>

#include "lib/reader/read_assets.hpp"
#include "lib/reader/read_description.hpp"

namespace lib {
namespace {

/// Past any texture a renderer takes, so a larger sheet is a typo.
constexpr int kLargestSheet = 16384;

// Cells step by frame plus gap after the margin: with margin 2, width 30 and gap 4, column 2
// starts at 2 + 34 * 2 = 70.
platform::FrameRect gridCell(const SheetGrid& g, int column, int row) {
  return {g.margin + (g.frameWidth + g.gap) * column, g.margin + (g.frameHeight + g.gap) * row,
          g.frameWidth, g.frameHeight};
}

SheetData readGrid(const Fields& g) {
  g.onlyKeys({"frameWidth", "frameHeight", "columns", "rows", "margin", "gap", "columnMajor"});
  SheetGrid grid{g.requireWhole("frameWidth", 1, kLargestSheet),
                 g.requireWhole("frameHeight", 1, kLargestSheet),
                 g.whole("columns", 1, kMostFrames).value_or(1),
                 g.whole("rows", 1, kMostFrames).value_or(1),
                 g.whole("margin", 0, kLargestSheet).value_or(0),
                 g.whole("gap", 0, kLargestSheet).value_or(0),
                 0};
  // Read after the other fields because the column count is its upper bound.
  grid.columnMajor = g.whole("columnMajor", 0, grid.columns).value_or(0);
  // Checked before gridFrames builds the list. Each factor is at most 4096, so the product fits an
  // int.
  if (grid.columns * grid.rows > kMostFrames) {
    g.fail("holds more than " + std::to_string(kMostFrames) + " frames");
  }
  auto sheet = gridFrames(grid);
  const auto& f = sheet.frames;
  if (f.sheetContentWidth > kLargestSheet || f.sheetContentHeight > kLargestSheet) {
    g.fail("makes a sheet of " + std::to_string(f.sheetContentWidth) + " x " +
           std::to_string(f.sheetContentHeight) + ", more than " + std::to_string(kLargestSheet) +
           " a side");
  }
  return sheet;
}

// The corner is read first, as it limits the size: x 100 on a sheet 128 wide leaves a width of 1
// to 28.
platform::FrameRect readFrame(const Fields& f, int sheetWidth, int sheetHeight) {
  f.onlyKeys({"x", "y", "width", "height"});
  const int x = f.whole("x", 0, sheetWidth - 1).value_or(0);
  const int y = f.whole("y", 0, sheetHeight - 1).value_or(0);
  return {x, y, f.requireWhole("width", 1, sheetWidth - x),
          f.requireWhole("height", 1, sheetHeight - y)};
}

}  // namespace

SheetData readSheet(const Fields& f) {
  f.onlyKeys({"grid", "frames", "sheetContentWidth", "sheetContentHeight"});
  // A grid works out its own sheet size, so it returns before the two sizes that a frame list
  // requires.
  if (auto g = f.object("grid")) {
    return readGrid(*g);
  }
  SheetData sheet;
  auto& table = sheet.frames;
  table.sheetContentWidth = f.requireWhole("sheetContentWidth", 1, kLargestSheet);
  table.sheetContentHeight = f.requireWhole("sheetContentHeight", 1, kLargestSheet);
  const auto frames = f.objects("frames");
  if (frames.size() > static_cast<std::size_t>(kMostFrames)) {
    f.fail("\"frames\" holds more than " + std::to_string(kMostFrames) + " frames");
  }
  for (const auto& frame : frames) {
    table.frames.push_back(readFrame(frame, table.sheetContentWidth, table.sheetContentHeight));
  }
  return sheet;
}

// The order of pushing is the frame order: the first columnMajor columns go top to bottom, then
// the rest row by row. With 3 columns, 2 rows and columnMajor 1, the cells (column, row) come as
// (0,0), (0,1), (1,0), (2,0), (1,1), (2,1).
SheetData gridFrames(const SheetGrid& g) {
  SheetData sheet;
  auto& frames = sheet.frames.frames;
  // Keeps a columnMajor above the column count from making cells outside the grid.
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
  // Margins count on both sides, gaps only between cells: 3 columns of 30 with margin 2 and gap 4
  // make 4 + 90 + 8 = 102.
  sheet.frames.sheetContentWidth =
      2 * g.margin + g.columns * g.frameWidth + (g.columns - 1) * g.gap;
  sheet.frames.sheetContentHeight = 2 * g.margin + g.rows * g.frameHeight + (g.rows - 1) * g.gap;
  return sheet;
}

}  // namespace lib
