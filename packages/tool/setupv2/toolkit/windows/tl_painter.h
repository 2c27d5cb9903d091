// TlPainter: the one drawing interface of the toolkit, a thin object over a
// GDI+ graphics. Items paint through it; the back buffer of a window and the
// off-screen layers of translucent items each hand one out. It is also the
// scene walk's painter (TlScenePainter): painter() is the painter itself.
//
// Ownership: the painter never owns its graphics (the back buffer does; a
// layer from createLayer owns its own) and never owns the images it draws.
// Pens and regions it creates for a call are freed before the call returns;
// brushes, fonts and string formats come from its TlPaintResources.
// Thread: the UI thread only.
// Coordinates are doubles in the current transform's space; rectangles are
// RectF (x, y, width, height). Colours are TlColor (red, green, blue, alpha).
// A failed GDI+ call draws nothing; no call throws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/core/tl_geometry.h"
#include "toolkit/core/tl_string.h"
#include "toolkit/scene/tl_region.h"
#include "toolkit/scene/tl_scene_painter.h"
#include "toolkit/scene/tl_transform.h"
#include "toolkit/windows/tl_color.h"
#include "toolkit/windows/tl_paint_resources.h"
#include "toolkit/windows/tl_painter_direct.h"

namespace Gdiplus {
class GpGraphics;
class GpImage;
}

// Text placement flags for drawText (combine one horizontal, one vertical
// and the wrapping choice).
enum TlTextFlag : std::uint32_t {
  TlAlignLeft = 0x1,
  TlAlignRight = 0x2,
  TlAlignHCenter = 0x4,
  TlAlignTop = 0x20,
  TlAlignBottom = 0x40,
  TlAlignVCenter = 0x80,
  TlAlignCenter = TlAlignHCenter | TlAlignVCenter,
  TlTextSingleLine = 0x100,  // no wrapping: the line is cut at the rectangle
  TlTextEllipsis = 0x200,    // with single line: "..." where the text is cut
};

// A font as items describe it; the painter makes the GDI+ font from it.
struct TlFont {
  TlString family = TlString(L"Microsoft YaHei");
  double pixelSize = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const TlFont& o) const {
    return family == o.family && pixelSize == o.pixelSize && bold == o.bold &&
           italic == o.italic && underline == o.underline;
  }
};

// Four margins of a nine-patch picture, in source pixels.
struct TlMargins {
  double left = 0, top = 0, right = 0, bottom = 0;
};

class TlPainter : public TlScenePainter {
 public:
  // Draws on |graphics|, which must outlive the painter.
  explicit TlPainter(Gdiplus::GpGraphics* graphics);
  ~TlPainter() override;
  TlPainter(const TlPainter&) = delete;
  TlPainter& operator=(const TlPainter&) = delete;

  bool isActive() const { return graphics_ != nullptr; }
  // The pixels the graphics draws on, when the caller owns them
  // (premultiplied BGRA, rows top-down, stride width * 4): solid rectangles
  // and pictures at their own size are then written directly. Null: none.
  void setDirectSurface(unsigned char* bits, int width, int height);
  Gdiplus::GpGraphics* graphics() const { return graphics_; }
  // The kept GDI+ objects to draw with: |resources| (not owned; it must
  // outlive the painter), or, with none given, the painter's own.
  void setResources(TlPaintResources* resources) { resources_ = resources; }
  TlPaintResources& resources();

  // Device pixels per logical unit of the surface (the window's display
  // scale; 1 by default). Every transform the painter is given is in
  // logical units and lands on the surface through this factor, so items
  // draw in logical units and never multiply by hand. Pictures and text
  // look at it to draw at the surface's own resolution. Set it before
  // drawing; it resets the transform.
  void setDeviceScale(double scale);
  double deviceScale() const { return deviceScale_; }

  // TlScenePainter. Graphics state (transform, clip, modes) nests with
  // save/restore; restore without a matching save does nothing.
  TlPainter* painter() override { return this; }
  void save() override;
  void restore() override;
  void setTransform(const TlTransform& t) override;
  // Regions become GDI regions (CreateRectRgn / CreateRoundRectRgn, in whole
  // pixels of the current coordinates) joined and handed to GDI+.
  void setClipRect(const RectF& r, ClipMode mode) override;
  void setClipRegion(const TlRegion& region, ClipMode mode) override;
  void resetClip() override;
  // A TlPainter on a new transparent 32-bit ARGB bitmap (null when it
  // cannot be made); drawLayer takes only layers made here.
  std::unique_ptr<TlScenePainter> createLayer(int width, int height) override;
  void drawLayer(TlScenePainter& layer, const RectF& target, double opacity) override;
  // Caches live in memory of their own and are composed straight into the
  // direct surface (tl_painter_cache.cpp): a painter without one, or under a
  // transform that rotates or mirrors, or with the item's corner between
  // device pixels unless |placement| is CacheAtAnyOffset, answers false. The
  // cache holds device pixels for the world transform's scale, the item's
  // bounds and the corner's fraction of a pixel; a whole-pixel move reuses
  // it.
  bool drawCached(std::unique_ptr<TlPaintCache>* cache, const RectF& bounds, double opacity,
                  CachePlacement placement, const std::function<void(TlScenePainter&)>& paint) override;
  // On by default. Off, caches are neither read nor kept: every cached item
  // is drawn afresh into pixels of its own and composed from them, as a new
  // cache would be - the reference a kept cache must equal.
  void setCachingAllowed(bool allowed) { cachingAllowed_ = allowed; }

