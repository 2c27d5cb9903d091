// The toolkit demo: one frame window with a picture, a title, a close
// button, an ordinary control and two see-through badges. End-to-end tests
// and the repaint benchmark drive it; it is not shipped.
//
//   toolkit_demo [--quit-code N] [--bench FRAMES [--breakdown]] [--cpu-seconds S] [--animate]
//                [--full-update]
//
// Prints "window L T R B" once shown, "point NAME X Y" for the places the
// tests press (window-relative pixels), then "ready"; --bench prints repaint
// figures (full repaints, the unchanged frame pushed alone, one step of the
// moving item with damage tracking and with the view's FullUpdate mode;
// with --breakdown also each painter operation alone) and ends;
// --cpu-seconds prints the process's CPU time after S seconds and ends;
// --animate moves one item every 16 ms; --full-update switches the view's
// damage tracking off (every change repaints the whole window);
// --quit-code makes the close button end the loop with that code.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "demo_cpu_report.h"
#include "demo_items.h"
#include "demo_repaint_bench.h"
#include "toolkit/app/tl_application.h"
#include "toolkit/events/tl_event.h"
#include "toolkit/events/tl_event_signal_dispatch.h"
#include "toolkit/events/tl_mouse_events.h"
#include "toolkit/layout/tl_anchors.h"
#include "toolkit/object/tl_timer.h"
#include "toolkit/scene/tl_graphics_scene.h"
#include "toolkit/windows/tl_back_buffer.h"
#include "toolkit/windows/tl_frame_parts.h"
#include "toolkit/windows/tl_frame_window.h"
#include "toolkit/windows/tl_painter.h"
#include "toolkit/windows/tl_graphics_view.h"
#include "toolkit/windows/tl_window.h"
#include "toolkit/windows/tl_window.h"
#include "toolkit/windows/tl_window_adapter.h"

namespace {

struct Options {
  int quitCode = 0;
  int benchFrames = 0;
  int cpuSeconds = 0;
  bool animate = false;
  bool breakdown = false;
  bool fullUpdate = false;
};

class DemoWindow : public TlFrameWindow {
 public:
  DemoWindow(const Options& options) : options_(options) {
    setTitle(L"Toolkit demo");
    setGeometry(0, 0, 610, 460);
    setOption(DeleteOnClose, true);

    picture_ = new DemoPictureItem(this);
    picture_->anchors()->setFill(this);

    auto* title = new DemoTextItem(this, L"Toolkit demo  工具包", 20, TlColor(255, 255, 255));
    title->setGeometry(20, 12, 400, 34);

    closeButton_ = new DemoButton(this, L"Close");
    closeButton_->setGeometry(600 - 92, 12, 80, 30);
    closeButton_->signalDispatch()->connect(TlMouseClickedEvent::staticClassInfo(), this,
                                            &DemoWindow::onCloseClicked);
    addShortcut(VK_F4, closeButton_);

    control_ = new DemoButton(this, L"Control");
    control_->setGeometry(40, 200, 180, 70);

    auto* badgeOverControl = new DemoBadge(control_);
    badgeOverControl->setGeometry(100, 10, 70, 50);
    auto* badgeOverSurface = new DemoBadge(this);
    badgeOverSurface->setGeometry(320, 200, 160, 70);

    mover_ = new DemoTextItem(this, L"●", 28, TlColor(255, 230, 80));
    mover_->setGeometry(20, 400, 40, 40);
    connect(animation_);
  }

  void printPoints() {
    // Window-relative: the content starts at the content margin.
    const int m = contentMargin();
    std::printf("point surface %d %d\n", m + 300, m + 120);
    std::printf("point control %d %d\n", m + 60, m + 235);
    std::printf("point badge-over-control %d %d\n", m + 40 + 135, m + 200 + 35);
    std::printf("point badge-over-surface %d %d\n", m + 400, m + 235);
    std::printf("point close %d %d\n", m + 600 - 52, m + 27);
    std::printf("point shadow %d %d\n", 2, 200);
    std::printf("point content %d %d\n", m + 300, m + 380);
    std::printf("ready\n");
    std::fflush(stdout);
  }

  void startAnimation() { animation_.start(16); }
  // One tick of the moving item, without its timer.
  void stepMover() { onTick(); }

 private:
  void connect(TlTimer& timer) { timer.timeout.connect(this, &DemoWindow::onTick); }
  void onTick() {
    x_ = x_ >= 540 ? 20 : x_ + 2;
    mover_->setPos(x_, 400);
  }
  void onCloseClicked(TlRttiObject*, TlEvent* event) {
    event->accept();
    if (options_.quitCode != 0) tl::TlApplication::instance()->quit(options_.quitCode);
    close();
  }

