// A seekable input stream over bytes in memory (the payload resource, read
// in place), in the LZMA SDK's ISeekInStream form (portable).
//
// Read never returns a short count: a read that would pass the end fails
// with SZ_ERROR_ARCHIVE and reads nothing; wrapped in the SDK's look-in
// stream in exact-read mode, the archive reader therefore never reads past
// the end. The bytes are borrowed and must outlive the stream.
//
// A stream may be told to fail every read once a flag is raised (another
// thread may raise it): a decoder reading from it then gives up at its next
// read with SZ_ERROR_PROGRESS.
#pragma once

#include <atomic>
#include <cstddef>

#include "7zTypes.h"

namespace kivo {

class MemoryInStream {
 public:
  MemoryInStream(const unsigned char* bytes, size_t size);

  MemoryInStream(const MemoryInStream&) = delete;
  MemoryInStream& operator=(const MemoryInStream&) = delete;

  // The interface to hand to the SDK (LookToRead2's realStream).
  ISeekInStreamPtr stream() const { return &vt_; }
  size_t position() const { return position_; }

  // |flag| is borrowed and must outlive the stream; null reads on always.
  void abortWhen(const std::atomic<bool>* flag) { abort_ = flag; }

 private:
  static SRes read(ISeekInStreamPtr self, void* buffer, size_t* size);
  static SRes seek(ISeekInStreamPtr self, Int64* offset, ESzSeek origin);

  ISeekInStream vt_;  // first member: the SDK hands this pointer back
  const unsigned char* bytes_;
  size_t size_;
  size_t position_ = 0;
  const std::atomic<bool>* abort_ = nullptr;
};

}  // namespace kivo
