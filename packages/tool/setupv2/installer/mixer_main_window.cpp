/*
 * Builds and runs the installer wizard window. The constructor assembles a scene of anchored
 * items: the title bar, a container holding three page items, an install button with a cover
 * button over it, the welcome page with its licence view, the progress bar and the finish items.
 * It then sets the keyboard stops and writes ini values. Clicks and the messages posted by the
 * extraction all lead to onNextClicked, which moves page_ from welcome to progress to finish and
 * calls the control interface at each step. Prompts and notices are message boxes created inside
 * root_ and answered through onPromptAnswer or onNoticeAnswer. filterViewEvent takes close
 * commands and Esc before the base frame handling sees them, and pins the window size.
 */
#include "installer/mixer_main_window.h"

#include <windows.h>

#include <memory>

#include "common/files/file_utils.h"
#include "common/log/log_file.h"
#include "common/text/path_text.h"
#include "installer/installer_look.h"
#include "installer/mixer_check_box.h"
#include "installer/mixer_message_box.h"
#include "installer/setup_interfaces.h"
#include "installer/setup_types.h"
#include "installer/statistics/setup_ini.h"
#include "installer/window_frame_style.h"
#include "toolkit/accessibility/tl_accessible_names.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_input_events.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/events/tl_widget_events.h"
#include "toolkit/events/tl_window_events.h"
#include "toolkit/items/tl_graphics_frame_item.h"
#include "toolkit/items/tl_graphics_margins_pixmap_item.h"
#include "toolkit/items/tl_graphics_pixmap_item.h"
#include "toolkit/items/tl_graphics_simple_text_item.h"
#include "toolkit/items/tl_text_render.h"
#include "toolkit/layout/tl_positioner.h"
#include "toolkit/resources/tl_image_cache.h"
#include "toolkit/resources/tl_resource_lib.h"
#include "toolkit/scene/tl_focus_chain.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/scene/tl_keyboard_navigator.h"
#include "toolkit/widgets/tl_progress_bar.h"
#include "toolkit/widgets/tl_push_button.h"
#include "toolkit/widgets/tl_scroll_area.h"
#include "toolkit/widgets/tl_scroll_bar.h"
#include "toolkit/widgets/tl_widget_background.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_window.h"

namespace kivo {

TL_DEFINE_CLASS(MixerMainWindow, TlFrameWindow, tlTypeCode("KCWW"))
TL_REGISTER_CLASS(MixerMainWindow)

namespace {

const TlColor kWhite(255, 255, 255);
const TlColor kGreyTitle(120, 120, 120);
const TlColor kText(51, 51, 51);
const TlColor kLink(27, 146, 229);
const TlColor kLinkHover(25, 140, 215);
constexpr int kFontSize = 12;
constexpr int kButtonFontSize = 18;

// One image set is shared by the install and agree buttons. setInstallButtonPictures switches
// between this full set and the disabled image alone.
const wchar_t kInstallNormal[] = L"setup:installationbutton_normal.png";
const wchar_t kInstallHover[] = L"setup:installationbutton_hover.png";
const wchar_t kInstallDown[] = L"setup:installationbutton_down.png";
const wchar_t kInstallDisabled[] = L"setup:installationbutton_disable.png";

// Puts the same picture in the background and in state slots 1 to 4. It is called with an empty
// picture for the cover button and the link area, which serve as click areas over other items.
void setAllButtonPictures(TlPushButton* button, const TlString& picture) {
  button->setBackgroundImage(picture);
  for (int state = 1; state <= 4; ++state) button->setStateImage(state, picture);
}

// The licence is stored as UTF-8, with or without a byte-order mark.
TlString licenceText() {
  // Reads the resource and skips a leading EF BB BF mark, then converts the rest from UTF-8 to
  // UTF-16.
  const TlByteArray bytes = loadResource(TlUrl(TlString(L"setup:licence.txt")));
  const char* data = bytes.constData();
  int size = bytes.size();
  if (size >= 3 && static_cast<unsigned char>(data[0]) == 0xEF && static_cast<unsigned char>(data[1]) == 0xBB &&
      static_cast<unsigned char>(data[2]) == 0xBF) {
    data += 3;
    size -= 3;
  }
  // A resource that is empty, or holds only the mark, returns an empty string without calling the
  // converter.
  if (size <= 0) return TlString();
  // UTF-8 never yields more UTF-16 units than it has bytes, so size wide characters are always
  // enough for the buffer. The string is then cut to the converted length, or to empty when the
  // conversion returns 0.
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, data, size, &text[0], size);
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return TlString(text.c_str());
}

}  // namespace

