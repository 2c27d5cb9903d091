/*
 * Extracts a 7z archive held in memory through the LZMA SDK. OpenArchive owns every SDK allocation
 * for one run: the lookahead reader, the database, the name buffer, the folder cache that holds
 * the current decoded block, and the optional worker pipeline. archiveUnpackedSizes reads only the
 * database to sum file sizes. extractEntries first checks every entry name and only then walks the
 * entries once, decoding or taking each block into the cache and handing names, bytes and progress
 * to the sink. The workers are stopped on every way out and joined when the archive is destroyed.
 */
#include "installer/extract/archive_extraction.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "7z.h"
#include "7zCrc.h"
#include "installer/extract/block_pipeline.h"
#include "installer/extract/entry_path.h"
#include "installer/extract/memory_in_stream.h"
#include "installer/extract/sdk_heap.h"

namespace kivo {
namespace {

// In check mode, only an entry whose last component equals this string exactly, with the same
// case, is handed over, and it is renamed to kCheckName.
const WChar kFilterName[] = KW("KivoVirtualCam.ax");
const WChar kCheckName[] = KW("InstallDir/KivoVirtualCam.ax");

// Everything the SDK allocates for one run, released in one place.
class OpenArchive {
 public:
  // bytes_ and size_ are declared before input_, so they are set first; look_ then reads the
  // archive through input_'s stream.
  OpenArchive(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size), input_(bytes, size) {
    LookToRead2_CreateVTable(&look_, False);  // exact reads: never past the end
    look_.realStream = input_.stream();
    // A failed malloc is not reported here; open() turns the null buffer into SZ_ERROR_MEM.
    look_.buf = static_cast<Byte*>(std::malloc(kSdkLookBufferSize));
    look_.bufSize = kSdkLookBufferSize;
    LookToRead2_INIT(&look_);
    // The database is initialised even when open() is never called or fails, so SzArEx_Free in the
    // destructor always has a valid database.
    SzArEx_Init(&db_);
  }
  ~OpenArchive() {
    // The destructor body runs before any member is destroyed, so the pipeline has to be reset
    // here explicitly; otherwise its threads could still be reading db_ after SzArEx_Free.
    pipeline_.reset();  // its workers read db_: they stop and are joined first
    if (cache_ != nullptr) ISzAlloc_Free(&kSdkHeap, cache_);
    SzArEx_Free(&db_, &kSdkHeap);
    std::free(look_.buf);
  }
  OpenArchive(const OpenArchive&) = delete;
  OpenArchive& operator=(const OpenArchive&) = delete;

  SRes open() {
    if (look_.buf == nullptr) return SZ_ERROR_MEM;
    return SzArEx_Open(&db_, &look_.vt, &kSdkHeap, &kSdkHeap);
  }
  unsigned count() const { return db_.NumFiles; }
  bool isDirectory(unsigned i) const { return SzArEx_IsDir(&db_, i) != 0; }
  unsigned long long fileSize(unsigned i) const { return SzArEx_GetFileSize(&db_, i); }

  // The entry's UTF-16 name, in a buffer that grows as needed.
  SRes name(unsigned i, WString& out) {
    // The length counts the terminating zero. For the name "ab" it is 3, and out receives 2
    // characters; a length of 0 gives an empty name.
    const size_t length = SzArEx_GetFileNameUtf16(&db_, i, nullptr);  // with the zero
    // The buffer only ever grows, so later entries with shorter names reuse it without allocating.
    if (length > names_.size()) {
      try {
        names_.resize(length);
      } catch (...) {
        return SZ_ERROR_MEM;
      }
    }
    SzArEx_GetFileNameUtf16(&db_, i, names_.data());
    out.assign(names_.begin(), names_.begin() + (length > 0 ? length - 1 : 0));
    return SZ_OK;
  }

  // From now on blocks are decoded by |workers| threads ahead of extract().
  SRes startWorkers(unsigned workers) {
    try {
      // The constructor can throw bad_alloc, for example while sizing its per-block table; a
      // thread that fails to start is handled inside the pipeline.
      pipeline_.reset(new BlockPipeline(db_, bytes_, size_, workers));
    } catch (const std::bad_alloc&) {
      return SZ_ERROR_MEM;
    }
    return SZ_OK;
  }
  void stopWorkers() {
    if (pipeline_ != nullptr) pipeline_->stop();
  }

  // Decodes the entry's block into the folder cache (once per block), or
  // takes it from the workers; then checks the entry's CRC.
  SRes extract(unsigned i, const unsigned char*& bytes, size_t& size) {
    const UInt32 folder = db_.FileToFolder[i];
    // Only with workers running, and only for an entry that has a block (folder -1 means it has no
    // data) that is not already in the cache. The old block is freed, and the worker's buffer
    // becomes the cache.
    if (pipeline_ != nullptr && folder != static_cast<UInt32>(-1) && (cache_ == nullptr || blockIndex_ != folder)) {
      ISzAlloc_Free(&kSdkHeap, cache_);
      cache_ = nullptr;
      cacheSize_ = 0;
      // Setting blockIndex_ to the taken folder makes SzArEx_Extract treat the cache as already
      // holding this block, so it only finds the entry's offset and checks its CRC instead of
      // decoding again.
      blockIndex_ = folder;
      const SRes taken = pipeline_->take(folder, cache_, cacheSize_);
      if (taken != SZ_OK) {
        // With the take failed, the cache is empty, so no later entry may match a stale index.
        blockIndex_ = 0xFFFFFFFF;
        return taken;
      }
    }
    size_t offset = 0;
    size_t processed = 0;
    // Without workers, the SDK decodes the whole block into cache_ for the first entry of that
    // block, and reuses it for every following entry of the same block.
    const SRes res = SzArEx_Extract(&db_, &look_.vt, i, &blockIndex_, &cache_, &cacheSize_, &offset,
                                    &processed, &kSdkHeap, &kSdkHeap);
    // An empty file gives a null pointer and a size of 0.
    bytes = res == SZ_OK && processed != 0 ? cache_ + offset : nullptr;
    size = res == SZ_OK ? processed : 0;
    return res;
  }

