/*
 * Implements the SDK's seekable input interface over borrowed bytes. The constructor fills the
 * function table that stream() hands out, and read and seek get the object back from that pointer
 * and share one position_. Read copies a whole request or nothing. Seek keeps position_ within
 * 0..size_, and read's bounds check depends on that.
 */
#include "installer/extract/memory_in_stream.h"

#include <cstring>

namespace kivo {

MemoryInStream::MemoryInStream(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {
  vt_.Read = &MemoryInStream::read;
  vt_.Seek = &MemoryInStream::seek;
}

SRes MemoryInStream::read(ISeekInStreamPtr self, void* buffer, size_t* size) {
  // The cast works because vt_ is the first member, so the interface pointer and the object
  // address are the same.
  MemoryInStream* s = reinterpret_cast<MemoryInStream*>(const_cast<ISeekInStream*>(self));
  const size_t wanted = *size;
  // A raised abort flag fails every later read before any bytes move, so a decoder on another
  // thread stops at its next read.
  if (s->abort_ != nullptr && s->abort_->load(std::memory_order_relaxed)) {
    *size = 0;
    return SZ_ERROR_PROGRESS;
  }
  // Since position_ never exceeds size_, the subtraction cannot wrap. Example: size 100, position
  // 90, wanted 20 gives 20 > 10, so nothing is read and position_ stays 90.
  if (wanted > s->size_ - s->position_) {
    *size = 0;
    return SZ_ERROR_ARCHIVE;
  }
  if (wanted != 0) std::memcpy(buffer, s->bytes_ + s->position_, wanted);
  s->position_ += wanted;
  return SZ_OK;
}

SRes MemoryInStream::seek(ISeekInStreamPtr self, Int64* offset, ESzSeek origin) {
  MemoryInStream* s = reinterpret_cast<MemoryInStream*>(const_cast<ISeekInStream*>(self));
  Int64 target = 0;
  switch (origin) {
    case SZ_SEEK_SET:
      target = *offset;
      break;
    case SZ_SEEK_CUR:
      target = static_cast<Int64>(s->position_) + *offset;
      break;
    case SZ_SEEK_END:
      target = static_cast<Int64>(s->size_) - *offset;
      break;
    default:
      return SZ_ERROR_PARAM;
  }
  // A position outside the bytes would let the next read run wild.
  if (target < 0 || static_cast<UInt64>(target) > s->size_) return SZ_ERROR_ARCHIVE;
  s->position_ = static_cast<size_t>(target);
  *offset = target;
  return SZ_OK;
}

}  // namespace kivo
