// The scene's item index: every item of one scene, answering area queries.
//
// TlGraphicsSceneIndex ('GSIX') is the abstract interface;
// TlGraphicsSceneLinearIndex ('SLIX') keeps a plain list and tests every
// item. Query results are topmost first (TlGraphicsItem::sortTopmostFirst).
//
// An item is found at a point when it and all its ancestors are visible,
// the point lies in its shape (or, without one, its bounding rectangle),
// and in the clip area of every ancestor that clips its children.
//
// Thread rules: UI thread only.
#pragma once

#include <unordered_map>
#include <vector>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/object/tl_rtti_object.h"

class TlGraphicsItem;

class TlGraphicsSceneIndex : public TlRttiObject {
  TL_OBJECT(TlGraphicsSceneIndex)

 public:
  ~TlGraphicsSceneIndex() override = default;

  virtual const std::vector<TlGraphicsItem*>& items() const = 0;
  virtual std::vector<TlGraphicsItem*> itemsAt(const PointF& scenePoint) const = 0;
  // Items whose visible scene bounding rectangle meets |sceneRect|.
  virtual std::vector<TlGraphicsItem*> itemsIn(const RectF& sceneRect) const = 0;
  // Adding an item twice keeps one entry.
  virtual void addItem(TlGraphicsItem* item) = 0;
  virtual void removeItem(TlGraphicsItem* item) = 0;
  // The item is about to be destroyed (removed like removeItem).
  virtual void deleteItem(TlGraphicsItem* item) { removeItem(item); }
  virtual void clear() = 0;

  // Whether the scene point hits |item| (the rules above).
  static bool hits(TlGraphicsItem* item, const PointF& scenePoint);
  // Whether |item| and every ancestor are visible.
  static bool isShown(const TlGraphicsItem* item);
};

class TlGraphicsSceneLinearIndex : public TlGraphicsSceneIndex {
  TL_OBJECT(TlGraphicsSceneLinearIndex)

 public:
  TlGraphicsSceneLinearIndex() = default;

  const std::vector<TlGraphicsItem*>& items() const override { return items_; }
  std::vector<TlGraphicsItem*> itemsAt(const PointF& scenePoint) const override;
  std::vector<TlGraphicsItem*> itemsIn(const RectF& sceneRect) const override;
  void addItem(TlGraphicsItem* item) override;
  void removeItem(TlGraphicsItem* item) override;
  void clear() override;

 private:
  std::vector<TlGraphicsItem*> items_;  // no particular order
  std::unordered_map<TlGraphicsItem*, std::size_t> positions_;
};
