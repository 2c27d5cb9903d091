// Decodes a 7z archive's solid blocks on worker threads, ahead of the one
// thread that writes their files (portable: the LZMA SDK and std::thread).
//
// Each block (the SDK's folder) is independent: a worker decodes it whole
// into a buffer of its own, reading the packed bytes in place through a
// stream of its own, while the writer thread takes the blocks in archive
// order. The SDK's database is shared read-only; nothing else is shared.
//
// Memory: at most |workers| blocks are claimed (decoding or decoded) beyond
// the block taken last, which the writer holds while it writes it; so at
// most workers + 1 block buffers exist at any time.
//
// Failure: the first block that fails (a CRC or data error, no memory)
// stops every worker at once: their streams fail their next read. From
// then on take() answers that failure for every block not already decoded,
// so the writer reports the same error whichever block it is on.
//
// Threads: the constructor starts the workers; take() and stop() are for
// the writer thread only. The destructor stops and joins every worker and
// frees the blocks nobody took: no thread outlives the pipeline.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "7z.h"

namespace kivo {

class BlockPipeline {
 public:
  // |db| and |bytes| are borrowed and must outlive the pipeline; |db| must
  // be open (SzArEx_Open) on the same bytes. |workers| is at least 1.
  BlockPipeline(const CSzArEx& db, const unsigned char* bytes, size_t size, unsigned workers);
  ~BlockPipeline();

  BlockPipeline(const BlockPipeline&) = delete;
  BlockPipeline& operator=(const BlockPipeline&) = delete;

  // Waits for block |folder| and hands its bytes over: the caller owns
  // |bytes| (allocated with malloc; null for an empty block) and frees it.
  // Blocks must be taken in increasing order; blocks skipped are freed.
  SRes take(UInt32 folder, Byte*& bytes, size_t& size);

  // Makes every worker give up its block at its next read; take() then
  // answers SZ_ERROR_PROGRESS for blocks not yet decoded.
  void stop();

  // How many worker threads run (fewer than asked when the system could
  // not start them; none means take() decodes on the caller's thread).
  unsigned workers() const { return static_cast<unsigned>(threads_.size()); }

 private:
  enum class State { kWaiting, kDecoding, kDone };
  struct Block {
    State state = State::kWaiting;
    SRes result = SZ_OK;
    Byte* bytes = nullptr;
    size_t size = 0;
  };

  void work();
  // Decodes block |folder| with a stream of its own; no lock is held.
  SRes decode(UInt32 folder, Byte*& bytes, size_t& size) const;

  const CSzArEx& db_;
  const unsigned char* bytes_;
  size_t size_;
  unsigned ahead_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Block> blocks_;  // one per folder, guarded by mutex_
  UInt32 next_ = 0;            // the next block a worker claims
  UInt32 taken_ = 0;           // blocks below this were handed over or freed
  SRes failure_ = SZ_OK;       // the first failure; SZ_OK while none
  std::atomic<bool> abort_{false};
  std::vector<std::thread> threads_;
};

}  // namespace kivo
