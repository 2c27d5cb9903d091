// The process-wide guard registry behind TlGuardedPtr (internal to the
// object library; see tl_guarded_ptr.h for the rules).
#pragma once

class TlRttiObject;

// Called by ~TlRttiObject: the object's guarded pointers read null from now.
void tlGuardObjectDestroyed(const TlRttiObject* object);
