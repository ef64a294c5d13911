#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace tarnwick {

// The status-line texts of a system's listing.

// "{packages} Packages mit {flows} Artefakten"
QString listing_line(std::size_t packages, std::size_t flows);

// A listing shown from the cache while a refresh runs; the age shows when known and not 0.
QString cached_listing_line(std::size_t packages, std::size_t flows,
                            std::optional<std::int64_t> age_minutes);

// A first load: the listing line, and how many empty packages are hidden when there are any.
QString first_load_line(std::size_t packages, std::size_t flows, std::size_t hidden);

// What a background refresh changed against the listing shown before it.
struct ListingChange {
    std::set<std::string> old_package_ids;
    std::set<std::string> new_package_ids;
    std::size_t new_packages = 0;
    std::size_t old_flows = 0;
    std::size_t new_flows = 0;
    std::size_t hidden = 0;
};
QString refresh_summary_line(const ListingChange& change);

// The listing stays as it was because the refresh failed.
QString offline_line(std::size_t packages);

}  // namespace tarnwick
