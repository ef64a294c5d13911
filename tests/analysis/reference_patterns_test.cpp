/*
 * Tests find_quoted_values, which reports the quoted values written after a keyword and '=', and
 * find_schema_element_texts, which reports element text ending in a schema-like extension. Table
 * tests fix the edge cases of each scanner. A randomized test then holds both scanners against
 * plain readings of the same expressions, defined here, which try every start position in turn.
 * Further tests check that many keywords stay independent of each other and that huge or unclosed
 * inputs are handled. The values and element_texts helpers collect each callback value into a
 * vector, in the order the scanner reports them.
 */
#include "analysis/reference_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/ascii.h"

namespace tarnwick {
namespace {

using namespace std::string_view_literals;

// Five keywords searched together in EachKeywordIsAnIndependentSearch.
constexpr std::array<std::string_view, 5> kMappingKeywords = {"schemaLocation", "location", "href",
                                                              "resource", "path"};

// Runs the scanner with a single keyword and returns the values in callback order.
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
    // Keywords are not tied to a word start: location matches inside schemaLocation and path
    // inside classpath. The two quotes need not be of the same kind. Scanning for one keyword
    // resumes after the closing quote of its last match.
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
    // schemaLocation="S.xsd" matches both schemaLocation and location, so S.xsd is reported twice.
    // The values are sorted because only the set of matches is checked here.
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
    // The text runs from a '>' to the next '<'. In "<e>a>b.xsd</e>" the '>' after e is followed by
    // another '>', so only b.xsd counts. Any '<' ends the text, not only a closing tag.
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

// Plain readings of the two expressions, one start position after the other, to hold the
// scanners against on texts where their shortcuts could go wrong.
bool is_white_space(char c) {
    // The six ASCII characters that std::isspace accepts in the C locale, standing for \s.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_quote_char(char c) {
    return c == '"' || c == '\'';
}

// The value of `keyword\s*=\s*["']([^"']+)["']` matched at `at` and where the match ends and
// its '=' stands, or nothing.
std::optional<std::tuple<std::string, std::size_t, std::size_t>> quoted_value_match_at(
    std::string_view text, std::size_t at, std::string_view keyword, KeywordCase keyword_case) {
    // substr stops at the end of the text, so a keyword that would run past the end yields a
    // shorter candidate that cannot equal it.
    const std::string_view candidate = text.substr(at, keyword.size());
    if (keyword_case == KeywordCase::exact ? candidate != keyword
                                           : !equal_ignoring_ascii_case(candidate, keyword)) {
        return std::nullopt;
    }
    std::size_t i = at + keyword.size();
    while (i < text.size() && is_white_space(text[i])) {
        ++i;
    }
    if (i == text.size() || text[i] != '=') {
        return std::nullopt;
    }
    // The '=' position is returned because reference_quoted_values orders its matches by it.
    const std::size_t equals = i++;
    while (i < text.size() && is_white_space(text[i])) {
        ++i;
    }
    if (i == text.size() || !is_quote_char(text[i])) {
        return std::nullopt;
    }
    const std::size_t start = ++i;
    while (i < text.size() && !is_quote_char(text[i])) {
        ++i;
    }
    // i == start means an empty value, which the one-or-more class in the expression rejects.
    if (i == text.size() || i == start) {
        return std::nullopt;
    }
    // The match end is one past the closing quote, so that quote can never open the next match.
    return std::tuple{std::string(text.substr(start, i - start)), i + 1, equals};
}

// Every keyword's matches, reported in the order of their '=' signs and, on one sign, of the
// keywords.
Values reference_quoted_values(std::string_view text, std::span<const std::string_view> keywords,
                               KeywordCase keyword_case) {
    // Tuples sort by '=' position and then by keyword index, which gives the order described above
    // this function.
    std::vector<std::tuple<std::size_t, std::size_t, std::string>> matches;
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        // A match moves the search to its end, otherwise the search moves one byte. Each keyword
        // thus gets non-overlapping, leftmost matches, like a global regex search.
        for (std::size_t at = 0; at < text.size();) {
            if (const auto match = quoted_value_match_at(text, at, keywords[k], keyword_case)) {
                const auto& [value, match_end, equals] = *match;
                matches.emplace_back(equals, k, value);
                at = match_end;
            } else {
                ++at;
            }
        }
    }
    std::sort(matches.begin(), matches.end());
    Values found;
    for (const auto& match : matches) {
        found.push_back(std::get<2>(match));
    }
    return found;
}

// For each '>', takes the text up to the next bracket. If that bracket is another '>' or there is
// none, this '>' starts no element.
Values reference_element_texts(std::string_view text) {
    static constexpr std::array<std::string_view, 5> kExtensions = {".xsd", ".wsdl", ".json",
                                                                    ".yaml", ".yml"};
    Values found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '>') {
            continue;
        }
        const std::size_t bracket = text.find_first_of("<>", at + 1);
        if (bracket == std::string_view::npos || text[bracket] != '<') {
            continue;
        }
        const std::string_view element = text.substr(at + 1, bracket - at - 1);
        if (std::any_of(kExtensions.begin(), kExtensions.end(), [&](std::string_view extension) {
                // Requiring more characters than the extension rules out a bare ".xsd" with
                // nothing before the dot.
                return element.size() > extension.size() &&
                       ends_with_ignoring_ascii_case(element, extension);
            })) {
            found.emplace_back(element);
            // Jumping to the '<' and letting the loop's increment step past it resumes the search
            // after the match.
            at = bracket;
        }
    }
    return found;
}

