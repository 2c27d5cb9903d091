/*
 * Backs the SDK allocator table with the C runtime heap.
 */
#include "installer/extract/sdk_heap.h"

#include <cstdlib>

namespace kivo {
namespace {

// A zero-size request returns null without calling malloc.
void* heapAlloc(ISzAllocPtr, size_t size) { return size == 0 ? nullptr : std::malloc(size); }
void heapFree(ISzAllocPtr, void* address) { std::free(address); }

}  // namespace

const ISzAlloc kSdkHeap = {heapAlloc, heapFree};

}  // namespace kivo
