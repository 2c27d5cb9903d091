// TlImage: a handle to a decoded picture shared by everyone who asked for
// the same URL (see tl_image_cache.h for where handles come from).
//
// The image data is reference counted: copying a handle adds a reference,
// destroying or reassigning one releases it. The cache holds one reference
// to every image it made, so data lives until the cache is cleared; only
// then does the last handle delete it (and its GDI+ bitmap).
//
// A handle is null when it has no data or the data has no bitmap (the
// bytes did not decode). Animated pictures (GIF) expose their frames in
// the time dimension: setActiveFrame selects one, activeFrameDelay gives
// its delay in milliseconds.
//
// Display scales: a picture from a compiled-in table may exist at several
// scales (tl_resource_table.h). size() is always the logical size, the 1x
// picture's, which items size themselves by; pixelSize() is the bitmap's.
// forScale answers the variant of the picture drawn best at a display
// scale (TlImageCache::variant); a 1x image is its own variant at 1.
//
// Thread rules: the UI thread only. GDI+ must be running while a handle
// with a bitmap is used. Data whose last reference goes after GDI+ shut
// down (tl_gdiplus_session.h) leaves its bitmap undisposed and writes a
// debug line.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/core/tl_byte_array.h"
#include "toolkit/core/tl_geometry.h"
#include "toolkit/core/tl_string.h"

namespace Gdiplus {
class GpBitmap;
}

struct TlImageData {
  std::int32_t refCount = 0;
  std::uint32_t id = 0;
  TlString name;                            // canonical URL text
  Gdiplus::GpBitmap* bitmap = nullptr;      // owned; null if decoding failed
  std::unique_ptr<unsigned char[]> frameDelay;  // raw GDI+ property item 0x5100, or null
  std::uint32_t frameCount = 0;
  std::uint32_t activeFrame = 0;
  // The display scale the bitmap is drawn for, in per-mille, and the 1x
  // size it stands for (used when the scale is not 1x). A scaled variant's
  // |name| is its 1x image's.
  std::uint32_t scale = 1000;
  Size logicalSize;

  // Decodes |bytes| through a memory stream; a failure leaves bitmap null.
  // The frames are initialised either way.
  void decode(const TlByteArray& bytes);
  void initFrames();
  ~TlImageData();
};

class TlImage {
 public:
  TlImage() = default;
  // Adds a reference to |data| (may be null).
  explicit TlImage(TlImageData* data);
  TlImage(const TlImage& other);
  TlImage& operator=(const TlImage& other);
  ~TlImage();

  bool isNull() const { return d_ == nullptr || d_->bitmap == nullptr; }
  // In logical units (the 1x picture's pixels); (0, 0) for a null handle.
  Size size() const;
  // The bitmap's own pixels; size() for a 1x image.
  Size pixelSize() const;
  // Bitmap pixels per logical unit: 1 for a 1x image and a null handle.
  double scale() const { return d_ != nullptr ? d_->scale / 1000.0 : 1.0; }
  // The variant for a display of |scale| device pixels per logical unit
  // (TlImageCache::variant); this image itself when it has no other.
  TlImage forScale(double scale) const;
  std::uint32_t frameCount() const { return d_ != nullptr ? d_->frameCount : 0; }
  std::uint32_t activeFrame() const { return d_ != nullptr ? d_->activeFrame : 0; }
  // index modulo the frame count; nothing for a null handle or fewer than
  // two frames.
  void setActiveFrame(std::uint32_t index);
  // The active frame's delay in milliseconds; 0 without frames or delays.
  std::uint32_t activeFrameDelay() const;

  // The shared data (for the painter and for tests); null for no data.
  TlImageData* data() const { return d_; }
  Gdiplus::GpBitmap* bitmap() const { return d_ != nullptr ? d_->bitmap : nullptr; }

 private:
  TlImageData* d_ = nullptr;
};
