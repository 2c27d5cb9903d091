/*
 * Stores each item's accessibility overrides as item properties under four fixed keys and reads
 * them back: the name, a role, an alert flag and an ignored flag. Every setter does nothing for a
 * null item. Every getter answers a default for a null item: an empty name,
 * TlAccessibleRole::None, or false. Roles and flags are held as integers in a TlVariant.
 */
#include "toolkit/accessibility/tl_accessible_names.h"

#include "toolkit/core/tl_variant.h"
#include "toolkit/scene/tl_graphics_item.h"

namespace {

// Each key is a function-local static, built on first use and shared by its setter and its getter,
// so both always address the same property name.
const TlString& nameKey() {
  static const TlString key(L"accessibleName");
  return key;
}
const TlString& roleKey() {
  static const TlString key(L"accessibleRole");
  return key;
}
const TlString& alertKey() {
  static const TlString key(L"accessibleAlert");
  return key;
}
const TlString& ignoredKey() {
  static const TlString key(L"accessibleIgnored");
  return key;
}

}  // namespace

// True for the five roles a user acts on directly; every other role, None included, is false.
bool tlAccessibleRoleIsOperable(TlAccessibleRole role) {
  switch (role) {
    case TlAccessibleRole::PushButton:
    case TlAccessibleRole::CheckButton:
    case TlAccessibleRole::Link:
    case TlAccessibleRole::ScrollBar:
    case TlAccessibleRole::EditableText:
      return true;
    default:
      return false;
  }
}

void tlSetAccessibleName(TlGraphicsItem* item, const TlString& name) {
  if (item == nullptr) return;
  TlVariant value;
  value.setString(name);
  item->setProperty(nameKey(), value);
}

TlString tlAccessibleName(const TlGraphicsItem* item) {
  return item != nullptr ? item->property(nameKey()).toString() : TlString();
}

void tlSetAccessibleRole(TlGraphicsItem* item, TlAccessibleRole role) {
  if (item == nullptr) return;
  TlVariant value;
  value.setInt(static_cast<std::int32_t>(role));
  item->setProperty(roleKey(), value);
}

TlAccessibleRole tlAccessibleRoleOverride(const TlGraphicsItem* item) {
  // The stored integer is cast back to the enum without a check, so only values written by
  // tlSetAccessibleRole are sure to come back as a real role.
  return item != nullptr ? static_cast<TlAccessibleRole>(item->property(roleKey()).toInt()) : TlAccessibleRole::None;
}

void tlSetAccessibleIgnored(TlGraphicsItem* item, bool ignored) {
  if (item == nullptr) return;
  TlVariant value;
  // Flags are written as 1 or 0 and read as "not zero", so any nonzero integer stored under the
  // key also counts as set.
  value.setInt(ignored ? 1 : 0);
  item->setProperty(ignoredKey(), value);
}

bool tlAccessibleIgnored(const TlGraphicsItem* item) {
  return item != nullptr && item->property(ignoredKey()).toInt() != 0;
}

void tlSetAccessibleAlert(TlGraphicsItem* item, bool alert) {
  if (item == nullptr) return;
  TlVariant value;
  value.setInt(alert ? 1 : 0);
  item->setProperty(alertKey(), value);
}

bool tlAccessibleAlert(const TlGraphicsItem* item) {
  return item != nullptr && item->property(alertKey()).toInt() != 0;
}
