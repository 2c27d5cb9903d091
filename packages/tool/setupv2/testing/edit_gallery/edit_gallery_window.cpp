/*
 * Builds the gallery window and reports on its two line edits. Each edit gets a Reporter that
 * registers with the edit's document and prints the document's state and caret on every change.
 * printPoints turns the shared layout constants into window-relative pixels. onDone clears the
 * scene's focus and then calls the optional handler. The window owns both Reporters and deletes
 * them itself, which detaches them from their documents.
 */
#include "edit_gallery_window.h"

#include <cstdio>

#include "toolkit/edit/tl_graphics_edit_text.h"
#include "toolkit/edit/tl_simple_edit.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/widgets/tl_push_button.h"

namespace {

const wchar_t kFace[] = L"Tahoma";
// The constructor (through addEdit) and printPoints both use these constants, so moving a field
// also moves the point printed for it.
constexpr double kEditX = 20;
constexpr double kFirstY = 60;
constexpr double kSecondY = 120;
constexpr double kEditWidth = 300;
constexpr double kEditHeight = 32;

}  // namespace

EditGalleryWindow::EditGalleryWindow() {
  setTitle(L"Edit gallery");
  setGeometry(0, 0, 420, 260);
  setOption(DeleteOnClose, true);

  auto* title = new TlGraphicsSimpleTextItem(this);
  TlTextFont titleFont(TlString(kFace), 18);
  titleFont.color = TlColor(255, 255, 255);
  title->setFont(titleFont);
  title->setText(L"Edit gallery");
  title->setPos(20, 14);

  first_ = addEdit(kEditX, kFirstY, kEditWidth);
  second_ = addEdit(kEditX, kSecondY, kEditWidth);
  // Each Reporter needs its edit to exist, so it is created after addEdit has returned the edit.
  firstReporter_ = new Reporter(first_, "first");
  secondReporter_ = new Reporter(second_, "second");

  done_ = new TlPushButton(this);
  done_->setTextCentered();
  TlTextFont buttonFont(TlString(kFace), 14);
  buttonFont.color = TlColor(30, 30, 30);
  done_->textItem()->setFont(buttonFont);
  done_->setText(L"Done");
  done_->setGeometry(kEditX, 180, 100, 34);
  done_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this, &EditGalleryWindow::onDone);
  // A plain letter as the shortcut: typing it into a focused field must
  // not press the button.
  addShortcut('D', done_);
}

// The Reporters are plain listeners, not items under the window, so they are deleted here by hand.
EditGalleryWindow::~EditGalleryWindow() {
  delete firstReporter_;
  delete secondReporter_;
}

TlLineEdit* EditGalleryWindow::addEdit(double x, double y, double w) {
  auto* edit = new TlLineEdit(this);
  edit->setGeometry(x, y, w, kEditHeight);
  TlTextFont font(TlString(kFace), 16);
  font.color = TlColor(20, 20, 20);
  edit->editText()->setFont(font);
  return edit;
}

void EditGalleryWindow::point(const char* name, double x, double y) {
  // Layout coordinates are relative to the content area. With a margin of 10, "first" is printed
  // as 10+170, 10+76, that is 180 86.
  const int m = contentMargin();
  std::printf("point %s %d %d\n", name, static_cast<int>(m + x), static_cast<int>(m + y));
}

void EditGalleryWindow::printPoints() {
  const double mid = kEditHeight / 2;
  point("first", kEditX + kEditWidth / 2, kFirstY + mid);
  point("first-start", kEditX + 3, kFirstY + mid);
  point("first-right", kEditX + kEditWidth - 4, kFirstY + mid);
  point("second", kEditX + kEditWidth / 2, kSecondY + mid);
  // The y value is the middle of the Done button: its top at 180 plus half of its height of 34
  // gives 197.
  point("done", kEditX + 50, 197);
  // This point lies inside the 420 by 260 window but outside the title, both edits and the button.
  point("outside", 360, 230);
  std::fflush(stdout);
}

void EditGalleryWindow::onDone(TlRttiObject*, TlEvent*) {
  // Clearing the scene's focus item leaves neither edit focused. The line is printed before the
  // handler runs, so it comes first in the output.
  scene()->setFocusItem(nullptr);
  std::printf("focus none\n");
  std::fflush(stdout);
  if (focusLeft_) focusLeft_();
}

EditGalleryWindow::Reporter::Reporter(TlLineEdit* edit, const char* name) : edit_(edit), name_(name) {
  edit->document()->addListener(this);
}

EditGalleryWindow::Reporter::~Reporter() {
  if (TlTextDocument* document = listenedDocument()) document->removeListener(this);
}

// Every kind of change prints the full state, so the change argument is not used.
void EditGalleryWindow::Reporter::documentChanged(std::uint32_t) { report(); }

void EditGalleryWindow::Reporter::report() {
  TlTextDocument* document = edit_->document();
  std::printf("text %s %d %d ", name_, document->cursor().position(), document->anchor().position());
  const TlString text = document->text();
  if (text.isEmpty()) std::printf("-");
  // Each UTF-16 code unit is printed as four hex digits: "ab" gives 00610062.
  for (std::int32_t i = 0; i < text.length(); ++i) std::printf("%04x", static_cast<unsigned>(text.at(i)));
  std::printf("\n");
  // The caret in window pixels, as the edit text item paints it (the
  // scene is the window's client area, margin included).
  TlGraphicsEditText* item = edit_->editText();
  const PointF top = item->mapToScene(item->caretPoint());
  std::printf("caret %s %d %d %d\n", name_, static_cast<int>(top.x), static_cast<int>(top.y),
              static_cast<int>(top.y + item->layoutEngine()->lineHeight(0)));
  std::fflush(stdout);
}
