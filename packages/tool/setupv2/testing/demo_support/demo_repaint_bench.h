// Repaint timing for the toolkit's demo programs (benchmarks only).
#pragma once

#include <vector>

class TlWindowAdapter;

// Times |frames| full repaints of the adapter's window (painting into its
// back buffer plus UpdateLayeredWindow); the milliseconds, sorted.
std::vector<double> demoTimeRepaints(TlWindowAdapter* adapter, int frames);

// One line: "<what> WxH, N frames: median …, p95 …, min …, max …" (|ms|
// sorted, not empty).
void demoPrintRepaints(const char* what, int width, int height, const std::vector<double>& ms);
