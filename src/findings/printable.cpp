#include "findings/printable.h"

#include "analysis/utf8.h"

namespace tarnwick::report {
namespace {

// A spreadsheet takes a cell that begins with one of these for a formula (a tenant may name a
// flow "=HYPERLINK(...)"); a leading single quote makes it text.
bool opens_a_formula(const std::string& text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos;
}

std::string csv_field(const std::string& field) {
    // Escaped as the text output is: a CSV file shown in a terminal must not drive it.
    std::string text = printable(field);
    if (opens_a_formula(text)) {
        text.insert(0, 1, '\'');
    }
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

// Invisible characters that change how a line reads: the bidirectional controls U+202A to
// U+202E and U+2066 to U+2069 and the marks U+200E, U+200F and U+061C reorder what follows, so a
// name could show as another; U+2028 and U+2029 break the line; U+FEFF hides between letters.
// Returns the code point of such a character, or 0.
unsigned format_character(std::string_view character) {
    const auto byte = [&character](std::size_t index) {
        return static_cast<unsigned char>(character[index]);
    };
    if (character.size() == 2) {
        return byte(0) == 0xD8 && byte(1) == 0x9C ? 0x061C : 0;
    }
    if (character.size() != 3) {
        return 0;
    }
    const unsigned code = ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    const bool bidi = (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    const bool hidden =
        code == 0x200E || code == 0x200F || code == 0x2028 || code == 0x2029 || code == 0xFEFF;
    return bidi || hidden ? code : 0;
}

// "\uNNNN" (uppercase hex digits, or lowercase for JSON).
std::string u_escape(unsigned code, bool lowercase = false) {
    static constexpr char kUpper[] = "0123456789ABCDEF";
    static constexpr char kLower[] = "0123456789abcdef";
    const char* digits = lowercase ? kLower : kUpper;
    std::string out = "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += digits[(code >> shift) & 0x0F];
    }
    return out;
}

// Length of the well-formed UTF-8 character that starts at `index` with a byte outside ASCII,
// or 0.
std::size_t utf8_length_at(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || index + length > text.size() ||
        find_invalid_utf8(text.substr(index, length))) {
        return 0;
    }
    return length;
}

}  // namespace

std::string csv_row(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        row += (index == 0 ? "" : ",") + csv_field(fields[index]);
    }
    return row + "\n";
}

std::string escape_json_controls(const std::string& json) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(json.size());
    for (std::size_t index = 0; index < json.size(); ++index) {
        const auto byte = static_cast<unsigned char>(json[index]);
        const auto next = index + 1 < json.size() ? static_cast<unsigned char>(json[index + 1]) : 0;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        const unsigned format = index + length <= json.size()
                                    ? format_character(std::string_view(json).substr(index, length))
                                    : 0;
        if (format != 0) {
            out += u_escape(format, true);
            index += length - 1;
        } else if (byte == 0x7F) {
            out += "\\u007f";
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out += "\\u00";
            out += kHex[next >> 4];
            out += kHex[next & 0x0F];
            ++index;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    auto escape = [&out](unsigned char byte) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    };
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) {
                escape(byte);
            } else {
                out += static_cast<char>(byte);
            }
            continue;
        }
        const std::size_t length = utf8_length_at(text, index);
        if (length == 0) {
            // A byte of no character: 0x80 to 0x9F are the C1 controls of an 8-bit terminal.
            if (byte <= 0x9F) {
                escape(byte);
            } else {
                out += static_cast<char>(byte);
            }
            continue;
        }
        const std::string_view character = text.substr(index, length);
        const auto second = static_cast<unsigned char>(character[1]);
        if (byte == 0xC2 && second <= 0x9F) {
            escape(second);  // U+0080 to U+009F, the C1 controls (CSI among them)
        } else if (const unsigned format = format_character(character); format != 0) {
            out += u_escape(format);
        } else {
            out.append(character);
        }
        index += length - 1;
    }
    return out;
}

}  // namespace tarnwick::report
