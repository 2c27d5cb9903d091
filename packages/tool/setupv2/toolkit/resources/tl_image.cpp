/*
 * Decodes image bytes into a GDI+ bitmap, reads its frame count and raw frame-delay property, and
 * implements the reference-counted TlImage handle over shared TlImageData. decode copies the bytes
 * into a global memory block, wraps it in a stream for GDI+, and always ends in initFrames.
 * Handles add a reference when made and drop it through tlReleaseImageData, which deletes the data
 * at zero. The data's destructor disposes the bitmap only while a GDI+ session runs. forScale
 * hands scale work to the image cache.
 */
#include "toolkit/resources/tl_image.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstring>
#include <vector>

#include "toolkit/core/tl_debug.h"
#include "toolkit/resources/tl_gdiplus_session.h"
#include "toolkit/resources/tl_image_cache.h"

using Gdiplus::GpBitmap;
using Gdiplus::GpStatus;
using Gdiplus::Ok;
using Gdiplus::PropertyItem;
using namespace Gdiplus::DllExports;

namespace {

// FrameDimensionTime.
const GUID kTimeDimension = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};
const PROPID kFrameDelayTag = 0x5100;

// The stream's own reference, released when the wrapper goes.
struct StreamRef {
  // Filled by CreateStreamOnHGlobal; released when decode returns, whether or not a bitmap was
  // made.
  IStream* stream = nullptr;
  ~StreamRef() {
    if (stream != nullptr) stream->Release();
  }
};

}  // namespace

void TlImageData::decode(const TlByteArray& bytes) {
  const SIZE_T size = static_cast<SIZE_T>(bytes.size());
  // Empty bytes allocate nothing and leave bitmap null; initFrames then resets the frame fields.
  HGLOBAL block = size > 0 ? GlobalAlloc(GMEM_FIXED, size) : nullptr;
  if (block != nullptr) {
    std::memcpy(static_cast<void*>(block), bytes.constData(), size);
    StreamRef ref;
    // TRUE: the block goes with the stream, which the bitmap keeps alive
    // for as long as it reads from it.
    if (SUCCEEDED(CreateStreamOnHGlobal(block, TRUE, &ref.stream))) {
      GpBitmap* made = nullptr;
      if (GdipCreateBitmapFromStream(ref.stream, &made) == Ok) bitmap = made;
    } else {
      // The stream was not made, so the block was never handed over and must be freed here.
      GlobalFree(block);
    }
  }
  initFrames();
}

void TlImageData::initFrames() {
  if (bitmap == nullptr) {
    frameDelay.reset();
    frameCount = 0;
    activeFrame = 0;
    return;
  }
  UINT dimensions = 0;
  // No frame dimensions: the frame fields stay as they were.
  if (GdipImageGetFrameDimensionsCount(bitmap, &dimensions) != Ok || dimensions == 0) return;
  std::vector<GUID> ids(dimensions);
  const GpStatus listed = GdipImageGetFrameDimensionsList(bitmap, ids.data(), dimensions);
  if (listed != Ok) {
    TlDebug() << L"TlImage::initFrames" << static_cast<int>(listed);
    return;
  }
  UINT frames = 0;
  // Frames are counted in the first listed dimension only.
  if (GdipImageGetFrameCount(bitmap, &ids[0], &frames) != Ok) return;
  frameCount = frames;
  activeFrame = 0;
  if (frameCount < 2) return;
  frameDelay.reset();
  UINT propertySize = 0;
  // The item is a PropertyItem header followed by its value, so a size below the header cannot be
  // read.
  if (GdipGetPropertyItemSize(bitmap, kFrameDelayTag, &propertySize) != Ok || propertySize < sizeof(PropertyItem)) return;
  std::unique_ptr<unsigned char[]> item(new unsigned char[propertySize]);
  if (GdipGetPropertyItem(bitmap, kFrameDelayTag, propertySize, reinterpret_cast<PropertyItem*>(item.get())) == Ok) {
    // Kept as raw bytes; activeFrameDelay reads the delays through the header's value pointer.
    frameDelay = std::move(item);
  }
}

TlImageData::~TlImageData() {
  if (bitmap == nullptr) return;
  // Disposing after GDI+ has shut down reaches into freed GDI+ state; a
  // bitmap left behind at exit costs nothing.
  if (!tlGdiplusRunning()) {
    TlDebug() << L"TlImage: bitmap outlived GDI+, not disposed:" << name;
    return;
  }
  GdipDisposeImage(bitmap);
}

TlImage::TlImage(TlImageData* data) : d_(data) {
  if (d_ != nullptr) ++d_->refCount;
}

TlImage::TlImage(const TlImage& other) : TlImage(other.d_) {}

// Adding the new reference before releasing the old one keeps self-assignment from deleting the
// data it still points at.
TlImage& TlImage::operator=(const TlImage& other) {
  if (other.d_ != nullptr) ++other.d_->refCount;
  TlImageData* old = d_;
  d_ = other.d_;
  tlReleaseImageData(old);
  return *this;
}

TlImage::~TlImage() { tlReleaseImageData(d_); }

Size TlImage::size() const {
  // A null handle gives pixelSize's (0, 0); at 1000 per-mille the bitmap's pixels are the logical
  // size.
  if (isNull() || d_->scale == 1000) return pixelSize();
  return d_->logicalSize;
}

TlImage TlImage::forScale(double scale) const { return tlImageCache()->variant(*this, scale); }

Size TlImage::pixelSize() const {
  Size s;
  if (isNull()) return s;
  UINT w = 0, h = 0;
  GdipGetImageWidth(d_->bitmap, &w);
  GdipGetImageHeight(d_->bitmap, &h);
  s.width = static_cast<std::int32_t>(w);
  s.height = static_cast<std::int32_t>(h);
  return s;
}

void TlImage::setActiveFrame(std::uint32_t index) {
  if (isNull() || d_->frameCount < 2) return;
  // Wraps around: with 2 frames, index 5 selects frame 1.
  const std::uint32_t frame = index % d_->frameCount;
  const GpStatus status = GdipImageSelectActiveFrame(d_->bitmap, &kTimeDimension, frame);
  if (status != Ok) {
    TlDebug() << L"TlImage::setActiveFrame" << static_cast<int>(status);
    return;
  }
  // Stored only after GDI+ accepts, so it matches the bitmap; it lives in the shared data, so
  // every handle sees it.
  d_->activeFrame = frame;
}

std::uint32_t TlImage::activeFrameDelay() const {
  if (d_ == nullptr || d_->frameCount < 2 || !d_->frameDelay) return 0;
  const PropertyItem* item = reinterpret_cast<const PropertyItem*>(d_->frameDelay.get());
  // One 32-bit delay per frame, in hundredths of a second; a short list
  // has no delay for the frames beyond it.
  const std::uint32_t entries = item->length / 4;
  if (d_->activeFrame >= entries || item->value == nullptr) return 0;
  std::uint32_t delay = 0;
  std::memcpy(&delay, static_cast<const unsigned char*>(item->value) + 4 * d_->activeFrame, 4);
  // Hundredths of a second to milliseconds: a stored 10 gives 100.
  return delay * 10;
}
