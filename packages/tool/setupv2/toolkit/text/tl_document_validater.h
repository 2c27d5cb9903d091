// TlDocumentValidater ("DVER"): a watcher that may refuse edits of a
// document; the base class accepts everything.
//
// A character is one code point (a surrogate pair is one character): the
// document never offers half a pair.
//
// Protocol, all on the document's thread:
//   - For every character an edit would insert, the document asks each
//     enabled validator in the order they were added: acceptInsert. A
//     validator that accepts also books the character (a counting validator
//     adds it). When a later validator refuses, the document calls
//     cancelInsert on every validator that had accepted that character, so
//     the books match the text again, and the character is not inserted.
//   - Removals go the same way through acceptRemove / cancelRemove. A
//     removal of several characters (a selection) is all or nothing.
//   - recount re-reads the whole text: the document calls it when the
//     validator is added, when it is enabled again, and after clear().
//   - A disabled validator is not asked and books nothing; enabling it
//     recounts.
// A validator must not edit the document, add or remove validators or
// delete itself from inside these calls; the document refuses edits made
// while it is asking.
//
// Ownership: the document does not own its validators. Whichever of the two
// goes first unhooks itself from the other: a validator's destructor takes
// it out of its document, a document's destructor leaves its validators
// without a document.
#pragma once

#include <cstdint>

class TlTextDocument;

class TlDocumentValidater {
 public:
  static constexpr char kTypeId[] = "DVER";

  // Bits of flags(): which edits the validator books. Informational for the
  // owner; the document asks every enabled validator about every edit.
  static constexpr std::uint32_t kWatchInsert = 1u << 1;
  static constexpr std::uint32_t kWatchRemove = 1u << 2;

  TlDocumentValidater() = default;
  virtual ~TlDocumentValidater();
  TlDocumentValidater(const TlDocumentValidater&) = delete;
  TlDocumentValidater& operator=(const TlDocumentValidater&) = delete;

  TlTextDocument* document() const { return document_; }

  bool isEnabled() const { return enabled_ != 0; }
  // Enabling an attached validator recounts it.
  void setEnabled(bool enabled);

  std::uint32_t flags() const { return flags_; }
  void setFlags(std::uint32_t flags) { flags_ = flags; }
  // A second mask for the owner's own use; the toolkit never reads it.
  std::uint32_t userFlags() const { return userFlags_; }
  void setUserFlags(std::uint32_t flags) { userFlags_ = flags; }

  virtual void recount() {}
  virtual bool acceptInsert(char32_t character) {
    (void)character;
    return true;
  }
  virtual bool acceptRemove(char32_t character) {
    (void)character;
    return true;
  }
  // Undo the booking of an accepted character that another validator
  // refused.
  virtual void cancelInsert(char32_t character) { (void)character; }
  virtual void cancelRemove(char32_t character) { (void)character; }

 private:
  friend class TlTextDocument;

  TlTextDocument* document_ = nullptr;
  std::uint32_t flags_ = 0;
  std::uint32_t userFlags_ = 0;
  std::uint8_t enabled_ = 1;
};
