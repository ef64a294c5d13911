/*
 * Turns the bytes of a text that is not UTF-8 into UTF-8, and gives names their bytes in
 * Windows-1252, UTF-16 and UTF-32. decode_legacy_text first looks for a UTF-16 or UTF-32 byte
 * order mark or a UTF-16 layout, and decodes by that. Otherwise it reads the label of an XML
 * declaration. Latin-1, Latin-9 and Windows-1252 go through byte tables built once per code page,
 * other labels through a Qt decoder, and labels Qt cannot decode fall back to Windows-1252.
 * reads_byte_for_byte and wide_encoding report the same detection without decoding, and the two
 * encoders go from UTF-8 code points back to bytes.
 */
#include "analysis/legacy_text.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "analysis/utf8.h"
#include "core/ascii.h"

namespace tarnwick {
namespace {

// The single-byte members pick a byte table, and the UTF members pick how marked text is decoded.
enum class Encoding : std::uint8_t {
    latin1,
    latin9,
    windows1252,
    utf16le,
    utf16be,
    utf32le,
    utf32be,
    declared,  // another encoding that the XML declaration names, decoded by Qt
};

// Windows-1252 at 0x80..0x9F; 0 where the code page leaves the byte undefined (kept as the C1
// control of that number, as web browsers do).
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The eight places where ISO-8859-15 differs from ISO-8859-1.
constexpr std::array<std::pair<unsigned char, char16_t>, 8> kLatin9Changes = {{{0xA4, 0x20AC},
                                                                               {0xA6, 0x0160},
                                                                               {0xA8, 0x0161},
                                                                               {0xB4, 0x017D},
                                                                               {0xB8, 0x017E},
                                                                               {0xBC, 0x0152},
                                                                               {0xBD, 0x0153},
                                                                               {0xBE, 0x0178}}};

// Stands in the output for a lone surrogate or an odd final byte in UTF-16.
constexpr char32_t kReplacement = 0xFFFD;

// Writes the one to four bytes of a code point's UTF-8 form. For example, 0xE9 becomes 0xC3 (0xC0
// | 0xE9 >> 6) followed by 0xA9 (0x80 | 0xE9 & 0x3F).
void append_utf8(char32_t code_point, std::string& out) {
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

// ASCII is the same in every code page here. Any other byte that neither the Windows-1252 range
// nor the Latin-9 list changes keeps its own number, which is the Latin-1 mapping, so latin1 needs
// no case of its own.
char32_t single_byte_code_point(unsigned char byte, Encoding encoding) {
    if (byte < 0x80) {
        return byte;
    }
    if (encoding == Encoding::windows1252 && byte < 0xA0) {
        const char16_t mapped = kWindows1252High[byte - 0x80];
        return mapped != 0 ? mapped : byte;
    }
    if (encoding == Encoding::latin9) {
        for (const auto& [from, to] : kLatin9Changes) {
            if (from == byte) {
                return to;
            }
        }
    }
    return byte;
}

// The code points of a UTF-8 text, or nothing when it is not UTF-8.
std::optional<std::u32string> utf8_code_points(std::string_view utf8) {
    // Validating first lets the loop below trust every lead byte and its continuation bytes
    // without bounds checks.
    if (find_invalid_utf8(utf8)) {
        return std::nullopt;
    }
    std::u32string code_points;
    // One code point per byte is the most that a UTF-8 text can hold.
    code_points.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte gives the length, and the mask 0x7F >> length keeps its payload bits: 0x1F
        // for two bytes, 0x0F for three, 0x07 for four. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6)
        // | (0xA9 & 0x3F) is 0xE9.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        }
        code_points.push_back(code_point);
        at += length;
    }
    return code_points;
}

// The Windows-1252 byte that decodes to the code point, if one does.
std::optional<unsigned char> windows1252_byte(char32_t code_point) {
    // In these two ranges the byte and the code point are the same number.
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        return static_cast<unsigned char>(code_point);
    }
    // The other 32 bytes are tried through the decoding direction, so encoding stays the inverse
    // of decoding. A byte whose table entry is 0 decodes to its own number, and it is found for
    // that code point here.
    for (unsigned byte = 0x80; byte < 0xA0; ++byte) {
        if (single_byte_code_point(static_cast<unsigned char>(byte), Encoding::windows1252) ==
            code_point) {
            return static_cast<unsigned char>(byte);
        }
    }
    return std::nullopt;
}

// Every byte's UTF-8 form, at most three bytes long in these code pages, padded to four so
// that it is copied in one move.
struct SingleByteTable {
    // Each row holds the UTF-8 form followed by unused bytes, and length counts the real ones.
    std::array<std::array<char, 4>, 256> utf8{};
    std::array<std::uint8_t, 256> length{};
};

// Built from single_byte_code_point and append_utf8, so the table and the per-byte mapping cannot
// disagree.
SingleByteTable make_single_byte_table(Encoding encoding) {
    SingleByteTable table;
    std::string form;
    for (std::size_t byte = 0; byte < 256; ++byte) {
        form.clear();
        append_utf8(single_byte_code_point(static_cast<unsigned char>(byte), encoding), form);
        std::copy(form.begin(), form.end(), table.utf8[byte].begin());
        table.length[byte] = static_cast<std::uint8_t>(form.size());
    }
    return table;
}

// Made once per code page, not once per decoded text.
const SingleByteTable& single_byte_table(Encoding encoding) {
    // All three statics are built on the first call, whichever code page it asks for. Any Encoding
    // other than latin9 and windows1252 gets the Latin-1 table.
    static const SingleByteTable latin1 = make_single_byte_table(Encoding::latin1);
    static const SingleByteTable latin9 = make_single_byte_table(Encoding::latin9);
    static const SingleByteTable windows1252 = make_single_byte_table(Encoding::windows1252);
    switch (encoding) {
        case Encoding::latin9:
            return latin9;
        case Encoding::windows1252:
            return windows1252;
        default:
            return latin1;
    }
}

// Sized exactly in a first pass, so that a large entry takes no more memory than its text.
void decode_single_byte(std::string_view bytes, Encoding encoding, std::string& out) {
    const SingleByteTable& table = single_byte_table(encoding);
    // The first pass sums the form lengths to get the exact output size. For the byte of "A" and
    // the byte 0xE9 in Latin-1, that is 1 + 2 = 3, and out is resized to 6.
    std::size_t size = 0;
    for (const char byte : bytes) {
        size += table.length[static_cast<unsigned char>(byte)];
    }
    out.resize(size + 3);  // room for the spare bytes of the last form
    char* at = out.data();
    for (const char byte : bytes) {
        const auto index = static_cast<unsigned char>(byte);
        std::memcpy(at, table.utf8[index].data(), 4);  // the spare bytes are overwritten next
        at += table.length[index];
    }
    // Trims the spare bytes: in the example the copies wrote up to index 4, and 3 bytes remain.
    // out is overwritten from its start, not appended to.
    out.resize(size);
}

// Decodes UTF-16; a lone surrogate and an odd last byte become U+FFFD.
void decode_utf16(std::string_view bytes, bool little_endian, std::string& out) {
    // Builds a 16-bit unit from two bytes, in the byte order that the mark or layout named.
    const auto unit_at = [&](std::size_t at) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return little_endian ? (char32_t{second} << 8) | first : (char32_t{first} << 8) | second;
    };
    std::size_t at = 0;
    // The loop stops when fewer than two bytes are left, which leaves an odd last byte to the
    // check after it.
    while (at + 1 < bytes.size()) {
        const char32_t unit = unit_at(at);
        at += 2;
        // A high surrogate is combined only with a following low one: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. A high surrogate without one, or a low one on its own,
        // becomes U+FFFD, and the next unit is then read by itself.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < bytes.size()) {
            const char32_t low = unit_at(at);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                at += 2;
                append_utf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
                continue;
            }
        }
        append_utf8(unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit, out);
    }
    if (at < bytes.size()) {
        append_utf8(kReplacement, out);
    }
}

