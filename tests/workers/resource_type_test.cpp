/*
 * Checks how a resource's type is derived, from its path alone and for deletion, where a type
 * listed for the resource takes precedence over its name.
 */
#include <gtest/gtest.h>

#include "workers/resource_type.h"

namespace tarnwick {
namespace {

TEST(ResourceType, FromTheNameAlone) {
    // Per these cases the type is the lower-cased text after the last dot of the last path
    // segment, so "dir.v2/README" gives nothing. A name with no dot, only a leading dot or a
    // trailing dot gives an empty type, and lower-casing also covers non-ASCII letters.
    const std::pair<const char*, const char*> cases[] = {
        {"Transform.groovy", "groovy"},
        {"Order.XSD", "xsd"},
        {"data.tar.gz", "gz"},
        {"README", ""},
        {".properties", ""},
        {"..a.b", "b"},
        {"name.", ""},
        {"dir.v2/README", ""},
        {"dir/Übersicht.ÄÖÜ", "äöü"},
        {"a/b/Map.MMAP", "mmap"},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(resource_type_from_name(name), type) << name;
    }
}

TEST(ResourceType, ListedTypeWinsWhenKnownAndNotEmpty) {
    const std::map<std::string, std::string> listed = {
        {"Helpers.gsh", "groovy"}, {"Transform.xsl", "xslt"}, {"Blank.xsd", ""}};
    EXPECT_EQ(resource_type_for_deletion("Helpers.gsh", listed), "groovy");
    EXPECT_EQ(resource_type_for_deletion("Transform.xsl", listed), "xslt");
    // A listed but empty type falls back to the name, just as an unlisted resource does.
    EXPECT_EQ(resource_type_for_deletion("Blank.xsd", listed), "xsd");
    EXPECT_EQ(resource_type_for_deletion("Unlisted.JSON", listed), "json");
}

}  // namespace
}  // namespace tarnwick
