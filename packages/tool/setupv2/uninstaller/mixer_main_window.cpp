/*
 * Builds and drives the uninstaller's progress window. The constructor lays out a title bar and a
 * status line over a progress bar, plus a finish icon and text that start hidden. It adds a
 * disabled button and a hidden close button, then a scrolling column of path lines below the bar,
 * and starts the creeping timer. Posted progress messages reach windowEvent, which takes ownership
 * of the two heap values and hands them to progress; progress gathers paths in pending_, and
 * flushPending writes them into the column. The finish message leads to finish, which stops the
 * timer, swaps in the finished view and makes both buttons usable.
 */
#include "uninstaller/mixer_main_window.h"

#include <algorithm>
#include <memory>

#include "common/log/log_file.h"
#include "toolkit/accessibility/tl_accessible_names.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/items/tl_text_render.h"
#include "toolkit/layout/tl_positioner.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/scene/tl_focus_chain.h"
#include "toolkit/widgets/tl_progress_bar.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/widgets/tl_scroll_area.h"
#include "toolkit/widgets/tl_widget_background.h"
#include "uninstaller/uninstall_interfaces.h"
#include "uninstaller/uninstall_look.h"

namespace kivo {

TL_DEFINE_CLASS(MixerMainWindow, TlFrameWindow, tlTypeCode("UMWW"))
TL_REGISTER_CLASS(MixerMainWindow)

using namespace uninstall_look;

namespace {

// Background colour of the frame, slightly translucent (alpha 246 of 255).
const TlColor kGround(255, 255, 255, 246);
const TlColor kLineColour(102, 102, 102, 255);
// Fixed bar size in pixels. The list's top is computed from where the bar lands, so changing these
// also moves the list.
constexpr double kBarWidth = 301;
constexpr double kBarHeight = 12;  // the height of the bar's pictures
// The button row: the button's 28 pixels on a bottom margin of 20.
constexpr double kListBottomMargin = 48;

}  // namespace

MixerMainWindow::MixerMainWindow() {
  // Runs ahead of every item below that loads an uninstall: image URL.
  registerResources();
  applyFrameSettings(this, TlString(L"KivoMixer卸载"), kGround);

  auto* ground = new TlGraphicsPixmapItem(this);
  ground->anchors()->setFill(this);
  TlGraphicsMarginsPixmapItem* titleBar = addTitleBar(ground);
  close_ = addCloseButton(this);
  close_->setVisible(false);
  // Both this button and the main button lead to onCloseClicked, so whichever becomes usable
  // closes the window.
  close_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this, &MixerMainWindow::onCloseClicked);

  auto* content = new TlGraphicsItem(ground);
  anchorLine(content, TlAnchorTop, titleBar, TlAnchorBottom);
  anchorLine(content, TlAnchorLeft, ground, TlAnchorLeft);
  anchorLine(content, TlAnchorRight, ground, TlAnchorRight);
  anchorLine(content, TlAnchorBottom, ground, TlAnchorBottom);
  auto* container = new TlGraphicsMarginsPixmapItem(content);
  container->setMargins(0, 1, 1, 0);
  container->anchors()->setFill(content);
  container_ = container;

  status_ = addText(container_, TlString(L"正在卸载Kivo伴侣......"), kTextColour);
  // The status line and the finish icon use the same 100/32 offsets, so the finished view takes
  // the place of the running view.
  anchorLine(status_, TlAnchorLeft, container_, TlAnchorLeft, 100);
  anchorLine(status_, TlAnchorTop, container_, TlAnchorTop, 32);