  Options options_;
  DemoPictureItem* picture_ = nullptr;
  DemoButton* closeButton_ = nullptr;
  DemoButton* control_ = nullptr;
  DemoTextItem* mover_ = nullptr;
  TlTimer animation_;
  double x_ = 20;
};

void runBench(DemoWindow* window, int frames, bool breakdown) {
  TlWindowAdapter* adapter = window->window() ? window->window()->adapter() : nullptr;
  if (!adapter) {
    std::printf("bench: no window\n");
    return;
  }
  if (frames <= 0) return;
  demoPrintDisplay(window->handle());
  // A full repaint and the push alone, in turn.
  const auto full = demoTimeInTurn(frames, {demoRepaintStep(adapter), demoPushStep(adapter)});
  const Size size = adapter->backBuffer().size();
  demoPrintRepaints("full repaint", size.width, size.height, full[0]);
  demoPrintRepaints("push alone", size.width, size.height, full[1]);
  // One step of the moving item, as its timer makes it: with the view's
  // damage tracking, then with the whole window repainted for it. A timer
  // runs meanwhile, as the item's own would: the toolkit's timer window
  // lives only while some timer runs, and the scene's update timer, alone,
  // would make and destroy that window for every frame.
  TlTimer running;
  running.start(3600 * 1000);
  TlGraphicsView* view = window->view();
  const int mode = view->updateMode();
  const auto step = [window](int) { window->stepMover(); };
  std::vector<SIZE> areas;
  const std::vector<double> damaged = demoTimeInTurn(frames, {demoDamageStep(adapter, step, &areas)})[0];
  SIZE area = demoMedianArea(areas);
  demoPrintRepaints("moving-item frame", area.cx, area.cy, damaged);
  view->setUpdateMode(TlGraphicsView::FullUpdate);
  areas.clear();
  const std::vector<double> whole = demoTimeInTurn(frames, {demoDamageStep(adapter, step, &areas)})[0];
  view->setUpdateMode(mode);
  area = demoMedianArea(areas);
  demoPrintRepaints("moving-item frame, FullUpdate", area.cx, area.cy, whole);
  running.stop();
  LARGE_INTEGER frequency, a, b;
  ::QueryPerformanceFrequency(&frequency);
  // Where the time goes: each painter operation alone, on the same buffer.
  if (breakdown) {
    TlBackBuffer& buffer = adapter->backBuffer();
    auto time = [&](const char* name, auto&& draw) {
      std::vector<double> t;
      for (int i = 0; i < 50; ++i) {
        TlPainter painter(buffer.begin());
        painter.setDirectSurface(buffer.mutableBits(), buffer.size().width, buffer.size().height);
        // As the window paints: at its display scale, with its kept objects.
        painter.setDeviceScale(window->window()->deviceScale().factor());
        painter.setResources(&buffer.paintResources());
        ::QueryPerformanceCounter(&a);
        draw(painter);
        ::GdiFlush();
        ::QueryPerformanceCounter(&b);
        buffer.end();
        t.push_back(1000.0 * (b.QuadPart - a.QuadPart) / frequency.QuadPart);
      }
      std::sort(t.begin(), t.end());
      std::printf("  %-28s median %.2f ms\n", name, t[t.size() / 2]);
    };
    DemoPictureItem picture(nullptr);
    picture.setGeometry(0, 0, 600, 450);
    TlFont font;
    font.pixelSize = 20;
    time("clear", [&](TlPainter& p) { p.clearRect(RectF{}); });
    time("fillRect 600x450", [&](TlPainter& p) { p.fillRect(RectF{5, 5, 600, 450}, TlColor(143, 201, 151, 245)); });
    time("fillRoundRect 600x450", [&](TlPainter& p) { p.fillRoundRect(RectF{5, 5, 600, 450}, 5, TlColor(143, 201, 151, 245)); });
    time("picture 600x450", [&](TlPainter& p) { picture.paint(p, TlPaintOption()); });
    time("text", [&](TlPainter& p) { p.drawText(L"Toolkit demo", RectF{20, 12, 400, 34}, font, TlColor(255, 255, 255)); });
    time("shadow nine-patch", [&](TlPainter& p) { window->shadow()->paint(p, TlPaintOption()); });
    time("round clip + fill", [&](TlPainter& p) {
      TlRegion r;
      r.addRoundedRect(RectF{5, 5, 600, 450}, 10, 10);
      p.setClipRegion(r, TlScenePainter::ClipReplace);
      p.fillRect(RectF{5, 5, 600, 450}, TlColor(10, 20, 30));
      p.resetClip();
    });
    // The push alone, of the whole frame and of one small damaged part:
    // the fixed cost every frame pays.
    const auto pushes =
        demoTimeInTurn(50, {demoPushStep(adapter), demoPushStep(adapter, [] { return Rect{100, 100, 141, 139}; })});
    std::printf("  %-28s median %.2f ms\n", "push, whole frame", pushes[0][pushes[0].size() / 2]);
    std::printf("  %-28s median %.2f ms\n", "push, 42x40 damage", pushes[1][pushes[1].size() / 2]);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (!std::wcscmp(argv[i], L"--quit-code") && i + 1 < argc) options.quitCode = _wtoi(argv[++i]);
    else if (!std::wcscmp(argv[i], L"--bench") && i + 1 < argc) options.benchFrames = _wtoi(argv[++i]);
    else if (!std::wcscmp(argv[i], L"--cpu-seconds") && i + 1 < argc) options.cpuSeconds = _wtoi(argv[++i]);
    else if (!std::wcscmp(argv[i], L"--animate")) options.animate = true;
    else if (!std::wcscmp(argv[i], L"--breakdown")) options.breakdown = true;
    else if (!std::wcscmp(argv[i], L"--full-update")) options.fullUpdate = true;
  }
  int code = 0;
  {
    tl::TlApplication application;
    auto* window = new DemoWindow(options);
    window->show();
    const Rect r = window->window()->geometry();
    std::printf("window %d %d %d %d\n", r.left, r.top, r.right, r.bottom);
    window->printPoints();
    if (options.fullUpdate) window->view()->setUpdateMode(TlGraphicsView::FullUpdate);
    if (options.benchFrames > 0) {
      runBench(window, options.benchFrames, options.breakdown);
      delete window;
      return 0;
    }
    if (options.animate) window->startAnimation();
    DemoCpuReport* report = options.cpuSeconds > 0 ? new DemoCpuReport(options.cpuSeconds) : nullptr;
    code = application.exec();
    delete report;
    std::printf("exit %d\n", code);
    std::fflush(stdout);
  }
  return code;
}
