/*
 * Tests extractEntries and archiveUnpackedSizes against a good fixture archive and a hostile one
 * included as byte arrays. RecordingSink copies every output and progress call, so each test can
 * compare what the loop handed over, and in what order, with what the archive holds. It can also
 * refuse one named entry or ask to stop after a given number of outputs. Every extraction here
 * runs with no decode threads, so the whole loop runs on the test's thread.
 */
#include "installer/extract/archive_extraction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "7zTypes.h"
#include "installer/extract/cancel_after.h"

namespace {

#include "good_archive.inc"
#include "hostile_archive.inc"

using kivo::ExtractOutcome;
using kivo::extractEntries;

// One output() call, with its bytes copied, because the loop's pointer is valid only during the
// call.
struct Output {
  WString name;
  bool directory;
  std::string bytes;
};

struct Progress {
  unsigned index;
  unsigned count;
  WString name;
};

// Records what the loop hands over; can refuse one entry by name or stop
// after a number of entries.
class RecordingSink : public kivo::ExtractSink {
 public:
  bool acceptEntry(const WString&) override { return true; }
  bool output(const WString& name, bool isDirectory, const unsigned char* bytes, size_t size) override {
    outputs.push_back({name, isDirectory, std::string(reinterpret_cast<const char*>(bytes), size)});
    // The refused entry is still recorded before false is returned, so the recorded count includes
    // it.
    return name != refuse;
  }
  // The default of the largest size_t never stops the walk; with 2, the walk stops before the
  // third entry because shouldContinue is asked before each one.
  bool shouldContinue() override { return outputs.size() < continueFor; }
  void reportProgress(unsigned index, unsigned count, const WString& name) override {
    progress.push_back({index, count, name});
  }

  std::vector<Output> outputs;
  std::vector<Progress> progress;
  WString refuse;
  size_t continueFor = static_cast<size_t>(-1);
};

using kivo::CancelAfter;

// decodeThreads keeps its default of 0, so these tests never start the block pipeline.
ExtractOutcome extract(const std::vector<unsigned char>& archive, RecordingSink& sink,
                       const kivo::CancelSource* cancel = nullptr, bool full = true) {
  return extractEntries(archive.data(), archive.size(), sink, cancel, full);
}

std::vector<unsigned char> good() { return {kGoodArchive, kGoodArchive + sizeof kGoodArchive}; }

TEST(ArchiveExtractionTest, HandsEveryEntryOverInArchiveOrderWithItsBytes) {
  RecordingSink sink;
  const ExtractOutcome outcome = extract(good(), sink);
  ASSERT_TRUE(outcome.ok()) << outcome.error;
  // The fixture holds nine entries, and the first is the "install" directory itself.
  ASSERT_EQ(sink.outputs.size(), 9u);
  EXPECT_EQ(sink.outputs[0].name, KW("install"));
  EXPECT_TRUE(sink.outputs[0].directory);
  bool sawFilter = false, sawEmpty = false, sawChinese = false;
  for (const Output& o : sink.outputs) {
    if (o.name == KW("install/3.1.0.5/KivoVirtualCam.ax")) {
      sawFilter = true;
      EXPECT_EQ(o.bytes, "filter bytes of the fixture\r\n");
    }
    if (o.name == KW("install/3.1.0.5/empty.dat")) {
      sawEmpty = true;
      EXPECT_FALSE(o.directory);
      EXPECT_TRUE(o.bytes.empty());
    }
    if (o.name == KW("install/3.1.0.5/\u97f3\u6548/\u6b22\u8fce.txt")) {
      sawChinese = true;
      EXPECT_EQ(o.bytes, "\xe6\xac\xa2\xe8\xbf\x8e\r\n");
    }
  }
  EXPECT_TRUE(sawFilter && sawEmpty && sawChinese);
}

TEST(ArchiveExtractionTest, ReportsProgressOncePerEntryWithItsLastComponent) {
  RecordingSink sink;
  ASSERT_TRUE(extract(good(), sink).ok());
  ASSERT_EQ(sink.progress.size(), sink.outputs.size());
  for (unsigned i = 0; i < sink.progress.size(); ++i) {
    EXPECT_EQ(sink.progress[i].index, i);
    EXPECT_EQ(sink.progress[i].count, 9u);
    const WString& full = sink.outputs[i].name;
    // For "install", find_last_of returns npos and npos + 1 wraps to 0, so the whole name is
    // expected.
    EXPECT_EQ(sink.progress[i].name, full.substr(full.find_last_of('/') + 1));
  }
}

TEST(ArchiveExtractionTest, CheckModeHandsOverOnlyTheFilterUnderTheCheckLabel) {
  RecordingSink sink;
  ASSERT_TRUE(extract(good(), sink, nullptr, false).ok());
  // The twin differs only in case, and the check-mode match on the last component is exact.
  ASSERT_EQ(sink.outputs.size(), 1u);  // the lower-case twin does not count
  EXPECT_EQ(sink.outputs[0].name, KW("InstallDir/KivoVirtualCam.ax"));
  EXPECT_EQ(sink.outputs[0].bytes, "filter bytes of the fixture\r\n");
}

TEST(ArchiveExtractionTest, SinkRefusalAndCancelEndAsFailure) {
  RecordingSink refusing;
  refusing.refuse = KW("install/3.1.0.5");
  EXPECT_EQ(extract(good(), refusing).error, SZ_ERROR_FAIL);
  EXPECT_EQ(refusing.outputs.size(), 2u);

  RecordingSink cancelled;
  CancelAfter cancel(3);
  EXPECT_EQ(extract(good(), cancelled, &cancel).error, SZ_ERROR_FAIL);
  // The cancel source is checked after each entry is output, so the entry in hand is finished and
  // recorded; four outputs are expected.
  EXPECT_EQ(cancelled.outputs.size(), 4u);

  // A sink that asks to stop ends the walk without an error.
  RecordingSink stopping;
  stopping.continueFor = 2;
  EXPECT_TRUE(extract(good(), stopping).ok());
  EXPECT_EQ(stopping.outputs.size(), 2u);
}

TEST(ArchiveExtractionTest, DamagedArchivesFailWithoutWritingBadBytes) {
  const std::vector<unsigned char> archive = good();
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"empty", {}},
      {"not an archive", std::vector<unsigned char>(300, 'x')},
      {"truncated", {archive.begin(), archive.begin() + archive.size() / 2}},
      {"one byte short", {archive.begin(), archive.end() - 1}},
      {"flipped packed byte", [&] {
         std::vector<unsigned char> b = archive;
         // Offset 42 lies ten bytes past the 32-byte 7z start header, inside the packed data, so
         // the damage shows up only while decoding.
         b[32 + 10] ^= 0x5A;
         return b;
       }()},
  };
  for (const auto& c : cases) {
    RecordingSink sink;
    const ExtractOutcome outcome = extract(c.bytes, sink);
    EXPECT_FALSE(outcome.ok()) << c.what;
    // Directories and empty files need no decoding; nothing else gets through.
    for (const Output& o : sink.outputs) EXPECT_TRUE(o.bytes.empty()) << c.what;
  }
}