// Decodes through a QString and converts that to UTF-8, replacing out's content instead of
// appending to it.
void decode_with(QStringDecoder& decoder, std::string_view bytes, std::string& out) {
    const QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    const QByteArray utf8 = text.toUtf8();
    out.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

bool is_xml_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the encoding pseudo-attribute of an XML declaration at the start, or empty.
std::string_view declared_encoding(std::string_view bytes) {
    // A UTF-8 mark before the declaration is skipped, matching decode_declared, which also drops
    // that mark before Qt decodes.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    // The declaration must open the text, and "<?xml" must be followed by white space, so
    // "<?xml-stylesheet" is not taken for one.
    if (!bytes.starts_with("<?xml") || bytes.size() < 6 || !is_xml_space(bytes[5])) {
        return {};
    }
    // Only the first 512 bytes are searched for the end of the declaration, so a text without one
    // is never scanned to its end.
    const std::size_t end = bytes.substr(0, 512).find("?>");
    if (end == std::string_view::npos) {
        return {};
    }
    std::string_view declaration = bytes.substr(0, end);
    // For version="1.0" encoding='latin1', the steps below skip the keyword, white space, the
    // equals sign and more white space. They then take the quote character and return latin1, the
    // text up to the matching quote.
    const std::size_t keyword = declaration.find("encoding");
    if (keyword == std::string_view::npos) {
        return {};
    }
    declaration.remove_prefix(keyword + 8);
    const auto skip_space = [&declaration] {
        while (!declaration.empty() && is_xml_space(declaration.front())) {
            declaration.remove_prefix(1);
        }
    };
    skip_space();
    if (!declaration.starts_with('=')) {
        return {};
    }
    declaration.remove_prefix(1);
    skip_space();
    if (declaration.empty() || (declaration.front() != '"' && declaration.front() != '\'')) {
        return {};
    }
    const char quote = declaration.front();
    declaration.remove_prefix(1);
    const std::size_t closing = declaration.find(quote);
    // A value without its closing quote counts as no declaration. The returned view points into
    // the caller's bytes.
    return closing == std::string_view::npos ? std::string_view{} : declaration.substr(0, closing);
}

// Labels match ignoring ASCII case, so "utf-8" matches "UTF-8".
bool is_one_of(std::string_view label, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(), [label](std::string_view name) {
        return equal_ignoring_ascii_case(label, name);
    });
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The encoding found at the start of the text, and how many bytes of mark come before the content.
struct MarkedEncoding {
    Encoding encoding;
    std::size_t mark_length;  // 0 when told by the layout alone
};

// The encoding that a UTF-16 or UTF-32 byte order mark or a UTF-16 layout names.
std::optional<MarkedEncoding> marked_encoding(std::string_view bytes) {
    // The UTF-32LE mark begins with the UTF-16LE mark, so it is tested first; otherwise FF FE 00
    // 00 would be read as UTF-16LE.
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4))) {
        return MarkedEncoding{Encoding::utf32le, 4};
    }
    if (bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        return MarkedEncoding{Encoding::utf32be, 4};
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return MarkedEncoding{Encoding::utf16le, 2};
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return MarkedEncoding{Encoding::utf16be, 2};
    }
    // Without a mark, an XML "<?" with a zero byte beside each character shows UTF-16. The mark
    // length of 0 keeps those bytes in the text to be decoded.
    if (bytes.starts_with(std::string_view("<\0?\0", 4))) {
        return MarkedEncoding{Encoding::utf16le, 0};
    }
    if (bytes.starts_with(std::string_view("\0<\0?", 4))) {
        return MarkedEncoding{Encoding::utf16be, 0};
    }
    return std::nullopt;
}

