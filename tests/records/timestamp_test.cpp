/*
 * Tests convert_timestamp, which turns epoch milliseconds, given as text or number, into UTC
 * "YYYY-MM-DD HH:MM:SS" text or nullopt. It also tests the _convert_timestamp members of both
 * record types, which must give the same text whatever the process's time zone.
 */
#include "records/timestamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/error.h"
#include "records/integration_designtime_artifact.h"
#include "records/integration_package.h"

namespace tarnwick {
namespace {

// null, "", 0, 0.0 and false mean no timestamp. The text "0" does not: it converts to epoch zero.
TEST(TenantConvertTimestamp, ValuesThatMeanNoValue) {
    for (const Json& value : {Json(nullptr), Json(""), Json(0), Json(0.0), Json(false)}) {
        EXPECT_EQ(convert_timestamp(value), std::nullopt) << value.dump();
    }
}

TEST(TenantConvertTimestamp, ConvertsEpochMillisToUtcText) {
    // Text may carry surrounding spaces and one leading plus. Milliseconds are floored to whole
    // seconds: "999" gives second 0, while "-1" gives one second before the epoch. true counts as
    // 1 ms. The last two cases are the bounds of the accepted range.
    const std::pair<Json, const char*> cases[] = {
        {Json("0"), "1970-01-01 00:00:00"},
        {Json("999"), "1970-01-01 00:00:00"},
        {Json(" 1700000000123 "), "2023-11-14 22:13:20"},
        {Json("+1000"), "1970-01-01 00:00:01"},
        {Json(1700000000123), "2023-11-14 22:13:20"},
        {Json(1700000000999.9), "2023-11-14 22:13:20"},
        {Json(true), "1970-01-01 00:00:00"},
        {Json("-1"), "1969-12-31 23:59:59"},
        {Json(253402300799999), "9999-12-31 23:59:59"},
        {Json(-62135596800000), "0001-01-01 00:00:00"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(convert_timestamp(value), expected) << value.dump();
    }
}

// Rejected values: text with any non-digit besides one sign, blank text, one millisecond past the
// upper bound, numbers too large to fit, and arrays or objects.
TEST(TenantConvertTimestamp, RejectsTextThatIsNoIntegerAndInstantsOffTheCalendar) {
    for (const Json& value :
         {Json("12a"), Json("1.5"), Json("+-5"), Json("--5"), Json("   "), Json("/Date(1)/"),
          Json(253402300800000), Json("99999999999999999999"), Json(1e300), Json::array(),
          Json::object({{"ms", 1}})}) {
        EXPECT_THROW(convert_timestamp(value), Error) << value.dump();
    }
}

TEST(TenantConvertTimestamp, IgnoresTheLocalTimeZone) {
    const char* previous = std::getenv("TZ");
    // A copy of the old value is kept, because the pointer getenv returned may no longer be valid
    // after setenv.
    std::string saved = previous ? previous : "";
    // Zones far from UTC, with whole, half and quarter hour offsets, would shift the result if
    // local time were used.
    for (const char* zone : {"KIR-14", "NST+3:30", "NPT-5:45"}) {
        setenv("TZ", zone, 1);
        // tzset makes the C library read the changed TZ before the next conversion.
        tzset();
        EXPECT_EQ(IntegrationPackage::_convert_timestamp(Json("1700000000123")),
                  "2023-11-14 22:13:20")
            << zone;
        // 86399999 ms is one millisecond short of a full day, which gives the last second of the
        // first day.
        EXPECT_EQ(IntegrationDesigntimeArtifact::_convert_timestamp(Json(86399999)),
                  "1970-01-01 23:59:59")
            << zone;
    }
    // Restores TZ as it was, or removes it when it was unset, so later tests see the original
    // zone.
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace tarnwick
