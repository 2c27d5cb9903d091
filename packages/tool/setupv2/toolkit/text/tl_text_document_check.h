// A consistency check of a document's inner state, for tests and the
// fuzzer: what every edit must leave behind.
//
//   - the text is well formed UTF-16 (no unpaired surrogate);
//   - the block starts begin at 0, increase strictly and stay within the
//     text; only the last block may be empty;
//   - the document's own cursor and anchor lie within the text and not
//     between the halves of a pair (checked on the stored positions, which
//     position() would otherwise correct silently).
//
// Returns an empty string when all holds, else what is wrong.
#pragma once

#include <string>

class TlTextDocument;

std::string tlCheckTextDocument(const TlTextDocument& document);