MixerMainWindow::MixerMainWindow() {
  // Runs before any item is built, and every builder below loads its images by setup: URL.
  registerSetupResources();
  applyInstallerFrameStyle(this, kWidth, kHeight);
  // root_ fills the window and parents everything, message boxes included.
  root_ = new TlGraphicsMarginsPixmapItem(this);
  root_->setName(L"border");
  root_->setZValue(1);
  root_->anchors()->setFill(this);

  // The order matters. buildPages anchors the page container under titleBar_ and creates pages_.
  // buildWelcomePage and buildProgressPage then fill pages_[0] and pages_[1], and buildFinishItems
  // parents to titleBar_.
  buildTitleBar();
  buildPages();
  buildWelcomePage();
  buildProgressPage();
  buildFinishItems();

  // Keyboard: the licence link is a stop like the buttons; Enter is the
  // page's main button, Esc the title bar's close button while it shows.
  for (TlGraphicsItem* stop : std::initializer_list<TlGraphicsItem*>{
           closeButton_, licenceCheck_, linkArea_, decoderCheck_, installButton_, agreeButton_})
    tlSetTabStop(stop, true);
  setDefaultItem(installButton_);
  setEscapeItem(closeButton_);
  // The link's click area is narrower than its text: the ring shows the text.
  setFocusRingItem(linkArea_, licenceLink_);

  // A mac id is created only when none is stored. The ini value below is written on every
  // construction.
  if (readMacId().empty()) ensureMacId();
  setIniValue(L"ReRudiPluginInstalled", L"1");
}

MixerMainWindow::~MixerMainWindow() = default;

// The bar is a 32-pixel strip along the top of root_. The title and close button are children of
// root_ with z 1, so they draw above the strip and its picture.
void MixerMainWindow::buildTitleBar() {
  titleBar_ = new TlGraphicsMarginsPixmapItem(root_);
  titleBar_->setHeight(32);
  anchorLine(titleBar_, TlAnchorTop, root_, TlAnchorTop);
  anchorLine(titleBar_, TlAnchorLeft, root_, TlAnchorLeft);
  anchorLine(titleBar_, TlAnchorRight, root_, TlAnchorRight);

  topPicture_ = new TlGraphicsPixmapItem(titleBar_);
  topPicture_->setImage(imageFromUrl(TlUrl(TlString(L"setup:welcome.png"))));
  topPicture_->setFlag(TlGraphicsItem::ItemAcceptsHover, true);
  anchorLine(topPicture_, TlAnchorTop, titleBar_, TlAnchorTop);
  anchorLine(topPicture_, TlAnchorLeft, titleBar_, TlAnchorLeft);

  title_ = addText(root_, TlString(L"Kivo伴侣"), kFontSize, kWhite);
  title_->setZValue(1);
  anchorLine(title_, TlAnchorTop, titleBar_, TlAnchorTop, 8);
  anchorLine(title_, TlAnchorLeft, titleBar_, TlAnchorLeft, 10);

  closeButton_ = new TlPushButton(root_);
  closeButton_->setZValue(1);
  tlSetAccessibleName(closeButton_, TlString(L"关闭"));
  // Starts with the pictures for the welcome view. The licence view and the finish page switch to
  // the other set.
  setCloseButtonPictures(false);
  anchorLine(closeButton_, TlAnchorTop, root_, TlAnchorTop, 2);
  anchorLine(closeButton_, TlAnchorRight, root_, TlAnchorRight, 6);
  closeButton_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this,
                                          &MixerMainWindow::onCloseClicked);
}

