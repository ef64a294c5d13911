/*
 * Checks that the resource-usage analysis handles damaged input. A truncated, mislabelled,
 * encrypted or oversized archive must end in an Error whose message names the broken entry or the
 * ZIP format. Damage to an entry that nothing reaches must still give the full used set.
 * flow_archive_with builds a five-entry flow that table rows then damage with testkit helpers
 * before passing it to analyze_checked or analyze_resource_usage. Further tests cover the
 * per-entry size limit, entry paths stored without the UTF-8 flag, and an empty resource list that
 * must still open the flow files.
 */
#include <gtest/gtest.h>

#include <optional>

#include "analysis/resource_usage.h"
#include "core/error.h"
#include "support/archive/archive_builder.h"
#include "usage_test_support.h"

namespace tarnwick {
namespace {

using Names = std::set<std::string>;

// Damage rows target entries by these full paths, and failure rows expect the same path to appear
// in the error message.
const std::string kFlow = "src/main/resources/flow/Main.iflw";
const std::string kScript = "src/main/resources/script/Used.groovy";
const std::string kSchema = "src/main/resources/xsd/Types.xsd";
const std::string kMapping = "src/main/resources/mapping/Order.mmap";
// tools.jar has no entry in any archive here, yet every row expects it used, even the archive
// without entries, so its use never depends on archive content.
const Names kNames = {"Used.groovy", "Types.xsd", "Order.mmap", "Helper.groovy", "tools.jar"};

// A flow whose every entry is long enough that damaging its compressed data is noticed.
testkit::ArchiveBuilder flow_archive_with(const std::string& encrypted_path = "") {
    const std::string padding(3000, ' ');
    // The flow names Used.groovy and Order.mmap, the script at kScript names Helper.groovy, and
    // the mapping links Types.xsd. Unused.groovy is named by nothing, so damage to it must not
    // fail the analysis.
    const std::pair<std::string, std::string> entries[] = {
        {kFlow, padding + "Used.groovy Order.mmap"},
        {kScript, padding + "Helper.groovy"},
        {kSchema, padding + "<xs:schema/>"},
        {kMapping, padding + "<l href='Types.xsd'/>"},
        {"src/main/resources/script/Unused.groovy", padding},
    };
    testkit::ArchiveBuilder builder;
    for (const auto& [path, text] : entries) {
        // Only an entry whose path equals encrypted_path is encrypted, with password "pw"; the
        // default matches none of the listed paths, so the default build is fully readable.
        if (path == encrypted_path) {
            builder.add_encrypted(path, text, "pw");
        } else {
            builder.add(path, text);
        }
    }
    return builder;
}

// One row: a label for messages, the archive bytes, and either a failure fragment or the expected
// used set.
struct BadInputCase {
    const char* label;
    std::string archive;
    // Set when the analysis must fail: a piece of the message. Otherwise the used set.
    std::optional<std::string> failure;
    // Failure rows leave this empty; only rows without a failure compare it.
    Names used = {};
};

TEST(AnalysisBadInput, EndsWithAClearFailureNamingTheEntry) {
    const std::string good = flow_archive_with().build();
    // Helper.groovy is reached only through the script and Types.xsd only through the mapping, so
    // this set shows that the closure follows both kinds of links.
    const Names all_used = {"Used.groovy", "Order.mmap", "Types.xsd", "Helper.groovy", "tools.jar"};
    // Whole-archive damage (no bytes, HTML text, a cut of 30 bytes or half the size) must mention
    // "ZIP". Damage to an entry that the closure reaches must name that entry's path. A broken
    // local header, or a local name length 3 bytes too long, gives the German header message
    // quoting the path. Damage or encryption on Unused.groovy still yields all_used.
    const BadInputCase cases[] = {
        {"intact", good, std::nullopt, all_used},
        {"no bytes", "", "ZIP"},
        {"text instead of an archive", "<html>Service Unavailable</html>", "ZIP"},
        {"truncated archive", testkit::truncate_archive(good, good.size() - 30), "ZIP"},
        {"archive cut in half", testkit::truncate_archive(good, good.size() / 2), "ZIP"},
        {"damaged flow file", testkit::corrupt_entry_data(good, kFlow), kFlow},
        {"flow file that lies about its size", testkit::set_declared_size(good, kFlow, 100), kFlow},
        {"flow file in Latin-1",
         testkit::make_archive({{kFlow,
                                 "Used.groovy Stra\xDF"
                                 "e"}}),
         kFlow},
        {"flow file with an unsupported method", testkit::set_compression_method(good, kFlow, 98),
         kFlow},
        {"encrypted flow file", flow_archive_with(kFlow).build(), kFlow},
        {"flow file whose local header is damaged", testkit::corrupt_local_header(good, kFlow),
         "der Kopf des Eintrags \u201E" + kFlow + "\u201C ist beschädigt"},
        {"schema whose local header is damaged", testkit::corrupt_local_header(good, kSchema),
         "der Kopf des Eintrags \u201E" + kSchema + "\u201C ist beschädigt"},
        {"script whose local name length lies",
         testkit::set_local_name_length(good, kScript,
                                        static_cast<std::uint16_t>(kScript.size() + 3)),
         "der Kopf des Eintrags \u201E" + kScript + "\u201C ist beschädigt"},
        {"encrypted schema", flow_archive_with(kSchema).build(), kSchema},
        {"encrypted mapping", flow_archive_with(kMapping).build(), kMapping},
        {"encrypted script that the closure reaches", flow_archive_with(kScript).build(), kScript},
        {"encrypted script that nothing reaches",
         flow_archive_with("src/main/resources/script/Unused.groovy").build(), std::nullopt,
         all_used},
        {"damaged schema", testkit::corrupt_entry_data(good, kSchema), kSchema},
        {"damaged mapping", testkit::corrupt_entry_data(good, kMapping), kMapping},
        {"damaged script that the closure reaches", testkit::corrupt_entry_data(good, kScript),
         kScript},
        {"script that lies about its size", testkit::set_declared_size(good, kScript, 1), kScript},
        {"damaged script that nothing reaches",
         testkit::corrupt_entry_data(good, "src/main/resources/script/Unused.groovy"), std::nullopt,
         all_used},
        {"archive without entries", testkit::ArchiveBuilder().build(), std::nullopt, {"tools.jar"}},
    };
    // A row passes either by returning with no failure set and the expected used set, or by
    // throwing an Error whose message contains the failure fragment; exceptions of other types
    // escape and fail the test.
    for (const BadInputCase& c : cases) {
        try {
            const ResourceUsage usage = analyze_checked(c.archive, kNames);
            EXPECT_FALSE(c.failure) << c.label << ": no failure";
            EXPECT_EQ(usage.used_resources, c.used) << c.label;
        } catch (const Error& error) {
            // ASSERT ends the test at an unexpected failure, since the next line dereferences the
            // optional and would read an empty one.
            ASSERT_TRUE(c.failure) << c.label << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(*c.failure), std::string::npos)
                << c.label << ": " << error.what();
        }
    }
}

// The limit of 4096 is passed explicitly: an entry of exactly 4096 bytes passes, 4097 bytes fail,
// and every failure message must contain "4096 Bytes".
TEST(AnalysisBadInput, AnEntryLargerThanTheLimitFailsTheAnalysis) {
    constexpr std::size_t kLimit = 4096;
    const std::string large(kLimit + 1, 'x');
    const std::string fits(kLimit, 'x');
    struct Case {
        const char* label;
        std::string archive;
        bool fails;
    };
    // The flow names Types.xsd so the 4097-byte schema is reached. Rows below lower its declared
    // size to 10 or declare 0x7FFFFFFF on a tiny schema; both must still fail, so neither the
    // actual nor the declared size may pass the limit. The last row fails even though its empty
    // flow names nothing.
    const std::string schema_too_large =
        testkit::make_archive({{kFlow, "Types.xsd"}, {kSchema, large}});
    const Case cases[] = {
        {"flow file at the limit", testkit::make_archive({{kFlow, fits}}), false},
        {"flow file one byte over", testkit::make_archive({{kFlow, large}}), true},
        {"schema one byte over", schema_too_large, true},
        {"schema declaring a small size", testkit::set_declared_size(schema_too_large, kSchema, 10),
         true},
        {"schema declaring a size over the limit",
         testkit::set_declared_size(testkit::make_archive({{kFlow, ""}, {kSchema, "<a/>"}}),
                                    kSchema, 0x7FFFFFFF),
         true},
    };
    // Unlike the table above, a row that does not fail passes without any check of the result.
    for (const Case& c : cases) {
        try {
            analyze_resource_usage(c.archive, kNames, kLimit);
            EXPECT_FALSE(c.fails) << c.label;
        } catch (const Error& error) {
            EXPECT_TRUE(c.fails) << c.label << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find("4096 Bytes"), std::string::npos)
                << c.label << ": " << error.what();
        }
    }
}