  // Back to the identity in logical units (the device scale alone).
  void resetTransform();

  void fillRect(const RectF& r, TlColor colour);
  // A vertical (top to bottom) or horizontal (left to right) two-colour
  // gradient over |r|.
  void fillGradient(const RectF& r, TlColor from, TlColor to, bool vertical = true);
  // A rounded rectangle, antialiased; radius 0 is fillRect.
  void fillRoundRect(const RectF& r, double radius, TlColor colour);
  void drawRect(const RectF& r, TlColor colour, double penWidth = 1);
  void drawLine(const PointF& from, const PointF& to, TlColor colour, double penWidth = 1);
  void drawText(const TlString& text, const RectF& r, const TlFont& font, TlColor colour,
                std::uint32_t flags = TlAlignLeft | TlAlignTop);

  // The whole picture into |target|, or the |source| part of it (source
  // pixels). A null image draws nothing.
  void drawImage(Gdiplus::GpImage* image, const RectF& target, const RectF* source = nullptr);
  // Nine-patch: the corners keep their size, the edges stretch along one
  // axis and the middle along both (left out with |drawCentre| false, for
  // frames whose middle is empty). When |target| is smaller than two
  // margins, those margins shrink in proportion.
  void drawImageMargins(Gdiplus::GpImage* image, const RectF& target, const TlMargins& margins,
                        bool drawCentre = true);
  // The picture with its alpha scaled by |opacity| (0..1) through a colour
  // matrix; opacity 1 is drawImage.
  void drawImageWithOpacity(Gdiplus::GpImage* image, const RectF& target, double opacity);

  // Makes |r| fully transparent (source copy); an empty rectangle (width or
  // height <= 0) clears everything.
  void clearRect(const RectF& r);

 protected:
  // The picture a layer painter draws into; null for other painters.
  virtual Gdiplus::GpImage* layerImage() const { return nullptr; }

 private:
  // GDI+'s general picture path, |dst| in the current coordinates;
  // nearest-neighbour for a picture at its own size.
  void drawImageScaled(Gdiplus::GpImage* image, const RectF& dst, const RectF& src, bool oneToOne);
  // drawText in the current coordinates, the font as given.
  void drawTextWith(const TlString& text, const RectF& r, const TlFont& font, TlColor colour,
                    std::uint32_t flags);

  // Keeps surface_.clip up to date after GDI+ was given a clip: |device| is
  // that clip in device pixels when it is exactly a rectangle of them,
  // null when it is not known without reading it back.
  void trackClip(const Rect* device, ClipMode mode);

  Gdiplus::GpGraphics* graphics_;
  TlDirectSurface surface_;
  std::vector<unsigned> states_;
  // The direct paths' copy of the clip at each save(), restored with it.
  struct SavedClip {
    std::vector<Rect> clip;
    bool known;
  };
  std::vector<SavedClip> savedClips_;
  TlPaintResources* resources_ = nullptr;
  std::unique_ptr<TlPaintResources> ownResources_;
  double deviceScale_ = 1.0;
  bool cachingAllowed_ = true;
};

// Text on a scaled surface is laid out by a font of the device size, not
// drawn at the logical size and enlarged (which would hint and space the
// glyphs for the wrong size): for one draw the world transform is set aside,
// the box maps to device pixels (its edges rounded once) and the font size
// is multiplied by fontScale(). On an unscaled surface, or under a rotation
// or shear, nothing changes (fontScale() 1, box() the logical box).
class TlDeviceTextScope {
 public:
  TlDeviceTextScope(Gdiplus::GpGraphics* graphics, const RectF& logicalBox);
  ~TlDeviceTextScope();
  TlDeviceTextScope(const TlDeviceTextScope&) = delete;
  TlDeviceTextScope& operator=(const TlDeviceTextScope&) = delete;
  double fontScale() const { return fontScale_; }
  const RectF& box() const { return box_; }

 private:
  std::unique_ptr<TlDeviceSpaceScope> deviceSpace_;
  double fontScale_ = 1.0;
  RectF box_;
};

// An image's size in pixels; (0, 0) for a null image.
Size tlImageSize(Gdiplus::GpImage* image);

// The quality settings every graphics the toolkit creates starts with.
struct TlPaintQuality {
  int compositingQuality;  // GDI+ CompositingQuality
  int interpolationMode;   // GDI+ InterpolationMode
  int textRenderingHint;   // GDI+ TextRenderingHint
  int smoothingMode;       // GDI+ SmoothingMode
};
TlPaintQuality& tlPaintQuality();
// Applies tlPaintQuality() to a new graphics.
void tlApplyPaintQuality(Gdiplus::GpGraphics* graphics);