// The container runs from the bottom of the title bar to the bottom of root_ and draws nothing
// itself. All three pages fill it, and only pages_[0] starts visible.
void MixerMainWindow::buildPages() {
  pageContainer_ = new TlGraphicsItem(root_);
  pageContainer_->setFlag(TlGraphicsItem::ItemHasNoContents, true);
  anchorLine(pageContainer_, TlAnchorTop, titleBar_, TlAnchorBottom);
  anchorLine(pageContainer_, TlAnchorLeft, root_, TlAnchorLeft);
  anchorLine(pageContainer_, TlAnchorRight, root_, TlAnchorRight);
  anchorLine(pageContainer_, TlAnchorBottom, root_, TlAnchorBottom);
  for (int i = 0; i < 3; ++i) {
    auto* page = new TlGraphicsPixmapItem(pageContainer_);
    page->anchors()->setFill(pageContainer_);
    page->setVisible(i == 0);
    pages_[i] = page;
  }

  // The install button belongs to root_, not to a page, with z 2. It therefore stays across page
  // changes, and onNextClicked hides it, captions it again and moves it.
  installButton_ = new TlPushButton(root_);
  installButton_->setZValue(2);
  setInstallButtonPictures(true);
  setButtonCaption(installButton_, TlString(L"立即安装"), kButtonFontSize, kWhite);
  anchorLine(installButton_, TlAnchorBottom, root_, TlAnchorBottom, 40);
  anchorLine(installButton_, TlAnchorHorizontalCenter, root_, TlAnchorHorizontalCenter);
  installButton_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this,
                                            &MixerMainWindow::onInstallClicked);

  // The cover button is anchored at the same spot as the install button, 40 from the bottom, with
  // a higher z. When visible it takes the clicks meant for the install button. It has no click
  // handler, so those clicks do nothing.
  coverButton_ = new TlPushButton(root_);
  coverButton_->setZValue(3);
  setAllButtonPictures(coverButton_, TlString());
  coverButton_->resize(200, 50);
  anchorLine(coverButton_, TlAnchorBottom, root_, TlAnchorBottom, 40);
  anchorLine(coverButton_, TlAnchorHorizontalCenter, root_, TlAnchorHorizontalCenter);
  // It starts hidden because licenceAccepted_ starts at 1 and the licence check box starts
  // checked.
  coverButton_->setVisible(false);
  // It only keeps the mouse off the install button: nothing to read.
  tlSetAccessibleIgnored(coverButton_, true);
}

