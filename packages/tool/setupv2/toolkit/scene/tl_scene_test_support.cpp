/*
 * Implements the scene test helpers. A function-static list collects diagnostic lines while a
 * DiagnosticCatcher has the sink installed. utf8() and text() convert between TlString and narrow
 * strings. RecordingPainter turns each painter call into one text line, with numbers printed by
 * %g. Layers and caches record into the same log under "layer:" and "cache:" prefixes, so one
 * vector shows the nesting. LogItem logs its own paint calls through the painter's prefix.
 */
#include "toolkit/scene/tl_scene_test_support.h"

#include <cstdio>

#include "toolkit/scene/tl_item_diagnostic.h"
#include "toolkit/scene/tl_region.h"
#include "toolkit/scene/tl_transform.h"

namespace tl_scene_test {

namespace {

// A function-local static, so every catcher shares one list of caught lines.
std::vector<std::string>& caught() {
  static std::vector<std::string> lines;
  return lines;
}
void catchLine(const TlString& message) { caught().push_back(utf8(message)); }

std::string num(double v) {
  char buf[64];
  // %g keeps up to six significant digits and drops trailing zeros, so 1 prints "1" and 10.5
  // prints "10.5".
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string rect(const RectF& r) { return num(r.x) + " " + num(r.y) + " " + num(r.width) + " " + num(r.height); }

}  // namespace

// Each code unit is encoded on its own as one to three bytes; for example 0xE9 becomes 0xC3 0xA9.
std::string utf8(const TlString& text) {
  std::string out;
  for (std::int32_t i = 0; i < text.length(); ++i) {
    std::uint32_t c = text.at(i);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TlString text(const char* ascii) {
  TlString s;
  // Each byte is widened as it stands, so only ASCII input gives the matching text.
  for (const char* p = ascii; *p != 0; ++p) s += static_cast<WChar>(*p);
  return s;
}

DiagnosticCatcher::DiagnosticCatcher() {
  caught().clear();
  // The constructor clears earlier lines before installing the sink; the destructor sets the sink
  // back to null.
  tlSetItemDiagnosticSink(catchLine);
}
DiagnosticCatcher::~DiagnosticCatcher() { tlSetItemDiagnosticSink(nullptr); }
const std::vector<std::string>& DiagnosticCatcher::lines() const { return caught(); }
void DiagnosticCatcher::clear() { caught().clear(); }

// With a null log, the painter records into its own vector.
RecordingPainter::RecordingPainter(std::vector<std::string>* log, std::string prefix)
    : log_(log != nullptr ? log : &own_), prefix_(std::move(prefix)) {}

void RecordingPainter::add(const std::string& line) { log_->push_back(prefix_ + line); }
void RecordingPainter::save() {
  // The depth counter is what painted() checks to confirm that saves and restores pair up.
  ++depth_;
  add("save");
}
void RecordingPainter::restore() {
  --depth_;
  add("restore");
}
void RecordingPainter::setTransform(const TlTransform& t) {
  // Only the translation part of the transform is recorded.
  add("transform " + num(t.dx()) + " " + num(t.dy()));
}
void RecordingPainter::setClipRect(const RectF& r, ClipMode mode) {
  add("clipRect " + rect(r) + " " + std::to_string(static_cast<int>(mode)));
}
void RecordingPainter::setClipRegion(const TlRegion& region, ClipMode mode) {
  // A region is recorded by its bounding rectangle only, so a rounded and a square region of the
  // same size log the same line.
  add("clipRegion " + rect(region.boundingRect()) + " " + std::to_string(static_cast<int>(mode)));
}
void RecordingPainter::resetClip() { add("resetClip"); }
std::unique_ptr<TlScenePainter> RecordingPainter::createLayer(int width, int height) {
  // The request is logged before the failure check, so a refused layer still shows in the log.
  add("layer " + std::to_string(width) + "x" + std::to_string(height));
  if (failLayers) return nullptr;
  // The layer shares this log and extends the prefix, so nested layers stack their prefixes.
  return std::unique_ptr<TlScenePainter>(new RecordingPainter(log_, prefix_ + "layer:"));
}
void RecordingPainter::drawLayer(TlScenePainter&, const RectF& target, double opacity) {
  add("drawLayer " + rect(target) + " " + num(opacity));
}

bool RecordingPainter::drawCached(std::unique_ptr<TlPaintCache>* cache, const RectF& bounds, double opacity,
                                  CachePlacement, const std::function<void(TlScenePainter&)>& paint) {
  // With caches off, it returns false and leaves the cache untouched, which makes the walk paint
  // the item directly.
  if (!caches) return false;
  // A new cache is drawn only when none is held; the bounds are never compared, so a stored cache
  // is reused whatever its size.
  if (*cache == nullptr) {
    add("cache " + rect(bounds));
    RecordingPainter target(log_, prefix_ + "cache:");
    paint(target);
    *cache = std::make_unique<TlPaintCache>();
  }
  add("drawCached " + rect(bounds) + " " + num(opacity));
  return true;
}

LogItem::LogItem(std::vector<std::string>* log, const char* name, TlGraphicsItem* parent, TlGraphicsScene* scene)
    : TlGraphicsItem(parent, scene), log_(log) {
  setName(text(name));
}

void LogItem::paint(TlScenePainter& painter, const TlPaintOption& option) {
  // The painter's prefix goes in front of the paint line, so a paint into a layer or cache shows
  // as "layer:paint" or "cache:paint".
  auto* recorder = static_cast<RecordingPainter*>(&painter);
  log_->push_back(recorder->prefix() + "paint " + utf8(name()) + " opacity=" + num(option.opacity));
}

int ListenerLog::count(std::uint32_t mask) const {
  int n = 0;
  // Only entries whose mask equals the given mask exactly are counted.
  for (const Entry& e : entries) n += e.mask == mask ? 1 : 0;
  return n;
}

}  // namespace tl_scene_test
