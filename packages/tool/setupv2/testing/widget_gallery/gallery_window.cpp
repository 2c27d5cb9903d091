/*
 * Builds the gallery's frame window from toolkit widgets and prints on standard output what the
 * tests check. The constructor places every widget at fixed coordinates and wires button clicks,
 * check-box events and a 50 ms polling timer to the private slots. printPoints prints those same
 * coordinates shifted by the frame's content margin, so that a test can aim at each widget. Each
 * slot prints one line per event and flushes at once, so a reader of the pipe sees the line when
 * the event happens. setHoverFade lets the benchmark set one frame of the first button's hover
 * fade by hand.
 */
#include "gallery_window.h"

#include <cstdio>

#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_widget_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/items/tl_graphics_rect_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/widgets/tl_check_box.h"
#include "toolkit/widgets/tl_label.h"
#include "toolkit/widgets/tl_progress_bar.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/widgets/tl_scroll_area.h"
#include "toolkit/widgets/tl_scroll_bar.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/widgets/tl_widget_background.h"
#include "toolkit/windows/tl_frame_parts.h"

namespace {

// "微软雅黑": the programs' Chinese face (mapped in the test prefix).
const wchar_t kChineseFace[] = L"\x5FAE\x8F6F\x96C5\x9ED1";

// Every text in the gallery uses this one face. Only the size and colour differ, and they are set
// on the returned copy.
TlTextFont font(double size, TlColor colour) {
  TlTextFont f(TlString(kChineseFace), size);
  f.color = colour;
  return f;
}

// Creates the text item as a child of |parent| at (x, y) in the parent's coordinates. Callers keep
// the returned pointer only when they need it.
TlGraphicsSimpleTextItem* text(TlGraphicsItem* parent, const wchar_t* s, double x, double y, double size,
                               TlColor colour) {
  auto* item = new TlGraphicsSimpleTextItem(parent);
  item->setFont(font(size, colour));
  item->setText(s);
  item->setPos(x, y);
  return item;
}

}  // namespace