  progressBar_ = new TlProgressBar(container_);
  tlWidgetBackground(progressBar_)->setImageUrl(0, TlString(L"uninstall:installation-progress_bg.png"));
  progressBar_->setFillImage(TlString(L"uninstall:installation-progress.png"));
  progressBar_->resize(kBarWidth, kBarHeight);
  anchorLine(progressBar_, TlAnchorTop, status_, TlAnchorBottom);
  anchorLine(progressBar_, TlAnchorHorizontalCenter, container_, TlAnchorHorizontalCenter);
  // The bar is display-only: no hover, no focus and no mouse buttons.
  progressBar_->setFlag(TlGraphicsItem::ItemAcceptsHover, false);
  progressBar_->setFlag(TlGraphicsItem::ItemIsFocusable, false);
  progressBar_->setAcceptedMouseButtons(0);
  // A screen reader names the bar by the text shown above it.
  tlSetAccessibleName(progressBar_, status_->text());
  if (HWND native = handle()) ::RedrawWindow(native, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  logPrintf(L"rect is: %f,%f,%f,%f", status_->x(), status_->y(), status_->width(), status_->height());

  finishIcon_ = new TlGraphicsPixmapItem(container_);
  finishIcon_->setImage(imageFromUrl(TlUrl(TlString(L"uninstall:warning_icon.png"))));
  anchorLine(finishIcon_, TlAnchorLeft, container_, TlAnchorLeft, 100);
  anchorLine(finishIcon_, TlAnchorTop, container_, TlAnchorTop, 32);
  finishIcon_->setVisible(false);

  finishText_ = addText(container_, TlString(L"卸载完毕"), kTextColour);
  // The text sits 16 pixels right of the icon and is centred on it vertically.
  finishText_->anchors()->setMargins(16);
  finishText_->anchors()->setLeft(TlAnchorRef{finishIcon_, TlAnchorRight});
  finishText_->anchors()->setVerticalCenter(TlAnchorRef{finishIcon_, TlAnchorVerticalCenter});
  finishText_->setVisible(false);

  button_ = addButton(this, TlString(L"取消"), kWhite, TlString(L"uninstall:confirmbtn_normal.png"),
                      TlString(L"uninstall:confirmbtn_hover.png"), TlString(L"uninstall:confirmbtn_down.png"));
  // State image 3 gets the hover picture as well.
  button_->setStateImage(3, TlString(L"uninstall:confirmbtn_hover.png"));
  button_->resize(74, 28);
  anchorLine(button_, TlAnchorRight, this, TlAnchorRight, 125);
  anchorLine(button_, TlAnchorBottom, this, TlAnchorBottom, 20);
  // Stays disabled until finish, so Enter does nothing while deleting.
  tlSetWidgetDisabled(button_, true);
  button_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this, &MixerMainWindow::onCloseClicked);
  // Keyboard: Enter is "完成" once enabled, Esc the close button once shown.
  tlSetTabStop(button_, true);
  tlSetTabStop(close_, true);
  setDefaultItem(button_);
  setEscapeItem(close_);

  // The list runs from 12 pixels below the bar down to 48 pixels above the
  // window's bottom, the top of the button row; the scroll area clips the
  // lines there. Anchors reach only parents and siblings, so the bar's
  // bottom is carried over as a margin from the window item's top; nothing
  // above the bar changes size afterwards.
  auto* listArea = new TlGraphicsMarginsPixmapItem(this);
  // Worked example: bar scene rect y=100, height=12 and window scene y=0 give barBottom=112, so
  // the list starts 124 pixels from the window's top.
  const RectF bar = progressBar_->sceneBoundingRect();
  const double barBottom = bar.y + bar.height - sceneBoundingRect().y;
  anchorLine(listArea, TlAnchorTop, this, TlAnchorTop, barBottom + 12);
  anchorLine(listArea, TlAnchorLeft, this, TlAnchorLeft);
  anchorLine(listArea, TlAnchorRight, this, TlAnchorRight);
  anchorLine(listArea, TlAnchorBottom, this, TlAnchorBottom, kListBottomMargin);
  scrollArea_ = new TlScrollArea(listArea);
  // Only the left side gets a margin: lines start 32 pixels in, while the area still fills
  // listArea.
  scrollArea_->anchors()->setLeftMargin(32);
  scrollArea_->anchors()->setFill(listArea);
  tlWidgetBackground(scrollArea_)->setVisible(false);
  // flushPending appends its line items to this column, which the scroll area shows and clips.
  column_ = new TlColumnPositioner();
  scrollArea_->setContent(column_);

