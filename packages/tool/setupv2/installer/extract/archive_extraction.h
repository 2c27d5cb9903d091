// The extraction loop over a 7z archive in memory (portable; the LZMA SDK
// does the decoding).
//
// Opens the archive from |bytes| (borrowed for the call), checks every
// entry name first (an archive that holds one unsafe name is refused
// whole, before anything is written: see entry_path.h), then walks the
// entries in archive order, decoding each solid block once into the folder
// cache, and drives |sink| as extract_sink.h describes, always on the
// caller's thread and in archive order.
//
// With |decodeThreads| of 1 or more (full installs only) the blocks are
// decoded by that many worker threads ahead of the entries being written
// (block_pipeline.h): the sink sees exactly the calls of a run on one
// thread. A failing block stops the workers at once and ends the run with
// its error; so do a refusing sink and |cancel|. Every worker has ended
// when the call returns. With 0, everything runs on the caller's thread.
//
// Check mode (fullInstall false): only entries whose last component is
// exactly "KivoVirtualCam.ax" reach the sink, renamed
// "InstallDir/KivoVirtualCam.ax".
#pragma once

#include <cstddef>

#include "toolkit/core/wide.h"
#include "installer/extract/extract_sink.h"

namespace kivo {

struct ExtractOutcome {
  // SZ_OK, an SDK error (SZ_ERROR_CRC, SZ_ERROR_DATA, SZ_ERROR_ARCHIVE, ...)
  // or SZ_ERROR_FAIL (11) when the sink refused an entry or |cancel| fired.
  int error = 0;
  // Set when the archive was refused for an unsafe entry name.
  WString refusedName;
  bool ok() const { return error == 0; }
};

// What the files of an archive take once unpacked, read from its database
// alone (nothing is decoded). |selected| sums the files for which |select|
// answers true (given the entry's name as stored); |select| may be null.
// With |cluster| above 1 each file counts whole clusters of that many bytes,
// as a disk stores it.
struct ArchiveSizes {
  int error = 0;
  unsigned long long files = 0;
  unsigned long long selected = 0;
};
ArchiveSizes archiveUnpackedSizes(const unsigned char* bytes, size_t size, bool (*select)(const WString& name),
                                  unsigned cluster = 1);

// |cancel| may be null.
ExtractOutcome extractEntries(const unsigned char* bytes, size_t size, ExtractSink& sink,
                              const CancelSource* cancel, bool fullInstall, unsigned decodeThreads = 0);

}  // namespace kivo
