// Test support: a cancel source that lets a given number of polls pass and
// answers "cancelled" from then on, so a test can stop an extraction at a
// chosen point. Header only; tests only.
#pragma once

#include "installer/extract/extract_sink.h"

namespace kivo {

class CancelAfter : public CancelSource {
 public:
  explicit CancelAfter(int polls) : left_(polls) {}
  bool isCancelled() const override { return --left_ < 0; }

 private:
  mutable int left_;
};

}  // namespace kivo