void MixerMainWindow::buildWelcomePage() {
  // Unlike the other pages, the welcome page gets a widget surface filling pages_[0], and every
  // welcome item is parented to it.
  auto* page = new TlWidgetItem(pages_[WelcomePage]);
  page->setWidgetKind(TlWidgetItem::WindowSurface);
  page->anchors()->setFill(pages_[WelcomePage]);

  licenceCheck_ = new MixerCheckBox(page);
  licenceCheck_->setText(TlString(L"  我已阅读并同意"));
  MixerCheckBox::styleText(licenceCheck_, installerFace(), kFontSize, kText);
  licenceCheck_->setChecked(true);
  anchorLine(licenceCheck_, TlAnchorLeft, page, TlAnchorLeft, 18);
  anchorLine(licenceCheck_, TlAnchorTop, page, TlAnchorBottom, -146);
  licenceCheck_->signalDispatch()->connect(TlCheckBoxEvent::staticClassInfo(), this,
                                           &MixerMainWindow::onLicenceChecked);

  licenceLink_ = addText(page, TlString(L"《Kivo伴侣许可及服务协议》"), kFontSize, kLink, 4);
  anchorLine(licenceLink_, TlAnchorTop, page, TlAnchorBottom, -145);
  anchorLine(licenceLink_, TlAnchorLeft, page, TlAnchorLeft, 128);

  // An invisible 140 x 14 button lies over the link text. Hovering recolours the text through
  // onLinkHoverEnter and onLinkHoverLeave, and clicking opens the licence view.
  linkArea_ = new TlPushButton(page);
  setAllButtonPictures(linkArea_, TlString());
  linkArea_->resize(140, 14);
  linkArea_->setFlag(TlGraphicsItem::ItemIsMovable, true);
  // The button is what a person operates; the text under it is its name.
  tlSetAccessibleRole(linkArea_, TlAccessibleRole::Link);
  tlSetAccessibleName(linkArea_, licenceLink_->text());
  tlSetAccessibleIgnored(licenceLink_, true);
  anchorLine(linkArea_, TlAnchorTop, page, TlAnchorBottom, -143);
  anchorLine(linkArea_, TlAnchorLeft, page, TlAnchorLeft, 133);
  linkArea_->signalDispatch()->connect(TlHoverEnterEvent::staticClassInfo(), this,
                                       &MixerMainWindow::onLinkHoverEnter);
  linkArea_->signalDispatch()->connect(TlHoverLeaveEvent::staticClassInfo(), this,
                                       &MixerMainWindow::onLinkHoverLeave);
  linkArea_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this,
                                       &MixerMainWindow::onLinkClicked);

  decoderCheck_ = new MixerCheckBox(page);
  decoderCheck_->setText(TlString(L"  安装视频解码器"));
  MixerCheckBox::styleText(decoderCheck_, installerFace(), kFontSize, kText);
  decoderCheck_->setChecked(true);
  anchorLine(decoderCheck_, TlAnchorLeft, page, TlAnchorLeft, 18);
  anchorLine(decoderCheck_, TlAnchorTop, licenceCheck_, TlAnchorBottom);

  // The licence panel stays hidden until showLicenceView. It holds a framed scroll area whose
  // content is a column containing the licence text.
  licencePanel_ = new TlGraphicsPixmapItem(page);
  anchorLine(licencePanel_, TlAnchorTop, page, TlAnchorTop, -1);
  anchorLine(licencePanel_, TlAnchorLeft, page, TlAnchorLeft, 0);
  anchorLine(licencePanel_, TlAnchorRight, page, TlAnchorRight, 11);
  anchorLine(licencePanel_, TlAnchorBottom, page, TlAnchorBottom, 109);
  licencePanel_->setVisible(false);
  auto* frame = new TlGraphicsMarginsPixmapItem(licencePanel_);
  frame->setImageUrl(TlString(L"setup:licence_bk.png"));
  anchorLine(frame, TlAnchorTop, licencePanel_, TlAnchorTop, 15);
  anchorLine(frame, TlAnchorLeft, licencePanel_, TlAnchorLeft, 7);
  anchorLine(frame, TlAnchorRight, licencePanel_, TlAnchorRight, 7);
  anchorLine(frame, TlAnchorBottom, licencePanel_, TlAnchorBottom, 2);
  auto* scroll = new TlScrollArea(frame);
  licenceScroll_ = scroll;
  scroll->anchors()->setFill(frame);
  tlWidgetBackground(scroll)->setVisible(false);
  // The column's anchor margins pad it inside the scroll area.
  auto* column = new TlColumnPositioner();
  column->anchors()->setLeftMargin(12);
  column->anchors()->setRightMargin(20);
  // The window's final width, less its border (11 on each side), the panel's
  // right margin (11), the frame's margins (7, 7) and the column's (12, 20):
  // the items are not laid out at their final size yet.
  const double columnWidth = kWidth - 2 * 11 - 11 - 7 - 7 - 12 - 20;
  // The sum works out to 610 - 22 - 11 - 7 - 7 - 12 - 20 = 531. Changing kWidth or any of these
  // margins means changing this expression too.
  column->setWidth(columnWidth);
  auto* licence = addText(column, licenceText(), kFontSize, kText);
  // Measured once for the column's width; drawn into that rectangle, the
  // text wraps there.
  const SizeF wrapped = tlMeasureTextInWidth(licence->text(), licence->font(), columnWidth);
  licence->resize(wrapped.width, wrapped.height);
  scroll->setContent(column);

  // The agree button uses the install images and stays hidden until the licence view shows.
  // Clicking it returns to the welcome view.
  agreeButton_ = new TlPushButton(page);
  setButtonPictures(agreeButton_, TlString(kInstallNormal), TlString(kInstallHover), TlString(kInstallDown));
  agreeButton_->setStateImage(4, TlString(kInstallDisabled));
  setButtonCaption(agreeButton_, TlString(L"同  意"), kButtonFontSize, kWhite);
  anchorLine(agreeButton_, TlAnchorBottom, page, TlAnchorBottom, 40);
  anchorLine(agreeButton_, TlAnchorHorizontalCenter, page, TlAnchorHorizontalCenter);
  agreeButton_->setVisible(false);
  agreeButton_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this,
                                          &MixerMainWindow::onAgreeClicked);
}

void MixerMainWindow::buildProgressPage() {
  TlGraphicsItem* page = pages_[ProgressPage];
  // The bar is 12 high, 20 in from each side and 40 up from the bottom. Hover, focus and mouse
  // buttons are all turned off, so it only displays progress.
  progressBar_ = new TlProgressBar(page);
  tlWidgetBackground(progressBar_)->setImageUrl(0, TlString(L"setup:installation-progress_bg.png"));
  progressBar_->setFillImage(TlString(L"setup:installation-progress.png"));
  progressBar_->setHeight(12);
  anchorLine(progressBar_, TlAnchorLeft, page, TlAnchorLeft, 20);
  anchorLine(progressBar_, TlAnchorRight, page, TlAnchorRight, 20);
  anchorLine(progressBar_, TlAnchorBottom, page, TlAnchorBottom, 40);
  progressBar_->setFlag(TlGraphicsItem::ItemAcceptsHover, false);
  progressBar_->setFlag(TlGraphicsItem::ItemIsFocusable, false);
  progressBar_->setAcceptedMouseButtons(0);
  progressBar_->setWidgetKind(TlWidgetItem::WindowSurface);

  // Stays empty until the first MSG_DECOMPRESS_PROGRESS carrying text arrives.
  progressText_ = addText(page, TlString(), kFontSize, kText);
  anchorLine(progressText_, TlAnchorBottom, progressBar_, TlAnchorTop, 10);
  anchorLine(progressText_, TlAnchorLeft, progressBar_, TlAnchorLeft);
}