// Texts pieced together from the bytes and words that the expressions care about, long enough
// to cross several sixty-four-byte blocks; each is scanned from a buffer of its exact size.
TEST(AnalysisReferencePatterns, AgreeWithPlainReadingsOnRandomTexts) {
    // The characters '=', '<' and '>' appear twice to make them more frequent. The "\0"sv literal
    // gives a one-byte piece; a plain literal would be empty. The 0xFF byte and the two-byte
    // character cover non-ASCII input.
    static constexpr std::array<std::string_view, 30> kPieces = {
        "=",        "=",    " ",    "\t",       "\n",       "\"",     "'",
        "<",        ">",    "<",    ">",        "x",        "ab",     "9",
        "href",     "HrEf", "path", "location", "LOCATION", "schema", "schemaLocation",
        "resource", ".xsd", ".YML", ".json",    ".wsdl",    ".yaml",  "\xC3\xA4",
        "\0"sv,     "\xFF"};
    static constexpr std::array<std::string_view, 6> kKeywords = {
        "schemaLocation", "location", "href", "resource", "path", "x"};
    // A fixed seed makes every run produce the same texts, so a failure can be repeated.
    std::mt19937 random(20260216);
    for (int round = 0; round < 2000; ++round) {
        std::string built;
        // Each text has between zero and 119 pieces.
        const std::size_t pieces = random() % 120;
        for (std::size_t i = 0; i < pieces; ++i) {
            built += kPieces[random() % kPieces.size()];
        }
        // The text is copied into a buffer of exactly its size. Unlike a std::string's buffer,
        // nothing follows the last byte, so a scanner must not read past it.
        const std::vector<char> exact(built.begin(), built.end());
        const std::string_view text(exact.data(), exact.size());
        // The count runs from one to six and takes a prefix of kKeywords.
        const std::size_t keyword_count = 1 + random() % kKeywords.size();
        const std::span<const std::string_view> keywords(kKeywords.data(), keyword_count);
        for (const KeywordCase keyword_case : {KeywordCase::exact, KeywordCase::either}) {
            Values found;
            find_quoted_values(text, keywords, keyword_case,
                               [&](std::string_view value) { found.emplace_back(value); });
            // ASSERT stops the test at the first disagreement and prints the text that caused it.
            ASSERT_EQ(found, reference_quoted_values(text, keywords, keyword_case))
                << "text: " << built << "\nkeywords: " << keyword_count;
        }
        ASSERT_EQ(element_texts(text), reference_element_texts(text)) << "text: " << built;
    }
}

// Keywords past the sixty-second share one candidate mark; each must still be searched alone.
TEST(AnalysisQuotedValues, ManyKeywordsStayIndependent) {
    std::vector<std::string> names;
    for (int i = 0; i < 70; ++i) {
        // Seventy keywords k0n, k1e, k2n and so on; even indices end in n and odd ones in e.
        names.push_back("k" + std::to_string(i) + (i % 2 == 0 ? "n" : "e"));
    }
    const std::vector<std::string_view> keywords(names.begin(), names.end());
    // The text hits keywords 65, 3 and 69. It hits keyword 0 inside xk0n because matches are not
    // anchored, and K64N matches only when case is ignored.
    const std::string text = "k65n='a' k3e = \"b\" k69e='c' xk0n='d' K64N='e'";
    for (const KeywordCase keyword_case : {KeywordCase::exact, KeywordCase::either}) {
        Values found;
        find_quoted_values(text, keywords, keyword_case,
                           [&](std::string_view value) { found.emplace_back(value); });
        EXPECT_EQ(found, reference_quoted_values(text, keywords, keyword_case));
    }
}

// Inputs on which a backtracking engine recurses once per character or retries the same
// stretch from every start; the scanners take them in one pass.
TEST(AnalysisReferencePatterns, HandleHugeValuesAndUnclosedRuns) {
    // A two-million-character value must come back whole.
    const std::string long_value = "href=\"" + std::string(2'000'000, 'v') + "\"";
    EXPECT_EQ(values(long_value, "href", KeywordCase::either).front().size(), 2'000'000u);

    const std::string unclosed = "href=\"" + std::string(2'000'000, 'v');
    EXPECT_TRUE(values(unclosed, "href", KeywordCase::either).empty());
    std::string keywords_without_values;
    // Each of the 200,000 keywords has '=' and white space after it but no quote, so none matches.
    for (int i = 0; i < 200'000; ++i) {
        keywords_without_values += "path= \n";
    }
    EXPECT_TRUE(values(keywords_without_values, "path", KeywordCase::either).empty());

    // A million '>' characters and a name, but no '<' to end it, so there is no element.
    std::string open_tags(1'000'000, '>');
    open_tags += "x.xsd";
    EXPECT_TRUE(element_texts(open_tags).empty());
    // Adding a '<' makes exactly one element: the text after the last '>'.
    EXPECT_EQ(element_texts(std::string(1'000'000, '>') + "x.xsd<").size(), 1u);
    std::string names_without_tags = ">";
    for (int i = 0; i < 200'000; ++i) {
        names_without_tags += "x.xsd<";
    }
    // After the first x.xsd, every later name has no '>' before it, so only one element is found.
    EXPECT_EQ(element_texts(names_without_tags), (Values{"x.xsd"}));
}

}  // namespace
}  // namespace tarnwick
