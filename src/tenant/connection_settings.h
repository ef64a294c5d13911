#pragma once

#include <string>

namespace tarnwick {

// The four connection values of one system, used exactly as the system holds them.
struct ConnectionSettings {
    std::string BASE_URL;   // scheme and host of the tenant's API
    std::string TOKEN_URL;  // full URL of the OAuth token endpoint
    std::string CLIENT_ID;
    std::string CLIENT_SECRET;  // never logged or shown
};

}  // namespace tarnwick
