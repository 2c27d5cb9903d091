// What a program tells the accessibility layer about its own items, where
// the item's class alone does not say it: a name for a picture-only button
// (a close button has no caption to read), a role that the class does not
// imply (a link drawn as a bare button, a message panel that is a dialog),
// and items that only duplicate or block others (a text under a link button,
// an invisible button that covers a disabled one).
//
// The values live on the item (as item properties) and die with it.
// Thread: the UI thread only.
#pragma once

#include "toolkit/accessibility/tl_accessible_role.h"
#include "toolkit/core/tl_string.h"

class TlGraphicsItem;

// Replaces the caption or text as the item's name (empty: back to those).
void tlSetAccessibleName(TlGraphicsItem* item, const TlString& name);
TlString tlAccessibleName(const TlGraphicsItem* item);

// TlAccessibleRole::None: back to the role the class gives.
void tlSetAccessibleRole(TlGraphicsItem* item, TlAccessibleRole role);
TlAccessibleRole tlAccessibleRoleOverride(const TlGraphicsItem* item);

// A dialog that tells rather than asks (a notice with one answer): its
// coming is announced as an alert too.
void tlSetAccessibleAlert(TlGraphicsItem* item, bool alert);
bool tlAccessibleAlert(const TlGraphicsItem* item);

// An ignored item is left out with everything under it.
void tlSetAccessibleIgnored(TlGraphicsItem* item, bool ignored);
bool tlAccessibleIgnored(const TlGraphicsItem* item);
