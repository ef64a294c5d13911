#pragma once

// Generated texts that mix encodings (UTF-8 and Windows-1252 fragments, stray bytes, byte order
// marks, XML declarations) with a listed resource name put into them in one of its byte forms.
// Whatever surrounds it, the analysis must call that resource used. Shared by the seeded test
// and the fuzzing harness, which differ only in where the choices come from.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/legacy_text.h"
#include "analysis/resource_usage.h"
#include "analysis/utf8.h"
#include "core/error.h"
#include "support/archive/archive_builder.h"

namespace tarnwick::mixed_text {

// Which entry carries the text, and so which rule of the analysis must find the name in it.
enum class Carrier : std::uint8_t { script, schema, mapping, flow };

struct Case {
    Carrier carrier = Carrier::script;
    std::string name;  // UTF-8
    std::string text;  // the carrier's bytes
};

inline constexpr std::string_view kFlowPath = "src/main/resources/flow/Main.iflw";

// The carrier's path, and the listed names: the carriers, the name and a few that look alike.
inline std::string carrier_path(Carrier carrier) {
    switch (carrier) {
        case Carrier::script:
            return "src/main/resources/Main.groovy";
        case Carrier::schema:
            return "src/main/resources/xsd/Order.xsd";
        case Carrier::mapping:
            return "src/main/resources/mapping/Order.mmap";
        case Carrier::flow:
            break;
    }
    return std::string(kFlowPath);
}

inline std::set<std::string> listed_names(const Case& c) {
    return {"Main.groovy",
            "Order.xsd",
            "Order.mmap",
            "Pruefung.groovy",
            "Pr\xC3\xBC"
            "f.xsd",
            c.name};
}

// Stored, not deflated: the property is about texts, and many cases run in a test.
inline std::string archive_of(const Case& c) {
    testkit::ArchiveBuilder builder;
    if (c.carrier == Carrier::flow) {
        return builder.add(std::string(kFlowPath), c.text, testkit::Compression::stored).build();
    }
    return builder
        .add(std::string(kFlowPath),
             "<ifl:property>Main.groovy Order.mmap Order.xsd</ifl:property>",
             testkit::Compression::stored)
        .add(carrier_path(c.carrier), c.text, testkit::Compression::stored)
        .build();
}

// Builds a case from choices: `choose(n)` returns a number below n (a seeded generator in the
// test, the fuzzer's input bytes in the harness).
template <typename Choose>
Case make_case(Choose&& choose) {
    static constexpr std::array<std::string_view, 7> kStems = {
        "Pr\xC3\xBC"
        "fung_Gr\xC3\xB6\xC3\x9F"
        "e",                                     // Prüfung_Größe
        "\xC3\x84rger\xE2\x82\xAC\xC5\x92uvre",  // Ärger€Œuvre: Windows-1252 beyond Latin-1
        "na\xC3\xAF"
        "ve Stra\xC3\x9F"
        "e",                      // naïve Straße
        "\xC5\xA0koda_\xC5\xBE",  // Škoda_ž
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA",                 // Łódź: not in Windows-1252
        "\xE6\x97\xA5\xE6\x9C\xAC",  // 日本
        "\xC3\xA4",                  // ä, a single letter
    };
    static constexpr std::array<std::string_view, 4> kCarrierExtensions = {".groovy", ".xsd",
                                                                           ".json", ".groovy"};
    static constexpr std::array<std::string_view, 10> kFragments = {
        "// comment ",
        "<xs:element name='a' type=\"b\"/>\n",
        "def x = message.getBody(String)\n",
        "\xC3\x84nderung f\xC3\xBCr Gr\xC3\xB6\xC3\x9F"
        "e ",                                             // UTF-8
        "\xE2\x82\xAC \xE2\x80\x9Czitiert\xE2\x80\x9D ",  // UTF-8
        "\xC4nderung f\xFCr Gr\xF6\xDF"
        "e ",                          // Windows-1252
        "\x80 \x93zitiert\x94 \x96 ",  // Windows-1252
        "href='../xsd/",
        "'/>",
        "\r\n\t",
    };
    static constexpr std::array<std::string_view, 5> kMarks = {
        "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", std::string_view("\xFF\xFE\0\0", 4),
        std::string_view("\0\0\xFE\xFF", 4)};
    static constexpr std::array<std::string_view, 8> kDeclaredEncodings = {
        "UTF-8",       "ISO-8859-1", "windows-1252", "UTF-16",
        "ISO-8859-15", "KOI8-R",     "Shift_JIS",    "x-unknown"};

    Case c;
    c.carrier = static_cast<Carrier>(choose(4));
    const auto declaration = [&] {
        return "<?xml version=\"1.0\" encoding=\"" +
               std::string(kDeclaredEncodings[choose(kDeclaredEncodings.size())]) + "\"?>";
    };
    const auto stray_byte = [&] { return static_cast<char>(0x80 + choose(0x80)); };
    const auto mark = [&] { return std::string(kMarks[choose(kMarks.size())]); };
    // The start: nothing, a mark, a declaration, both, or a UTF-16 layout.
    const std::size_t start = choose(5);
    if (start == 1 || start == 3) {
        c.text += mark();
    }
    if (start == 2 || start == 3) {
        c.text += declaration();
    }
    if (start == 4) {
        c.text += encode_wide(declaration(),
                              choose(2) == 0 ? WideEncoding::utf16le : WideEncoding::utf16be)
                      .value_or("");
    }
    const WideEncoding wide = wide_encoding(c.text);
    const std::string_view extension =
        kCarrierExtensions[c.carrier == Carrier::schema    ? 1
                           : c.carrier == Carrier::mapping ? 1 + choose(2)
                                                           : 0];
    c.name = std::string(kStems[choose(kStems.size())]) + std::string(extension);

    std::vector<std::string> forms = {c.name};
    if (const auto windows1252 = encode_windows1252(c.name)) {
        forms.push_back(*windows1252);
    }
    if (wide != WideEncoding::none) {
        forms.push_back(encode_wide(c.name, wide).value_or(c.name));
    }
    const std::string form = forms[choose(forms.size())];

    const std::size_t fragments = 1 + choose(10);
    const std::size_t name_at = choose(fragments + 1);
    for (std::size_t i = 0; i <= fragments; ++i) {
        if (i == name_at) {
            if (choose(3) == 0) {
                c.text += stray_byte();  // right before the name
            }
            c.text += form;
        }
        if (i == fragments) {
            break;
        }
        switch (choose(6)) {
            case 0:
                c.text += stray_byte();
                break;
            case 1:
                c.text += mark();
                break;
            case 2:
                c.text += declaration();
                break;
            case 3:
                if (wide != WideEncoding::none) {
                    c.text += encode_wide(kFragments[choose(kFragments.size())], wide).value_or("");
                    break;
                }
                [[fallthrough]];
            default:
                c.text += kFragments[choose(kFragments.size())];
                break;
        }
    }
    return c;
}

// The bytes written so that a failure message shows them: printable ASCII as it is, every
// other byte as \xNN.
inline std::string escaped(std::string_view bytes) {
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// Nothing when the analysis calls the name used (or, for a flow file that is not UTF-8, fails as
// it must); otherwise what went wrong.
inline std::optional<std::string> failure(const Case& c) {
    const std::string archive = archive_of(c);
    const std::string where = " (" + carrier_path(c.carrier) + ": " + escaped(c.text) + ")";
    try {
        const ResourceUsage usage = analyze_resource_usage(archive, listed_names(c));
        if (usage.used_resources.contains(c.name)) {
            return std::nullopt;
        }
        return "called unused: " + escaped(c.name) + where;
    } catch (const Error& error) {
        if (c.carrier == Carrier::flow && find_invalid_utf8(c.text)) {
            return std::nullopt;
        }
        return std::string("failed: ") + error.what() + where;
    }
}

}  // namespace tarnwick::mixed_text
