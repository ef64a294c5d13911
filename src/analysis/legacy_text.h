#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// How decode_legacy_text read the bytes, and how far its reading can be trusted.
struct LegacyDecoding {
    // The reading may be wrong: a byte order mark whose encoding the bytes do not fit, or a
    // declared encoding that the bytes contradict or that cannot be decoded.
    bool doubtful = false;
    // The reading is the bytes read one by one as Windows-1252.
    bool byte_for_byte = false;
    // The bytes after a UTF-16 or UTF-32 byte order mark, when they are UTF-8 text instead.
    std::optional<std::string_view> utf8_after_mark;
};

// Decodes an entry's bytes that are not valid UTF-8 into UTF-8, so that the names in them can
// still be found: schemas declared "ISO-8859-1" or "KOI8-R", scripts saved in Windows-1252, and
// binary entries such as jars. The encoding is taken from a UTF-16 or UTF-32 byte order mark or
// a UTF-16 layout, else from the XML declaration (any encoding that Qt can decode); anything
// else is read as Windows-1252, which keeps every ASCII byte as it is. Never fails: bytes
// undefined in Windows-1252 become the C1 control of the same number, a lone UTF-16 surrogate
// and bytes invalid in a declared encoding become U+FFFD. Replaces the content of `out`.
LegacyDecoding decode_legacy_text(std::string_view bytes, std::string& out);

// The bytes read one by one as Windows-1252. Replaces the content of `out`.
void decode_windows1252(std::string_view bytes, std::string& out);

// Whether the bytes begin like an XML declaration in UTF-16 without a byte order mark.
bool has_utf16_layout(std::string_view bytes);

}  // namespace tarnwick
