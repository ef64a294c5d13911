/*
 * Checks three name-finding components against plain reference searches: the NameMatcher
 * automaton, NameSearch with its RareByteSearch route, and SuffixIndex. occurring_naively and
 * related_naively are the oracles, built on std::string_view::find and ends_with. The occurring
 * and searched wrappers turn each result into a set and also fail when a name id comes back twice.
 * NameSearch, RareByteSearch and SuffixIndex are each built from the names together with
 * ByteTrie::reversed of those same names. SuffixIndex needs start_round before each round of
 * collect_related calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "analysis/name_matcher.h"
#include "analysis/name_search.h"
#include "analysis/rare_byte_search.h"
#include "analysis/suffix_index.h"

namespace tarnwick {
namespace {

using NameIds = std::set<std::uint32_t>;

// Reference result: the index of each name that appears anywhere in the text, so the empty name
// counts as present in every text, the empty text included.
NameIds occurring_naively(const std::vector<std::string>& names, std::string_view text) {
    NameIds ids;
    for (std::uint32_t id = 0; id < names.size(); ++id) {
        if (text.find(names[id]) != std::string_view::npos) {
            ids.insert(id);
        }
    }
    return ids;
}

// The size check catches a name reported twice, which the set alone would hide; EXPECT rather than
// ASSERT lets the set still be returned and compared.
NameIds occurring(NameMatcher& matcher, std::string_view text) {
    std::vector<std::uint32_t> found;
    matcher.find_occurring(text, found);
    const NameIds ids(found.begin(), found.end());
    EXPECT_EQ(ids.size(), found.size()) << "a name was reported twice";
    return ids;
}

TEST(AnalysisNameMatcher, FindsOverlappingAndNestedNames) {
    // Some names end with another ("a.xsd" inside "data.xsd") and some nest ("b" in "ab" and
    // "bab"), so one position can end several names at once.
    const std::vector<std::string> names = {"a.xsd", "data.xsd", "Script.groovy", "ab",
                                            "b",     "bab",      "\xC3\xA4.xsd",  "x"};
    NameMatcher matcher(names);
    // The texts cover the empty text, a case change that must not match, the overlapping "babab",
    // a name split by a space, and a name repeated back to back.
    const char* texts[] = {
        "",      "mentions data.xsd only",  "script.groovy Script.GROOVY",
        "babab", "\xC3\xA4.xsd and a.xs d", "Script.groovyScript.groovy",
    };
    for (const char* text : texts) {
        EXPECT_EQ(occurring(matcher, text), occurring_naively(names, text)) << text;
    }
}

TEST(AnalysisNameMatcher, TheEmptyNameOccursInEveryText) {
    const std::vector<std::string> names = {"", "a"};
    NameMatcher matcher(names);
    // The empty name must be reported even for an empty text, where not a single byte is read.
    EXPECT_EQ(occurring(matcher, ""), (NameIds{0}));
    EXPECT_EQ(occurring(matcher, "bab"), (NameIds{0, 1}));
    NameMatcher only_empty(std::vector<std::string>{""});
    EXPECT_EQ(occurring(only_empty, "anything"), (NameIds{0}));
    NameMatcher no_names(std::vector<std::string>{});
    // With no names there is nothing to report, whatever the text.
    EXPECT_EQ(occurring(no_names, "anything"), NameIds{});
}

// Random names over a small or a wide alphabet; the wide one makes the automaton too large for
// complete transition rows, so its deeper states take the fallback path. Long texts are split
// into parts scanned side by side, short ones are not.
TEST(AnalysisNameMatcher, AgreesWithAPlainSearchOnRandomNamesAndTexts) {
    // A fixed seed makes any failing case reproducible.
    std::mt19937 random(20240611);
    for (const int alphabet : {3, 250}) {
        std::set<std::string> distinct;
        const std::size_t count = alphabet == 3 ? 60 : 1000;
        // A set keeps the names distinct, so each id stands for its own string.
        while (distinct.size() < count) {
            // Lengths of 1 to 6 over 'a' to 'c', or 1 to 24 over byte values 1 to 250, so the zero
            // byte never occurs.
            std::string name(1 + random() % (alphabet == 3 ? 6 : 24), ' ');
            for (char& c : name) {
                c = static_cast<char>(alphabet == 3 ? 'a' + random() % 3 : 1 + random() % 250);
            }
            distinct.insert(name);
        }
        const std::vector<std::string> names(distinct.begin(), distinct.end());
        NameMatcher matcher(names);
        for (const std::size_t length : {2000, 40000}) {
            for (int round = 0; round < 5; ++round) {
                // Texts glued from pieces of names, so that many names almost occur.
                std::string text;
                while (text.size() < length) {
                    const std::string& piece = names[random() % names.size()];
                    // The tail starts at a random offset; piece is never empty, so the modulo
                    // never divides by zero.
                    text += piece.substr(random() % piece.size());
                }
                // ASSERT stops at the first disagreement instead of repeating it for every later
                // round.
                ASSERT_EQ(occurring(matcher, text), occurring_naively(names, text))
                    << "alphabet " << alphabet << " length " << length << " round " << round;
            }
        }
    }
}

TEST(AnalysisNameMatcher, FindsANameAcrossEveryPartOfALongText) {
    const std::string longest(40, 'L');
    const std::vector<std::string> names = {longest, "short"};
    NameMatcher matcher(names);
    const std::size_t size = 20000;
    // Offsets step by 997 from 0 up to size - 40, placing the 40-byte name at many positions that
    // line up with no power of two.
    for (std::size_t start = 0; start + longest.size() <= size; start += 997) {
        std::string text(size, '.');
        text.replace(start, longest.size(), longest);
        ASSERT_EQ(occurring(matcher, text), NameIds{0}) << "name at " << start;
    }
    // Right across the boundaries of the parts, whatever their number.
    for (const std::size_t parts : {2, 4, 8}) {
        for (std::size_t k = 1; k < parts; ++k) {
            for (const std::size_t shift : {0, 1, 2, 20, 38, 39}) {
                std::string text(size, '.');
                // The name starts shift bytes before the k-th multiple of size / parts. With parts
                // 4, k 1 and shift 38 it covers 4962 to 5001, two bytes past 5000; shift 0 starts
                // exactly there and shift 39 leaves one byte past it.
                text.replace(k * (size / parts) - shift, longest.size(), longest);
                ASSERT_EQ(occurring(matcher, text), NameIds{0})
                    << parts << " " << k << " " << shift;
            }
        }
    }
}

// Same wrapper as occurring, for NameSearch.
NameIds searched(NameSearch& search, std::string_view text) {
    std::vector<std::uint32_t> found;
    search.find_occurring(text, found);
    const NameIds ids(found.begin(), found.end());
    EXPECT_EQ(ids.size(), found.size()) << "a name was reported twice";
    return ids;
}

// File names like a flow's resources: they share the '.', which the search then follows alone;
// names without a common byte need several anchors. Texts mix near-misses at every '.'.
TEST(AnalysisNameSearch, AgreesWithAPlainSearchOnFileNames) {
    std::mt19937 random(20261216);
    const std::vector<std::string> stems = {"Order", "Order_1", "der_1", "MM_Order", "a", "x.y"};
    const std::vector<std::string> extensions = {".xsd",  ".groovy",  ".gsh",
                                                 ".mmap", ".xsd.bak", ""};
    struct Set {
        const char* label;
        std::vector<std::string> names;
    };
    std::vector<Set> sets(4);
    sets[0].label = "file names";
    // Every stem with every non-empty extension gives 30 names, such as "Order_1.xsd.bak" and
    // "x.y.gsh". Some stems end others ("der_1" ends "Order_1"), so near-misses abound, and every
    // name holds a '.'.
    for (const std::string& stem : stems) {
        for (const std::string& extension : extensions) {
            if (!extension.empty()) {
                sets[0].names.push_back(stem + extension);
            }
        }
    }
    sets[1] = {"no common byte", {"Q.xsd", "lib-Log", "A_b", "\xC3\xA4\xC3\xB6", "Order_1.xsd"}};
    sets[2] = {"one name", {"a.b"}};
    // Names that consist only of the anchor byte, or end in it, leave no bytes to check on one
    // side.
    sets[3] = {"names that are or end in the anchor", {".", "..", "a.", ".b", "Order_1."}};
    for (const Set& set : sets) {
        const ByteTrie reversed = ByteTrie::reversed(set.names);
        // Each set must have a rare-byte search, so the comparison below goes through that route
        // and not the automaton.
        ASSERT_TRUE(RareByteSearch::for_names(set.names, reversed).has_value()) << set.label;
        NameSearch search(set.names, reversed);
        for (int round = 0; round < 40; ++round) {
            std::string text;
            while (text.size() < 3000) {
                const std::string& piece = set.names[random() % set.names.size()];
                // Each piece is a whole name, a tail of one, a head shorter than the name
                // (possibly empty), or a fixed text full of '.' that ends no name.
                switch (random() % 4) {
                    case 0:
                        text += piece;
                        break;
                    case 1:
                        text += piece.substr(random() % piece.size());
                        break;
                    case 2:
                        text += piece.substr(0, random() % piece.size());
                        break;
                    default:
                        text += random() % 2 ? " x.y. " : "der.";
                        break;
                }
            }
            ASSERT_EQ(searched(search, text), occurring_naively(set.names, text))
                << set.label << " round " << round;
        }
        // None of these sets holds the empty name, so the empty text yields nothing.
        EXPECT_EQ(searched(search, ""), NameIds{}) << set.label;
    }
}

// Every '.' of this text ends twenty parts of names after it, each matching the sixty bytes
// before it all but for its first byte: following the anchors would cost far more than reading
// every byte, so the search gives up and the text is searched byte by byte instead.
TEST(AnalysisNameSearch, TextsDenseInNearMatchesAreSearchedByteByByte) {
    const std::string run(60, 'a');
    std::vector<std::string> names;
    std::string after;
    for (int parts = 0; parts < 20; ++parts) {
        // Name i is "e", the run, then i more "." + run blocks, then ".". For example, name 1 is
        // "e" + run + "." + run + ".".
        names.push_back("e" + run + after + ".");
        after += "." + run;
    }
    std::string text;
    for (int i = 0; i < 400; ++i) {
        text += run + ".";
    }
    // Only the final "e" + run + "." completes a name, name 0. The 400 earlier blocks each match
    // name 0 but for its leading 'e'.
    text += "e" + run + ".";

    const ByteTrie reversed = ByteTrie::reversed(names);
    auto rare_bytes = RareByteSearch::for_names(names, reversed);
    ASSERT_TRUE(rare_bytes.has_value());
    std::vector<std::uint32_t> partial;
    // false means the rare-byte search gave up; what it left in partial is not checked.
    EXPECT_FALSE(rare_bytes->find_occurring(text, partial));

    NameSearch search(names, reversed);
    // NameSearch must still give the full answer once the rare-byte search gives up on this text.
    EXPECT_EQ(searched(search, text), occurring_naively(names, text));
    EXPECT_EQ(searched(search, text), NameIds{0});
}

TEST(AnalysisNameSearch, NamesWithoutRareBytesOrWithTheEmptyNameUseTheAutomaton) {
    const std::vector<std::string> common = {"e", "ea", "tea"};
    // No rare-byte search is built for these names, as for a list holding the empty name below.
    EXPECT_FALSE(RareByteSearch::for_names(common, ByteTrie::reversed(common)).has_value());
    const std::vector<std::string> with_empty = {"", "a.xsd"};
    EXPECT_FALSE(RareByteSearch::for_names(with_empty, ByteTrie::reversed(with_empty)).has_value());
    // Both lists must still give the plain search's result through NameSearch.
    for (const auto* names : {&common, &with_empty}) {
        const ByteTrie reversed = ByteTrie::reversed(*names);
        NameSearch search(*names, reversed);
        for (const char* text : {"", "a.xsd tea", "eat"}) {
            EXPECT_EQ(searched(search, text), occurring_naively(*names, text)) << text;
        }
    }
}

// Reference result for a reference text: a name is related when either string ends with the other.
// The empty name ends every reference, and an empty reference ends every name.
NameIds related_naively(const std::vector<std::string>& names, std::string_view reference) {
    NameIds ids;
    for (std::uint32_t id = 0; id < names.size(); ++id) {
        if (names[id].ends_with(reference) || reference.ends_with(names[id])) {
            ids.insert(id);
        }
    }
    return ids;
}

TEST(AnalysisSuffixIndex, FindsNamesEndingWithTheReferenceAndNamesTheReferenceEndsWith) {
    const std::vector<std::string> names = {"A.xsd", "BA.xsd", "Types.xsd", "Order.mmap",
                                            "",      "xsd",    "Common.xsd"};
    const ByteTrie reversed = ByteTrie::reversed(names);
    SuffixIndex index(names, reversed);
    // "d" relates to each name ending in 'd' plus the empty name. "Order.MMAP" relates only to the
    // empty name, since case counts. Leading whitespace or a path before "Common.xsd" still
    // relates it.
    const char* references[] = {"BA.xsd", "A.xsd",           "",           "\n  Types.xsd",
                                "d",      "../x/Common.xsd", "Other.json", "Order.MMAP"};
    for (const char* reference : references) {
        // Each reference gets its own round, so results of earlier references do not carry over.
        index.start_round();
        std::vector<std::uint32_t> related;
        index.collect_related(reference, related);
        EXPECT_EQ(NameIds(related.begin(), related.end()), related_naively(names, reference))
            << '"' << reference << '"';
        // One call reports each name at most once.
        EXPECT_EQ(related.size(), NameIds(related.begin(), related.end()).size());
    }
}

TEST(AnalysisSuffixIndex, ReportsEachNameOncePerRound) {
    std::mt19937 random(7);
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) {
        // Names such as "xx17.xsd"; sorting and unique drop repeats so ids stay distinct.
        names.push_back(std::string(1 + random() % 3, 'x') + std::to_string(random() % 50) +
                        ".xsd");
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const ByteTrie reversed = ByteTrie::reversed(names);
    SuffixIndex index(names, reversed);
    for (int round = 0; round < 20; ++round) {
        // Within one round all 15 references collect into the same vector, so a name related to
        // several of them must still appear only once.
        index.start_round();
        std::vector<std::uint32_t> related;
        NameIds expected;
        for (int reference = 0; reference < 15; ++reference) {
            const std::string& name = names[random() % names.size()];
            // Either a tail of a name, related to the names ending with it, or a longer path
            // ending in a whole name, related to the names that path ends with.
            const std::string text = random() % 2 ? name.substr(random() % name.size())
                                                  : "path/" + std::to_string(random() % 9) + name;
            index.collect_related(text, related);
            const NameIds naive = related_naively(names, text);
            expected.insert(naive.begin(), naive.end());
        }
        EXPECT_EQ(NameIds(related.begin(), related.end()), expected);
        EXPECT_EQ(related.size(), expected.size()) << "a name was reported twice in one round";
    }
}

}  // namespace
}  // namespace tarnwick
