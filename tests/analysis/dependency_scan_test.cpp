/*
 * Runs ReferenceScanner's schema and mapping dependency scans directly on built archives. Each
 * returned DependencyMap is compared with the expected one: it is keyed by the base name of each
 * .xsd or .mmap entry and holds the listed names that entry links to. scan opens a FlowArchive on
 * the bytes, builds the scanner with the listed names, and runs the method chosen by the enum.
 * expect_cases applies one kind of scan to every row of a table. The tables fix the matching
 * rules: attribute forms, suffix matches in both directions, folder references, case,
 * self-exclusion, and how a later entry with the same base name replaces an earlier set. The last
 * test requires damaged or encrypted entries to throw with the path named.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "analysis/reference_scanner.h"
#include "support/archive/archive_builder.h"

namespace tarnwick {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Names = std::set<std::string>;

enum class Scan { schemas, mappings };

DependencyMap scan(Scan kind, const std::string& bytes, const Names& names) {
    FlowArchive archive(bytes);
    ReferenceScanner scanner(archive, names);
    // Exactly one of the two scans runs per call, so each row sees one method's result alone.
    return kind == Scan::schemas ? scanner._find_xsd_dependencies()
                                 : scanner._find_mmap_dependencies();
}

// One row: entries as path and content, the names handed to the scanner, and the map the scan must
// return.
struct DependencyCase {
    const char* label;
    Entries entries;
    Names names;
    DependencyMap expected;
};

// Every row runs even after a mismatch; the label identifies which one failed.
void expect_cases(Scan kind, std::span<const DependencyCase> cases) {
    for (const DependencyCase& c : cases) {
        EXPECT_EQ(scan(kind, testkit::make_archive(c.entries), c.names), c.expected) << c.label;
    }
}

TEST(AnalysisSchemaDependencies, FollowSchemaLocationsAndSchemaNames) {
    // Types.json and Lookup.groovy are listed to show the difference: a schemaLocation may link
    // any listed name, but plain text links only .xsd names.
    const Names names = {"Order.xsd", "Types.xsd", "Common.xsd", "Types.json", "Lookup.groovy"};
    // '../common/Types.xsd' links Types.xsd by its last path part. A schema naming itself is
    // dropped. Unlisted Other.xsd is ignored. The key is the entry's base name even when unlisted.
    // "SchemaLocation" in another case still links because Types.xsd also matches as text. Of two
    // Common.xsd entries the later non-empty set wins, while an empty later set leaves the earlier
    // one. Order.XSD is not scanned. A schema holding byte 0xFF is still scanned.
    const DependencyCase cases[] = {
        {"schemaLocation with folders",
         {{"src/main/resources/xsd/Order.xsd", "<import schemaLocation = '../common/Types.xsd'/>"}},
         names,
         {{"Order.xsd", {"Types.xsd"}}}},
        {"schemaLocation naming the schema itself",
         {{"xsd/Order.xsd", "<include schemaLocation=\"Order.xsd\"/>"}},
         names,
         {}},
        {"keyword in another case still found as text",
         {{"xsd/Order.xsd", "<import SchemaLocation=\"x/Types.xsd\"/>"}},
         names,
         {{"Order.xsd", {"Types.xsd"}}}},
        {"schemaLocation naming a listed non-schema",
         {{"xsd/Order.xsd", "<import schemaLocation=\"Types.json\"/>"}},
         names,
         {{"Order.xsd", {"Types.json"}}}},
        {"only .xsd names count as text",
         {{"xsd/Order.xsd", "Lookup.groovy Types.json"}},
         names,
         {}},
        {"schemaLocation of an unlisted file",
         {{"xsd/Order.xsd", "<import schemaLocation=\"Other.xsd\"/>"}},
         names,
         {}},
        {"keyed by the entry's base name, even unlisted",
         {{"xsd/Unlisted.xsd", "Common.xsd"}},
         names,
         {{"Unlisted.xsd", {"Common.xsd"}}}},
        {"a later non-empty set replaces an earlier one",
         {{"a/Common.xsd", "Types.xsd"}, {"b/Common.xsd", "Order.xsd"}},
         names,
         {{"Common.xsd", {"Order.xsd"}}}},
        {"a later entry without links leaves the earlier set",
         {{"a/Common.xsd", "Types.xsd"}, {"b/Common.xsd", "nothing"}},
         names,
         {{"Common.xsd", {"Types.xsd"}}}},
        {".XSD entries are not schemas", {{"xsd/Order.XSD", "Types.xsd"}}, names, {}},
        {"a schema that is not UTF-8 is still read",
         {{"a/Order.xsd", "Types.xsd \xFF"}, {"b/Common.xsd", "Types.xsd"}},
         names,
         {{"Common.xsd", {"Types.xsd"}}, {"Order.xsd", {"Types.xsd"}}}},
    };
    expect_cases(Scan::schemas, cases);
}

TEST(AnalysisMappingDependencies, FollowAllSixReferenceFormsAndSchemaLikeNames) {
    // A.xsd and BA.xsd share a suffix, and Config.JSON and api.yaml differ in case, so the suffix
    // and case rules become visible.
    const Names names = {"Order.mmap",   "A.xsd",       "BA.xsd",        "Types.xsd",
                         "Partner.wsdl", "Config.JSON", "Lookup.groovy", "api.yaml"};
    const std::string mapping = "src/main/resources/mapping/Order.mmap";
    // href='BA.xsd' links BA.xsd and also A.xsd, which it ends with. 'lib/MyTypes.xsd' ends with
    // Types.xsd. A bare 'xsd' links all three names ending in it. A folder path such as
    // '../schemas/' links every name but the mapping itself. As text, only schema-like names count
    // and only in their exact case: Config.JSON and Partner.wsdl, not Lookup.groovy or
    // config.json. For three Order.mmap entries with links Types.xsd, A.xsd and none, the result
    // is {A.xsd}.
    const DependencyCase cases[] = {
        {"schemaLocation",
         {{mapping, "<x schemaLocation='../xsd/Types.xsd'/>"}},
         names,
         {{"Order.mmap", {"Types.xsd"}}}},
        {"location, keyword in upper case",
         {{mapping, "<x LOCATION=\"w/Partner.wsdl\"/>"}},
         names,
         {{"Order.mmap", {"Partner.wsdl"}}}},
        {"href to a script",
         {{mapping, "<x href='Lookup.groovy'/>"}},
         names,
         {{"Order.mmap", {"Lookup.groovy"}}}},
        {"resource",
         {{mapping, "<x Resource = 'lib/Lookup.groovy'/>"}},
         names,
         {{"Order.mmap", {"Lookup.groovy"}}}},
        {"path at the end of a longer word",
         {{mapping, "<x classPath=\"Lookup.groovy\"/>"}},
         names,
         {{"Order.mmap", {"Lookup.groovy"}}}},
        {"element text",
         {{mapping, "<elem>api.YAML</elem>"}},
         {"api.YAML", "Order.mmap"},
         {{"Order.mmap", {"api.YAML"}}}},
        {"a name ending with the reference",
         {{mapping, "<x href='BA.xsd'/>"}},
         names,
         {{"Order.mmap", {"A.xsd", "BA.xsd"}}}},
        {"a reference ending with the name",
         {{mapping, "<x href='lib/MyTypes.xsd'/>"}},
         names,
         {{"Order.mmap", {"Types.xsd"}}}},
        {"a short reference matches every name ending in it",
         {{mapping, "<x href='xsd'/>"}},
         names,
         {{"Order.mmap", {"A.xsd", "BA.xsd", "Types.xsd"}}}},
        {"a folder reference links every other name",
         {{mapping, "<x path='../schemas/'/>"}},
         names,
         {{"Order.mmap",
           {"A.xsd", "BA.xsd", "Types.xsd", "Partner.wsdl", "Config.JSON", "Lookup.groovy",
            "api.yaml"}}}},
        {"element text with leading white space",
         {{mapping, "<elem>\n   Types.xsd</elem>"}},
         names,
         {{"Order.mmap", {"Types.xsd"}}}},
        {"schema-like names found as text, exactly as written",
         {{mapping, "Config.JSON Partner.wsdl config.json Lookup.groovy"}},
         names,
         {{"Order.mmap", {"Config.JSON", "Partner.wsdl"}}}},
        {"a name differing only in case is not found as text",
         {{mapping, "config.json"}},
         names,
         {}},
        {"the mapping itself is never its dependency",
         {{mapping, "<x href='Order.mmap'/> Order.mmap"}},
         names,
         {}},
        {".MMAP entries are not mappings", {{"mapping/Order.MMAP", "Types.xsd"}}, names, {}},
        {"same replacement rule as schemas",
         {{"a/Order.mmap", "Types.xsd"}, {"b/Order.mmap", "A.xsd"}, {"c/Order.mmap", "none"}},
         names,
         {{"Order.mmap", {"A.xsd"}}}},
    };
    expect_cases(Scan::mappings, cases);
}

TEST(AnalysisDependencyScans, FailOnEntriesThatCannotBeReadOrOpened) {
    // The a/ entries are padded to 3000 bytes so that corrupt_entry_data damages data that is
    // actually checked; the intact b/ entries show that one damaged entry fails the whole scan.
    const std::string readable =
        testkit::make_archive({{"a/Order.mmap", std::string(3000, ' ') + "Types.xsd"},
                               {"a/Order.xsd", std::string(3000, ' ') + "Types.xsd"},
                               {"b/Other.mmap", "Types.xsd"},
                               {"b/Other.xsd", "Types.xsd"}});
    const Names names = {"Types.xsd"};
    // Each scan meets a damaged entry of its own kind and must name that entry's path in the
    // error.
    for (const auto& [kind, path] :
         {std::pair{Scan::mappings, "a/Order.mmap"}, std::pair{Scan::schemas, "a/Order.xsd"}}) {
        try {
            scan(kind, testkit::corrupt_entry_data(readable, path), names);
            ADD_FAILURE() << path << ": a damaged entry was skipped";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }

    // The archive holds an encrypted .xsd and an encrypted .mmap, so both scan kinds meet an
    // encrypted entry they must read.
    for (const Scan kind : {Scan::schemas, Scan::mappings}) {
        const std::string encrypted = testkit::ArchiveBuilder()
                                          .add("b/Other.mmap", "Types.xsd")
                                          .add_encrypted("a/Order.xsd", "Types.xsd", "pw")
                                          .add_encrypted("a/Order.mmap", "Types.xsd", "pw")
                                          .build();
        EXPECT_THROW(scan(kind, encrypted, names), Error);
    }
}

}  // namespace
}  // namespace tarnwick
