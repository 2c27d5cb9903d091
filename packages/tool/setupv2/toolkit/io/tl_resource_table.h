// A compiled-in resource table: four parallel arrays in static data and a
// count. Entry i's bytes start in |data| at the sum of the sizes of entries
// 0 ... i-1; names are zero-terminated ASCII.
//
// A picture may be held at several display scales: one entry per scale
// under the same name, each telling its scale in per-mille (1000 for 1x,
// 2000 for 2x). A table without |scales| holds 1x entries only.
//
// Plain functions over static data, no Win32: any thread, and they build
// natively.
#pragma once

#include <cstdint>

constexpr std::uint32_t kTlResourceBaseScale = 1000;

struct TlResourceTable {
  std::uint32_t count;
  const std::uint32_t* sizes;
  const char* const* names;
  const unsigned char* data;
  const std::uint16_t* scales = nullptr;  // per entry, per-mille; null: all 1x
};

struct TlResourceEntry {
  const unsigned char* bytes = nullptr;
  std::uint32_t size = 0;
  bool found = false;
  std::uint32_t scale = kTlResourceBaseScale;  // per-mille
};

// Entry |index|'s scale in per-mille.
std::uint32_t tlResourceScale(const TlResourceTable& table, std::uint32_t index);

// The 1x entry named |name| (compared exactly), if the table holds one.
TlResourceEntry tlFindResource(const TlResourceTable& table, const char* name);

// The entry named |name| that best serves a display of |scale| per-mille:
// the exact scale when the table holds it, else the smallest larger one
// (scaling down loses nothing), else the largest there is. Not found when
// no entry has that name.
TlResourceEntry tlFindResourceForScale(const TlResourceTable& table, const char* name, std::uint32_t scale);