// Both non-ASCII paths have the UTF-8 flag cleared and must still be read as UTF-8 bytes. The
// flow's mention of Überweisung.groovy reaches that script, which names Helper.groovy.
// Zählung.wsdl counts through its path under the wsdl folder.
TEST(AnalysisBadInput, EntryPathsAreTakenAsStoredWithoutTheUtf8Flag) {
    const std::string script = "src/main/resources/\u00DCberweisung.groovy";
    const std::string wsdl = "src/main/resources/wsdl/Z\u00E4hlung.wsdl";
    std::string archive = testkit::make_archive(
        {{kFlow, "\u00DCberweisung.groovy"}, {script, "Helper.groovy"}, {wsdl, "<definitions/>"}});
    archive = testkit::clear_utf8_flag(testkit::clear_utf8_flag(archive, script), wsdl);
    const ResourceUsage usage =
        analyze_checked(archive, {"\u00DCberweisung.groovy", "Helper.groovy", "Z\u00E4hlung.wsdl"});
    EXPECT_EQ(usage.used_resources,
              (Names{"\u00DCberweisung.groovy", "Helper.groovy", "Z\u00E4hlung.wsdl"}));
}

// With no resource names the analysis must still open the archive and read the flow files, so a
// damaged flow or bytes that are no archive throw instead of returning an empty result.
TEST(AnalysisBadInput, AnEmptyResourceListStillReadsTheFlowFiles) {
    const std::string damaged = testkit::corrupt_entry_data(flow_archive_with().build(), kFlow);
    EXPECT_THROW(analyze_resource_usage(damaged, {}), Error);
    EXPECT_THROW(analyze_resource_usage("not a zip", {}), Error);
}

}  // namespace
}  // namespace tarnwick
