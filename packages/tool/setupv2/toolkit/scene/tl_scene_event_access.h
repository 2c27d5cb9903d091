// The event layer's window onto views, scenes and items.
//
// The first scene that is made installs one process-wide implementation
// of TlEventSceneAccess (tl_event_scene_access.h) with the event
// dispatcher, unless another access is installed already (tests may
// install fakes first). Views are reached through TlSceneViewLink.
//
// Thread rules: UI thread only.
#pragma once

class TlEventSceneAccess;

// Installs the scene library's access if none is installed.
void tlInstallSceneEventAccess();
// The scene library's access object (installed or not).
TlEventSceneAccess* tlSceneEventAccess();
