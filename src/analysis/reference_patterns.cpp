#include "analysis/reference_patterns.h"

#include <array>
#include <cstring>
#include <vector>

#include "core/ascii.h"

namespace tarnwick {
namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_quote(char c) {
    return c == '"' || c == '\'';
}

const char* next_of(const char* from, const char* end, char wanted) {
    const void* at = std::memchr(from, wanted, static_cast<std::size_t>(end - from));
    return at != nullptr ? static_cast<const char*>(at) : end;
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
    const char* close = start;
    while (close < end && !is_quote(*close)) {
        ++close;
    }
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
    // Most '=' signs follow other attribute names: their last letter rejects them at once.
    std::array<bool, 256> ends_a_keyword{};
    for (const std::string_view keyword : keywords) {
        for (std::size_t byte = 0; byte < ends_a_keyword.size(); ++byte) {
            const char c = static_cast<char>(byte);
            if (c == keyword.back() || (keyword_case == KeywordCase::either &&
                                        ascii_lower(c) == ascii_lower(keyword.back()))) {
                ends_a_keyword[byte] = true;
            }
        }
    }
    for (const char* equals = next_of(begin, end, '='); equals < end;
         equals = next_of(equals + 1, end, '=')) {
        const char* keyword_end = equals;
        while (keyword_end > begin && is_space(keyword_end[-1])) {
            --keyword_end;
        }
        if (keyword_end == begin || !ends_a_keyword[static_cast<unsigned char>(keyword_end[-1])]) {
            continue;
        }
        std::string_view value;
        const char* match_end = nullptr;
        bool value_parsed = false;
        for (std::size_t k = 0; k < keywords.size(); ++k) {
            const std::string_view keyword = keywords[k];
            if (static_cast<std::size_t>(keyword_end - begin) < keyword.size()) {
                continue;
            }
            const char* keyword_start = keyword_end - keyword.size();
            if (keyword_start < resume_at[k]) {
                continue;
            }
            // Most '=' signs follow other attribute names: the last letter rejects them cheaply.
            const char last = keyword_end[-1];
            if (last != keyword.back() && (keyword_case == KeywordCase::exact ||
                                           ascii_lower(last) != ascii_lower(keyword.back()))) {
                continue;
            }
            const std::string_view candidate(keyword_start, keyword.size());
            const bool keyword_matches = keyword_case == KeywordCase::exact
                                             ? candidate == keyword
                                             : equal_ignoring_ascii_case(candidate, keyword);
            if (!keyword_matches) {
                continue;
            }
            if (!value_parsed) {
                bool no_more = false;
                match_end = quoted_value_after(equals, end, value, no_more);
                value_parsed = true;
                if (no_more) {
                    return;
                }
            }
            if (match_end != nullptr) {
                resume_at[k] = match_end;
                on_value(value);
            }
        }
    }
}

void find_schema_element_texts(std::string_view text, const ReferenceCallback& on_text) {
    static constexpr std::array<std::string_view, 5> kExtensions = {".xsd", ".wsdl", ".json",
                                                                    ".yaml", ".yml"};
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* next_open = nullptr;  // the first '<' after the current '>', found lazily
    const char* open_tag_end = next_of(begin, end, '>');
    while (open_tag_end < end) {
        const char* next_close = next_of(open_tag_end + 1, end, '>');
        if (next_open == nullptr || next_open <= open_tag_end) {
            next_open = next_of(open_tag_end + 1, end, '<');
        }
        if (next_open < next_close) {
            // The element text runs from the '>' to the '<' and holds neither bracket.
            const std::string_view element(open_tag_end + 1,
                                           static_cast<std::size_t>(next_open - open_tag_end - 1));
            for (const std::string_view extension : kExtensions) {
                if (element.size() > extension.size() &&
                    ends_with_ignoring_ascii_case(element, extension)) {
                    on_text(element);
                    break;
                }
            }
        }
        // Whether or not it matched, no match can start before the next '>'.
        open_tag_end = next_close;
    }
}

}  // namespace tarnwick
