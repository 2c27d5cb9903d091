/*
 * Writes one diagnostic message, either to an installed sink, which then replaces the default
 * output entirely, or to the platform's debug line. Outside Windows, the UTF-16 text is converted
 * to UTF-8 here and written to the standard error with a prefix and a trailing newline.
 */
#include "toolkit/scene/tl_item_diagnostic.h"

#ifdef _WIN32
#include "toolkit/core/tl_debug_line.h"
#else
#include <cstdio>
#include <string>
#endif

namespace {
TlItemDiagnosticSink g_sink = nullptr;
}

void tlItemDiagnostic(const TlString& message) {
  if (g_sink != nullptr) {
    g_sink(message);
    return;
  }
#ifdef _WIN32
  tlWriteDebugLine(message.utf16());
#else
  // UTF-16 to UTF-8 for the terminal; lone surrogates become U+FFFD.
  std::string text = "Debug: ";
  for (std::int32_t i = 0; i < message.length(); ++i) {
    std::uint32_t c = message.at(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < message.length() && message.at(i + 1) >= 0xDC00 &&
        message.at(i + 1) < 0xE000) {
      // A high surrogate followed by a low one combines into one code point: D800 then DC00 gives
      // 0x10000. A surrogate without its partner takes the branch below.
      c = 0x10000 + ((c - 0xD800) << 10) + (message.at(i + 1) - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    // The UTF-8 length is chosen by range: one byte below 0x80, two below 0x800, three below
    // 0x10000, four above.
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (c >> 18));
      text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  text += '\n';
  std::fputs(text.c_str(), stderr);
#endif
}

TlItemDiagnosticSink tlSetItemDiagnosticSink(TlItemDiagnosticSink sink) {
  TlItemDiagnosticSink previous = g_sink;
  g_sink = sink;
  // Handing back the old sink lets a test restore it afterwards.
  return previous;
}
