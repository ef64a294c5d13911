#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// How decode_legacy_text read the bytes.
struct LegacyDecoding {
    // The reading is the bytes read one by one as Windows-1252.
    bool byte_for_byte = false;
};

// The encodings whose text has zero bytes between ASCII characters.
enum class WideEncoding : std::uint8_t { none, utf16le, utf16be, utf32le, utf32be };

// Decodes an entry's bytes that are not valid UTF-8 into UTF-8, so that the names in them can
// still be found: schemas declared "ISO-8859-1" or "KOI8-R", scripts saved in Windows-1252, and
// binary entries such as jars. The encoding is taken from a UTF-16 or UTF-32 byte order mark or
// a UTF-16 layout, else from the XML declaration (any encoding that Qt can decode); anything
// else is read as Windows-1252, which keeps every ASCII byte as it is. Never fails: bytes
// undefined in Windows-1252 become the C1 control of the same number, a lone UTF-16 surrogate
// and bytes invalid in a declared encoding become U+FFFD. Replaces the content of `out`.
LegacyDecoding decode_legacy_text(std::string_view bytes, std::string& out);

// Whether decode_legacy_text would read the bytes one by one as Windows-1252: no UTF-16 or
// UTF-32 mark or layout, and no declared encoding other than UTF-8 or Windows-1252.
bool reads_byte_for_byte(std::string_view bytes);

// The bytes read one by one as Windows-1252. Replaces the content of `out`.
void decode_windows1252(std::string_view bytes, std::string& out);

// The UTF-16 or UTF-32 encoding that a byte order mark or a UTF-16 layout (an XML declaration
// without a mark) at the start of the bytes names, if any.
WideEncoding wide_encoding(std::string_view bytes);

// The bytes of a UTF-8 text in Windows-1252 (the inverse of decode_windows1252), or nothing
// when the text is not UTF-8 or holds a character that the code page lacks.
std::optional<std::string> encode_windows1252(std::string_view utf8);
// The bytes of a UTF-8 text in a wide encoding (not `none`), or nothing when it is not UTF-8.
std::optional<std::string> encode_wide(std::string_view utf8, WideEncoding encoding);

}  // namespace tarnwick
