#pragma once
// The entries of a level file and what they expand to: each entry becomes one or more full
// object descriptions, in the order in which they are to be built, with the flags that are set
// on each built object.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lib/assets.hpp"
#include "lib/reader/fields.hpp"
#include "lib/reader/read_assets.hpp"

namespace lib {

using Flags = std::vector<std::pair<std::string, std::string>>;

struct PlacedDescription {
  ObjectDescription description;
  Flags flags;       ///< set on the view right after the object is built, in this order
  std::string kind;  ///< the entry's kind, for tools and messages
  int entry = 0;     ///< 1-based entry of its layer
  /// A nurse that the level places off a floor on purpose ("offFloor"); the game ignores it,
  /// levelinfo notes it instead of failing the level.
  bool offFloor = false;
};

/// What a level may hold. Each object is a display object and most have a body, and a body
/// stacked on many others floods the physics with pairs of them: a level holds at most
/// `kMaxLevelObjects` (the largest shipped one holds under 500), and at most `kMaxStackedPieces`
/// pieces of one grid lie on one another (the shipped ones stack two at most). The play layer
/// moves each of its bodies every tick, so the bound on objects is what still plays at 60 ticks a
/// second with its bodies piled as high as the reader lets them, a frame never longer than one
/// (at 4000 the longest reached 19 ms; 10000 took two frames a tick).
inline constexpr std::size_t kMaxLevelObjects = 3000;
inline constexpr long long kMaxStackedPieces = 8;

struct EntryContext {
  const AssetTable& table;    ///< the level's table
  const AssetTable& catalog;  ///< every asset of assets.json, the level's table among them
  std::vector<PlacedDescription>& out;
  int entry = 0;
  std::size_t earlier = 0;  ///< objects of the level expanded before this layer
};

/// Fails the entry when `more` objects beyond those expanded so far would pass the limit.
void requireRoom(const Fields& f, const EntryContext& ctx, std::size_t more);

/// Expands one entry (its `kind` selects how) onto ctx.out.
void expandEntry(const Fields& fields, EntryContext& ctx);

// Shared by the kinds.
std::string entryName(const Fields& f, const char* prefix);
/// The centre along one axis from exactly one of centre, low edge or high edge.
double placeAxis(const Fields& f, double size, const char* centre, const char* low,
                 const char* high, std::optional<double> fallback = std::nullopt);
/// Drawn size over native size, rounded to 15 significant digits as a person would write it.
double scaleOf(double drawn, double native);
/// The entry's `asset`, which must be an asset of assets.json: a name that none holds is a slip
/// of its writer, whose object would be built with no picture and no body.
std::string requireAsset(const Fields& f, const EntryContext& ctx);
/// The asset's native size; 0 x 0 for an asset that the level's table lacks.
NativeSize assetSize(const EntryContext& ctx, const std::string& asset);
ObjectDescription imageDescription(const std::string& name, const std::string& asset,
                                   const std::string& cls, double w, double h, double x, double y,
                                   double xScale, double yScale, double rotation);
Flags readFlags(const Fields& f, Flags fallback);

void expandTiles(const Fields& f, EntryContext& ctx);
void expandPills(const Fields& f, EntryContext& ctx);

}  // namespace lib
