#include "analysis/reference_patterns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

// The first quote at or after `from`, or `end`. Values are short: most end in the first block.
const char* next_quote(const char* from, const char* end) {
    const char* quote = end;
    using ShortBlock = BasicByteBlock<1>;
    scan_blocks<ShortBlock>(from, end, [&](const char* block, const ShortBlock& bytes) {
        if (const std::uint64_t quotes = bytes.equal_to_either('"', '\'')) {
            quote = block + std::countr_zero(quotes);
            return false;
        }
        return true;
    });
    return quote;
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

// One search for quoted values. Every match has an '=' right after the keyword and optional
// white space, so the search visits each '=' once and looks backwards for each keyword. A
// keyword's matches start in the order of their '=' signs, which gives the left-to-right order
// of a regex search.
class QuotedValueSearch {
public:
    QuotedValueSearch(std::string_view text, std::span<const std::string_view> keywords,
                      KeywordCase keyword_case, const ReferenceCallback& on_value)
        : begin_(text.data()),
          end_(text.data() + text.size()),
          keywords_(keywords),
          keyword_case_(keyword_case),
          on_value_(on_value),
          resume_at_(keywords.size(), begin_) {
        tails_.reserve(keywords.size());
        for (std::size_t k = 0; k < keywords.size(); ++k) {
            const std::string_view keyword = keywords[k];
            tails_.push_back(tail_of(keyword));
            const std::uint64_t bit = std::uint64_t{1} << std::min(k, kMoreKeywordsBit);
            mark(followers_, keyword.back(), bit);
            if (keyword.size() >= 2 && k < kMoreKeywordsBit) {
                mark(second_last_, keyword[keyword.size() - 2], bit);
            } else {
                for (std::uint64_t& keywords_here : second_last_) {
                    keywords_here |= bit;
                }
            }
        }
        for (const char space : {' ', '\t', '\n', '\v', '\f', '\r'}) {
            followers_[static_cast<unsigned char>(space)] |= kWhiteSpace;
        }
    }

    void run() {
#if defined(TARNWICK_WIDE_BYTE_BLOCKS)
        if (wide_byte_blocks()) {
            run_wide();
            return;
        }
#endif
        run_with<ByteBlock>();
    }

private:
#if defined(TARNWICK_WIDE_BYTE_BLOCKS)
    [[gnu::target("avx2"), gnu::flatten]] void run_wide() {
        run_with<WideByteBlock>();
    }
#endif

    template <typename Block>
    void run_with() {
        const char* const begin = begin_;
        scan_blocks<Block>(begin, end_, [&](const char* block, const Block& bytes) {
            for (std::uint64_t signs = bytes.equal_to('='); signs != 0; signs &= signs - 1) {
                const char* const equals = block + std::countr_zero(signs);
                if (equals == begin) {
                    continue;
                }
                // Most '=' signs follow other attribute names: their last letter rejects them.
                const char* keyword_end = equals;
                std::uint64_t candidates = followers_[static_cast<unsigned char>(equals[-1])];
                if ((candidates & kWhiteSpace) != 0) {
                    while (keyword_end > begin && is_space(keyword_end[-1])) {
                        --keyword_end;
                    }
                    candidates = keyword_end == begin
                                     ? 0
                                     : followers_[static_cast<unsigned char>(keyword_end[-1])];
                }
                if (candidates == 0) {
                    continue;
                }
                if (keyword_end - begin >= 2) {
                    candidates &= second_last_[static_cast<unsigned char>(keyword_end[-2])];
                }
                if (candidates != 0 && !try_keywords(keyword_end, equals, candidates)) {
                    return false;
                }
            }
            return true;
        });
    }

    // For each byte, bit k stands for keyword k ending in it (the bit for more keywords for all
    // keywords from there on), the white space bit for a byte to skip before looking. The
    // second table does the same for the byte before the last.
    static constexpr std::size_t kMoreKeywordsBit = 62;
    static constexpr std::uint64_t kWhiteSpace = std::uint64_t{1} << 63;

    // Tries the keywords that `candidates` names, ending at `keyword_end`, on the '=' at
    // `equals`; returns false when no later match can exist. Kept apart from the loop over the
    // '=' signs, which it would slow down.
    [[gnu::noinline]] bool try_keywords(const char* keyword_end, const char* equals,
                                        std::uint64_t candidates) {
        value_parsed_ = false;
        for (; candidates != 0; candidates &= candidates - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(candidates));
            if (k < kMoreKeywordsBit) {
                if (!try_keyword(k, keyword_end, equals)) {
                    return false;
                }
                continue;
            }
            const char last = keyword_end[-1];
            for (std::size_t more = kMoreKeywordsBit; more < keywords_.size(); ++more) {
                const char wanted = keywords_[more].back();
                const bool ends_alike = keyword_case_ == KeywordCase::exact
                                            ? last == wanted
                                            : ascii_lower(last) == ascii_lower(wanted);
                if (ends_alike && !try_keyword(more, keyword_end, equals)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Tries keyword k, ending at `keyword_end`, on the '=' at `equals`.
    bool try_keyword(std::size_t k, const char* keyword_end, const char* equals) {
        const std::string_view keyword = keywords_[k];
        if (static_cast<std::size_t>(keyword_end - begin_) < keyword.size()) {
            return true;
        }
        const char* keyword_start = keyword_end - keyword.size();
        if (keyword_start < resume_at_[k]) {
            return true;
        }
        if (keyword_end - begin_ >= 8) {
            // Eight bytes compared at once settle the keywords that are no longer.
            const KeywordTail& tail = tails_[k];
            if (((eight_bytes(keyword_end - 8) | tail.folded) & tail.counted) != tail.bytes) {
                return true;
            }
        }
        if (keyword.size() > 8 || keyword_end - begin_ < 8) {
            const std::string_view candidate(keyword_start, keyword.size());
            const bool keyword_matches = keyword_case_ == KeywordCase::exact
                                             ? candidate == keyword
                                             : equal_ignoring_ascii_case(candidate, keyword);
            if (!keyword_matches) {
                return true;
            }
        }
        if (!value_parsed_) {
            bool no_more = false;
            match_end_ = quoted_value_after(equals, end_, value_, no_more);
            value_parsed_ = true;
            if (no_more) {
                return false;
            }
        }
        if (match_end_ != nullptr) {
            resume_at_[k] = match_end_;
            on_value_(value_);
        }
        return true;
    }

    // Sets `bit` for the byte `c` (and, when the case does not matter, for its other case).
    void mark(std::array<std::uint64_t, 256>& table, char c, std::uint64_t bit) const {
        table[static_cast<unsigned char>(c)] |= bit;
        if (keyword_case_ == KeywordCase::either) {
            table[static_cast<unsigned char>(ascii_lower(c))] |= bit;
            table[static_cast<unsigned char>(ascii_upper(c))] |= bit;
        }
    }

    // The last up to eight bytes of a keyword, laid out as they end eight bytes of text, with
    // the case bit of their letters set when the case does not matter.
    struct KeywordTail {
        std::uint64_t bytes = 0;
        std::uint64_t counted = 0;  // the bytes that belong to the keyword
        std::uint64_t folded = 0;   // the case bits that are ignored
    };

    static std::uint64_t eight_bytes(const char* from) {
        std::uint64_t bytes;
        std::memcpy(&bytes, from, sizeof bytes);
        return bytes;
    }

    KeywordTail tail_of(std::string_view keyword) const {
        const std::size_t length = std::min<std::size_t>(keyword.size(), 8);
        char bytes[8] = {}, counted[8] = {}, folded[8] = {};
        for (std::size_t i = 0; i < length; ++i) {
            const char c = keyword[keyword.size() - length + i];
            const bool letter = ascii_lower(c) != ascii_upper(c);
            bytes[8 - length + i] = c;
            counted[8 - length + i] = static_cast<char>(0xFF);
            folded[8 - length + i] = keyword_case_ == KeywordCase::either && letter ? 0x20 : 0;
        }
        KeywordTail tail{eight_bytes(bytes), eight_bytes(counted), eight_bytes(folded)};
        tail.bytes |= tail.folded;
        return tail;
    }

    const char* const begin_;
    const char* const end_;
    const std::span<const std::string_view> keywords_;
    const KeywordCase keyword_case_;
    const ReferenceCallback& on_value_;
    std::vector<const char*> resume_at_;  // the end of each keyword's last match
    std::vector<KeywordTail> tails_;
    std::array<std::uint64_t, 256> followers_{};
    std::array<std::uint64_t, 256> second_last_{};
    // The value after the current '=', read once for all keywords that end before it.
    bool value_parsed_ = false;
    std::string_view value_;
    const char* match_end_ = nullptr;
};

}  // namespace

void find_quoted_values(std::string_view text, std::span<const std::string_view> keywords,
                        KeywordCase keyword_case, const ReferenceCallback& on_value) {
    QuotedValueSearch(text, keywords, keyword_case, on_value).run();
}

namespace {

// The search for element texts, with blocks of the given kind.
template <typename Block>
void find_element_texts(std::string_view text, const ReferenceCallback& on_text) {
    // A match ends at a '<' right after an extension, and its text starts after the bracket
    // before, which must be a '>'. Only a '<' right after the last letter of an extension is
    // looked at; the search back for its bracket stops at the '<' before, so that the text is
    // read back at most once.
    std::array<bool, 256> ends_an_extension{};
    for (const std::string_view extension : kSchemaLikeExtensions) {
        const char last = extension.back();
        ends_an_extension[static_cast<unsigned char>(ascii_lower(last))] = true;
        ends_an_extension[static_cast<unsigned char>(ascii_upper(last))] = true;
    }
    const char* const begin = text.data();
    const auto report_element_before = [&](const char* open) {
        const std::string_view before(begin, static_cast<std::size_t>(open - begin));
        for (const std::string_view extension : kSchemaLikeExtensions) {
            if (before.size() > extension.size() &&
                ends_with_ignoring_ascii_case(before, extension)) {
                const char* start = open - extension.size();
                while (start != begin && start[-1] != '<' && start[-1] != '>') {
                    --start;
                }
                if (start != begin && start[-1] == '>' &&
                    static_cast<std::size_t>(open - start) > extension.size()) {
                    on_text(std::string_view(start, static_cast<std::size_t>(open - start)));
                }
                return;  // no extension ends another
            }
        }
    };
    scan_blocks<Block>(begin, begin + text.size(), [&](const char* block, const Block& bytes) {
        for (std::uint64_t opens = bytes.equal_to('<'); opens != 0; opens &= opens - 1) {
            const char* const open = block + std::countr_zero(opens);
            if (open != begin && ends_an_extension[static_cast<unsigned char>(open[-1])]) {
                report_element_before(open);
            }
        }
        return true;
    });
}

#if defined(TARNWICK_WIDE_BYTE_BLOCKS)
[[gnu::target("avx2"), gnu::flatten]] void find_element_texts_wide(
    std::string_view text, const ReferenceCallback& on_text) {
    find_element_texts<WideByteBlock>(text, on_text);
}
#endif

}  // namespace

void find_schema_element_texts(std::string_view text, const ReferenceCallback& on_text) {
#if defined(TARNWICK_WIDE_BYTE_BLOCKS)
    if (wide_byte_blocks()) {
        find_element_texts_wide(text, on_text);
        return;
    }
#endif
    find_element_texts<ByteBlock>(text, on_text);
}

}  // namespace tarnwick
