// A picture resampled once to another pixel size, for an image shown at a
// display scale the resource table has no exact picture for.
//
// The copy is 32-bit premultiplied ARGB (what the painter composes from),
// made with GDI+'s high-quality bicubic filter with the picture's edges
// mirrored, so that no transparent border bleeds into it. The source is
// only read.
//
// Thread rules: the UI thread; GDI+ must be running.
#pragma once

namespace Gdiplus {
class GpBitmap;
}

// A new bitmap of |width| x |height| holding |source| (its active frame)
// resampled, owned by the caller (GdipDisposeImage); null when either size
// is not positive or GDI+ fails.
Gdiplus::GpBitmap* tlResampleBitmap(Gdiplus::GpBitmap* source, int width, int height);
