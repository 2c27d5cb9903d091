/*
 * Unhooks a validator or listener from its document when it is destroyed, and recounts a validator
 * when it is enabled again.
 */
#include "toolkit/text/tl_document_validater.h"

#include "toolkit/text/tl_edit_event_listener.h"
#include "toolkit/text/tl_text_document.h"

TlDocumentValidater::~TlDocumentValidater() {
  if (document_ != nullptr) document_->removeValidator(this);
}

void TlDocumentValidater::setEnabled(bool enabled) {
  const std::uint8_t value = enabled ? 1 : 0;
  if (value == enabled_) return;
  enabled_ = value;
  // The recount is skipped while the document reports that it is validating.
  if (enabled && document_ != nullptr && !document_->isValidating()) recount();
}

TlEditEventListener::~TlEditEventListener() {
  if (listened_ != nullptr) listened_->removeListener(this);
}
