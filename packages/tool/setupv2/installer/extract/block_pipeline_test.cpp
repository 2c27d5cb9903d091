// The extraction loop with its blocks decoded on worker threads: whatever
// the number of workers, the sink sees exactly the calls of a run on one
// thread, and damage, refusal and cancel end the run as they do there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "7z.h"
#include "7zCrc.h"
#include "installer/extract/archive_extraction.h"
#include "installer/extract/cancel_after.h"
#include "installer/extract/memory_in_stream.h"
#include "installer/extract/sdk_heap.h"

namespace {

#include "blocks_archive.inc"

using Bytes = std::vector<unsigned char>;

// Everything the sink saw, in order, as one comparable record.
class TranscriptSink : public kivo::ExtractSink {
 public:
  // Every entry is accepted, so only output refusal, cancel or damage can end a run early.
  bool acceptEntry(const WString& name) override {
    calls.push_back(KW("accept ") + name);
    return true;
  }
  // The call line marks directories, so a directory turning into a file or the reverse shows up in
  // the transcript.
  bool output(const WString& name, bool isDirectory, const unsigned char* bytes, size_t size) override {
    calls.push_back(KW("output ") + name + (isDirectory ? KW(" dir") : KW("")));
    contents.emplace_back(reinterpret_cast<const char*>(bytes), size);
    names.push_back(name);
    // Returning false for the entry named in refuse ends the extraction as failed, as the sink
    // interface lays down.
    return name != refuse;
  }
  // This never stops a run. Only the cancel source, refusal or damage can.
  bool shouldContinue() override { return true; }
  // Example line: "progress a.txt 3/10" for index 3 of 10.
  void reportProgress(unsigned index, unsigned count, const WString& name) override {
    calls.push_back(KW("progress ") + name + KW(" ") + toWide(index) + KW("/") + toWide(count));
  }

  // Widening each char of the decimal digits is enough here, because they are all ASCII.
  static WString toWide(unsigned n) {
    const std::string s = std::to_string(n);
    return WString(s.begin(), s.end());
  }