GalleryWindow::GalleryWindow() {
  setTitle(L"Widget gallery");
  setGeometry(0, 0, 660, 470);
  // Closing the window deletes it, so no raw pointer to it may be used after a close.
  setOption(DeleteOnClose, true);

  text(this, L"\x63A7\x4EF6\x5C55\x793A  Widget gallery", 20, 12, 20, TlColor(255, 255, 255));

  button_ = addButton(L"\x786E\x5B9A OK", 20, 60, 120, 36);
  disabled_ = addButton(L"\x7981\x7528 Off", 160, 60, 120, 36);
  disabled_->setStateImage(4, L"tlgui:button_disable.png");
  // This button still goes through addButton's click connection. onClicked names every sender
  // other than the first button and the step buttons "disabled", so any click that reaches it
  // shows up as "click disabled".
  tlSetWidgetDisabled(disabled_, true);

  checkBox_ = new TlCheckBox(this);
  checkBox_->textItem()->setFont(font(14, TlColor(30, 30, 30)));
  checkBox_->setText(L"\x8BB0\x4F4F\x6211 Remember");
  checkBox_->setPos(20, 120);
  // Every check-box event runs onChecked, which prints the new state and the number of events so
  // far.
  checkBox_->signalDispatch()->connect(TlCheckBoxEvent::staticClassInfo(), this, &GalleryWindow::onChecked);

  auto* label = new TlLabel(this);
  label->setGeometry(160, 116, 120, 24);
  label->textItem()->setFont(font(14, TlColor(40, 40, 120)));
  label->textItem()->setText(L"\x6807\x7B7E Label");

  // Three bars set past both ends and in the middle; one more with steps.
  const double values[] = {-0.4, 0.5, 1.7};
  // Each bar prints the value it asked for, the value the bar holds after setValue, and the
  // resulting fill width, so a test can compare what was asked with what was kept at -0.4, 0.5 and
  // 1.7.
  for (int i = 0; i < 3; ++i) {
    auto* bar = new TlProgressBar(this);
    bar->setGeometry(20, 160 + 30 * i, 260, 22);
    bar->setFillImage(L"tlgui:close_hover.png");
    // The fill sits 2 pixels in from the bar's top, and its 18-pixel height leaves 2 pixels below
    // it: 2 + 18 + 2 = 22.
    bar->fillItem()->setPos(2, 2);
    bar->fillItem()->setHeight(18);
    bar->setValue(values[i]);
    std::printf("bar %d set %.2f value %.2f fill %.0f\n", i, values[i], bar->value(), bar->fillItem()->width());
  }
  // This bar starts at its default value. The minus and plus buttons move it by 0.3 at a time in
  // onClicked.
  stepped_ = new TlProgressBar(this);
  stepped_->setGeometry(20, 260, 180, 22);
  stepped_->setFillImage(L"tlgui:close_hover.png");
  stepped_->fillItem()->setPos(2, 2);
  stepped_->fillItem()->setHeight(18);
  minus_ = addButton(L"-", 210, 260, 30, 22);
  plus_ = addButton(L"+", 250, 260, 30, 22);

  // A scroll area whose content is taller than the area: striped lines.
  scroll_ = new TlScrollArea(this);
  scroll_->setGeometry(330, 60, 290, 220);
  auto* content = new TlWidgetItem();
  // Margins of 6 are set on the left, top and bottom only. No right margin is set.
  content->anchors()->setLeftMargin(6);
  content->anchors()->setTopMargin(6);
  content->anchors()->setBottomMargin(6);
  // 24 stripes of 24 pixels give 576 pixels of content, more than the area's 220 pixels, so the
  // area needs a vertical bar.
  for (int i = 0; i < 24; ++i) {
    auto* stripe = new TlGraphicsRectItem(content);
    stripe->setGeometry(0, 24 * i, 250, 24);
    stripe->setColor(i % 2 == 0 ? TlColor(255, 236, 179) : TlColor(179, 229, 252));
    wchar_t line[64];
    // swprintf counts the buffer in wide characters, and 64 holds the longest line with room to
    // spare.
    std::swprintf(line, 64, L"\x7B2C %d \x884C  line %d", i + 1, i + 1);
    text(content, line, 8, 24 * i + 2, 14, TlColor(20, 20, 20));
  }
  // The content's size has to cover the stripes: 250 wide, like each stripe, and 24 * 24 = 576
  // high.
  content->resize(250, 24 * 24);
  scroll_->setContent(content);
  // The bar's value is reported when it changes (polled: the slots of an
  // event run before the bar has handled it).
  watch_.timeout.connect(this, &GalleryWindow::reportScroll);
  // Every 50 ms reportScroll compares the bar's value with the last one printed.
  watch_.start(50);

  // Wheel events go to the focus item: the area hands focus on to its bar.
  scene()->setFocusItem(scroll_);

  // One whose content fits: no bar.
  fitting_ = new TlScrollArea(this);
  // The content is 24 high with an 8-pixel top margin, which fits inside the 60-pixel area.
  // printPoints checks that no bar is shown.
  fitting_->setGeometry(330, 300, 290, 60);
  auto* small = new TlWidgetItem();
  small->anchors()->setLeftMargin(8);
  small->anchors()->setTopMargin(8);
  text(small, L"\x653E\x5F97\x4E0B Fits, no bar", 0, 0, 14, TlColor(20, 20, 20));
  small->resize(200, 24);
  fitting_->setContent(small);

}

GalleryWindow::~GalleryWindow() = default;

// Every button made here sends its clicks to onClicked, which tells the buttons apart by sender.
TlPushButton* GalleryWindow::addButton(const wchar_t* caption, double x, double y, double w, double h) {
  auto* button = new TlPushButton(this);
  button->setTextCentered();
  button->textItem()->setFont(font(14, TlColor(30, 30, 30)));
  button->setText(caption);
  button->setGeometry(x, y, w, h);
  button->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this, &GalleryWindow::onClicked);
  return button;
}

