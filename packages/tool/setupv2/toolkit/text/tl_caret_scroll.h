// How far a one-line editor shifts its text left so that the caret stays
// in view.
//
// The offset is subtracted from the text's x when painting (0: the text's
// start at the view's left edge). The rule:
//   - text that fits (with the caret) has offset 0;
//   - a caret right of the view scrolls so that it is in view and then on
//     by up to half the view's width, so that typing at the right edge
//     scrolls in steps, not on every character;
//   - a caret left of the view scrolls it into view and half a view
//     further back (not before the text's start);
//   - a caret in view keeps the offset, except that no more than half a
//     view stays empty right of the text: when the text shrinks it slides
//     back.
// When the view is narrower than the caret the caret's left edge is put at
// the view's left. Inputs that are not finite numbers count as 0 and
// negative widths as 0. The result is finite and at least 0.
//
// Pure arithmetic: no state, any thread.
#pragma once

#include <cstdint>

class TlTextLayoutEngine;

double tlCaretScrollOffset(double offset, double caretX, double textWidth, double viewWidth,
                           double caretWidth = 1);

// The same for the caret at |position| of the engine's document, with the
// engine's text width.
double tlCaretScrollOffset(const TlTextLayoutEngine& engine, std::int32_t position, double offset,
                           double viewWidth, double caretWidth = 1);
