#include "analysis/reference_patterns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "analysis/byte_block.h"
#include "core/ascii.h"

namespace tarnwick {
namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_quote(char c) {
    return c == '"' || c == '\'';
}

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The first quote at or after `from`, or `end`.
const char* next_quote(const char* from, const char* end) {
    const char* quote = end;
    scan_blocks(from, end, [&](const char* block, const ByteBlock& bytes) {
        if (const std::uint64_t quotes = bytes.equal_to_either('"', '\'')) {
            quote = block + std::countr_zero(quotes);
            return false;
        }
        return true;
    });
    return quote;
}

// The position of the highest bit of a mask that is not empty.
int highest_bit(std::uint64_t mask) {
    return 63 - std::countl_zero(mask);
}

// The quoted value that follows the '=' at `equals`: sets `value` and returns where the match
// ends (one past the closing quote), or nullptr when no value follows. Sets `no_more` when no
// closing quote exists anywhere after the opening one, so that no later match can exist.
const char* quoted_value_after(const char* equals, const char* end, std::string_view& value,
                               bool& no_more) {
    const char* at = equals + 1;
    while (at < end && is_space(*at)) {
        ++at;
    }
    if (at == end || !is_quote(*at)) {
        return nullptr;
    }
    const char* start = at + 1;
    const char* close = next_quote(start, end);
    if (close == end) {
        no_more = true;
        return nullptr;
    }
    if (close == start) {
        return nullptr;  // [^"']+ needs at least one character
    }
    value = std::string_view(start, static_cast<std::size_t>(close - start));
    return close + 1;
}

}  // namespace

void find_quoted_values(std::string_view text, std::span<const std::string_view> keywords,
                        KeywordCase keyword_case, const ReferenceCallback& on_value) {
    // Every match has an '=' right after the keyword and optional white space, so the scan
    // visits each '=' once and looks backwards for each keyword. A keyword's matches start in
    // the order of their '=' signs, which gives the left-to-right order of a regex search.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    std::vector<const char*> resume_at(keywords.size(), begin);  // end of each keyword's last match

    // Most '=' signs follow other attribute names: their last letter rejects them at once. For
    // each byte, bit k stands for keyword k ending in it (the bit for more keywords for all
    // keywords from there on), the white space bit for a byte to skip before looking.
    constexpr std::size_t kMoreKeywordsBit = 62;
    constexpr std::uint64_t kWhiteSpace = std::uint64_t{1} << 63;
    std::array<std::uint64_t, 256> followers{};
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        const char last = keywords[k].back();
        const std::uint64_t bit = std::uint64_t{1} << std::min(k, kMoreKeywordsBit);
        followers[static_cast<unsigned char>(last)] |= bit;
        if (keyword_case == KeywordCase::either) {
            followers[static_cast<unsigned char>(ascii_lower(last))] |= bit;
            followers[static_cast<unsigned char>(ascii_upper(last))] |= bit;
        }
    }
    for (const char space : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        followers[static_cast<unsigned char>(space)] |= kWhiteSpace;
    }

    std::string_view value;
    const char* match_end = nullptr;
    bool value_parsed = false;
    // Tries keyword k, ending at `keyword_end`, on the '=' at `equals`; returns false when no
    // later match can exist.
    const auto try_keyword = [&](std::size_t k, const char* keyword_end, const char* equals) {
        const std::string_view keyword = keywords[k];
        if (static_cast<std::size_t>(keyword_end - begin) < keyword.size()) {
            return true;
        }
        const char* keyword_start = keyword_end - keyword.size();
        if (keyword_start < resume_at[k]) {
            return true;
        }
        const std::string_view candidate(keyword_start, keyword.size());
        const bool keyword_matches = keyword_case == KeywordCase::exact
                                         ? candidate == keyword
                                         : equal_ignoring_ascii_case(candidate, keyword);
        if (!keyword_matches) {
            return true;
        }
        if (!value_parsed) {
            bool no_more = false;
            match_end = quoted_value_after(equals, end, value, no_more);
            value_parsed = true;
            if (no_more) {
                return false;
            }
        }
        if (match_end != nullptr) {
            resume_at[k] = match_end;
            on_value(value);
        }
        return true;
    };
    // Tries every keyword that ends in the byte before `keyword_end`.
    const auto try_keywords = [&](const char* keyword_end, const char* equals,
                                  std::uint64_t candidates) {
        value_parsed = false;
        for (; candidates != 0; candidates &= candidates - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(candidates));
            if (k < kMoreKeywordsBit) {
                if (!try_keyword(k, keyword_end, equals)) {
                    return false;
                }
                continue;
            }
            const char last = keyword_end[-1];
            for (std::size_t more = kMoreKeywordsBit; more < keywords.size(); ++more) {
                const char wanted = keywords[more].back();
                const bool ends_alike = keyword_case == KeywordCase::exact
                                            ? last == wanted
                                            : ascii_lower(last) == ascii_lower(wanted);
                if (ends_alike && !try_keyword(more, keyword_end, equals)) {
                    return false;
                }
            }
        }
        return true;
    };
    scan_blocks(begin, end, [&](const char* block, const ByteBlock& bytes) {
        for (std::uint64_t signs = bytes.equal_to('='); signs != 0; signs &= signs - 1) {
            const char* const equals = block + std::countr_zero(signs);
            if (equals == begin) {
                continue;
            }
            std::uint64_t candidates = followers[static_cast<unsigned char>(equals[-1])];
            if (candidates == 0) {
                continue;
            }
            const char* keyword_end = equals;
            if ((candidates & kWhiteSpace) != 0) {
                while (keyword_end > begin && is_space(keyword_end[-1])) {
                    --keyword_end;
                }
                if (keyword_end == begin) {
                    continue;
                }
                candidates = followers[static_cast<unsigned char>(keyword_end[-1])];
            }
            if (!try_keywords(keyword_end, equals, candidates)) {
                return false;
            }
        }
        return true;
    });
}

