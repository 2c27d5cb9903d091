// How a frame item fades one of its layers in or out.
//
// The frame item asks for a fade of the layer's "opacity" from 0 to 1 over
// 150 ms when a state turns on and from 1 to 0 over 380 ms when it turns
// off, with the in-out quadratic curve; a new fade of the same layer
// replaces the running one. The layer stays visible after fading out (at
// opacity 0).
//
// TlLayerFader is the seam: the default one runs the fades itself on one
// 16 ms TlTimer and reads a steady clock; a program (or a test) may install
// another, for example one built on property animations.
//
// Ownership: the fader does not own the layers. It listens for their
// destruction and forgets a layer that dies mid-fade. An installed fader
// is not owned by the toolkit and must outlive every frame item.
// Thread rules: UI thread only.
#pragma once

#include <cstdint>
#include <map>

#include "toolkit/object/tl_rtti_object.h"
#include "toolkit/scene/tl_item_change.h"

class TlGraphicsItem;
class TlTimer;

class TlLayerFader {
 public:
  static constexpr std::int32_t kFadeInMs = 150;
  static constexpr std::int32_t kFadeOutMs = 380;

  virtual ~TlLayerFader() = default;
  // Starts the fade of |layer| (visible already) in (|in|) or out.
  virtual void fade(TlGraphicsItem* layer, bool in) = 0;
  // Stops a running fade of |layer| where it is; nothing if none runs.
  virtual void stop(TlGraphicsItem* layer) = 0;
};

// The in-out quadratic easing curve on [0, 1].
double tlEaseInOutQuad(double progress);

// The installed fader (the default one until another is installed).
TlLayerFader& tlLayerFader();
// Null restores the default.
void tlSetLayerFader(TlLayerFader* fader);

// The default fader.
class TlTimerLayerFader : public TlRttiObject, public TlLayerFader, public TlItemChangeListener {
  TL_OBJECT(TlTimerLayerFader)

 public:
  // Milliseconds from a steady clock; replaceable for tests.
  using Clock = std::uint64_t (*)();

  TlTimerLayerFader();
  ~TlTimerLayerFader() override;

  void fade(TlGraphicsItem* layer, bool in) override;
  void stop(TlGraphicsItem* layer) override;

  bool isFading(const TlGraphicsItem* layer) const;
  std::size_t runningCount() const { return fades_.size(); }
  void setClock(Clock clock) { clock_ = clock; }
  // Advances every fade to the clock's time (the timer calls it).
  void step();

  void itemNotified(std::uint32_t maskBit, TlGraphicsItem* item, const TlVariant& newValue,
                    const TlVariant& oldValue) override;

 private:
  struct Fade {
    double from;
    double to;
    std::int32_t duration;
    std::uint64_t start;
  };
  void forget(TlGraphicsItem* layer);

  std::map<TlGraphicsItem*, Fade> fades_;
  TlTimer* timer_;
  Clock clock_;
};
