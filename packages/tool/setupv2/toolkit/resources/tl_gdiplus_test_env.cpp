// GDI+ runs for the whole test program, as the application object keeps it
// running for a program.
#include <memory>

#include <gtest/gtest.h>

#include "toolkit/resources/tl_gdiplus_session.h"

namespace {

class GdiplusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    session_.reset(new TlGdiplusSession);
    ASSERT_TRUE(session_->started());
  }
  void TearDown() override { session_.reset(); }

 private:
  std::unique_ptr<TlGdiplusSession> session_;
};

::testing::Environment* const g_gdiplus = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

}  // namespace