void find_schema_element_texts(std::string_view text, const ReferenceCallback& on_text) {
    static constexpr std::array<std::string_view, 5> kExtensions = {".xsd", ".wsdl", ".json",
                                                                    ".yaml", ".yml"};
    // A match is the text between a '<' and the bracket before it, when that bracket is a '>'.
    // Only a '<' right after the last letter of an extension can end one.
    std::array<bool, 256> ends_an_extension{};
    for (const std::string_view extension : kExtensions) {
        const char last = extension.back();
        ends_an_extension[static_cast<unsigned char>(ascii_lower(last))] = true;
        ends_an_extension[static_cast<unsigned char>(ascii_upper(last))] = true;
    }
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* last_bracket = nullptr;  // the last bracket of the blocks before
    scan_blocks(begin, end, [&](const char* block, const ByteBlock& bytes) {
        const std::uint64_t opens = bytes.equal_to('<');
        const std::uint64_t brackets = bytes.equal_to_either('<', '>');
        for (std::uint64_t candidates = opens; candidates != 0; candidates &= candidates - 1) {
            const int at = std::countr_zero(candidates);
            const char* const open = block + at;
            if (open == begin || !ends_an_extension[static_cast<unsigned char>(open[-1])]) {
                continue;
            }
            const std::uint64_t before = brackets & ((std::uint64_t{1} << at) - 1);
            const char* const close = before != 0 ? block + highest_bit(before) : last_bracket;
            if (close == nullptr || *close != '>') {
                continue;
            }
            const std::string_view element(close + 1, static_cast<std::size_t>(open - close - 1));
            for (const std::string_view extension : kExtensions) {
                if (element.size() > extension.size() &&
                    ends_with_ignoring_ascii_case(element, extension)) {
                    on_text(element);
                    break;
                }
            }
        }
        if (brackets != 0) {
            last_bracket = block + highest_bit(brackets);
        }
        return true;
    });
}

}  // namespace tarnwick
