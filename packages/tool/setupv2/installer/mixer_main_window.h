// MixerMainWindow ('KCWW'): the installer's wizard, a fixed 610 x 460 frame
// window with three pages: welcome (licence agreement, options, install
// button, and the licence view in place), progress and finish.
//
// The bridge makes it after a successful check, hands it the install
// directory and the control's command interface and shows it. "立即安装"
// tests the directory and starts the extraction through the control; the
// extraction posts MSG_DECOMPRESS_PROGRESS (wParam: new double, lParam: new
// std::wstring, both deleted here), MSG_KIVO_RUNNING, MSG_RETRY_DECOMPRESS,
// MSG_DECOMPRESS_FINISH and MSG_QUIT_SETUP (wParam: the result). Questions
// and notices are MixerMessageBox items inside this window.
//
// The program ends from here: the title bar's close button and the finish
// page end the message loop with 0 at once; a notice's OK closes the
// window (the last one, so the loop ends with 0).
//
// Keyboard: Tab visits the close button, the check boxes, the licence link
// (its ring around the link's text) and the page's button; Enter with
// nothing focused is "立即安装", "同  意" or "马上体验". Esc asks the exit
// question as Alt+F4 does on the welcome page (licence view included) and
// is the close button on the finish page.
//
// Ownership: deletes itself after close (or the bridge deletes it).
// Thread: the UI thread only.
#pragma once

#include <string>

#include "toolkit/windows/tl_frame_window.h"

class TlEvent;
class TlGraphicsItem;
class TlGraphicsMarginsPixmapItem;
class TlGraphicsPixmapItem;
class TlGraphicsSimpleTextItem;
class TlProgressBar;
class TlPushButton;
class TlScrollArea;
class TlWidgetItem;
class TlKeyDownEvent;
class TlWinSysCommandEvent;

namespace kivo {

class ISetupCommand;
class MixerCheckBox;
class MixerMessageBox;

class MixerMainWindow : public TlFrameWindow {
  TL_OBJECT(MixerMainWindow)

 public:
  enum Page { WelcomePage = 0, ProgressPage = 1, UnusedPage = 2, FinishPage = 3 };
  enum PromptType { InvalidPathPrompt = 0, DiskFullPrompt = 1, ClientRunningPrompt = 2, RetryPrompt = 3 };
  enum NoticeType { ExitQuestion = 0, FailureNotice = 1 };
  static constexpr int kWidth = 610;
  static constexpr int kHeight = 460;

  MixerMainWindow();
  ~MixerMainWindow() override;

  void setSetupPath(const std::wstring& path) { setupPath_ = path; }
  const std::wstring& setupPath() const { return setupPath_; }
  void setControl(ISetupCommand* control) { control_ = control; }

  int currentPage() const { return page_; }
  bool licenceAccepted() const { return licenceAccepted_ != 0; }

  // The install button, the finish button and MSG_DECOMPRESS_FINISH.
  void onNextClicked();

  void filterViewEvent(TlGraphicsView* view, TlSceneEvent* event) override;

 protected:
  void windowEvent(TlWindowEvent* event) override;

 private:
  void buildTitleBar();
  void buildPages();
  void buildWelcomePage();
  void buildProgressPage();
  void buildFinishItems();
  void switchToNextPage(int from);
  void showLicenceView();
  void showWelcomeView();
  void setInstallButtonPictures(bool enabled);
  void setCloseButtonPictures(bool dark);
  void repaintAll();
  MixerMessageBox* newMessageBox();
  void _showPrompt(int type);
  void _showNotice(int type, const TlString& text);
  void onSysCommand(TlWinSysCommandEvent* event);
  // The question Alt+F4 and Esc ask before the installation starts.
  void askToExit();
  bool escapeAsksToExit(const TlKeyDownEvent* key) const;

  void onCloseClicked(TlRttiObject* sender, TlEvent* event);
  void onInstallClicked(TlRttiObject* sender, TlEvent* event);
  void onLinkClicked(TlRttiObject* sender, TlEvent* event);
  void onLinkHoverEnter(TlRttiObject* sender, TlEvent* event);
  void onLinkHoverLeave(TlRttiObject* sender, TlEvent* event);
  void onAgreeClicked(TlRttiObject* sender, TlEvent* event);
  void onLicenceChecked(TlRttiObject* sender, TlEvent* event);
  void onPromptAnswer(TlRttiObject* sender, TlEvent* event);
  void onNoticeAnswer(TlRttiObject* sender, TlEvent* event);

  int page_ = WelcomePage;
  ISetupCommand* control_ = nullptr;
  std::wstring setupPath_;
  TlGraphicsMarginsPixmapItem* titleBar_ = nullptr;
  TlGraphicsItem* pageContainer_ = nullptr;
  TlGraphicsMarginsPixmapItem* root_ = nullptr;
  TlGraphicsPixmapItem* topPicture_ = nullptr;
  TlGraphicsPixmapItem* finishIcon_ = nullptr;
  TlGraphicsSimpleTextItem* title_ = nullptr;
  TlPushButton* closeButton_ = nullptr;
  TlPushButton* installButton_ = nullptr;
  TlPushButton* coverButton_ = nullptr;
  TlProgressBar* progressBar_ = nullptr;
  TlGraphicsSimpleTextItem* progressText_ = nullptr;
  TlGraphicsPixmapItem* licencePanel_ = nullptr;
  TlScrollArea* licenceScroll_ = nullptr;
  TlPushButton* agreeButton_ = nullptr;
  MixerCheckBox* licenceCheck_ = nullptr;
  MixerCheckBox* decoderCheck_ = nullptr;
  TlGraphicsSimpleTextItem* licenceLink_ = nullptr;
  TlPushButton* linkArea_ = nullptr;
  TlGraphicsSimpleTextItem* finishText_ = nullptr;
  TlGraphicsItem* pages_[3] = {};
  double requiredMegabytes_ = 0;
  unsigned char componentDownloadFailed_ = 0;
  unsigned char licenceAccepted_ = 1;
};

}  // namespace kivo