// The encodings that a declaration's label names and that are decoded here without Qt.
std::optional<Encoding> own_encoding(std::string_view label) {
    if (label.empty() || is_one_of(label, {"UTF-8", "UTF8", "windows-1252", "cp1252"})) {
        // No declaration, or one that the bytes contradict: they are not UTF-8.
        return Encoding::windows1252;
    }
    // A label outside these lists and the others here goes to Qt in decode_declared.
    if (is_one_of(label, {"ISO-8859-1", "ISO8859-1", "ISO_8859-1", "latin1", "latin-1", "l1",
                          "ISO-IR-100", "CP819", "IBM819"})) {
        return Encoding::latin1;
    }
    if (is_one_of(label, {"ISO-8859-15", "ISO8859-15", "ISO_8859-15", "latin9", "latin-9", "l9"})) {
        return Encoding::latin9;
    }
    return std::nullopt;
}

void decode_marked(std::string_view bytes, MarkedEncoding marked, std::string& out) {
    // The mark is dropped before decoding so it does not become text. A layout-only match removes
    // nothing.
    const std::string_view rest = bytes.substr(marked.mark_length);
    if (marked.encoding == Encoding::utf16le || marked.encoding == Encoding::utf16be) {
        // Reserves three output bytes per two input bytes, the most that a single unit can need.
        out.reserve(rest.size() / 2 * 3);
        decode_utf16(rest, marked.encoding == Encoding::utf16le, out);
        return;
    }
    // UTF-32 is left to Qt. Stateless keeps the decoder from carrying anything over between calls.
    QStringDecoder decoder(marked.encoding == Encoding::utf32le ? QStringConverter::Utf32LE
                                                                : QStringConverter::Utf32BE,
                           QStringConverter::Flag::Stateless);
    decode_with(decoder, rest, out);
}

