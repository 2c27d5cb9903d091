/*
 * Queues toolkit objects in one lazily created service and deletes them when its TlTimer fires;
 * free functions queue objects, drain the queue and count what waits.
 */
#include "toolkit/object/tl_delete_later.h"

#include <vector>

#include "toolkit/core/tl_global_static.h"
#include "toolkit/object/tl_guarded_ptr.h"
#include "toolkit/object/tl_timer.h"

namespace {

class TlDeferredDelete : public TlRttiObject {
  TL_OBJECT(TlDeferredDelete)

 public:
  TlDeferredDelete() {
    timer_.timeout.connect(this, &TlDeferredDelete::process);
    timer_.start(0);
  }

  void add(TlRttiObject* object) {
    queue_.emplace_back(object);
    // An active timer is left running, so repeated adds share one tick.
    if (!timer_.isActive()) timer_.start(16);
  }

  void process() {
    std::vector<TlGuardedPtr<TlRttiObject>> batch;
    // Swapping first means objects queued by the destructors below land in the fresh queue_, not
    // in the vector being walked.
    batch.swap(queue_);
    for (TlGuardedPtr<TlRttiObject>& entry : batch)
      if (TlRttiObject* object = entry.get()) delete object;
    // Kept running only when those destructors queued more.
    if (queue_.empty()) timer_.stop();
  }

  void flush() {
    timer_.stop();
    while (!queue_.empty()) process();
  }

  std::size_t pending() const { return queue_.size(); }

 private:
  TlTimer timer_;
  std::vector<TlGuardedPtr<TlRttiObject>> queue_;
};

TL_DEFINE_ABSTRACT_CLASS(TlDeferredDelete, TlRttiObject, 0)

}  // namespace

void deleteLater(TlRttiObject* object) {
  if (object != nullptr) TlGlobalStatic<TlDeferredDelete>::instance().add(object);
}

void tlFlushDeleteLater() {
  // alive() does not create the service, so nothing is built just to flush.
  if (TlDeferredDelete* service = TlGlobalStatic<TlDeferredDelete>::alive()) service->flush();
}

std::size_t tlDeleteLaterPending() {
  TlDeferredDelete* service = TlGlobalStatic<TlDeferredDelete>::alive();
  return service != nullptr ? service->pending() : 0;
}
