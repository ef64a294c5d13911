#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::report {

// Text from the tenant or an archive made safe for a terminal: control characters (C0, DEL and
// C1) and bytes 0x80 to 0x9F that belong to no UTF-8 character are written as \xNN, so no
// escape sequence reaches the terminal; the bidirectional controls U+202A to U+202E and U+2066
// to U+2069, the marks U+200E, U+200F and U+061C, the separators U+2028 and U+2029 and U+FEFF
// are written as \uNNNN, so no name shows as another.
std::string printable(std::string_view text);

// One CSV row of the fields, each passed through `printable` (RFC 4180 quoting), with its line
// break. A cell that begins with "=", "+", "-", "@", a tab or a carriage return gets a leading
// single quote, so that no spreadsheet takes it for a formula.
std::string csv_row(const std::vector<std::string>& fields);

// nlohmann's dump leaves DEL, the C1 controls (U+0080 to U+009F) and the format characters that
// `printable` writes as \uNNNN raw; a terminal or viewer may act on them. Writes them as \u
// escapes in a dumped JSON document.
std::string escape_json_controls(const std::string& json);

}  // namespace tarnwick::report