void GalleryWindow::setHoverFade(double opacity) {
  // Making the layer visible lets the opacity show without a real hover. The benchmark alternates
  // 0.35 and 0.65, so every frame changes.
  TlGraphicsMarginsPixmapItem* layer = button_->background()->layer(TlGraphicsFrameItem::HoverLayer);
  layer->setVisible(true);
  layer->setOpacity(opacity);
}

void GalleryWindow::point(const char* name, double x, double y) {
  // The coordinates are relative to the content area. Adding the frame's content margin makes them
  // window-relative: with a margin of 8, the button at (80, 78) prints as 88 86.
  const int m = contentMargin();
  std::printf("point %s %d %d\n", name, static_cast<int>(m + x), static_cast<int>(m + y));
}

void GalleryWindow::printPoints() {
  point("button", 80, 78);
  point("button-probe", 20, 78);
  point("disabled", 220, 78);
  point("disabled-probe", 160, 78);
  point("checkbox", 28, 128);
  point("checkbox-icon", 28, 128);
  point("label", 220, 128);
  point("bar-low-fill", 30, 171);
  point("bar-mid-fill", 60, 201);
  point("bar-mid-empty", 240, 201);
  point("bar-high-fill", 270, 231);
  point("stepped-probe", 30, 271);
  point("minus", 225, 271);
  point("plus", 265, 271);
  point("outside", 300, 440);
  // The scroll points are printed only when the area has made a vertical bar.
  if (TlScrollBar* bar = scroll_->verticalBar()) {
    // The bar's position is relative to the scroll area, so the area's position is added. bx is
    // the bar's horizontal middle and by is its top.
    const double bx = scroll_->x() + bar->x() + bar->width() / 2;
    const double by = scroll_->y() + bar->y();
    // The thumb probe is 25 pixels below the thumb's top. The track probe is 10 pixels above the
    // bar's bottom.
    point("scroll-thumb", bx, by + bar->thumb()->y() + 25);
    point("scroll-track-low", bx, by + bar->height() - 10);
    std::printf("track %.0f\n", bar->trackLength());
  }
  point("scroll-content", 420, 150);
  point("scroll-top-line", 380, 75);
  point("scroll-below-area", 420, 288);
  point("fitting", 400, 330);
  // A bar that was never made and a bar that is hidden both count as no bar.
  const bool bars = (fitting_->verticalBar() != nullptr && fitting_->verticalBar()->isVisible()) ||
                    (fitting_->horizontalBar() != nullptr && fitting_->horizontalBar()->isVisible());
  std::printf("fitting-bars %s\n", bars ? "shown" : "none");
  std::fflush(stdout);
}

void GalleryWindow::onClicked(TlRttiObject* sender, TlEvent*) {
  // Clicks are counted per sender. Each step button moves the stepped bar by 0.3 and prints its
  // value and fill; any other button prints its own count.
  const int count = ++clicks_[sender];
  if (sender == minus_ || sender == plus_) {
    stepped_->setValue(stepped_->value() + (sender == plus_ ? 0.3 : -0.3));
    std::printf("progress %.2f fill %.0f\n", stepped_->value(), stepped_->fillItem()->width());
  } else {
    std::printf("click %s %d\n", sender == button_ ? "button" : "disabled", count);
  }
  std::fflush(stdout);
}

void GalleryWindow::onChecked(TlRttiObject*, TlEvent* event) {
  ++checkEvents_;
  // The cast holds because onChecked is connected only for TlCheckBoxEvent.
  std::printf("checkbox %d %d\n", static_cast<TlCheckBoxEvent*>(event)->value1, checkEvents_);
  std::fflush(stdout);
}

// The scroll position is polled and printed only when it changes. lastScroll_ starts at -1, so the
// first poll that finds a bar also prints its starting value.
void GalleryWindow::reportScroll() {
  TlScrollBar* bar = scroll_->verticalBar();
  if (bar == nullptr || bar->value() == lastScroll_) return;
  lastScroll_ = bar->value();
  std::printf("scroll %.2f content %.0f\n", lastScroll_, scroll_->content()->y());
  std::fflush(stdout);
}