  // Each timeout calls tick; the destructor and finish stop it.
  timer_.timeout.connect(this, &MixerMainWindow::tick);
  timer_.start(kTickMs);
}

MixerMainWindow::~MixerMainWindow() { timer_.stop(); }

// Adds 0.01 every 300 ms, so ten ticks move the bar by 0.1; progress keeps the larger of this and
// the reported value, so a report never undoes the creep.
void MixerMainWindow::tick() { progressBar_->setValue(progressBar_->value() + kTickStep); }

// Paths are written out in pairs: the first call leaves "A" pending with counter_ at 1, the second
// makes "A\nB", resets counter_ to 0 and flushes. The bar takes max(value, current), so a report
// of 0.30 while ticks reached 0.35 leaves it at 0.35.
void MixerMainWindow::progress(const std::wstring& path, double value) {
  ++counter_;
  if (!pending_.empty()) pending_ += L"\n";
  pending_ += path;
  if (counter_ > 1) {
    counter_ = 0;
    flushPending();
  }
  progressBar_->setValue(std::max(value, progressBar_->value()));
  progressBar_->update();
}

void MixerMainWindow::flushPending() {
  // Nothing pending adds no empty line.
  if (pending_.empty()) return;
  TlGraphicsSimpleTextItem* item = nullptr;
  const std::vector<TlGraphicsItem*>& items = column_->children();
  // Below 200 items each flush adds a new line; with 200 or more, items[199] is overwritten, so
  // the list stops growing.
  if (items.size() >= static_cast<std::size_t>(kMaxLineItems)) {
    item = static_cast<TlGraphicsSimpleTextItem*>(items[kMaxLineItems - 1]);
  } else {
    item = addText(column_, TlString(), kLineColour);
  }
  const TlString text(pending_.c_str());
  // Measured against the scroll area's width less 10 and resized to that, so the column stacks
  // each item by its wrapped height.
  const SizeF size = tlMeasureTextInWidth(text, item->font(), scrollArea_->width() - 10);
  item->setText(text);
  item->resize(size.width, size.height);
  pending_.clear();
}

void MixerMainWindow::finish() {
  logPrintf(L"Clean finish, stop timer.");
  // The timer stops first so no tick moves the bar after it is set to its maximum below.
  timer_.stop();
  finished_ = true;
  // After an odd number of progress calls the last path is still pending; it is written out here.
  flushPending();
  status_->setVisible(false);
  progressBar_->setVisible(false);
  finishIcon_->setVisible(true);
  finishText_->setVisible(true);
  progressBar_->setValue(progressBar_->maximum());
  button_->textItem()->setColor(kWhite);
  button_->setText(TlString(L"完成"));
  tlSetWidgetDisabled(button_, false);
  close_->setVisible(true);
  progressBar_->update();
}

void MixerMainWindow::filterViewEvent(TlGraphicsView* view, TlSceneEvent* event) {
  // The base handling runs first, then keepFixedSize holds the window at its size.
  TlFrameWindow::filterViewEvent(view, event);
  keepFixedSize(this, event);
}

void MixerMainWindow::onCloseClicked(TlRttiObject*, TlEvent*) { close(); }

void MixerMainWindow::windowEvent(TlWindowEvent* event) {
  switch (event->message) {
    case MSG_UNINSTALL_PROGRESS: {
      // The poster allocates both values; unique_ptr deletes them when the case ends. A null
      // pointer becomes an empty path or 0.0, and 0.0 never lowers the bar.
      std::unique_ptr<std::wstring> path(reinterpret_cast<std::wstring*>(event->wParam));
      std::unique_ptr<double> value(reinterpret_cast<double*>(event->lParam));
      progress(path ? *path : std::wstring(), value ? *value : 0.0);
      break;
    }
    case MSG_UNINSTALL_FINISH:
      finish();
      break;
    default:
      // Other messages return unaccepted; only the two handled ones are accepted.
      return;
  }
  event->accept();
}

}  // namespace kivo
