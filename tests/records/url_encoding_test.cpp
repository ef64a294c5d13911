/*
 * Tests key_literal, which percent-encodes each byte except letters, digits and - . _ ~, after
 * first doubling single quotes (so ' becomes %27%27). It also tests percent_encode_path, which
 * keeps slashes and encodes a quote only once.
 */
#include "records/url_encoding.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(TenantKeyLiteral, EncodesEveryByteButUnreservedAndDoublesQuotes) {
    const std::pair<const char*, const char*> cases[] = {
        {"My_Flow", "My_Flow"},
        {"1.0.3", "1.0.3"},
        {"a-b~c", "a-b~c"},
        {"my flow", "my%20flow"},
        {"Bestätigung", "Best%C3%A4tigung"},
        {"it's", "it%27%27s"},
        {"a/b&c=d?e#f%g+h", "a%2Fb%26c%3Dd%3Fe%23f%25g%2Bh"},
        {"(x,y)", "%28x%2Cy%29"},
        {"", ""},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(key_literal(value), expected) << value;
    }
}

TEST(TenantPercentEncodePath, KeepsSlashAndDoesNotDoubleQuotes) {
    EXPECT_EQ(percent_encode_path("dir/my file ä'.xsd"), "dir/my%20file%20%C3%A4%27.xsd");
}

}  // namespace
}  // namespace tarnwick
