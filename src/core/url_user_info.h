#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace tarnwick {

// The URL as it may be recorded or printed: the user name and password that a URL can carry in
// its authority ("https://user:secret@host/") are cut out by hand, from after "://" up to and
// including the authority's last "@". Done without a URL parser, so that a URL such a parser
// refuses (a space, a bad escape, a port out of range) loses its userinfo all the same.
inline std::string without_user_info(std::string_view url) {
    const std::size_t scheme_end = url.find("://");
    const std::size_t start = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
    const std::size_t authority_end = url.find_first_of("/?#", start);
    const std::string_view authority =
        url.substr(start, authority_end == std::string_view::npos ? std::string_view::npos
                                                                  : authority_end - start);
    const std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos) {
        return std::string(url);
    }
    return std::string(url.substr(0, start)) + std::string(url.substr(start + at + 1));
}

// A message with every URL in it stripped of its user info. A URL's authority ends at "/", "?"
// or "#", at a line break or the text's end, and at white space or a quote unless the URL
// stands in quotes: then only the closing quote ends it, so that a refused URL with a space in
// its password ("Ungültige URL: \"https://u:a b@host\"") loses all of it.
inline std::string without_user_info_in_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t marker = text.find("://"); marker != std::string_view::npos;
         marker = text.find("://", marker + 3)) {
        const std::size_t start = marker + 3;
        if (start < copied) {
            continue;
        }
        std::size_t scheme_start = marker;
        while (scheme_start > 0 &&
               (std::isalnum(static_cast<unsigned char>(text[scheme_start - 1])) != 0 ||
                std::string_view("+-.").find(text[scheme_start - 1]) != std::string_view::npos)) {
            --scheme_start;
        }
        const bool quoted =
            scheme_start > 0 && (text[scheme_start - 1] == '"' || text[scheme_start - 1] == '\'');
        const std::string_view ends =
            quoted ? std::string_view("/?#\r\n\"'", 7) : std::string_view("/?#\r\n\"' \t<>", 11);
        std::size_t end = text.find_first_of(ends, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::size_t at = text.substr(start, end - start).rfind('@');
        if (at == std::string_view::npos) {
            continue;
        }
        out.append(text.substr(copied, start - copied));
        copied = start + at + 1;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace tarnwick
