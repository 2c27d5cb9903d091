/*
 * Implements BlockPipeline. Worker threads claim blocks in increasing order, at most ahead_ of
 * them past taken_, and decode each one with its own stream and buffers. The writer thread calls
 * take() to wait for the next block and take ownership of its bytes, which moves taken_ forward
 * and lets workers claim further blocks. Every change to the blocks, next_, taken_ and failure_
 * happens under mutex_ and is announced through changed_; abort_ is also read without the lock by
 * the decoding streams.
 */
#include "installer/extract/block_pipeline.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include "installer/extract/memory_in_stream.h"
#include "installer/extract/sdk_heap.h"

namespace kivo {
namespace {

// Frees with std::free, so every early return in decode() releases the malloc'd buffers.
struct FreeBytes {
  void operator()(void* p) const { std::free(p); }
};
using HeapBytes = std::unique_ptr<Byte, FreeBytes>;

}  // namespace

BlockPipeline::BlockPipeline(const CSzArEx& db, const unsigned char* bytes, size_t size, unsigned workers)
    : db_(db), bytes_(bytes), size_(size), ahead_(workers < 1 ? 1 : workers), blocks_(db.db.NumFolders) {
  for (unsigned i = 0; i < ahead_; ++i) {
    try {
      threads_.emplace_back(&BlockPipeline::work, this);
    } catch (const std::system_error&) {
      break;  // fewer workers; with none, take() decodes on the caller's thread
    }
  }
}

BlockPipeline::~BlockPipeline() {
  stop();
  for (std::thread& t : threads_) t.join();
  for (Block& b : blocks_) std::free(b.bytes);
}

void BlockPipeline::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // abort_ is set under the mutex, so a thread that has just evaluated its wait predicate cannot
    // miss the notify and sleep forever.
    abort_ = true;
  }
  changed_.notify_all();
}

SRes BlockPipeline::decode(UInt32 folder, Byte*& bytes, size_t& size) const {
  bytes = nullptr;
  size = 0;
  const UInt64 unpacked = SzAr_GetFolderUnpackSize(&db_.db, folder);
  // An unpacked size that does not fit size_t, which is possible only where size_t is narrower
  // than 64 bits, is reported as out of memory.
  if (unpacked != static_cast<size_t>(unpacked)) return SZ_ERROR_MEM;

  MemoryInStream input(bytes_, size_);
  // The stream fails its reads once abort_ is set, which makes a decode in progress give up early.
  input.abortWhen(&abort_);
  HeapBytes lookBuffer(static_cast<Byte*>(std::malloc(kSdkLookBufferSize)));
  HeapBytes out(unpacked == 0 ? nullptr : static_cast<Byte*>(std::malloc(static_cast<size_t>(unpacked))));
  if (lookBuffer == nullptr || (unpacked != 0 && out == nullptr)) return SZ_ERROR_MEM;
  CLookToRead2 look;
  LookToRead2_CreateVTable(&look, False);  // exact reads: never past the end
  look.realStream = input.stream();
  look.buf = lookBuffer.get();
  look.bufSize = kSdkLookBufferSize;
  LookToRead2_INIT(&look);

  const SRes result =
      SzAr_DecodeFolder(&db_.db, folder, &look.vt, db_.dataPos, out.get(), static_cast<size_t>(unpacked), &kSdkHeap);
  if (result != SZ_OK) return result;
  bytes = out.release();
  size = static_cast<size_t>(unpacked);
  return SZ_OK;
}

void BlockPipeline::work() {
  for (;;) {
    UInt32 folder = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Example: with ahead_ 2 and taken_ 3, blocks 3 and 4 may be claimed, and block 5 waits
      // until take() moves taken_ on.
      changed_.wait(lock, [this] { return abort_ || next_ >= blocks_.size() || next_ < taken_ + ahead_; });
      if (abort_ || next_ >= blocks_.size()) return;
      folder = next_++;
      blocks_[folder].state = State::kDecoding;
    }
    Byte* bytes = nullptr;
    size_t size = 0;
    const SRes result = decode(folder, bytes, size);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Block& b = blocks_[folder];
      // The block is marked done even on failure (its bytes are then null), so a writer waiting on
      // it always wakes.
      b.state = State::kDone;
      b.result = result;
      b.bytes = bytes;
      b.size = size;
      // Only the first real failure counts: blocks that gave up because of
      // it (or of stop()) fail with SZ_ERROR_PROGRESS.
      if (result != SZ_OK && !abort_) {
        failure_ = result;
        abort_ = true;
      }
    }
    changed_.notify_all();
  }
}

SRes BlockPipeline::take(UInt32 folder, Byte*& bytes, size_t& size) {
  bytes = nullptr;
  size = 0;
  if (folder >= blocks_.size()) return SZ_ERROR_FAIL;
  // With no worker threads, each block is decoded here on the caller's thread, unless stop() has
  // already been called.
  if (threads_.empty()) return abort_ ? SZ_ERROR_PROGRESS : decode(folder, bytes, size);

  std::unique_lock<std::mutex> lock(mutex_);
  // Blocks skipped that are still decoding are not freed here; the destructor frees them after the
  // join.
  for (UInt32 f = taken_; f < folder; ++f) {  // skipped: nobody will write them
    if (blocks_[f].state != State::kDone) continue;
    std::free(blocks_[f].bytes);
    blocks_[f].bytes = nullptr;
  }
  if (taken_ < folder) {  // the blocks below are passed: let workers claim ahead of this one
    taken_ = folder;
    changed_.notify_all();
  }
  Block& b = blocks_[folder];
  changed_.wait(lock, [&] { return b.state == State::kDone || abort_; });
  // failure_ is checked before the block's own state, so every take after the first failure
  // answers that same error, even for blocks already decoded.
  if (failure_ != SZ_OK) return failure_;
  if (b.state != State::kDone) return SZ_ERROR_PROGRESS;  // stopped
  if (b.result != SZ_OK) return b.result;
  bytes = b.bytes;
  size = b.size;
  // Ownership passes to the caller, so the destructor will not free this buffer.
  b.bytes = nullptr;
  if (taken_ < folder + 1) taken_ = folder + 1;
  lock.unlock();
  changed_.notify_all();
  return SZ_OK;
}

}  // namespace kivo
