/*
 * These tests cover analyze_resource_usage over an archive built from path and content pairs and a
 * set of listed resource names. Starting from flow files, it follows names found in texts, mapping
 * href links and archive contents. It then splits the listed names into used and unused. For each
 * used name it records which resources, or which flow file path, first named it, and it also
 * reports the links among unused resources and their sizes. Every call goes through
 * analyze_checked, so each result also has to satisfy the shared invariants of that helper.
 */
#include <gtest/gtest.h>

#include "analysis/reference_scanner.h"
#include "analysis/resource_usage.h"
#include "support/archive/archive_builder.h"
#include "usage_test_support.h"

namespace tarnwick {
namespace {

using Names = std::set<std::string>;
using Entries = std::vector<std::pair<std::string, std::string>>;
using List = std::vector<std::string>;

// A flow file is recorded in referenced_in under this full archive path, while a referring
// resource is recorded by its bare name, such as "Transform.groovy".
const std::string kOrderFlow = "src/main/resources/flow/Order.iflw";
// The bytes contain an embedded zero byte, so kJarBytes is built with an explicit length. The - 1
// drops the literal's terminating zero that sizeof counts.
constexpr char kJar[] = "PK\x03\x04\x14\x00\x08\x00\xFF\xD8 class file";
const std::string kJarBytes(kJar, sizeof kJar - 1);

// There are two chains from the flow: Transform.groovy loads Format.groovy, and Order.mmap links
// ../xsd/Order.xsd, which includes Common.xsd. Old.xsd also includes Common.xsd but is itself
// named by nothing. Partner.wsdl and tools.jar are named by no text at all.
Entries example_a_entries() {
    return {
        {kOrderFlow, "<callActivity script=\"Transform.groovy\"/><mapping ref=\"Order.mmap\"/>"},
        {"src/main/resources/Transform.groovy", "def x = load('Format.groovy')"},
        {"src/main/resources/Format.groovy", "def format() {}"},
        {"src/main/resources/mapping/Order.mmap", "<lnk href='../xsd/Order.xsd'/>"},
        {"src/main/resources/xsd/Order.xsd", "<xs:include schemaLocation='Common.xsd'/>"},
        {"src/main/resources/xsd/Common.xsd", "<xs:schema/>"},
        {"src/main/resources/xsd/Old.xsd", "<xs:include schemaLocation='Common.xsd'/>"},
        {"src/main/resources/wsdl/Partner.wsdl", "<definitions/>"},
        {"src/main/resources/lib/tools.jar", kJarBytes},
    };
}

// Stale.groovy is listed but has no entry in the archive.
const Names kExampleANames = {"Transform.groovy", "Format.groovy", "Order.mmap",
                              "Order.xsd",        "Common.xsd",    "Old.xsd",
                              "Partner.wsdl",     "tools.jar",     "Stale.groovy"};

TEST(AnalysisUsageClosure, WorkedExampleA) {
    const ResourceUsage usage =
        analyze_checked(testkit::make_archive(example_a_entries()), kExampleANames);
    // Partner.wsdl and tools.jar are used although no text names them, by the WSDL and .jar rules.
    EXPECT_EQ(usage.used_resources,
              (Names{"Transform.groovy", "Format.groovy", "Order.mmap", "Order.xsd", "Common.xsd",
                     "Partner.wsdl", "tools.jar"}));
    EXPECT_EQ(usage.unused_resources, (Names{"Old.xsd", "Stale.groovy"}));
    // tools.jar has no list, because the .jar rule needs no reference. Common.xsd lists only
    // Order.xsd, because the unused Old.xsd is never counted as a referrer.
    EXPECT_EQ(usage.referenced_in, (ReferenceLists{{"Transform.groovy", {kOrderFlow}},
                                                   {"Order.mmap", {kOrderFlow}},
                                                   {"Partner.wsdl", {kOrderFlow}},
                                                   {"Format.groovy", {"Transform.groovy"}},
                                                   {"Order.xsd", {"Order.mmap"}},
                                                   {"Common.xsd", {"Order.xsd"}}}));
    // Old.xsd links only to Common.xsd, which is used, and dependencies are recorded only between
    // unused resources.
    EXPECT_TRUE(usage.unused_dependencies.empty());
}

// A three-step chain that nothing used reaches is added to example A.
TEST(AnalysisUsageClosure, WorkedExampleB) {
    Entries entries = example_a_entries();
    entries.insert(
        entries.end(),
        {{"src/main/resources/mapping/Legacy.mmap", "<lnk href='Legacy.xsd'/>"},
         {"src/main/resources/xsd/Legacy.xsd", "<xs:import schemaLocation='LegacyTypes.xsd'/>"},
         {"src/main/resources/xsd/LegacyTypes.xsd", "<xs:schema/>"}});
    Names names = kExampleANames;
    names.insert({"Legacy.mmap", "Legacy.xsd", "LegacyTypes.xsd"});
    const ResourceUsage usage = analyze_checked(testkit::make_archive(entries), names);
    EXPECT_EQ(usage.unused_resources,
              (Names{"Old.xsd", "Stale.groovy", "Legacy.mmap", "Legacy.xsd", "LegacyTypes.xsd"}));
    // No new name becomes used, so the six lists of example A stay as they were.
    EXPECT_EQ(usage.referenced_in.size(), 6u);
    // LegacyTypes.xsd links to nothing, so it gets no entry, and Old.xsd still has none because
    // its target is used.
    EXPECT_EQ(usage.unused_dependencies,
              (std::map<std::string, Names>{{"Legacy.mmap", {"Legacy.xsd"}},
                                            {"Legacy.xsd", {"LegacyTypes.xsd"}}}));
    // Uncompressed entry sizes, found in subfolders too; a name the archive lacks takes none.
    EXPECT_EQ(usage.unused_sizes, (std::map<std::string, std::uint64_t>{{"Old.xsd", 41},
                                                                        {"Stale.groovy", 0},
                                                                        {"Legacy.mmap", 24},
                                                                        {"Legacy.xsd", 45},
                                                                        {"LegacyTypes.xsd", 12}}));
}

// "href='hared.xsd'" links Shared.xsd (the name ends with the reference) without the name
// occurring in the mapping's text, so only the mapping link, not a text search, reaches it.
TEST(AnalysisUsageClosure, AMappingLinkRecordsOnlyTheFirstLinkingResource) {
    const std::string flow = "src/main/resources/flow/Main.iflw";
    const ResourceUsage usage = analyze_checked(
        testkit::make_archive({{flow, "A.mmap B.mmap"},
                               {"src/main/resources/mapping/A.mmap", "<l href='hared.xsd'/>"},
                               {"src/main/resources/mapping/B.mmap", "<l href='hared.xsd'/>"},
                               {"src/main/resources/xsd/Shared.xsd", ""}}),
        {"A.mmap", "B.mmap", "Shared.xsd"});
    // Shared.xsd is reached only through the suffix link, since neither mapping's text contains
    // "Shared.xsd".
    EXPECT_TRUE(usage.used_resources.contains("Shared.xsd"));
    const List& list = usage.referenced_in.at("Shared.xsd");
    // Both mappings link the same name, but only whichever one is examined first is recorded, so
    // either one-element list is accepted.
    EXPECT_TRUE(list == List{"A.mmap"} || list == List{"B.mmap"}) << list.size();
}

// One path comes from Main.groovy, whose text names Shared.xsd; the other from Order.mmap, which
// links it only by suffix.
TEST(AnalysisUsageClosure, TextSearchAndMappingLinkMeetInEitherOrder) {
    const std::string flow = "src/main/resources/flow/Main.iflw";
    const ResourceUsage usage = analyze_checked(
        testkit::make_archive({{flow, "Order.mmap Main.groovy"},
                               {"src/main/resources/mapping/Order.mmap", "<l href='hared.xsd'/>"},
                               {"src/main/resources/Main.groovy", "load('Shared.xsd')"},
                               {"src/main/resources/xsd/Shared.xsd", ""}}),
        {"Order.mmap", "Main.groovy", "Shared.xsd"});
    const List& list = usage.referenced_in.at("Shared.xsd");
    // If the mapping link comes first it records Order.mmap, and the later text search appends
    // Main.groovy. If the text search comes first, the mapping link adds nothing to the existing
    // list.
    EXPECT_TRUE(list == List{"Main.groovy"} || list == (List{"Order.mmap", "Main.groovy"}))
        << list.front();
}

TEST(AnalysisUsageClosure, AMappingLinkDoesNotRecordItselfForANameTheFlowAlreadyUses) {
    const std::string flow = "src/main/resources/flow/Main.iflw";
    // Shared.xsd has no entry in the archive but is still used, because the flow names it.
    const ResourceUsage usage = analyze_checked(
        testkit::make_archive({{flow, "Order.mmap Shared.xsd"},
                               {"src/main/resources/mapping/Order.mmap", "<l href='hared.xsd'/>"}}),
        {"Order.mmap", "Shared.xsd"});
    // The flow's own text already gave Shared.xsd a list, so the mapping's suffix link does not
    // append Order.mmap.
    expect_list(usage, "Shared.xsd", {flow});
}

// Mappings name their schemas and function libraries in their text; reading a resource from the
// folder of its kind records every mapping that names it, in whatever order they are examined.
TEST(AnalysisUsageClosure, ResourcesInFoldersOfTheirKindAreFollowed) {
    // A flow file in this deeper scenarioflows folder is also taken as a starting point.
    const std::string flow = "src/main/resources/scenarioflows/integrationflow/Main.iflw";
    const ResourceUsage usage = analyze_checked(
        testkit::make_archive(
            {{flow, "A.mmap B.mmap"},
             {"src/main/resources/mapping/A.mmap", "<elem>Shared.xsd</elem><elem>lib.gsh</elem>"},
             {"src/main/resources/mapping/B.mmap", "<elem>Shared.xsd</elem>"},
             {"src/main/resources/script/lib.gsh", "def f() { helper.gsh }"},
             {"src/main/resources/script/helper.gsh", ""},
             {"src/main/resources/script/unused.gsh", "lib.gsh"},
             {"src/main/resources/xsd/Shared.xsd", ""}}),
        {"A.mmap", "B.mmap", "Shared.xsd", "lib.gsh", "helper.gsh", "unused.gsh"});
    // unused.gsh names lib.gsh, but nothing used names unused.gsh, so it alone stays unused.
    EXPECT_EQ(usage.unused_resources, (Names{"unused.gsh"}));
    // Both mappings name Shared.xsd in their text, and both are recorded, in either order.
    expect_list(usage, "Shared.xsd", {}, {"A.mmap", "B.mmap"});
    // lib.gsh is named only in A.mmap.
    expect_list(usage, "lib.gsh", {"A.mmap"});
    // helper.gsh is reached from lib.gsh's text, one step further from the flow.
    expect_list(usage, "helper.gsh", {"lib.gsh"});
}

TEST(AnalysisUsageClosure, SpecialNamesAndMissingEntries) {
    struct Case {
        const char* label;
        Entries entries;
        Names names;
        Names used;
    };
    const std::string flow = "src/main/resources/flow/Main.iflw";
    // In the first case lib.jar is used by the .jar rule, and its content then makes Helper.groovy
    // used. Without a flow file, Partner.wsdl stays unused. In the second case "Lib.JAR" fails the
    // case-sensitive suffix.
    const Case cases[] = {
        {"no flow file: only archives and what they reach",
         {{"src/main/resources/lib/lib.jar", "needs Helper.groovy"},
          {"src/main/resources/wsdl/Partner.wsdl", ""},
          {"src/main/resources/script/Helper.groovy", ""}},
         {"lib.jar", "Helper.groovy", "Partner.wsdl", "Other.groovy"},
         {"lib.jar", "Helper.groovy"}},
        {"the .jar rule is case-sensitive and needs no entry",
         {{flow, ""}},
         {"lib.jar", "Lib.JAR"},
         {"lib.jar"}},
        {"a listed name missing from the archive is used only when named",
         {{flow, "Ghost.groovy"}},
         {"Ghost.groovy", "Ghost2.groovy"},
         {"Ghost.groovy"}},
        {"a mapping listed under another case keeps its links unused",
         {{flow, "order.mmap"},
          {"src/main/resources/mapping/Order.mmap", "<l href='../xsd/Types.xsd'/>"},
          {"src/main/resources/xsd/Types.xsd", ""}},
         {"order.mmap", "Types.xsd"},
         {"order.mmap"}},
        {"the empty name is used as soon as a flow file exists",
         {{flow, ""}},
         {"", "x.groovy"},
         {""}},
    };
    // The label is streamed so that a failing case names itself.
    for (const Case& c : cases) {
        EXPECT_EQ(analyze_checked(testkit::make_archive(c.entries), c.names).used_resources, c.used)
            << c.label;
    }
}

TEST(AnalysisUsageClosure, AnEmptyResourceListGivesAnEmptyRecord) {
    // Even with a flow file present, an empty list of names leaves every part of the record empty.
    const ResourceUsage usage =
        analyze_checked(testkit::make_archive({{"src/main/resources/flow/Main.iflw", "x"}}), {});
    EXPECT_TRUE(usage.used_resources.empty());
    EXPECT_TRUE(usage.unused_resources.empty());
    EXPECT_TRUE(usage.referenced_in.empty());
    EXPECT_TRUE(usage.unused_dependencies.empty());
}

}  // namespace
}  // namespace tarnwick
