// How many worker threads decode the payload's solid blocks while the
// extraction thread writes their files.
//
// One per processor, at most four: the writer and the disk are the limit
// beyond that, and each worker holds one decoded block (the packer makes them 8 MiB). The
// environment variable KIVO_EXTRACT_THREADS (1 to 16) overrides it, for
// tests and benchmarks that compare thread counts; anything else in it is
// ignored. Thread-safe; reads the environment on every call.
#pragma once

namespace kivo {

unsigned extractionThreads();

}  // namespace kivo
