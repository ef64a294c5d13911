/*
 * Tests FlowArchive on its own. Entries are listed in central-directory order and read whole,
 * whether stored, deflated, large or empty, and find looks them up by full path. An entry that
 * opens but whose content cannot be read must throw UnreadableEntry. An entry that cannot be
 * opened, or bytes that are no archive, must throw another Error. Every entry failure must name
 * the entry's path.
 */
#include "analysis/flow_archive.h"

#include <gtest/gtest.h>

#include <string>

#include "support/archive/archive_builder.h"

namespace tarnwick {
namespace {

using testkit::ArchiveBuilder;
using testkit::Compression;

TEST(AnalysisFlowArchive, ListsEntriesInCentralDirectoryOrderAndReadsThemWhole) {
    const std::string large(300000, 'z');  // larger than the first read buffer
    // The first entry is added under a name that sorts last, so the index order can only come from
    // the central directory. Reading index 0 after the others shows that reads do not depend on
    // order.
    const std::string bytes = ArchiveBuilder()
                                  .add("z/last-name-first.txt", "first")
                                  .add("a/second.txt", "zweite \xC3\xA4", Compression::stored)
                                  .add("big.txt", large)
                                  .add("empty.txt", "")
                                  .build();
    FlowArchive archive(bytes);
    ASSERT_EQ(archive.entry_count(), 4u);
    EXPECT_EQ(archive.path(0), "z/last-name-first.txt");
    EXPECT_EQ(archive.path(1), "a/second.txt");
    EXPECT_EQ(archive.read_text(1), "zweite \xC3\xA4");
    EXPECT_EQ(archive.read_text(2), large);
    EXPECT_EQ(archive.read_text(3), "");
    EXPECT_EQ(archive.read_text(0), "first");
    EXPECT_EQ(archive.find("a/second.txt"), 1u);
    // find matches the full stored path only; a base name alone gives nullopt.
    EXPECT_EQ(archive.find("second.txt"), std::nullopt);
}

TEST(AnalysisFlowArchive, TellsOpeningFailuresFromUnreadableContent) {
    const std::string text = std::string(5000, 'x') + "tail";
    const std::string bytes = ArchiveBuilder()
                                  .add("deflated.txt", text)
                                  .add("stored.txt", text, Compression::stored)
                                  .add("latin1.txt",
                                       "Gr\xFC\xDF"
                                       "e")
                                  .add_encrypted("secret.txt", text, "pw")
                                  .build();
    struct Case {
        const char* label;
        std::string archive;
        const char* path;
        bool unreadable;  // false: the entry cannot even be opened
    };
    // Damaged stored or deflated data, a declared size too large or too small, and Latin-1 text
    // must be unreadable. Encryption, unsupported method 98 and a declared size near 4 GB, which
    // is over the entry limit, must instead fail when the entry is opened.
    const Case cases[] = {
        {"damaged deflated data", testkit::corrupt_entry_data(bytes, "deflated.txt"),
         "deflated.txt", true},
        {"damaged stored data", testkit::corrupt_entry_data(bytes, "stored.txt"), "stored.txt",
         true},
        {"declared size too large", testkit::set_declared_size(bytes, "deflated.txt", 9000),
         "deflated.txt", true},
        {"declared size too small", testkit::set_declared_size(bytes, "deflated.txt", 10),
         "deflated.txt", true},
        {"declared size of 4 GB, over the entry limit",
         testkit::set_declared_size(bytes, "deflated.txt", 0xFFFFFFF0u), "deflated.txt", false},
        {"stored size lies", testkit::set_declared_size(bytes, "stored.txt", 10), "stored.txt",
         true},
        {"not UTF-8", bytes, "latin1.txt", true},
        {"encrypted", bytes, "secret.txt", false},
        {"unsupported method", testkit::set_compression_method(bytes, "deflated.txt", 98),
         "deflated.txt", false},
    };
    for (const Case& c : cases) {
        FlowArchive archive(c.archive);
        // The dereference relies on each damaged archive still opening and still listing the
        // case's path.
        const std::size_t index = *archive.find(c.path);
        // UnreadableEntry is caught before Error so that the two kinds are told apart; either way
        // the message must contain the entry's path.
        try {
            archive.read_text(index);
            ADD_FAILURE() << c.label << ": read succeeded";
        } catch (const UnreadableEntry& error) {
            EXPECT_TRUE(c.unreadable) << c.label << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << c.label;
        } catch (const Error& error) {
            EXPECT_FALSE(c.unreadable) << c.label << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << c.label;
        }
    }
}

TEST(AnalysisFlowArchive, RejectsBytesThatAreNoArchive) {
    const std::string valid = testkit::make_archive({{"a.iflw", "x"}});
    // Empty bytes, a bare "PK", plain text, a cut of one byte or of half, and 100 NUL bytes must
    // all fail in the constructor itself.
    const std::string not_archives[] = {
        "",
        "PK",
        "just some text that is not a zip archive",
        testkit::truncate_archive(valid, valid.size() - 1),
        testkit::truncate_archive(valid, valid.size() / 2),
        std::string(100, '\0'),
    };
    for (const std::string& bytes : not_archives) {
        EXPECT_THROW(FlowArchive{bytes}, Error) << bytes.size() << " bytes";
    }
}

TEST(AnalysisFlowArchive, OpensAnArchiveWithoutEntries) {
    // An archive built with no entries opens with a count of zero, unlike empty bytes, which fail
    // above.
    FlowArchive archive(ArchiveBuilder().build());
    EXPECT_EQ(archive.entry_count(), 0u);
}

}  // namespace
}  // namespace tarnwick
