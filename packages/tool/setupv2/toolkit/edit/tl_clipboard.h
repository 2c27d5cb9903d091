// The system clipboard for the editors: plain text in and out.
//
// tlClipboardText: the clipboard's CF_UNICODETEXT (read up to its first
// zero and never past the global block's size), else its CF_TEXT decoded
// as UTF-8, else empty; empty too when the clipboard cannot be opened.
// tlSetClipboardText: empties the clipboard and, for a non-empty text, puts
// it there as CF_UNICODETEXT with a terminating zero. False when the
// clipboard could not be opened or the data not set (the memory is then
// freed here; once set it belongs to the system).
//
// Both open the clipboard on the process-wide clipboard window
// (tl_clipboard_window.h): a clipboard emptied without an owner window
// refuses new data. The clipboard is closed before either call returns,
// whatever happens.
//
// Thread rules: UI thread only (the owner window belongs to the thread
// that made it).
#pragma once

#include "toolkit/core/tl_string.h"

TlString tlClipboardText();
bool tlSetClipboardText(const TlString& text);
