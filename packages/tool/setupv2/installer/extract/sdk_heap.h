// The allocator and read-buffer size every use of the LZMA SDK here shares
// (portable). The SDK's main and temporary allocations both come from the C
// runtime heap, so a buffer the SDK allocated may be freed with std::free
// and a buffer from std::malloc handed to the SDK as its own.
#pragma once

#include <cstddef>

#include "7zTypes.h"

namespace kivo {

extern const ISzAlloc kSdkHeap;

// The look-ahead buffer of one reader of the packed bytes.
constexpr size_t kSdkLookBufferSize = static_cast<size_t>(1) << 18;

}  // namespace kivo
