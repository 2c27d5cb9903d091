/*
 * Looks up entries of a compiled-in resource table by walking its parallel arrays in order and
 * adding up sizes to find where each entry's bytes start in the shared data block. tlFindResource
 * returns the first entry with the exact name at base scale. tlFindResourceForScale keeps, among
 * all entries with that name, the one betterFit ranks highest for the wanted scale. Both read
 * scales through tlResourceScale, so a table without a scale array counts as all base scale.
 */
#include "toolkit/io/tl_resource_table.h"

#include <cstring>

namespace {

// How well an entry at |offered| serves |wanted|: exact first, then the
// nearest larger, then the nearest smaller.
bool betterFit(std::uint32_t offered, std::uint32_t current, std::uint32_t wanted) {
  // An exact match already held is never displaced, so among duplicate exact entries the first one
  // wins.
  if (current == wanted) return false;
  if (offered == wanted) return true;
  const bool offeredAbove = offered > wanted;
  const bool currentAbove = current > wanted;
  // One is above the wanted scale and one below: the one above wins. For wanted 1250, current 1000
  // and offered 1500, 1500 is taken.
  if (offeredAbove != currentAbove) return offeredAbove;
  // Both are on the same side. Above, the smaller is nearer; below, the larger is. Equal scales
  // return false, so the earlier entry stays.
  return offeredAbove ? offered < current : offered > current;
}

}  // namespace

std::uint32_t tlResourceScale(const TlResourceTable& table, std::uint32_t index) {
  return table.scales != nullptr ? table.scales[index] : kTlResourceBaseScale;
}

TlResourceEntry tlFindResource(const TlResourceTable& table, const char* name) {
  TlResourceEntry entry;
  if (name == nullptr) return entry;
  std::uint64_t offset = 0;
  for (std::uint32_t i = 0; i < table.count; ++i) {
    // Same-name entries at other scales are passed over, so a name held only at 2x is not found
    // here.
    if (tlResourceScale(table, i) == kTlResourceBaseScale && std::strcmp(table.names[i], name) == 0) {
      entry.bytes = table.data + offset;
      entry.size = table.sizes[i];
      entry.found = true;
      return entry;
    }
    // The offset grows for every entry, matching or not, because entry i's bytes follow all
    // earlier entries.
    offset += table.sizes[i];
  }
  return entry;
}

TlResourceEntry tlFindResourceForScale(const TlResourceTable& table, const char* name, std::uint32_t scale) {
  TlResourceEntry best;
  if (name == nullptr) return best;
  std::uint64_t offset = 0;
  for (std::uint32_t i = 0; i < table.count; ++i) {
    const std::uint32_t offered = tlResourceScale(table, i);
    if (std::strcmp(table.names[i], name) == 0 && (!best.found || betterFit(offered, best.scale, scale))) {
      best.bytes = table.data + offset;
      best.size = table.sizes[i];
      best.found = true;
      best.scale = offered;
    }
    offset += table.sizes[i];
  }
  return best;
}