void MixerMainWindow::buildFinishItems() {
  // These items are children of titleBar_, but their offsets of 110 and 123 from its top place
  // them below the 32-pixel strip. They stay hidden until onNextClicked reaches the finish page.
  finishIcon_ = new TlGraphicsPixmapItem(titleBar_);
  finishIcon_->setImage(imageFromUrl(TlUrl(TlString(L"setup:installationok_icon.png"))));
  anchorLine(finishIcon_, TlAnchorTop, titleBar_, TlAnchorTop, 110);
  anchorLine(finishIcon_, TlAnchorLeft, titleBar_, TlAnchorLeft, 183);
  finishIcon_->setVisible(false);
  finishText_ = addText(titleBar_, TlString(L"安装完成"), 30, kText);
  anchorLine(finishText_, TlAnchorTop, titleBar_, TlAnchorTop, 123);
  anchorLine(finishText_, TlAnchorLeft, titleBar_, TlAnchorLeft, 266);
  finishText_->setVisible(false);
}

void MixerMainWindow::setInstallButtonPictures(bool enabled) {
  // Enabled fills slots 1 to 4 with the hover, down, normal and disabled pictures. Disabled puts
  // the disabled picture in every slot, so the button looks the same in any mouse state. The cover
  // button is what actually blocks clicks.
  if (enabled) {
    installButton_->setBackgroundImage(TlString(kInstallNormal));
    installButton_->setStateImage(1, TlString(kInstallHover));
    installButton_->setStateImage(2, TlString(kInstallDown));
    installButton_->setStateImage(3, TlString(kInstallNormal));
    installButton_->setStateImage(4, TlString(kInstallDisabled));
  } else {
    setAllButtonPictures(installButton_, TlString(kInstallDisabled));
  }
}

void MixerMainWindow::setCloseButtonPictures(bool dark) {
  // The first set serves the licence view and the finish page. The second set serves the welcome
  // view.
  if (dark) {
    setButtonPictures(closeButton_, TlString(L"setup:normal_close.png"), TlString(L"setup:hover_close.png"),
                      TlString(L"setup:press_close.png"));
  } else {
    setButtonPictures(closeButton_, TlString(L"setup:normal_close02.png"), TlString(L"setup:hover_close02.png"),
                      TlString(L"setup:press_close02.png"));
  }
}

void MixerMainWindow::repaintAll() {
  // Called before a prompt appears and after a prompt's OK answer.
  scene()->invalidatePointCache();
  scene()->invalidate(RectF{});
}

// Shows pages_[from + 1] and hides pages_[from]. Only 0 and 1 pass the check, because pages_ has
// three entries. For example, from 1 shows pages_[2], the finish page item. Any other value leaves
// the pages unchanged.
void MixerMainWindow::switchToNextPage(int from) {
  if (from < 0 || from + 1 > 2) return;
  pages_[from + 1]->setVisible(true);
  pages_[from]->setVisible(false);
}

// The licence view replaces the welcome items in place rather than switching pages. The agree
// button becomes the Enter target, the title turns grey and the close button switches to its other
// pictures.
void MixerMainWindow::showLicenceView() {
  licencePanel_->setVisible(true);
  agreeButton_->setVisible(true);
  for (TlGraphicsItem* item : std::initializer_list<TlGraphicsItem*>{
           topPicture_, licenceLink_, linkArea_, licenceCheck_, decoderCheck_, installButton_, coverButton_})
    item->setVisible(false);
  // The wheel goes to the focused item: the licence's scroll bar.
  if (TlScrollBar* bar = licenceScroll_->verticalBar()) scene()->setFocusItem(bar);
  setDefaultItem(agreeButton_);
  title_->setText(TlString(L"Kivo伴侣许可及服务协议"));
  title_->setColor(kGreyTitle);
  setCloseButtonPictures(true);
}

void MixerMainWindow::showWelcomeView() {
  licencePanel_->setVisible(false);
  agreeButton_->setVisible(false);
  for (TlGraphicsItem* item : std::initializer_list<TlGraphicsItem*>{topPicture_, licenceLink_, linkArea_,
                                                                     licenceCheck_, decoderCheck_, installButton_})
    item->setVisible(true);
  // The cover button returns only while the licence is unaccepted, matching onLicenceChecked.
  coverButton_->setVisible(!licenceAccepted());
  setDefaultItem(installButton_);
  title_->setText(TlString(L"Kivo伴侣"));
  title_->setColor(kWhite);
  setCloseButtonPictures(false);
}