// Decodes by the XML declaration, or byte for byte without one.
LegacyDecoding decode_declared(std::string_view bytes, std::string& out) {
    // The label views into bytes and is empty without a declaration, which own_encoding treats as
    // Windows-1252.
    const std::string_view label = declared_encoding(bytes);
    if (const std::optional<Encoding> own = own_encoding(label)) {
        decode_single_byte(bytes, *own, out);
        // byte_for_byte is set only for the Windows-1252 table, not for Latin-1 or Latin-9.
        return {.byte_for_byte = *own == Encoding::windows1252};
    }
    // Qt looks the encoding up by name. The label is copied into a std::string because a view into
    // bytes is not NUL-terminated.
    QStringDecoder decoder(std::string(label).c_str(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        // An encoding that cannot be decoded here: every ASCII byte is still what it is.
        decode_single_byte(bytes, Encoding::windows1252, out);
        return {.byte_for_byte = true};
    }
    // A UTF-8 mark before a declaration that names another encoding is removed before Qt decodes.
    decode_with(decoder, bytes.starts_with(kUtf8Mark) ? bytes.substr(kUtf8Mark.size()) : bytes,
                out);
    return {};
}

}  // namespace

LegacyDecoding decode_legacy_text(std::string_view bytes, std::string& out) {
    // out is cleared first, so each call replaces the previous text. A mark or layout wins over
    // any declaration, and the marked path returns a default-constructed LegacyDecoding.
    out.clear();
    if (const std::optional<MarkedEncoding> marked = marked_encoding(bytes)) {
        decode_marked(bytes, *marked, out);
        return {};
    }
    return decode_declared(bytes, out);
}

void decode_windows1252(std::string_view bytes, std::string& out) {
    // Ignores marks and declarations and replaces out.
    decode_single_byte(bytes, Encoding::windows1252, out);
}

bool reads_byte_for_byte(std::string_view bytes) {
    // True when there is no mark or UTF-16 layout and the declaration is absent or names UTF-8 or
    // Windows-1252. Those are the cases in which own_encoding picks Windows-1252.
    return !marked_encoding(bytes) &&
           own_encoding(declared_encoding(bytes)) == Encoding::windows1252;
}

WideEncoding wide_encoding(std::string_view bytes) {
    // Maps marked_encoding's result, layouts included, to WideEncoding. marked_encoding yields
    // only the four UTF encodings, so the default case is UTF-32BE.
    const std::optional<MarkedEncoding> marked = marked_encoding(bytes);
    if (!marked) {
        return WideEncoding::none;
    }
    switch (marked->encoding) {
        case Encoding::utf16le:
            return WideEncoding::utf16le;
        case Encoding::utf16be:
            return WideEncoding::utf16be;
        case Encoding::utf32le:
            return WideEncoding::utf32le;
        default:
            return WideEncoding::utf32be;
    }
}

std::optional<std::string> encode_windows1252(std::string_view utf8) {
    // Fails on invalid UTF-8 and on any code point that has no Windows-1252 byte. Each code point
    // takes one byte, which is why the reserve counts code points; an empty text gives an empty
    // string.
    const std::optional<std::u32string> code_points = utf8_code_points(utf8);
    if (!code_points) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(code_points->size());
    for (const char32_t code_point : *code_points) {
        const std::optional<unsigned char> byte = windows1252_byte(code_point);
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

// Writes no byte order mark. U+00E9 becomes 00 E9 in UTF-16BE and E9 00 in UTF-16LE, and UTF-32
// writes every code point as four bytes.
std::optional<std::string> encode_wide(std::string_view utf8, WideEncoding encoding) {
    const std::optional<std::u32string> code_points = utf8_code_points(utf8);
    if (!code_points) {
        return std::nullopt;
    }
    const bool little_endian =
        encoding == WideEncoding::utf16le || encoding == WideEncoding::utf32le;
    const bool utf32 = encoding == WideEncoding::utf32le || encoding == WideEncoding::utf32be;
    std::string bytes;
    const auto append_unit = [&](char32_t unit, int width) {
        for (int i = 0; i < width; ++i) {
            // The shift takes byte i from the low end for little endian and from the high end
            // otherwise.
            const int shift = 8 * (little_endian ? i : width - 1 - i);
            bytes.push_back(static_cast<char>((unit >> shift) & 0xFF));
        }
    };
    for (const char32_t code_point : *code_points) {
        if (utf32) {
            append_unit(code_point, 4);
        } else if (code_point >= 0x10000) {
            // A code point above the 16-bit range becomes a surrogate pair: 0x1F600 gives D83D
            // then DE00, the inverse of the pairing in decode_utf16.
            append_unit(0xD800 + ((code_point - 0x10000) >> 10), 2);
            append_unit(0xDC00 + ((code_point - 0x10000) & 0x3FF), 2);
        } else {
            append_unit(code_point, 2);
        }
    }
    return bytes;
}

}  // namespace tarnwick
