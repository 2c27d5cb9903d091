// Deferred deletion: deleteLater(object) deletes a toolkit object from the
// message loop, after the current call chain has returned.
//
// The process-wide service (created on first use) keeps guarded pointers to
// the queued objects and a TlTimer. A tick takes the current queue, empties
// it, and deletes every object that is still alive (through its deleting
// destructor, so it must have been made with new); when the queue is then
// empty the timer stops. Hence:
//  - deleteLater twice on one object deletes it once;
//  - an object deleted in between is skipped (its guarded pointer is null);
//  - objects queued by destructors during a tick wait for the next tick.
// At shut-down the application calls tlFlushDeleteLater(): it stops the
// timer and processes the queue until it stays empty.
//
// Thread rules: UI thread only.
#pragma once

#include <cstddef>

class TlRttiObject;

// Null is ignored.
void deleteLater(TlRttiObject* object);
void tlFlushDeleteLater();
// Entries waiting now (including ones whose object has died since).
std::size_t tlDeleteLaterPending();
