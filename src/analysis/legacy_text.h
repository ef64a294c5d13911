#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Decodes an entry's bytes that are not valid UTF-8 into UTF-8, so that the names in them can
// still be found: schemas declared "ISO-8859-1", scripts saved in Windows-1252, and binary
// entries such as jars. The encoding is taken from a UTF-16 byte order mark or layout, else
// from the XML declaration (ISO-8859-1, ISO-8859-15, Windows-1252 and UTF-16 and their usual
// aliases); anything else is read as Windows-1252, which keeps every ASCII byte as it is.
// Never fails: bytes undefined in Windows-1252 become the C1 control of the same number, a
// lone UTF-16 surrogate becomes U+FFFD. Replaces the content of `out`.
void decode_legacy_text(std::string_view bytes, std::string& out);

}  // namespace tarnwick
