// Small toolkit objects for the object-model tests.
#pragma once

#include <string>
#include <vector>

#include "toolkit/object/tl_object_node.h"
#include "toolkit/object/tl_rtti_object.h"

// Records its destruction (by name) in a shared log.
class TestTracked : public TlRttiObject, public TlObjectNode {
  TL_OBJECT(TestTracked)

 public:
  TestTracked() = default;
  TestTracked(std::vector<std::string>* log, std::string name, TlObjectNode* parent = nullptr)
      : TlObjectNode(parent), log_(log), name_(std::move(name)) {}
  ~TestTracked() override {
    if (log_ != nullptr) log_->push_back(name_);
  }
  const std::string& name() const { return name_; }

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};