// The unsafe name is found in the first pass, so neither output nor progress is ever called.
TEST(ArchiveExtractionTest, UnsafeEntryNameRefusesTheWholeArchiveFirst) {
  const std::vector<unsigned char> hostile(kHostileArchive, kHostileArchive + sizeof kHostileArchive);
  RecordingSink sink;
  const ExtractOutcome outcome = extract(hostile, sink);
  EXPECT_EQ(outcome.error, SZ_ERROR_ARCHIVE);
  EXPECT_EQ(outcome.refusedName.substr(0, 10), KW("install/.."));
  EXPECT_TRUE(sink.outputs.empty());
  EXPECT_TRUE(sink.progress.empty());
}

}  // namespace

namespace {

// "KivoVirtualCam.ax" has 17 characters; this is a suffix match, so it is looser than check mode's
// exact match on the last component.
bool isFilter(const WString& name) { return name.size() >= 17 && name.substr(name.size() - 17) == KW("KivoVirtualCam.ax"); }

TEST(ArchiveExtractionTest, UnpackedSizesMatchWhatExtractionHandsOver) {
  RecordingSink sink;
  ASSERT_TRUE(extract(good(), sink).ok());
  unsigned long long all = 0, filters = 0;
  for (const Output& o : sink.outputs) {
    all += o.bytes.size();
    if (isFilter(o.name)) filters += o.bytes.size();
  }
  const std::vector<unsigned char> archive = good();
  const kivo::ArchiveSizes sizes = kivo::archiveUnpackedSizes(archive.data(), archive.size(), isFilter);
  EXPECT_EQ(sizes.error, 0);
  // Sizes read from the database alone must equal the byte counts that extraction handed over,
  // directories adding nothing.
  EXPECT_EQ(sizes.files, all);
  EXPECT_EQ(sizes.selected, filters);
  EXPECT_GT(filters, 0u);

  // Counted in whole clusters: every file (the empty one takes none) ends
  // on a boundary, and no file is counted short.
  const kivo::ArchiveSizes clusters = kivo::archiveUnpackedSizes(archive.data(), archive.size(), isFilter, 4096);
  EXPECT_EQ(clusters.files % 4096, 0u);
  EXPECT_GE(clusters.files, all);
  // Each file adds less than one cluster of padding; the bound counts the directories too, so it
  // is loose.
  EXPECT_LT(clusters.files, all + 4096 * sink.outputs.size());
  unsigned long long filterClusters = 0;
  for (const Output& o : sink.outputs) {
    // The 29-byte filter fixture rounds up to one 4096-byte cluster.
    if (isFilter(o.name)) filterClusters += (o.bytes.size() + 4095) / 4096 * 4096;
  }
  EXPECT_EQ(clusters.selected, filterClusters);

  // Cut short, the database cannot be read: no size is made up.
  const kivo::ArchiveSizes cut = kivo::archiveUnpackedSizes(archive.data(), archive.size() / 2, nullptr);
  EXPECT_NE(cut.error, 0);
}

}  // namespace
