/*
 * Runs layer fades for frame items. tlLayerFader returns the installed fader, or a default one
 * made on first use. The default fader keeps one record per fading layer in a map keyed by the
 * layer. fade stamps the clock and sets the starting opacity, and each 16 ms timer tick calls step
 * to ease every layer toward its end. A layer whose fade ends, or that is destroyed, is forgotten;
 * this drops its listener and stops the timer once the map is empty.
 */
#include "toolkit/items/tl_layer_fader.h"

#include <chrono>
#include <vector>

#include "toolkit/object/tl_timer.h"
#include "toolkit/scene/tl_graphics_item.h"

TL_DEFINE_CLASS(TlTimerLayerFader, TlRttiObject, 0)

namespace {

std::uint64_t steadyMs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

TlLayerFader* g_installed = nullptr;

}  // namespace

// Worked values: 0.25 gives 2 × 0.0625 = 0.125, and 0.75 gives u = 0.5 and 1 − 0.25/2 = 0.875.
// Inputs outside [0, 1] are clamped to the ends, so a late tick lands exactly on the final
// opacity.
double tlEaseInOutQuad(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (t < 0.5) return 2 * t * t;
  const double u = -2 * t + 2;
  return 1 - u * u / 2;
}

TlLayerFader& tlLayerFader() {
  if (g_installed != nullptr) return *g_installed;
  // Made on first use, destroyed at exit; frame items are gone by then.
  static TlTimerLayerFader fallback;
  return fallback;
}

void tlSetLayerFader(TlLayerFader* fader) { g_installed = fader; }

TlTimerLayerFader::TlTimerLayerFader() : timer_(new TlTimer()), clock_(&steadyMs) {
  timer_->timeout.connect(this, &TlTimerLayerFader::step);
}

// Every layer still fading loses this listener first, so none can notify a destroyed fader.
TlTimerLayerFader::~TlTimerLayerFader() {
  for (auto& entry : fades_) entry.first->removeChangeListener(this);
  delete timer_;
}

void TlTimerLayerFader::fade(TlGraphicsItem* layer, bool in) {
  if (layer == nullptr) return;
  // Dropping an earlier fade first removes its listener, so the one added below is the only one.
  // The new fade starts from its own end value, not from the current opacity.
  stop(layer);
  Fade f;
  f.from = in ? 0.0 : 1.0;
  f.to = in ? 1.0 : 0.0;
  f.duration = in ? kFadeInMs : kFadeOutMs;
  f.start = clock_();
  fades_[layer] = f;
  layer->addChangeListener(this, TlListenDestroyed);
  layer->setOpacity(f.from);
  if (!timer_->isActive()) timer_->start(16);
}

void TlTimerLayerFader::stop(TlGraphicsItem* layer) {
  if (fades_.count(layer) == 0) return;
  forget(layer);
}

bool TlTimerLayerFader::isFading(const TlGraphicsItem* layer) const {
  return fades_.count(const_cast<TlGraphicsItem*>(layer)) != 0;
}

// Finished layers are forgotten after the loop, because forget erases from fades_ and would break
// the iteration.
void TlTimerLayerFader::step() {
  const std::uint64_t now = clock_();
  std::vector<TlGraphicsItem*> finished;
  for (auto& entry : fades_) {
    const Fade& f = entry.second;
    const double elapsed = static_cast<double>(now - f.start);
    const double progress = f.duration > 0 ? elapsed / f.duration : 1.0;
    entry.first->setOpacity(f.from + (f.to - f.from) * tlEaseInOutQuad(progress));
    if (progress >= 1.0) finished.push_back(entry.first);
  }
  for (TlGraphicsItem* layer : finished) forget(layer);
}

void TlTimerLayerFader::itemNotified(std::uint32_t maskBit, TlGraphicsItem* item, const TlVariant&,
                                     const TlVariant&) {
  if (maskBit == TlListenDestroyed) forget(item);
}

void TlTimerLayerFader::forget(TlGraphicsItem* layer) {
  if (fades_.erase(layer) == 0) return;
  layer->removeChangeListener(this);
  if (fades_.empty()) timer_->stop();
}
