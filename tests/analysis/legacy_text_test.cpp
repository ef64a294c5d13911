/*
 * Tests the decoding of non-UTF-8 text and its effect on the resource analysis. decode_legacy_text
 * picks an encoding from a byte order mark, a UTF-16 declaration layout, the declared XML
 * encoding, or else Windows-1252, and writes the text as UTF-8. Whole analyses must still find
 * names written in such encodings, including inside a UTF-16 schema. One table requires a name to
 * count when any plausible reading contains it, always including the raw bytes as UTF-8 and
 * Windows-1252. The last test checks that encode_windows1252 and encode_wide give byte forms that
 * decode back to the name and refuse what they cannot encode.
 */
#include "analysis/legacy_text.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/resource_usage.h"
#include "support/archive/archive_builder.h"
#include "usage_test_support.h"

namespace tarnwick {
namespace {

using Names = std::set<std::string>;

std::string decoded(std::string_view bytes) {
    // The output starts non-empty, and the cases expect only the decoded text, so
    // decode_legacy_text must replace its output rather than append to it.
    std::string out = "left over";
    decode_legacy_text(bytes, out);
    return out;
}

TEST(AnalysisLegacyText, DecodesByTheDeclaredEncodingOrAsWindows1252) {
    struct Case {
        const char* label;
        std::string bytes;
        std::string utf8;
    };
    const std::string latin1_declaration = "<?xml version='1.0' encoding='ISO-8859-1'?>";
    // Declared ISO-8859-1 maps 0x80 to U+0080, while Windows-1252 maps it to the euro sign. Bytes
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D pass through as the same code points. A declared UTF-8 that
    // the bytes break falls back, so 0xFC becomes ü. NUL bytes are kept. The pair 3D D8 00 DE
    // decodes to U+1F600. Without a mark, "<\0?\0" is taken as UTF-16LE. A lone surrogate and an
    // odd last byte each become U+FFFD.
    const Case cases[] = {
        {"ISO-8859-1 keeps 0x80 to 0x9F as controls", latin1_declaration + "\xDF\x80",
         latin1_declaration + "\u00DF\u0080"},
        {"declared in another case and quote", "<?xml version=\"1.0\" encoding = \"latin1\" ?>\xE4",
         "<?xml version=\"1.0\" encoding = \"latin1\" ?>\u00E4"},
        {"ISO-8859-15 has the euro sign", "<?xml version='1.0' encoding='ISO-8859-15'?>\xA4",
         "<?xml version='1.0' encoding='ISO-8859-15'?>\u20AC"},
        {"no declaration: Windows-1252",
         "// Pr\xFC"
         "fung \x93zitiert\x94 \x96 \x80",
         "// Pr\u00FCfung \u201Czitiert\u201D \u2013 \u20AC"},
        {"bytes Windows-1252 leaves undefined",
         "a\x81\x8D\x8F\x90\x9D"
         "b",
         "a\u0081\u008D\u008F\u0090\u009Db"},
        {"a declaration that lies about UTF-8", "<?xml version='1.0' encoding='UTF-8'?>\xFC",
         "<?xml version='1.0' encoding='UTF-8'?>\u00FC"},
        {"binary bytes with a NUL", std::string("PK\x03\x04\0\xFFname", 11),
         std::string("PK\x03\x04\0\u00FFname", 12)},
        {"UTF-16LE with a byte order mark", std::string("\xFF\xFE<\0\xE4\0\x3D\xD8\x00\xDE", 10),
         "<\u00E4\U0001F600"},
        {"UTF-16BE with a byte order mark", std::string("\xFE\xFF\0<\0\xE4", 6), "<\u00E4"},
        {"UTF-16LE told by its declaration's layout", std::string("<\0?\0x\0", 6), "<?x"},
        {"lone surrogate and odd last byte",
         std::string("\xFF\xFE\x00\xD8"
                     "a\0b",
                     7),
         "\uFFFDa\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decoded(c.bytes), c.utf8) << c.label;
    }
}

// Names from entries in other encodings must count: a clean-up deletes whatever is unused.
TEST(AnalysisLegacyText, EntriesInOtherEncodingsKeepWhatTheyName) {
    const std::string flow = "src/main/resources/flow/Main.iflw";
    // Bestellung.xsd is Latin-1 and imports Straße.xsd spelled with byte 0xDF. Main.groovy is
    // Windows-1252 with curly quotes and names Helper.groovy. Order.mmap declares windows-1252 and
    // links Auftrag.xsd. tools.jar holds binary bytes, including C0 80, around the name
    // Lookup.groovy.
    const std::string archive = testkit::make_archive({
        {flow, "Bestellung.xsd Main.groovy Order.mmap"},
        {"src/main/resources/xsd/Bestellung.xsd",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- Gr\xF6\xDF"
         "e -->\n"
         "<xs:import schemaLocation=\"Stra\xDF"
         "e.xsd\"/>"},
        {"src/main/resources/xsd/Stra\u00DFe.xsd", "<xs:schema/>"},
        {"src/main/resources/script/Main.groovy",
         "// Pr\xFC"
         "fung \x93Kunde\x94\nHelper.groovy\n"},
        {"src/main/resources/script/Helper.groovy", "// nothing"},
        {"src/main/resources/mapping/Order.mmap",
         "<?xml version='1.0' encoding='windows-1252'?><m>\x80 <l href='Auftrag.xsd'/></m>"},
        {"src/main/resources/xsd/Auftrag.xsd", "<xs:schema/>"},
        {"src/main/resources/lib/tools.jar",
         std::string("PK\x03\x04\0\xFF\xFE", 7) + "com/x/Loader.class Lookup.groovy\xC0\x80"},
        {"src/main/resources/script/Lookup.groovy", "// nothing"},
    });
    // Unused.groovy is the only listed name that nothing reaches, so every other name must be
    // found through its encoded text.
    const Names names = {"Bestellung.xsd", "Stra\u00DFe.xsd", "Main.groovy",
                         "Helper.groovy",  "Order.mmap",      "Auftrag.xsd",
                         "tools.jar",      "Lookup.groovy",   "Unused.groovy"};
    const ResourceUsage usage = analyze_checked(archive, names);
    EXPECT_EQ(usage.unused_resources, (Names{"Unused.groovy"}));
    expect_list(usage, "Stra\u00DFe.xsd", {"Bestellung.xsd"});
    expect_list(usage, "Helper.groovy", {"Main.groovy"});
    expect_list(usage, "Auftrag.xsd", {"Order.mmap"});
    expect_list(usage, "Lookup.groovy", {"tools.jar"});
}

TEST(AnalysisLegacyText, AUtf16SchemaKeepsTheSchemaItImports) {
    // The schemaLocation must be found through the text decoded from its UTF-16LE mark, so the
    // dependency scans decode before they match.
    const std::string utf16 =
        "\xFF\xFE" + latin1_as_utf16le("<xs:include schemaLocation='Common.xsd'/>");
    const std::string archive = testkit::make_archive({
        {"src/main/resources/flow/Main.iflw", "Order.xsd"},
        {"src/main/resources/xsd/Order.xsd", utf16},
    });
    const ResourceUsage usage = analyze_checked(archive, {"Order.xsd", "Common.xsd"});
    expect_list(usage, "Common.xsd", {"Order.xsd"});
}

// A clean-up deletes whatever is unused: where a text's mark or declaration may name the wrong
// encoding, the names that any plausible reading of it holds count as used. The stored bytes
// always count in UTF-8 and Windows-1252 too, even where the declared reading says otherwise.
TEST(AnalysisLegacyText, ANameCountsWhenAnyPlausibleReadingNamesIt) {
    const std::string script = "src/main/resources/script/Main.groovy";
    const std::string skoda = "\u0160koda.groovy";
    // Two UTF-16 characters whose bytes spell "ABCD": the stored bytes hold the name, so it counts.
    const std::string cjk_abcd = "\x41\x42\x43\x44";
    struct Case {
        const char* label;
        std::string bytes;
        Names used;  // besides Main.groovy
    };
    // A UTF-16 mark on UTF-8 or Windows-1252 text, a UTF-32LE mark on ASCII, a UTF-8 mark on
    // Windows-1252 text, and an unknown or contradicted declaration all still yield Helper.groovy
    // from the byte readings. In ISO-8859-2, byte A9 is Š, so Škoda.groovy counts, and the
    // Windows-1252 reading © also counts. KOI8-R gives the Cyrillic name. In UTF-16LE text the
    // stored bytes ABCD count, even though they decode to two other characters.
    const Case cases[] = {
        {"a UTF-16LE mark on UTF-8 text",
         "\xFF\xFE// Gr\xC3\xB6\xC3\x9F"
         "e\nHelper.groovy",
         {"Helper.groovy"}},
        {"a UTF-16BE mark on Windows-1252 text",
         "\xFE\xFF// Gr\xF6\xDF"
         "e Helper.groovy",
         {"Helper.groovy"}},
        {"a UTF-16LE mark, then an unpaired surrogate",
         std::string("\xFF\xFE\x00\xD8 Helper.groovy", 18),
         {"Helper.groovy"}},
        {"a UTF-32LE mark on ASCII text",
         std::string("\xFF\xFE\0\0", 4) + "Helper.groovy ",
         {"Helper.groovy"}},
        {"a UTF-8 mark on Windows-1252 text",
         "\xEF\xBB\xBF// \xE4 Helper.groovy",
         {"Helper.groovy"}},
        {"UTF-16 without a mark that is also valid UTF-8",
         latin1_as_utf16le("<?xml version='1.0'?><a>Helper.groovy</a>"),
         {"Helper.groovy"}},
        {"an encoding that cannot be decoded",
         "<?xml version='1.0' encoding='x-tarnwick-unknown'?><a>\xE4 Helper.groovy</a>",
         {"Helper.groovy"}},
        {"an encoding the declaration itself contradicts (EBCDIC)",
         "<?xml version='1.0' encoding='IBM037'?><a>\xE4 Helper.groovy</a>",
         {"Helper.groovy"}},
        {"an encoding the bytes contradict (Shift_JIS)",
         "<?xml version='1.0' encoding='Shift_JIS'?><a>\x81\x20 Helper.groovy</a>",
         {"Helper.groovy"}},
        {"ISO-8859-2, decoded as declared",
         "<?xml version='1.0' encoding='ISO-8859-2'?><a>\xA9koda.groovy</a>",
         {skoda, "\u00A9koda.groovy"}},
        {"KOI8-R, decoded as declared",
         "<?xml version='1.0' encoding='KOI8-R'?><a>\xF3\xEB\xEF\xE4\xE1.groovy \xE4</a>",
         {"\u0421\u041A\u041E\u0414\u0410.groovy"}},
        {"UTF-8 text",
         "// Gr\xC3\xB6\xC3\x9F"
         "e \u0160koda.groovy",
         {skoda}},
        {"UTF-16LE with its mark, whose bytes would spell another name",
         "\xFF\xFE" + latin1_as_utf16le("<a>") + cjk_abcd + latin1_as_utf16le("Helper.groovy</a>"),
         {"Helper.groovy", "ABCD"}},
        {"ISO-8859-2 whose byte reading would spell another name",
         "<?xml version='1.0' encoding='ISO-8859-2'?><a>\xA9koda.groovy \xA9koda.groovy</a>",
         {skoda, "\u00A9koda.groovy"}},
    };
    // ABCD and ©koda.groovy are listed only so that the byte readings of the texts above can be
    // seen.
    const Names names = {
        "Main.groovy", "Helper.groovy",     skoda,
        "ABCD",        "\u00A9koda.groovy", "\u0421\u041A\u041E\u0414\u0410.groovy"};
    for (const Case& c : cases) {
        const std::string archive = testkit::make_archive({
            {"src/main/resources/flow/Main.iflw", "Main.groovy"},
            {script, c.bytes},
        });
        Names used = c.used;
        // The flow names Main.groovy, so it is used in every row and the rows list only what their
        // script adds.
        used.insert("Main.groovy");
        EXPECT_EQ(analyze_checked(archive, names).used_resources, used) << c.label;
    }
}

// The byte forms that the search looks for: each decodes back to the name it was made from.
TEST(AnalysisLegacyText, EncodingsOfANameDecodeBackToIt) {
    // The names cover ASCII, Windows-1252 characters outside Latin-1 (€, Œ), the undefined code
    // point U+0081, and characters beyond the code page, one of them outside the Basic
    // Multilingual Plane.
    const std::string names[] = {"Plain.groovy", "\u00C4rger\u20AC\u0152uvre.xsd", "a\u0081b",
                                 "\u65E5\U0001F600.json"};
    for (const std::string& name : names) {
        std::string back;
        // Names the code page cannot hold give no encoding, so the Windows-1252 round trip is
        // checked only when one exists.
        if (const auto windows1252 = encode_windows1252(name)) {
            decode_windows1252(*windows1252, back);
            EXPECT_EQ(back, name);
        }
        // Each wide form is prefixed with its mark, so wide_encoding must detect the encoding from
        // the mark alone and the decoder must give back the name. value() requires every listed
        // name to be encodable in all four forms.
        const std::pair<WideEncoding, std::string_view> marks[] = {
            {WideEncoding::utf16le, "\xFF\xFE"},
            {WideEncoding::utf16be, "\xFE\xFF"},
            {WideEncoding::utf32le, std::string_view("\xFF\xFE\0\0", 4)},
            {WideEncoding::utf32be, std::string_view("\0\0\xFE\xFF", 4)}};
        for (const auto& [encoding, mark] : marks) {
            const std::string marked = std::string(mark) + encode_wide(name, encoding).value();
            EXPECT_EQ(wide_encoding(marked), encoding) << name;
            EXPECT_EQ(decoded(marked), name);
        }
    }
    EXPECT_FALSE(encode_windows1252("\u0141\u00F3d\u017A"));  // Ł is not in the code page
    EXPECT_FALSE(encode_windows1252("\xC3"));                 // not UTF-8
    // A byte that is not valid UTF-8 gives no UTF-16 form either.
    EXPECT_FALSE(encode_wide("\xFF", WideEncoding::utf16le));
}

}  // namespace
}  // namespace tarnwick
