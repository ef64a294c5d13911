/*
 * Checks the status lines shown while the package listing loads, as pure functions of counts.
 * These are the line for a cached listing with its age, the first-load line with hidden empty
 * packages, the offline line and the line after a refresh that names what changed between two sets
 * of package ids.
 */
#include <gtest/gtest.h>

#include "ui/flows/listing_summary.h"

namespace tarnwick {
namespace {

// A set, so repeated ids collapse and order does not matter to the comparison.
std::set<std::string> ids(std::initializer_list<const char*> values) {
    return {values.begin(), values.end()};
}

TEST(ListingSummary, CachedLineShowsAgeOnlyWhenKnownAndNotZero) {
    // The age is shown only when it is present and not zero. A negative age is printed as is, with
    // its sign.
    const std::pair<std::optional<std::int64_t>, const char*> cases[] = {
        {std::nullopt, "12 Packages mit 80 Artefakten - Aktualisiere im Hintergrund..."},
        {0, "12 Packages mit 80 Artefakten - Aktualisiere im Hintergrund..."},
        {35, "12 Packages mit 80 Artefakten (Cache: 35 Min.) - Aktualisiere im Hintergrund..."},
        {-3, "12 Packages mit 80 Artefakten (Cache: -3 Min.) - Aktualisiere im Hintergrund..."},
    };
    for (const auto& [age, line] : cases) {
        EXPECT_EQ(cached_listing_line(12, 80, age), QString::fromUtf8(line));
    }
    EXPECT_EQ(first_load_line(12, 80, 0), QStringLiteral("12 Packages mit 80 Artefakten"));
    EXPECT_EQ(first_load_line(12, 80, 5),
              QStringLiteral("12 Packages mit 80 Artefakten (5 leere ausgeblendet)"));
    EXPECT_EQ(offline_line(12), QStringLiteral("12 Packages (Offline-Modus)"));
}

TEST(ListingSummary, RefreshNamesWhatChanged) {
    struct Case {
        ListingChange change;
        const char* line;
    };
    // Going by the cases, a change holds the old ids, the new ids, the package count, the old and
    // new artifact counts, and the hidden count. In the last case, b, c and d are new (+3), x and
    // y are gone (-2), and 303 to 310 gives +7. Parts that are zero are left out, and with nothing
    // changed the bracket is dropped.
    const Case cases[] = {
        {{ids({"a", "b"}), ids({"a", "b"}), 2, 80, 80, 0}, "2 Packages mit 80 Artefakten"},
        {{ids({"a", "b"}), ids({"a", "b"}), 2, 80, 77, 0},
         "2 Packages mit 77 Artefakten [-3 Artefakte]"},
        {{ids({"a", "b"}), ids({"c", "d"}), 2, 80, 80, 0},
         "2 Packages mit 80 Artefakten [+2 neu, -2 entfernt]"},
        {{ids({"a"}), ids({"a", "b"}), 2, 80, 81, 0},
         "2 Packages mit 81 Artefakten [+1 neu, +1 Artefakte]"},
        {{ids({"a", "x", "y"}), ids({"a", "b", "c", "d"}), 42, 303, 310, 5},
         "42 Packages mit 310 Artefakten (5 leere ausgeblendet) [+3 neu, -2 entfernt, +7 "
         "Artefakte]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refresh_summary_line(c.change), QString::fromUtf8(c.line));
    }
}

}  // namespace
}  // namespace tarnwick
