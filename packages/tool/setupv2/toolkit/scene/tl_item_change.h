// Change codes and change listeners of graphics items.
//
// Change codes go to TlGraphicsItem::itemChange (before a value is applied;
// the item may adjust it) and itemChanged (after). Listener masks select
// which notifications a TlItemChangeListener receives.
//
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/core/tl_variant.h"

class TlGraphicsItem;

enum TlItemChangeCode : std::int32_t {
  TlItemPositionChange = 0,   // PointF
  TlItemChildAdded = 5,       // Pointer: the child
  TlItemChildRemoved = 6,     // Pointer: the child
  TlItemFlagsChange = 11,     // UInt
  TlItemZValueChange = 12,    // Double
  TlItemGeometryChange = 14,  // RectF
};

enum TlItemListenMask : std::uint32_t {
  TlListenSceneGeometry = 1,  // old and new scene bounding rectangle (RectF)
  TlListenVisibility = 4,     // old and new visibility (Bool)
  TlListenDestroyed = 16,     // no values; the item is being destroyed
  TlListenPosition = 32,      // old and new position (PointF)
};

// A listener is told about the items it registered with
// (TlGraphicsItem::addChangeListener). It may add or remove listeners, and
// change geometry, from inside itemNotified; it must not delete the item
// that notifies it. A listener must unregister before it dies.
class TlItemChangeListener {
 public:
  virtual void itemNotified(std::uint32_t maskBit, TlGraphicsItem* item, const TlVariant& newValue,
                            const TlVariant& oldValue) = 0;

 protected:
  ~TlItemChangeListener() = default;
};

// An animation that targets an item (Part of the animation module): the
// item tells it when it dies so that it stops.
class TlItemAnimationLink {
 public:
  virtual void targetItemDestroyed(TlGraphicsItem* item) = 0;

 protected:
  ~TlItemAnimationLink() = default;
};
