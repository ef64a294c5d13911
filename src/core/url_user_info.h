#pragma once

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

}  // namespace tarnwick
