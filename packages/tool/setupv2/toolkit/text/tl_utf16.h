// Code-point steps over UTF-16 text, shared by the document, its cursors
// and the layout engine.
//
// The document never holds an unpaired surrogate, so a "character" here is
// one code unit or one surrogate pair, and a valid position is never
// between the two halves of a pair. The helpers still cope with unpaired
// halves (each counts as a character of its own) so that they are safe on
// any text handed to them.
#pragma once

#include <cstdint>

#include "toolkit/core/tl_string.h"

inline bool tlIsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool tlIsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
inline bool tlIsSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// True when |position| falls between the halves of a surrogate pair.
inline bool tlSplitsPair(const WChar* units, std::int32_t length, std::int32_t position) {
  return position > 0 && position < length && tlIsHighSurrogate(units[position - 1]) &&
         tlIsLowSurrogate(units[position]);
}

// Number of units (1 or 2) of the character that starts at |position|;
// 0 at or beyond the end.
inline std::int32_t tlCharUnitsAt(const WChar* units, std::int32_t length, std::int32_t position) {
  if (position < 0 || position >= length) return 0;
  return tlIsHighSurrogate(units[position]) && position + 1 < length && tlIsLowSurrogate(units[position + 1]) ? 2
                                                                                                            : 1;
}

// The code point that starts at |position| (0 outside the text).
inline char32_t tlCodePointAt(const WChar* units, std::int32_t length, std::int32_t position) {
  const std::int32_t n = tlCharUnitsAt(units, length, position);
  if (n == 0) return 0;
  if (n == 1) return static_cast<char32_t>(static_cast<std::uint16_t>(units[position]));
  const std::uint32_t high = static_cast<std::uint16_t>(units[position]);
  const std::uint32_t low = static_cast<std::uint16_t>(units[position + 1]);
  return static_cast<char32_t>(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
}

// The start of the character before |position| (0 stays 0).
inline std::int32_t tlPreviousCharStart(const WChar* units, std::int32_t length, std::int32_t position) {
  if (position <= 0) return 0;
  if (position > length) return length;
  return position >= 2 && tlSplitsPair(units, length, position - 1) ? position - 2 : position - 1;
}

// The position after the character at |position| (the end stays the end).
inline std::int32_t tlNextCharStart(const WChar* units, std::int32_t length, std::int32_t position) {
  if (position < 0) return 0;
  if (position >= length) return length;
  return position + tlCharUnitsAt(units, length, position);
}

// Encodes a code point; returns the number of units written (0 for a value
// that is no character: a surrogate or above U+10FFFF).
inline std::int32_t tlEncodeCodePoint(char32_t codePoint, WChar out[2]) {
  const std::uint32_t cp = static_cast<std::uint32_t>(codePoint);
  if (tlIsSurrogate(cp) || cp > 0x10FFFF) return 0;
  if (cp < 0x10000) {
    out[0] = static_cast<WChar>(cp);
    return 1;
  }
  out[0] = static_cast<WChar>(0xD800 + ((cp - 0x10000) >> 10));
  out[1] = static_cast<WChar>(0xDC00 + ((cp - 0x10000) & 0x3FF));
  return 2;
}