  std::vector<WString> calls;
  std::vector<WString> names;
  std::vector<std::string> contents;
  WString refuse;
};

using kivo::CancelAfter;

// Each call returns a fresh copy, so a damaged copy never changes another test's bytes.
Bytes blocks() { return {kBlocksArchive, kBlocksArchive + sizeof kBlocksArchive}; }

// Where each solid block's packed bytes lie in the archive.
struct PackedBlock {
  size_t offset;
  size_t size;
};
// Opens the archive with the SDK's database reader only to read where each folder's packed streams
// begin and end. An open that fails gives an empty list, which the fixture test then catches.
std::vector<PackedBlock> packedBlocks(const Bytes& archive) {
  // The CRC table has to exist before SzArEx_Open checks header CRCs.
  CrcGenerateTable();
  kivo::MemoryInStream input(archive.data(), archive.size());
  std::vector<Byte> buffer(kivo::kSdkLookBufferSize);
  CLookToRead2 look;
  LookToRead2_CreateVTable(&look, False);
  look.realStream = input.stream();
  look.buf = buffer.data();
  look.bufSize = buffer.size();
  LookToRead2_INIT(&look);
  CSzArEx db;
  SzArEx_Init(&db);
  std::vector<PackedBlock> result;
  if (SzArEx_Open(&db, &look.vt, &kivo::kSdkHeap, &kivo::kSdkHeap) == SZ_OK) {
    for (UInt32 f = 0; f < db.db.NumFolders; ++f) {
      // FoStartPackStreamIndex holds one entry more than there are folders, so index f + 1 is
      // valid for the last folder. The pack positions are relative to dataPos, which is added
      // below.
      const UInt64 begin = db.db.PackPositions[db.db.FoStartPackStreamIndex[f]];
      const UInt64 end = db.db.PackPositions[db.db.FoStartPackStreamIndex[f + 1]];
      result.push_back({static_cast<size_t>(db.dataPos + begin), static_cast<size_t>(end - begin)});
    }
  }
  // The database is freed whether or not it opened, since SzArEx_Init left it in a state that can
  // be freed.
  SzArEx_Free(&db, &kivo::kSdkHeap);
  return result;
}

// The archive is taken by value and some bits of the byte in the middle of the block are flipped,
// so the offsets from the good archive still point into the same block.
Bytes damaged(Bytes archive, const PackedBlock& block) {
  archive[block.offset + block.size / 2] ^= 0x5A;
  return archive;
}

struct ExtractRun {
  kivo::ExtractOutcome outcome;
  TranscriptSink sink;
};
ExtractRun extract(const Bytes& archive, unsigned threads, const kivo::CancelSource* cancel = nullptr,
            const WString& refuse = WString()) {
  ExtractRun run;
  run.sink.refuse = refuse;
  // Passing true runs the writing mode; the check-mode test passes false. A thread count of 0
  // serves as the one-thread reference throughout.
  run.outcome = kivo::extractEntries(archive.data(), archive.size(), run.sink, cancel, true, threads);
  return run;
}

// The reference run uses 0, so these counts include 1 as well, to compare the pipeline's
// one-worker path against it.
const unsigned kThreads[] = {1, 2, 4, 7};

TEST(BlockPipelineTest, TheFixtureHasManyBlocks) {
  // Without several blocks nothing below would run in parallel.
  EXPECT_GE(packedBlocks(blocks()).size(), 4u);
}

TEST(BlockPipelineTest, EveryThreadCountGivesTheSameCallsAndBytesAsOneThread) {
  const ExtractRun reference = extract(blocks(), 0);
  ASSERT_TRUE(reference.outcome.ok()) << reference.outcome.error;
  // More than 20 calls makes sure the comparison covers many entries across blocks.
  ASSERT_GT(reference.sink.calls.size(), 20u);
  for (unsigned threads : kThreads) {
    for (int repeat = 0; repeat < 5; ++repeat) {  // different interleavings
      const ExtractRun run = extract(blocks(), threads);
      ASSERT_TRUE(run.outcome.ok()) << threads << " threads: " << run.outcome.error;
      EXPECT_EQ(run.sink.calls, reference.sink.calls) << threads << " threads";
      EXPECT_EQ(run.sink.contents, reference.sink.contents) << threads << " threads";
    }
  }
}

TEST(BlockPipelineTest, ADamagedBlockEndsEveryRunWithItsErrorAndNoBadBytes) {
  const Bytes good = blocks();
  const ExtractRun reference = extract(good, 0);
  const std::vector<PackedBlock> packed = packedBlocks(good);
  ASSERT_GE(packed.size(), 4u);
  const struct {
    const char* where;
    PackedBlock block;
  } cases[] = {{"first", packed.front()}, {"middle", packed[packed.size() / 2]}, {"last", packed.back()}};
  for (const auto& c : cases) {
    const Bytes archive = damaged(good, c.block);
    const ExtractRun oneThread = extract(archive, 0);
    ASSERT_FALSE(oneThread.outcome.ok()) << c.where;
    for (unsigned threads : kThreads) {
      const ExtractRun run = extract(archive, threads);
      EXPECT_EQ(run.outcome.error, oneThread.outcome.error) << c.where << ", " << threads << " threads";
      // What got out before the failure is the good archive's, entry by
      // entry, and no more than one thread lets out.
      ASSERT_LE(run.sink.names.size(), oneThread.sink.names.size()) << c.where << ", " << threads;
      // Only a prefix is compared. Entries output before the failure must match the undamaged
      // archive's, name and bytes alike.
      for (size_t i = 0; i < run.sink.names.size(); ++i) {
        EXPECT_EQ(run.sink.names[i], reference.sink.names[i]);
        EXPECT_EQ(run.sink.contents[i], reference.sink.contents[i]);
      }
    }
  }
}

TEST(BlockPipelineTest, RefusalAndCancelEndAsOnOneThread) {
  const ExtractRun reference = extract(blocks(), 0);
  ASSERT_GE(reference.sink.names.size(), 6u);
  // The sixth output entry is refused, which lands the failure inside the run and not at its
  // start.
  const WString refused = reference.sink.names[5];
  const ExtractRun refusedOnOne = extract(blocks(), 0, nullptr, refused);
  for (unsigned threads : kThreads) {
    const ExtractRun run = extract(blocks(), threads, nullptr, refused);
    EXPECT_EQ(run.outcome.error, SZ_ERROR_FAIL) << threads;
    EXPECT_EQ(run.sink.calls, refusedOnOne.sink.calls) << threads;

    // Each run needs its own counter, because every poll uses one up. The fourth poll answers
    // cancelled.
    CancelAfter cancel(3);
    CancelAfter cancelOnOne(3);
    const ExtractRun cancelled = extract(blocks(), threads, &cancel);
    const ExtractRun cancelledOnOne = extract(blocks(), 0, &cancelOnOne);
    EXPECT_EQ(cancelled.outcome.error, SZ_ERROR_FAIL) << threads;
    EXPECT_EQ(cancelled.sink.calls, cancelledOnOne.sink.calls) << threads;
  }
}

TEST(BlockPipelineTest, CheckModeIgnoresTheThreadCount) {
  TranscriptSink one, many;
  const Bytes archive = blocks();
  // Check mode gets thread counts 0 and 4. Matching transcripts show that the count has no effect
  // there, and only one entry reaches output for this fixture.
  ASSERT_TRUE(kivo::extractEntries(archive.data(), archive.size(), one, nullptr, false, 0).ok());
  ASSERT_TRUE(kivo::extractEntries(archive.data(), archive.size(), many, nullptr, false, 4).ok());
  EXPECT_EQ(many.calls, one.calls);
  ASSERT_EQ(one.names.size(), 1u);
  EXPECT_EQ(one.names[0], KW("InstallDir/KivoVirtualCam.ax"));
}

}  // namespace