 private:
  const unsigned char* bytes_;
  size_t size_;
  MemoryInStream input_;
  CLookToRead2 look_;
  CSzArEx db_;
  std::vector<UInt16> names_;
  UInt32 blockIndex_ = 0xFFFFFFFF;
  Byte* cache_ = nullptr;
  size_t cacheSize_ = 0;
  std::unique_ptr<BlockPipeline> pipeline_;  // reset first in the destructor
};

WString lastComponent(const WString& name) {
  // Either slash ends a component: "a/b\c" gives "c", and a name without a slash is returned
  // whole.
  const size_t slash = name.find_last_of(KW("/\\"));
  return slash == WString::npos ? name : name.substr(slash + 1);
}

}  // namespace

ArchiveSizes archiveUnpackedSizes(const unsigned char* bytes, size_t size, bool (*select)(const WString& name),
                                  unsigned cluster) {
  ArchiveSizes sizes;
  // The SDK's CRC checks need this table to be built before any archive is opened.
  CrcGenerateTable();
  OpenArchive archive(bytes, size);
  sizes.error = archive.open();
  if (sizes.error != SZ_OK) return sizes;
  WString name;
  for (unsigned i = 0; i < archive.count(); ++i) {
    if (archive.isDirectory(i)) continue;
    unsigned long long bytesOnDisk = archive.fileSize(i);
    // Rounds up to whole clusters: 5000 bytes with a cluster of 4096 count as 8192, and an empty
    // file still counts as 0.
    if (cluster > 1) bytesOnDisk = (bytesOnDisk + cluster - 1) / cluster * cluster;
    sizes.files += bytesOnDisk;
    // Names are read only when there is a selector to ask, so a null selector costs no name
    // conversions.
    if (select == nullptr) continue;
    sizes.error = archive.name(i, name);
    if (sizes.error != SZ_OK) return sizes;
    if (select(name)) sizes.selected += bytesOnDisk;
  }
  return sizes;
}

ExtractOutcome extractEntries(const unsigned char* bytes, size_t size, ExtractSink& sink,
                              const CancelSource* cancel, bool fullInstall, unsigned decodeThreads) {
  ExtractOutcome outcome;
  CrcGenerateTable();
  OpenArchive archive(bytes, size);
  outcome.error = archive.open();
  if (outcome.error != SZ_OK) return outcome;

  const unsigned count = archive.count();
  WString name;
  // This first pass reads every name before anything is written, so one unsafe name refuses the
  // whole archive with no output at all.
  for (unsigned i = 0; i < count; ++i) {
    outcome.error = archive.name(i, name);
    if (outcome.error != SZ_OK) return outcome;
    if (!isSafeEntryName(name)) {
      outcome.error = SZ_ERROR_ARCHIVE;
      outcome.refusedName = name;
      return outcome;
    }
  }

  // Check mode needs one entry: decoding other blocks ahead would be waste.
  if (fullInstall && decodeThreads > 0) {
    outcome.error = archive.startWorkers(decodeThreads);
    if (outcome.error != SZ_OK) return outcome;
  }

  for (unsigned i = 0; i < count; ++i) {
    // A sink that asks to stop ends the walk with the error still SZ_OK.
    if (!sink.shouldContinue()) break;
    outcome.error = archive.name(i, name);
    if (outcome.error != SZ_OK) break;
    if (!fullInstall) {
      if (lastComponent(name) != kFilterName) continue;
      name = kCheckName;
    }
    // An entry that the sink does not accept is neither decoded nor reported, but cancel is still
    // checked after it.
    if (sink.acceptEntry(name)) {
      const bool directory = archive.isDirectory(i);
      const unsigned char* data = nullptr;
      size_t dataSize = 0;
      // Directories have no data to decode; they reach the sink with null bytes and a size of 0.
      if (!directory) {
        outcome.error = archive.extract(i, data, dataSize);
        if (outcome.error != SZ_OK) break;
      }
      if (!sink.output(name, directory, data, dataSize)) {
        outcome.error = SZ_ERROR_FAIL;
        break;
      }
      // The index is the entry's position in the archive and the count is every entry, so in check
      // mode the fraction jumps straight to the filter's position.
      sink.reportProgress(i, count, lastComponent(name));
    }
    // Cancel is checked only after an entry, so the entry in hand is always finished before the
    // run ends with SZ_ERROR_FAIL.
    if (cancel != nullptr && cancel->isCancelled()) {
      outcome.error = SZ_ERROR_FAIL;
      break;
    }
  }
  archive.stopWorkers();  // at once, on every way out; joined with the archive
  return outcome;
}

}  // namespace kivo
