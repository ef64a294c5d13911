#include "analysis/reference_patterns.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

constexpr std::array<std::string_view, 5> kMappingKeywords = {"schemaLocation", "location", "href",
                                                              "resource", "path"};

std::vector<std::string> values(std::string_view text, std::string_view keyword,
                                KeywordCase keyword_case) {
    std::vector<std::string> found;
    const std::array<std::string_view, 1> keywords = {keyword};
    find_quoted_values(text, keywords, keyword_case,
                       [&](std::string_view value) { found.emplace_back(value); });
    return found;
}

std::vector<std::string> element_texts(std::string_view text) {
    std::vector<std::string> found;
    find_schema_element_texts(text, [&](std::string_view value) { found.emplace_back(value); });
    return found;
}

using Values = std::vector<std::string>;

TEST(AnalysisQuotedValues, MatchLikeTheReferenceExpressions) {
    struct Case {
        const char* label;
        std::string text;
        std::string_view keyword;
        KeywordCase keyword_case;
        Values expected;
    };
    const Case cases[] = {
        {"plain",
         "<import schemaLocation=\"a/Types.xsd\"/>",
         "schemaLocation",
         KeywordCase::exact,
         {"a/Types.xsd"}},
        {"white space and single quotes",
         "schemaLocation \t=\n '../common/Types.xsd'",
         "schemaLocation",
         KeywordCase::exact,
         {"../common/Types.xsd"}},
        {"quotes of two kinds",
         "schemaLocation=\"Mixed.xsd'",
         "schemaLocation",
         KeywordCase::exact,
         {"Mixed.xsd"}},
        {"case-sensitive keyword",
         "SchemaLocation=\"Types.xsd\"",
         "schemaLocation",
         KeywordCase::exact,
         {}},
        {"keyword in either case",
         "SCHEMALOCATION=\"Types.xsd\"",
         "schemaLocation",
         KeywordCase::either,
         {"Types.xsd"}},
        {"location inside schemaLocation",
         "schemaLocation=\"A.xsd\" location='B.xsd'",
         "location",
         KeywordCase::either,
         {"A.xsd", "B.xsd"}},
        {"path at the end of a longer word",
         "classpath=\"lib/x.jar\" xpath = 'y'",
         "path",
         KeywordCase::either,
         {"lib/x.jar", "y"}},
        {"empty value is no match", "href=\"\" href=\"b\"", "href", KeywordCase::either, {"b"}},
        {"value with a line break",
         "href=\"line\nbreak\"",
         "href",
         KeywordCase::either,
         {"line\nbreak"}},
        {"no closing quote", "href=\"open href=", "href", KeywordCase::either, {}},
        {"no quote after =", "href=x href='y'", "href", KeywordCase::either, {"y"}},
        {"the closing quote opens no new match",
         "href='a'href='b'",
         "href",
         KeywordCase::either,
         {"a", "b"}},
        {"keyword inside a value is skipped",
         "href='x href=' y'",
         "href",
         KeywordCase::either,
         {"x href="}},
        {"equals sign inside a value",
         "resource=\"a=b\" resource = \"c\"",
         "resource",
         KeywordCase::either,
         {"a=b", "c"}},
        {"multibyte text around",
         "\xC3\xA4 path=\"\xC3\xB6/\xC3\xBC.xsd\" \xE2\x82\xAC",
         "path",
         KeywordCase::either,
         {"\xC3\xB6/\xC3\xBC.xsd"}},
        {"keyword at the very start", "path='p'", "path", KeywordCase::either, {"p"}},
        {"equals sign first", "='p' path", "path", KeywordCase::either, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(values(c.text, c.keyword, c.keyword_case), c.expected) << c.label;
    }
}

TEST(AnalysisQuotedValues, EachKeywordIsAnIndependentSearch) {
    std::vector<std::string> found;
    find_quoted_values("<x schemaLocation=\"S.xsd\" path='P.xsd' Href='H.xsd'/>", kMappingKeywords,
                       KeywordCase::either,
                       [&](std::string_view value) { found.emplace_back(value); });
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Values{"H.xsd", "P.xsd", "S.xsd", "S.xsd"}));
}

TEST(AnalysisElementTexts, MatchTextEndingInASchemaLikeExtension) {
    struct Case {
        const char* label;
        std::string text;
        Values expected;
    };
    const Case cases[] = {
        {"simple", "<elem>Types.xsd</elem>", {"Types.xsd"}},
        {"every extension in any case",
         "<a>x.WSDL</a><b>y.Json</b><c>z.yaml</c><d>w.YML</d>",
         {"x.WSDL", "y.Json", "z.yaml", "w.YML"}},
        {"leading white space kept", "<e>\n   Types.xsd</e>", {"\n   Types.xsd"}},
        {"nothing before the dot", "<e>.xsd</e>", {}},
        {"other extension", "<e>Types.xsdx</e><f>a.groovy</f>", {}},
        {"no closing tag", "<e>Types.xsd", {}},
        {"bracket inside", "<e>a>b.xsd</e>", {"b.xsd"}},
        {"adjacent elements", "<a>x.xsd<b>y.xsd</b>", {"x.xsd", "y.xsd"}},
        {"text before the first tag", "no.xsd<a>", {}},
        {"multibyte name", "<e>\xC3\x84nderung.xsd</e>", {"\xC3\x84nderung.xsd"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(element_texts(c.text), c.expected) << c.label;
    }
}

// Inputs on which a backtracking engine recurses once per character or retries the same
// stretch from every start; the scanners take them in one pass.
TEST(AnalysisReferencePatterns, HandleHugeValuesAndUnclosedRuns) {
    const std::string long_value = "href=\"" + std::string(2'000'000, 'v') + "\"";
    EXPECT_EQ(values(long_value, "href", KeywordCase::either).front().size(), 2'000'000u);

    const std::string unclosed = "href=\"" + std::string(2'000'000, 'v');
    EXPECT_TRUE(values(unclosed, "href", KeywordCase::either).empty());
    std::string keywords_without_values;
    for (int i = 0; i < 200'000; ++i) {
        keywords_without_values += "path= \n";
    }
    EXPECT_TRUE(values(keywords_without_values, "path", KeywordCase::either).empty());

    std::string open_tags(1'000'000, '>');
    open_tags += "x.xsd";
    EXPECT_TRUE(element_texts(open_tags).empty());
    EXPECT_EQ(element_texts(std::string(1'000'000, '>') + "x.xsd<").size(), 1u);
}

}  // namespace
}  // namespace tarnwick
