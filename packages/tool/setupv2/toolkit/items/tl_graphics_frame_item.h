// TlGraphicsFrameItem ('TGFM'): the state pictures behind a widget.
//
// Six layers, each a TlGraphicsMarginsPixmapItem child made on first use:
// 0 normal, 1 hover, 2 pressed, 3 focus, 4 disabled, 5 spare. A layer's z
// value is its index, so the highest visible layer is what shows (pressed
// over hover over normal, disabled over all). Layer 0 is visible from the
// start, the others only while their state is on. Layers fill the frame
// item and share its nine-grid margins and fill-centre bit.
//
// A state change (hover, pressed, focus, disabled) to a new value: stores
// the bit, restarts frame playback, repaints (bit RepaintOnStateChange),
// then shows or hides that state's layer - or fades it when the layer's
// bit is set in the fade mask (initially only hover fades). A layer without
// a picture is left alone.
//
// Fading: the layer is made visible and a property animation takes its
// "opacity" from 0 to 1 over 150 ms when the state turns on, from 1 to 0
// over 380 ms when it turns off, with the in-out quadratic curve; the
// animation deletes itself when it stops. A fade that turns back while the
// previous one still runs replaces it and starts from the layer's current
// opacity, over the share of the time that distance takes, so the picture
// never jumps. A faded-out layer stays visible at opacity 0.
//
// Animated pictures: the picture that stands for the current state
// (currentImage) plays frame by frame on the process-wide frame scheduler
// (tl_frame_scheduler.h) while it has two or more frames.
//
// Ownership: the frame item owns its layers; destroying it unschedules it.
// A fade is owned by no one (it deletes itself); it stops when its layer
// dies, so the frame item may be deleted mid-fade.
// Thread rules: UI thread only.
#pragma once

#include <cstdint>

#include "toolkit/items/tl_frame_scheduler.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/resources/tl_image.h"
#include "toolkit/scene/tl_graphics_item.h"
#include "toolkit/windows/tl_color.h"

class TlPropertyAnimation;

class TlGraphicsFrameItem : public TlGraphicsItem, public TlFrameClient {
  TL_OBJECT(TlGraphicsFrameItem)

 public:
  static constexpr std::int32_t kFadeInMs = 150;
  static constexpr std::int32_t kFadeOutMs = 380;

  enum StateFlag : std::uint8_t {
    Disabled = 0x01,
    Hover = 0x02,
    Pressed = 0x04,
    Focus = 0x08,
    FillCenter = 0x10,
    RepaintOnStateChange = 0x20,
  };
  enum LayerIndex : int {
    NormalLayer = 0,
    HoverLayer = 1,
    PressedLayer = 2,
    FocusLayer = 3,
    DisabledLayer = 4,
    SpareLayer = 5,
    kLayerCount = 6,
  };

  explicit TlGraphicsFrameItem(TlGraphicsItem* parent = nullptr);
  ~TlGraphicsFrameItem() override;

  // Made on first request; null for an index outside 0..5.
  TlGraphicsMarginsPixmapItem* layer(int index);
  // Null when the layer was never made.
  TlGraphicsMarginsPixmapItem* existingLayer(int index) const;

  void setImage(int index, const TlImage& image);
  void setImageUrl(int index, const TlString& resourceName);
  void setMargins(int left, int top, int right, int bottom);
  void setBackgroundColor(const TlColor& colour);
  const TlColor& backgroundColor() const { return background_; }

  void setHover(bool on) { setState(Hover, HoverLayer, on); }
  void setPressed(bool on) { setState(Pressed, PressedLayer, on); }
  void setFocus(bool on) { setState(Focus, FocusLayer, on); }
  // Nothing in the scene sets it by itself; disabled widgets call it.
  void setDisabled(bool on) { setState(Disabled, DisabledLayer, on); }
  std::uint8_t stateFlags() const { return state_; }
  bool testState(std::uint8_t flag) const { return (state_ & flag) != 0; }

  void setFaded(int index, bool on);
  std::uint32_t fadeMask() const { return fadeMask_; }
  // The fade of a layer while it runs; null otherwise.
  TlPropertyAnimation* runningFade(int index) const;

  // Disabled, pressed, focus, hover - the first that is on and has a
  // picture - else the normal picture (null when there is none).
  TlImage currentImage() const;

  // The next frame of an animated current picture (scheduler callback).
  void advanceFrame() override;

  void paint(TlScenePainter& painter, const TlPaintOption& option) override;

 private:
  void setState(std::uint8_t flag, int index, bool on);
  void applyLayer(int index, bool on);
  void fadeLayer(int index, bool in);
  void restartPlayback();
  TlImage layerImage(int index) const;

  TlGraphicsMarginsPixmapItem* layers_[kLayerCount] = {};
  TlGuardedPtr<TlPropertyAnimation> fades_[kLayerCount];
  std::uint8_t state_ = FillCenter | RepaintOnStateChange;
  int margins_[4] = {};
  TlColor background_{0, 0, 0, 0};
  std::uint32_t fadeMask_ = 1u << HoverLayer;
};