void MixerMainWindow::onNextClicked() {
  // This guard applies on every page, including the MSG_DECOMPRESS_FINISH path.
  if (!licenceAccepted()) return;
  logPrintf(L"MixerMainWindow::onNextClicked, current page is %d", page_);
  switch (page_) {
    case WelcomePage: {
      // On the welcome page the path is checked first, then the free space. Each failure shows a
      // prompt and stays on this page. requiredMegabytes_ is refreshed from the control when there
      // is one and otherwise keeps its last value, starting at 0. For example, 300 required
      // against 250 free shows DiskFullPrompt.
      if (!isValidInstallPath(setupPath_)) {
        _showPrompt(InvalidPathPrompt);
        return;
      }
      if (control_ != nullptr) requiredMegabytes_ = control_->requiredMegabytes();
      if (freeMegabytes(setupPath_) < requiredMegabytes_) {
        _showPrompt(DiskFullPrompt);
        return;
      }
      // The checks use setupPath_ as stored. The control receives a copy with blanks trimmed.
      std::wstring path = setupPath_;
      trimBlanks(path);
      if (control_) control_->setSetupPath(path);
      switchToNextPage(WelcomePage);
      // Extraction starts after the page switch. From here it reports back only through messages
      // handled in windowEvent.
      if (control_) control_->startDecompress(true);
      page_ = ProgressPage;
      installButton_->setVisible(false);
      closeButton_->setVisible(false);
      topPicture_->setImage(imageFromUrl(TlUrl(TlString(L"setup:publicity.png"))));
      // Closing is blocked in several ways during extraction: the close button is hidden and
      // disabled, the system menu's Close is greyed, and onSysCommand swallows SC_CLOSE on this
      // page.
      tlSetWidgetDisabled(closeButton_, true);
      if (HWND window = handle()) ::EnableMenuItem(::GetSystemMenu(window, FALSE), SC_CLOSE, MF_GRAYED);
      break;
    }
    // Reached from MSG_DECOMPRESS_FINISH. This shows pages_[2] and reuses the install button with
    // a new caption, raised to 160 from the bottom. The close button comes back, enabled.
    case ProgressPage:
      switchToNextPage(ProgressPage);
      page_ = FinishPage;
      installButton_->setVisible(true);
      installButton_->setText(TlString(L"马上体验"));
      setInstallButtonPictures(true);
      installButton_->anchors()->setBottomMargin(160);
      finishIcon_->setVisible(true);
      finishText_->setVisible(true);
      title_->setVisible(false);
      topPicture_->setVisible(false);
      closeButton_->setVisible(true);
      setCloseButtonPictures(true);
      tlSetWidgetDisabled(closeButton_, false);
      break;
    case UnusedPage:
      switchToNextPage(UnusedPage);
      page_ = FinishPage;
      break;
    // The finish button hides the window and has the control run the program and finish. It then
    // ends the message loop with 0 and closes the window.
    case FinishPage:
      if (HWND window = handle()) ::ShowWindow(window, SW_HIDE);
      if (control_) {
        control_->runKivoRun();
        control_->finishPageDone();
      }
      ::PostQuitMessage(0);
      close();
      break;
    default:
      break;
  }
}

void MixerMainWindow::onInstallClicked(TlRttiObject*, TlEvent*) { onNextClicked(); }

void MixerMainWindow::onCloseClicked(TlRttiObject*, TlEvent*) {
  // Quits at once without the exit question. Only Alt+F4 and Esc ask it.
  if (HWND window = handle()) ::ShowWindow(window, SW_HIDE);
  ::PostQuitMessage(0);
}

void MixerMainWindow::onLinkClicked(TlRttiObject*, TlEvent*) { showLicenceView(); }

void MixerMainWindow::onLinkHoverEnter(TlRttiObject*, TlEvent*) { licenceLink_->setColor(kLinkHover); }

void MixerMainWindow::onLinkHoverLeave(TlRttiObject*, TlEvent*) { licenceLink_->setColor(kLink); }

void MixerMainWindow::onAgreeClicked(TlRttiObject*, TlEvent*) { showWelcomeView(); }

void MixerMainWindow::onLicenceChecked(TlRttiObject*, TlEvent* event) {
  // A nonzero value1 means checked. The pictures, the cover button and licenceAccepted_ are all
  // updated together.
  const bool checked = static_cast<TlCheckBoxEvent*>(event)->value1 != 0;
  setInstallButtonPictures(checked);
  coverButton_->setVisible(!checked);
  licenceAccepted_ = checked ? 1 : 0;
}

