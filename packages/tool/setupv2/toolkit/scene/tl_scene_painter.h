// TlScenePainter: what painting a scene needs from a painter.
//
// The scene walk (TlGraphicsScene::render) only saves and restores state,
// sets transforms and clips, and composes translucent items through an
// off-screen layer. The window layer's GDI+ painter implements this
// interface; items draw with the concrete painter that painter() returns.
// Keeping the walk behind this interface keeps it free of Win32, so the
// paint order is tested natively with a recording painter.
//
// Ordering rules: save/restore nest; a transform or clip set after save()
// is undone by the matching restore().
//
// Thread rules: UI thread only, like every painter.
#pragma once

#include <functional>
#include <memory>

#include "toolkit/core/tl_geometry.h"

class TlPainter;
class TlRegion;

// What a painter keeps of one item's paint between frames: the pixels and
// what they were drawn for. Owned by the item (TlGraphicsItem::
// ItemCachesPaint); made, read and replaced only by the painter kind that
// made it (another kind treats it as missing).
class TlPaintCache {
 public:
  virtual ~TlPaintCache() = default;
};
class TlTransform;

class TlScenePainter {
 public:
  enum ClipMode { ClipReplace = 1, ClipIntersect = 2 };
  // Where a cached item may lie for its pixels to be kept: only with its
  // corner on a whole device pixel, or anywhere (the item's paint moves
  // with whole pixels exactly, at any fraction; the fraction is then part
  // of what the pixels were drawn for).
  enum CachePlacement { CacheOnWholePixels, CacheAtAnyOffset };

  virtual ~TlScenePainter() = default;

  // The drawing painter handed to items (null for painters that only
  // record the protocol).
  virtual TlPainter* painter() = 0;

  virtual void save() = 0;
  virtual void restore() = 0;
  // Replaces the current transform (item to device).
  virtual void setTransform(const TlTransform& transform) = 0;
  // Rectangles and regions are in the coordinates of the current transform.
  virtual void setClipRect(const RectF& rect, ClipMode mode) = 0;
  virtual void setClipRegion(const TlRegion& region, ClipMode mode) = 0;
  // Drops any clip (the whole device is paintable again).
  virtual void resetClip() = 0;

  // An off-screen 32-bit ARGB surface of |width| x |height| pixels,
  // transparent, with the identity transform; null when it cannot be made.
  // The caller owns it and passes it back to drawLayer().
  virtual std::unique_ptr<TlScenePainter> createLayer(int width, int height) = 0;
  // Draws |layer| into |target| (current transform's coordinates) with
  // every pixel's alpha scaled by |opacity|.
  virtual void drawLayer(TlScenePainter& layer, const RectF& target, double opacity) = 0;

  // Draws an item's |bounds| (current transform's coordinates) from
  // |*cache| with every pixel's alpha scaled by |opacity|, inside the
  // current clip. When the cache is missing or was drawn for another size,
  // scale or sub-pixel position, |paint| first draws the whole of |bounds|
  // into a new one (through the painter it is given, unclipped), which
  // replaces |*cache|. False, with |*cache| untouched and nothing drawn,
  // when this painter keeps no caches here (rotations, surfaces it cannot
  // reach, a place |placement| does not allow); the caller then paints
  // directly.
  virtual bool drawCached(std::unique_ptr<TlPaintCache>* cache, const RectF& bounds, double opacity,
                          CachePlacement placement, const std::function<void(TlScenePainter&)>& paint) {
    (void)cache, (void)bounds, (void)opacity, (void)placement, (void)paint;
    return false;
  }
};
