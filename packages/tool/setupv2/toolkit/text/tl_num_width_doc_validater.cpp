/*
 * Keeps a running display width of the document's text. recount rebuilds it from scratch, and each
 * accept or cancel call adjusts it by one character's width. Only insertions can be refused.
 */
#include "toolkit/text/tl_num_width_doc_validater.h"

#include "toolkit/text/tl_text_document.h"

TlNumWidthDocValidater::TlNumWidthDocValidater(std::int32_t maximumWidth)
    : maximum_(maximumWidth < 0 ? 0 : maximumWidth) {
  setEnabled(true);
  setFlags(kWatchInsert | kWatchRemove);
}

void TlNumWidthDocValidater::recount() {
  current_ = 0;
  TlTextDocument* d = document();
  if (d == nullptr) return;
  // Steps by character, so a surrogate pair is read once as one code point worth 2.
  for (std::int32_t i = 0; i < d->length(); i = d->nextCharStart(i)) current_ += widthOf(d->codePointAt(i));
}

bool TlNumWidthDocValidater::acceptInsert(char32_t character) {
  // Compared as a subtraction: current_ + width could overflow after a
  // recount of a huge text, maximum_ - width cannot.
  const std::int32_t width = widthOf(character);
  if (current_ > maximum_ - width) return false;
  current_ += width;
  return true;
}

bool TlNumWidthDocValidater::acceptRemove(char32_t character) {
  // Removals are never refused, so a width that a recount left above the maximum can still shrink.
  current_ -= widthOf(character);
  return true;
}

void TlNumWidthDocValidater::cancelInsert(char32_t character) { current_ -= widthOf(character); }

void TlNumWidthDocValidater::cancelRemove(char32_t character) { current_ += widthOf(character); }