MixerMessageBox* MixerMainWindow::newMessageBox() {
  // Boxes are children of root_, so they are drawn inside this window's scene.
  auto* box = new MixerMessageBox(root_);
  box->setIcon(TlString(L"setup:question_icon.png"));
  return box;
}

void MixerMainWindow::_showPrompt(int type) {
  logPrintf(L"MixerMainWindow::_showPrompt, current page is %d, type is %d", page_, type);
  MixerMessageBox* box = newMessageBox();
  // By default a prompt has its close button disabled, OK hidden and Cancel as the only answer.
  // The cases below change the text and captions. Only ClientRunningPrompt shows OK, and an
  // unknown type shows a box with no text.
  tlSetWidgetDisabled(box->button(MixerMessageBox::CloseButton), true);
  box->button(MixerMessageBox::OkButton)->setVisible(false);
  box->setButtonText(MixerMessageBox::CancelButton, TlString(L"取消"));
  repaintAll();
  switch (type) {
    case InvalidPathPrompt:
      box->setText(TlString(L"安装路径非法"));
      box->setButtonText(MixerMessageBox::CancelButton, TlString(L"确定"));
      break;
    case DiskFullPrompt:
      box->setText(TlString(L"磁盘空间不足"));
      box->setButtonText(MixerMessageBox::CancelButton, TlString(L"确定"));
      break;
    case ClientRunningPrompt:
      box->setText(TlString(L"检测到Kivo伴侣正在运行，[继续]将关闭Kivo伴侣，\n[取消]退出安装。"));
      box->button(MixerMessageBox::OkButton)->setVisible(true);
      box->setButtonText(MixerMessageBox::OkButton, TlString(L"继续"));
      break;
    case RetryPrompt:
      box->setText(TlString(L"解压文件失败，请检查安装目录是否有写入权限。"));
      break;
    default:
      break;
  }
  box->signalDispatch()->connect(TlMessageBoxEvent::staticClassInfo(), this, &MixerMainWindow::onPromptAnswer);
  box->show();
}

void MixerMainWindow::onPromptAnswer(TlRttiObject*, TlEvent* event) {
  // Answers count only on the progress page. The path and disk prompts shown on the welcome page
  // have no effect here.
  if (page_ != ProgressPage) return;
  // OK asks the control to force the running program to quit and keeps installing. Any other
  // answer stops the extraction and ends the message loop with 0.
  if (static_cast<TlMessageBoxEvent*>(event)->value == MixerMessageBox::OkButton) {
    if (control_) control_->forceQuit();
    repaintAll();
    return;
  }
  if (control_) control_->stopDecompress();
  ::PostQuitMessage(0);
}

void MixerMainWindow::_showNotice(int type, const TlString& text) {
  // As prompts do: the log tells every box a user was shown.
  logPrintf(L"MixerMainWindow::_showNotice, current page is %d, type is %d", page_, type);
  MixerMessageBox* box = newMessageBox();
  box->setButtonText(MixerMessageBox::OkButton, TlString(L"确定"));
  box->setText(text);
  // The exit question keeps both buttons. Any other notice hides Cancel, disables the close button
  // and anchors OK's right edge to the hidden Cancel's right edge, so OK takes Cancel's place.
  if (type == ExitQuestion) {
    box->setButtonText(MixerMessageBox::CancelButton, TlString(L"取消"));
  } else {
    tlSetWidgetDisabled(box->button(MixerMessageBox::CloseButton), true);
    TlPushButton* cancel = box->button(MixerMessageBox::CancelButton);
    TlPushButton* ok = box->button(MixerMessageBox::OkButton);
    cancel->setVisible(false);
    ok->anchors()->setRightMargin(0);
    ok->anchors()->setRight(TlAnchorRef{cancel, TlAnchorRight});
  }
  box->signalDispatch()->connect(TlMessageBoxEvent::staticClassInfo(), this, &MixerMainWindow::onNoticeAnswer);
  box->show();
}

void MixerMainWindow::onNoticeAnswer(TlRttiObject*, TlEvent* event) {
  // After a failed component download, any answer opens the full installer page. Only OK goes on
  // to write the ini value and close the window.
  if (componentDownloadFailed_ && control_) control_->openFullInstallerPage();
  if (static_cast<TlMessageBoxEvent*>(event)->value != MixerMessageBox::OkButton) return;
  setIniValue(L"IfInstalled", L"1");
  close();
}

