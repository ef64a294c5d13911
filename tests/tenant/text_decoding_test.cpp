#include "tenant/text_decoding.h"

#include <gtest/gtest.h>

#include "core/error.h"

namespace tarnwick {
namespace {

TEST(TenantTextDecoding, KeepsEveryCharacterOfTheDeclaredCharset) {
    // "ஸ்ரீக்ஷ்": two TSCII bytes that expand to 24 bytes of UTF-8.
    const std::string tamil = "\u0BB8\u0BCD\u0BB0\u0BC0\u0B95\u0BCD\u0BB7\u0BCD";
    struct Case {
        const char* content_type;
        std::string body;
        std::string text;
    };
    const Case cases[] = {
        {"text/plain",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\u00FC\u00DFe"},
        {"text/plain; charset=ISO-8859-1",
         "Gr\xFC\xDF"
         "e",
         "Gr\u00FC\u00DFe"},
        // Both code pages hold a letter back until they know no combining mark follows it.
        {"text/plain; charset=cp1255", "\xF9\xEC\xE5\xED", "\u05E9\u05DC\u05D5\u05DD"},
        {"text/plain; charset=windows-1258", "Ha Noi", "Ha Noi"},
        {"text/plain; charset=\"TSCII\"", "\x82\x8C\x82\x8C\x82\x8C", tamil + tamil + tamil},
        {"text/plain; charset=latin1", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_text(c.body, c.content_type), c.text) << c.content_type;
    }
}

TEST(TenantTextDecoding, RefusesUnknownCharsetsAndInvalidBytes) {
    EXPECT_THROW(decode_text("abc", "text/plain; charset=x-no-such-charset"), Error);
    EXPECT_THROW(decode_text("ab\xFF", "text/plain; charset=cp1255"), Error);
    EXPECT_THROW(decode_text("ab\xE4", "text/plain; charset=us-ascii"), Error);
}

}  // namespace
}  // namespace tarnwick
