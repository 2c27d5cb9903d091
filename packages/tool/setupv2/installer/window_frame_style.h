// The frame settings every installer window shares: program icon, title
// "Kivo Mixer安装", no resizing borders, an opaque white ground, an 11-pixel
// band around the content and the frame's own shadow hidden (its picture
// is the installer's window ground).
//
// Thread: the UI thread only.
#pragma once

class TlFrameWindow;
class TlSceneEvent;

namespace kivo {

// Applies the settings and the window's size at (0, 0) (it is centred when
// shown).
void applyInstallerFrameStyle(TlFrameWindow* frame, int width, int height);

// Call from filterViewEvent after the frame's own handling:
// - the frame shows its shadow again whenever it lays itself out after a
//   resize; this hides it again;
// - the toolkit's message table keeps WM_SYSKEYDOWN from the default
//   window procedure, which is what turns Alt+F4 into SC_CLOSE; this posts
//   that system command itself, so the window answers Alt+F4 as any
//   window does.
void keepInstallerFrameStyle(TlFrameWindow* frame, TlSceneEvent* event);

}  // namespace kivo