void MixerMainWindow::windowEvent(TlWindowEvent* event) {
  // Each handled message is accepted after the switch. Any other message returns here and stays
  // unaccepted.
  switch (event->message) {
    case MSG_KIVO_RUNNING:
      _showPrompt(ClientRunningPrompt);
      break;
    case MSG_RETRY_DECOMPRESS:
      _showPrompt(RetryPrompt);
      break;
    case MSG_DECOMPRESS_PROGRESS: {
      // Both parameters are heap pointers from the poster. The unique_ptrs take ownership, so both
      // are deleted on every path. A null pointer means that part is absent.
      std::unique_ptr<double> fraction(reinterpret_cast<double*>(event->wParam));
      std::unique_ptr<std::wstring> text(reinterpret_cast<std::wstring*>(event->lParam));
      if (text) {
        progressText_->setText(TlString(text->c_str()));
        // A screen reader names the bar by the text shown above it.
        tlSetAccessibleName(progressBar_, progressText_->text());
      }
      if (fraction) progressBar_->setValue(*fraction);
      break;
    }
    case MSG_DECOMPRESS_FINISH:
      // Fills the bar before moving on, whatever the last progress value was.
      progressBar_->setValue(progressBar_->maximum());
      onNextClicked();
      break;
    case MSG_QUIT_SETUP:
      // Both extraction failures and a download failure show a failure notice, and the download
      // failure also sets the flag that onNoticeAnswer reads. Any other result is accepted with no
      // box.
      if (event->wParam == DR_DecompressInstallFailed || event->wParam == DR_DecompressComponentFailed) {
        _showNotice(FailureNotice, TlString(L"解压文件失败，请检查安装目录是否有写入权限。"));
      } else if (event->wParam == DR_DownloadComponentFailed) {
        _showNotice(FailureNotice, TlString(L"组件下载失败，请手动下载完整版安装程序。"));
        componentDownloadFailed_ = 1;
      }
      break;
    default:
      return;
  }
  event->accept();
}

void MixerMainWindow::onSysCommand(TlWinSysCommandEvent* event) {
  // The low four bits of a WM_SYSCOMMAND wParam are used by the system, so they are masked off
  // before comparing.
  if ((event->wParam & 0xFFF0) != SC_CLOSE) return;
  // Close is always consumed with result 0, so the default handling never closes the window. Only
  // the welcome page asks the exit question.
  event->result = 0;
  event->accept();
  if (page_ == ProgressPage || page_ == FinishPage) return;
  askToExit();
}

void MixerMainWindow::askToExit() { _showNotice(ExitQuestion, TlString(L"确定要退出安装吗？")); }

bool MixerMainWindow::escapeAsksToExit(const TlKeyDownEvent* key) const {
  // A stray Esc must not end an installation the user came to make: before
  // it starts, Esc asks as Alt+F4 does. A question already shown answers
  // Esc itself (its own escape item).
  if (key->key != VK_ESCAPE || page_ != WelcomePage) return false;
  if (key->modifiers & (TlKeyEvent::kCtrl | TlKeyEvent::kAlt)) return false;
  // Bit 30 of a key-down's data is the previous key state, which is set on auto-repeat, so holding
  // Esc asks only once.
  if (key->keyData & (1 << 30)) return false;  // an auto-repeat
  // When a nested keyboard scope is active, such as an open box, Esc is left to that scope.
  return keyboard()->scope() == keyboard()->root();
}

// Close commands and qualifying Esc presses are handled first and never reach the base class.
// Everything else goes to the base class, then the frame style is reapplied. Any resize to another
// size is set back, so a change to 700 x 500 returns to 610 x 460 in place.
void MixerMainWindow::filterViewEvent(TlGraphicsView* view, TlSceneEvent* event) {
  if (auto* command = tlObjectCast<TlWinSysCommandEvent>(event)) {
    onSysCommand(command);
    return;
  }
  if (auto* key = tlObjectCast<TlKeyDownEvent>(event)) {
    if (escapeAsksToExit(key)) {
      key->accept();
      askToExit();
      return;
    }
  }

  TlFrameWindow::filterViewEvent(view, event);
  keepInstallerFrameStyle(this, event);
  if (auto* resize = tlObjectCast<TlResizeEvent>(event)) {
    const int w = static_cast<int>(resize->windowSize.width), h = static_cast<int>(resize->windowSize.height);
    if ((w != kWidth || h != kHeight) && resize->window)
      ::SetWindowPos(static_cast<HWND>(resize->window), nullptr, 0, 0, kWidth, kHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace kivo
