/*
 * Tests the flow-file scan of ReferenceScanner. Each .iflw entry, lower-case suffix only, is
 * searched for every listed name as a case-sensitive substring. The result holds the used names
 * and, for each one, the flow paths mentioning it in archive order. Listed .wsdl names that occur
 * in the path of a .wsdl entry are also used and are credited once to the first flow file, but
 * only when some flow file exists. A second test requires any unreadable flow file to throw.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/reference_scanner.h"
#include "support/archive/archive_builder.h"

namespace tarnwick {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Names = std::set<std::string>;

FlowReferences scan_flows(const Entries& entries, const Names& names) {
    const std::string bytes = testkit::make_archive(entries);
    FlowArchive archive(bytes);
    ReferenceScanner scanner(archive, names);
    return scanner._find_used_resources_in_iflw();
}

// used is the expected set of used names; lists maps each one to the flow paths expected in order.
struct FlowScanCase {
    const char* label;
    Entries entries;
    Names names;
    Names used;
    ReferenceLists lists;
};

TEST(AnalysisFlowScan, FindsNamesInFlowFilesAndWsdlPaths) {
    const std::string one = "a/One.iflw";
    const std::string two = "b/Two.iflw";
    const std::string partner = "src/main/resources/wsdl/Partner.wsdl";
    // "mentions data.xsd only" uses both data.xsd and its substring a.xsd but not b.xsd.
    // Partner.wsdl gets {two, one}: two mentions it, then the WSDL rule appends the first flow.
    // PartnerService occurs in a WSDL path but is not a .wsdl name, so it stays unused. The empty
    // name occurs in any flow file. Without a flow file the WSDL entry adds nothing.
    const FlowScanCase cases[] = {
        {"no flow file: nothing used, no WSDL rule",
         {{"src/main/resources/script/x.groovy", "Lookup.groovy"}, {partner, ""}},
         {"Lookup.groovy", "Partner.wsdl", "lib.jar"},
         {},
         {}},
        {"paths in archive order",
         {{one, "uses Lookup.groovy"}, {two, "Lookup.groovy again"}},
         {"Lookup.groovy"},
         {"Lookup.groovy"},
         {{"Lookup.groovy", {one, two}}}},
        {"WSDL rule appends the first flow file",
         {{one, "nothing"}, {two, "calls Partner.wsdl"}, {partner, "<definitions/>"}},
         {"Partner.wsdl"},
         {"Partner.wsdl"},
         {{"Partner.wsdl", {two, one}}}},
        {"WSDL name found anywhere in the path",
         {{one, ""}, {"src/main/resources/wsdl/PartnerService.wsdl", ""}},
         {"Service.wsdl", "PartnerService"},
         {"Service.wsdl"},
         {{"Service.wsdl", {one}}}},
        {"first flow file recorded once for several WSDL entries",
         {{"x/Partner.wsdl", ""}, {one, "Partner.wsdl"}, {partner, ""}, {two, ""}},
         {"Partner.wsdl"},
         {"Partner.wsdl"},
         {{"Partner.wsdl", {one}}}},
        {"WSDL entry kinds and names are case-sensitive",
         {{one, ""},
          {"src/main/resources/wsdl/Upper.WSDL", ""},
          {"src/main/resources/wsdl/Lower.wsdl", ""}},
         {"Upper.WSDL", "Lower.WSDL", "Lower.wsdl"},
         {"Lower.wsdl"},
         {{"Lower.wsdl", {one}}}},
        {"substring of a longer name counts",
         {{one, "mentions data.xsd only"}},
         {"a.xsd", "data.xsd", "b.xsd"},
         {"a.xsd", "data.xsd"},
         {{"a.xsd", {one}}, {"data.xsd", {one}}}},
        {"matching is case-sensitive", {{one, "Script.GROOVY"}}, {"Script.groovy"}, {}, {}},
        {"the empty name occurs in every flow file",
         {{one, ""}},
         {"", "x.groovy"},
         {""},
         {{"", {one}}}},
        {".IFLW is no flow file",
         {{"a/One.IFLW", "Lookup.groovy"}, {partner, ""}},
         {"Lookup.groovy", "Partner.wsdl"},
         {},
         {}},
    };
    for (const FlowScanCase& c : cases) {
        const FlowReferences result = scan_flows(c.entries, c.names);
        EXPECT_EQ(result.used_resources, c.used) << c.label;
        EXPECT_EQ(result.referenced_in, c.lists) << c.label;
    }
}

TEST(AnalysisFlowScan, FailsOnAFlowFileThatCannotBeRead) {
    // The first flow is padded so damage to its data is detected. Each failure archive below
    // breaks one flow file: Latin-1 text, damaged data, encryption, or a declared size of 3. All
    // must throw, even where the other flow has already given its names.
    const std::string good = testkit::make_archive(
        {{"a/One.iflw", std::string(4000, 'x') + "Lookup.groovy"}, {"b/Two.iflw", "fine"}});
    const std::string failures[] = {
        testkit::make_archive({{"a/One.iflw", "Lookup.groovy"}, {"b/Two.iflw", "caf\xE9"}}),
        testkit::corrupt_entry_data(good, "a/One.iflw"),
        testkit::ArchiveBuilder().add_encrypted("a/One.iflw", "Lookup.groovy", "pw").build(),
        testkit::set_declared_size(good, "b/Two.iflw", 3),
    };
    for (const std::string& bytes : failures) {
        FlowArchive archive(bytes);
        ReferenceScanner scanner(archive, {"Lookup.groovy"});
        EXPECT_THROW(scanner._find_used_resources_in_iflw(), Error);
    }
}

}  // namespace
}  // namespace tarnwick
