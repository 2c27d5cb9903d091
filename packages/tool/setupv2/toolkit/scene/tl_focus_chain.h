// The keyboard's way through a window's items: which items Tab and
// Shift+Tab visit, in which order, and inside which part of the window.
//
// A tab stop is an item with ItemIsTabStop and ItemIsFocusable that is
// shown (visible on every level up to the top), enabled on every level up
// to the top, and inside the focus scope. Mouse clicks never move the
// focus; only code and the keyboard do.
//
// The focus scope of a window (|root|: the window's item) is the top-most
// shown item under |root| flagged ItemIsModalLayer, or |root| itself when
// none is shown: while a message box covers its window the keyboard stays
// inside the box.
//
// The order is the visual one: rows from top to bottom, each row from left
// to right. Rows are made top-most first: the highest remaining item leads
// a row, and every remaining item whose vertical centre lies within the
// leader's top and bottom joins it. So a check box and a link text of
// slightly different heights on one line are one row.
//
// Pure functions over the item tree; they change nothing but the flags
// tlSetTabStop sets. Thread: the UI thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/core/tl_geometry.h"

class TlGraphicsItem;

// Indices of |rects| in visual order (see above); ties keep input order.
std::vector<std::size_t> tlVisualOrder(const std::vector<RectF>& rects);

// Makes |item| a tab stop (focusable too) or takes it off the chain; off
// leaves ItemIsFocusable as it was.
void tlSetTabStop(TlGraphicsItem* item, bool on);

// Shown and enabled on every level up to the top.
bool tlIsShownAndEnabled(const TlGraphicsItem* item);

// The focus scope under |root| (null root: null).
TlGraphicsItem* tlFocusScope(TlGraphicsItem* root);

// Whether |item| is a tab stop inside |scope| (|scope| itself or below).
bool tlIsTabStopIn(const TlGraphicsItem* item, const TlGraphicsItem* scope);

// The tab stops under |scope|, in visual order.
std::vector<TlGraphicsItem*> tlFocusChain(TlGraphicsItem* scope);

// The stop after (|forward|) or before |current| in |chain|, wrapping at
// the ends. When |current| is not in the chain (nothing focused, or the
// focus outside the scope): the first stop going forward, the last going
// backward. Null for an empty chain.
TlGraphicsItem* tlNextTabStop(const std::vector<TlGraphicsItem*>& chain, const TlGraphicsItem* current,
                              bool forward);
