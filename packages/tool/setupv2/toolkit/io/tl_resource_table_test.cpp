// The look-ups of a compiled-in table: the 1x entry by name, and the entry
// that serves a display scale, over a small table whose entries are their
// own labels.
#include "toolkit/io/tl_resource_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "pic" at 1x, 1.5x and 2x (listed out of order), "wide" at 1.25x and 2x
// only, "one" at 1x only, "empty" at 1x with no bytes.
const char kData[] = "pic1000pic2000one1000pic1500wide2000wide1250";
const std::uint32_t kSizes[] = {7, 7, 7, 0, 7, 8, 8};
const char* const kNames[] = {"pic", "pic", "one", "empty", "pic", "wide", "wide"};
const std::uint16_t kScales[] = {1000, 2000, 1000, 1000, 1500, 2000, 1250};
const TlResourceTable kTable = {7, kSizes, kNames, reinterpret_cast<const unsigned char*>(kData), kScales};

std::string bytesOf(const TlResourceEntry& e) {
  return e.found ? std::string(reinterpret_cast<const char*>(e.bytes), e.size) : std::string("<none>");
}

TEST(ResourceTable, FindAnswersTheOneXEntry) {
  struct Case {
    const char* name;
    const char* bytes;
  } cases[] = {
      {"pic", "pic1000"}, {"one", "one1000"}, {"empty", ""},
      // A name held only at other scales has no 1x entry.
      {"wide", "<none>"}, {"missing", "<none>"}, {"pi", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TlResourceEntry e = tlFindResource(kTable, c.name);
    EXPECT_EQ(bytesOf(e), c.bytes);
    if (e.found) {
      EXPECT_EQ(e.scale, 1000u);
    }
  }
  EXPECT_FALSE(tlFindResource(kTable, nullptr).found);
}

TEST(ResourceTable, AScaleIsServedExactlyElseByTheNextLargerElseByTheLargest) {
  struct Case {
    const char* name;
    std::uint32_t wanted;
    std::uint32_t scale;  // 0: not found
  } cases[] = {
      {"pic", 1000, 1000}, {"pic", 1500, 1500}, {"pic", 2000, 2000},
      {"pic", 1250, 1500}, {"pic", 1001, 1500}, {"pic", 1750, 2000},
      {"pic", 750, 1000},  {"pic", 2500, 2000}, {"pic", 0, 1000},
      {"wide", 1000, 1250}, {"wide", 1250, 1250}, {"wide", 1500, 2000}, {"wide", 3000, 2000},
      {"one", 2000, 1000}, {"one", 500, 1000},
      {"missing", 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.wanted));
    const TlResourceEntry e = tlFindResourceForScale(kTable, c.name, c.wanted);
    ASSERT_EQ(e.found, c.scale != 0);
    if (!e.found) continue;
    EXPECT_EQ(e.scale, c.scale);
    // The bytes are the entry's own: each entry's label names its scale.
    EXPECT_EQ(bytesOf(e), std::string(c.name) + std::to_string(c.scale));
  }
  EXPECT_FALSE(tlFindResourceForScale(kTable, nullptr, 1000).found);
}

TEST(ResourceTable, ATableWithoutScalesIsAllOneX) {
  const TlResourceTable plain = {3, kSizes, kNames, reinterpret_cast<const unsigned char*>(kData)};
  EXPECT_EQ(tlResourceScale(plain, 1), 1000u);
  // Without scales the first "pic" is the 1x one, whatever is asked.
  EXPECT_EQ(bytesOf(tlFindResource(plain, "pic")), "pic1000");
  const TlResourceEntry e = tlFindResourceForScale(plain, "one", 2000);
  EXPECT_EQ(bytesOf(e), "one1000");
  EXPECT_EQ(e.scale, 1000u);
}

}  // namespace
