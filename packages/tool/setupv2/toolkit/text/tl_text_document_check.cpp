/*
 * Walks a document's stored state as a friend and reports the first broken rule as text, with an
 * empty string when none is found. It checks the UTF-16 text for unpaired surrogate halves, then
 * the block starts, then the own cursor and anchor.
 */
#include "toolkit/text/tl_text_document_check.h"

#include "toolkit/text/tl_text_document.h"
#include "toolkit/text/tl_utf16.h"

std::string tlCheckTextDocument(const TlTextDocument& document) {
  const WChar* units = document.text_.utf16();
  const std::int32_t length = document.text_.length();
  for (std::int32_t i = 0; i < length; ++i) {
    const std::uint32_t u = static_cast<std::uint16_t>(units[i]);
    // A high half followed by a low half forms a pair. ++i steps over the low half, so only
    // unmatched halves reach the checks.
    if (tlIsHighSurrogate(u)) {
      if (i + 1 >= length || !tlIsLowSurrogate(static_cast<std::uint16_t>(units[i + 1]))) {
        return "unpaired first half at " + std::to_string(i);
      }
      ++i;
    } else if (tlIsLowSurrogate(u)) {
      return "unpaired second half at " + std::to_string(i);
    }
  }
  const auto& blocks = document.blocks_;
  if (blocks.empty() || blocks[0].start != 0) return "the first block does not start at 0";
  for (std::size_t b = 1; b < blocks.size(); ++b) {
    const std::int32_t s = blocks[b].start;
    if (s <= blocks[b - 1].start) return "block " + std::to_string(b) + " does not start after the one before";
    // A start equal to the length is accepted: that is the empty last block a split at the end
    // makes.
    if (s > length) return "block " + std::to_string(b) + " starts beyond the end";
    if (tlSplitsPair(units, length, s)) return "block " + std::to_string(b) + " starts inside a pair";
  }
  for (const TlTextCursor* c : {&document.cursor_, &document.anchor_}) {
    const char* name = c == &document.cursor_ ? "cursor" : "anchor";
    const std::int32_t p = c->position_;
    if (p < 0 || p > length) return std::string(name) + " outside the text: " + std::to_string(p);
    if (tlSplitsPair(units, length, p)) return std::string(name) + " inside a pair at " + std::to_string(p);
  }
  return std::string();
}
