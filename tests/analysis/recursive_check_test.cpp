/*
 * Tests ReferenceScanner::_recursive_check. Each call reads the archive entry for one resource
 * name, finds the known names mentioned in its text, and updates three collections passed by
 * reference: the names already used, each name's list of referring resources, and the queue of
 * names still to check. CheckState bundles those three collections, so a test can hand state in
 * and read it back after one call. check builds a fresh archive and scanner over kNames for each
 * call. The tests fix which copies of a resource are read, that a referrer is recorded once per
 * name even across several copies, and that an entry that cannot be read raises Error instead of
 * being skipped.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/reference_scanner.h"
#include "support/archive/archive_builder.h"

namespace tarnwick {
namespace {

using Names = std::set<std::string>;

// The names the scanner looks for in every test that goes through check. A word in a resource's
// text only counts once it is in this set.
const Names kNames = {"util.groovy", "A.groovy", "B.groovy", "C.groovy", "Shared.groovy"};

// The three collections _recursive_check takes by reference. A default-constructed state stands
// for a first check, with nothing used, recorded or queued.
struct CheckState {
    Names used;
    ReferenceLists lists;
    Names work;
};

// state is taken by value, so each call works on its own copy and returns it updated. The archive
// and scanner live only for this one call.
CheckState check(const std::string& bytes, const std::string& resource, CheckState state = {}) {
    FlowArchive archive(bytes);
    ReferenceScanner scanner(archive, kNames);
    scanner._recursive_check(resource, state.used, state.lists, state.work);
    return state;
}

TEST(AnalysisRecursiveCheck, RecordsTheResourceForEveryNameInItsText) {
    const std::string bytes = testkit::make_archive(
        {{"src/main/resources/Main.groovy", "uses Shared.groovy and A.groovy, not Main.groovy"}});
    // Shared.groovy starts as used and already referred to by a/One.iflw, so the test can tell how
    // a known name is handled apart from a new one.
    CheckState before{{"Shared.groovy"}, {{"Shared.groovy", {"a/One.iflw"}}}, {}};
    const std::string main = "Main.groovy";
    FlowArchive archive(bytes);
    // This test uses its own name list so that Main.groovy is a known name. The expectations then
    // show that a resource naming itself adds neither a used entry nor a list for itself.
    ReferenceScanner scanner(archive, {"Main.groovy", "Shared.groovy", "A.groovy"});
    scanner._recursive_check(main, before.used, before.lists, before.work);
    // Already used: recorded but not queued again. New: used, queued and recorded.
    EXPECT_EQ(before.used, (Names{"Shared.groovy", "A.groovy"}));
    EXPECT_EQ(before.work, (Names{"A.groovy"}));
    // Main.groovy is appended after the existing referrer, so each list keeps the order in which
    // referrers were found.
    EXPECT_EQ(before.lists, (ReferenceLists{{"Shared.groovy", {"a/One.iflw", "Main.groovy"}},
                                            {"A.groovy", {"Main.groovy"}}}));
    // A second check records nothing twice.
    scanner._recursive_check(main, before.used, before.lists, before.work);
    EXPECT_EQ(before.lists.at("Shared.groovy"),
              (std::vector<std::string>{"a/One.iflw", "Main.groovy"}));
}

TEST(AnalysisRecursiveCheck, ReadsTheFirstCandidatePathOnly) {
    struct Case {
        const char* label;
        std::string archive;
        Names used;
    };
    const std::string at_root = "util.groovy";
    const std::string in_resources = "src/main/resources/util.groovy";
    const std::string in_script = "src/main/resources/script/util.groovy";
    // The root copy is long and has its data corrupted. A readable copy also sits directly in the
    // resource folder, and it would give B.groovy if the scanner fell back to it.
    const std::string unreadable_root = testkit::corrupt_entry_data(
        testkit::make_archive(
            {{at_root, std::string(4000, 'a') + "A.groovy"}, {in_resources, "B.groovy"}}),
        at_root);
    // Entries are often listed out of priority order, so archive order alone cannot explain the
    // outcome. A copy at the root wins over one directly in the resource folder, which wins over
    // any deeper copy.
    const Case cases[] = {
        {"archive root before the resource folder",
         testkit::make_archive(
             {{in_resources, "B.groovy"}, {at_root, "A.groovy"}, {in_script, "C.groovy"}}),
         {"A.groovy"}},
        {"resource folder before any subfolder",
         testkit::make_archive({{in_script, "C.groovy"}, {in_resources, "B.groovy"}}),
         {"B.groovy"}},
        {"a resource kept in a folder of its kind",
         testkit::make_archive({{"other/util.groovy", "A.groovy"}, {in_script, "C.groovy"}}),
         {"C.groovy"}},
        {"every copy below the resource folder, in archive order",
         testkit::make_archive({{"src/main/resources/script/v2/util.groovy", "B.groovy C.groovy"},
                                {in_script, "A.groovy C.groovy"}}),
         {"A.groovy", "B.groovy", "C.groovy"}},
        {"base name must match exactly",
         testkit::make_archive({{"src/main/resources/script/Util.groovy", "A.groovy"},
                                {"src/main/resources/script/util.groovy.bak", "B.groovy"},
                                {"src/main/resources/script/util.groovy/", ""}}),
         {}},
        {"outside the resource folder nothing is found",
         testkit::make_archive(
             {{"lib/util.groovy", "A.groovy"}, {"src/main/util.groovy", "B.groovy"}}),
         {}},
    };
    // Each case starts from an empty state, so used ends up holding exactly the names found in the
    // copies that were read.
    for (const Case& c : cases) {
        EXPECT_EQ(check(c.archive, "util.groovy").used, c.used) << c.label;
    }
    // A damaged first candidate fails the check rather than hiding the second one's names.
    EXPECT_THROW(check(unreadable_root, "util.groovy"), Error);
}

TEST(AnalysisRecursiveCheck, RecordsTheResourceOnceAcrossSeveralCopies) {
    const std::string bytes =
        testkit::make_archive({{"src/main/resources/script/util.groovy", "A.groovy"},
                               {"src/main/resources/script/v2/util.groovy", "A.groovy B.groovy"}});
    // Both copies mention A.groovy, yet A.groovy's list holds util.groovy only once.
    const CheckState after = check(bytes, "util.groovy");
    EXPECT_EQ(after.lists,
              (ReferenceLists{{"A.groovy", {"util.groovy"}}, {"B.groovy", {"util.groovy"}}}));
}

TEST(AnalysisRecursiveCheck, ReadsContentThatIsNotTextButFailsOnEntriesThatCannotBeRead) {
    // Binary bytes followed by a name. The text scan must still find A.groovy among them.
    static constexpr char kJar[] = "PK\x03\x04\x14\x00\xFF\xFE binary A.groovy";
    // The array has an embedded zero byte, so the length must be given explicitly; sizeof minus
    // one drops only the terminating zero.
    const std::string jar_bytes(kJar, sizeof kJar - 1);
    const std::string copies = testkit::make_archive(
        {{"src/main/resources/script/util.groovy", std::string(4000, 'x') + "C.groovy"},
         {"src/main/resources/lib/util.groovy", jar_bytes},
         {"src/main/resources/script/v2/util.groovy", "B.groovy"}});
    // The script, lib and script/v2 copies all lie below the resource folder and none is at the
    // root, so all three are read and their names merged.
    EXPECT_EQ(check(copies, "util.groovy").used, (Names{"A.groovy", "B.groovy", "C.groovy"}));
    const std::string damaged =
        testkit::corrupt_entry_data(copies, "src/main/resources/script/util.groovy");
    EXPECT_THROW(check(damaged, "util.groovy"), Error);

    const std::string encrypted =
        testkit::ArchiveBuilder()
            .add("src/main/resources/script/util.groovy", "A.groovy")
            .add_encrypted("src/main/resources/v2/util.groovy", "B.groovy", "pw")
            .build();
    EXPECT_THROW(check(encrypted, "util.groovy"), Error);
}

}  // namespace
}  // namespace tarnwick
