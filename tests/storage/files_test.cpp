/*
 * Tests the storage file helpers and the zone-less timestamp format against a real temporary
 * folder. Each test makes its own TempFolder and plants files, links, FIFOs or folders with chosen
 * rights. It then calls write_file_atomically, create_private_directory, keep_file_aside,
 * read_file or a manager constructor. Checks cover contents, mode bits read with lstat, and how
 * many entries remain in the folder, which shows that no temporary or stray copy was left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <vector>

#include "core/error.h"
#include "storage/artifact_cache_manager.h"
#include "storage/files.h"
#include "storage/local_time.h"
#include "storage/system_config_manager.h"
#include "storage_test_support.h"
#include "support/storage/in_memory_credential_store.h"

namespace tarnwick {
namespace {

using namespace std::chrono;
using testkit::mode_of;
using testkit::read_bytes;
using testkit::write_bytes;

// Counts only the direct entries of the folder, without recursing, and a link counts as one entry.
std::size_t entries_in(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The first write must already give 0600, and the chmod to 0666 afterwards shows that a later
// write does not keep the looser rights of the file it replaces.
TEST(StorageFiles, AtomicWriteReplacesTheWholeFileReadableByItsOwnerOnly) {
    testkit::TempFolder folder;
    const auto file = folder.path() / "data.json";
    const auto elsewhere = folder.path() / "elsewhere.json";
    const auto link = folder.path() / "link.json";
    write_file_atomically(file, "first content that is longer");
    EXPECT_EQ(mode_of(file), 0600u);
    ::chmod(file.c_str(), 0666);
    // The link's target is widened to 0666 so that a write which followed the link, or changed its
    // rights, would show up below.
    write_bytes(elsewhere, "not ours");
    ::chmod(elsewhere.c_str(), 0666);
    std::filesystem::create_symlink(elsewhere, link);

    write_file_atomically(file, "second");
    write_file_atomically(link, "through a link");

    EXPECT_EQ(read_bytes(file), "second");
    EXPECT_EQ(mode_of(file), 0600u);
    // Three entries are expected: data.json, elsewhere.json and link.json, which is now a plain
    // file. A fourth entry would be a leftover temporary.
    EXPECT_EQ(mode_of(link), 0600u);  // a file of its own now, not the link
    EXPECT_EQ(read_bytes(elsewhere), "not ours");
    EXPECT_EQ(entries_in(folder.path()), 3u);
}

TEST(StorageFiles, PrivateFoldersAreClosedToOthers) {
    testkit::TempFolder folder;
    const auto fresh = folder.path() / "a" / "b" / "fresh";
    // With true, the missing parents a and b are created too. The last check shows that without
    // it, a missing parent is an Error.
    create_private_directory(fresh, true);
    EXPECT_EQ(mode_of(fresh), 0700u);
    const auto earlier = folder.path() / "earlier";
    std::filesystem::create_directory(earlier);
    ::chmod(earlier.c_str(), 0755);
    // An existing 0755 folder is tightened to 0700 rather than refused.
    create_private_directory(earlier);
    EXPECT_EQ(mode_of(earlier), 0700u);
    write_bytes(folder.path() / "file", "x");
    EXPECT_THROW(create_private_directory(folder.path() / "file"), Error);
    EXPECT_THROW(create_private_directory(folder.path() / "missing" / "x"), Error);
}

TEST(StorageFiles, LinkInPlaceOfTheSettingsOrCacheFolderIsRefusedAndNotFollowed) {
    testkit::TempFolder folder;
    const auto elsewhere = folder.path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    ::chmod(elsewhere.c_str(), 0755);
    const auto linked_settings = folder.path() / "linked" / ".tarnwick";
    std::filesystem::create_directory(linked_settings.parent_path());
    std::filesystem::create_directory_symlink(elsewhere, linked_settings);
    const auto dangling = folder.path() / "dangling";
    std::filesystem::create_directory_symlink(folder.path() / "nowhere", dangling);
    const auto real_settings = folder.path() / "real" / ".tarnwick";
    std::filesystem::create_directories(real_settings);
    std::filesystem::create_directory_symlink(elsewhere, real_settings / "cache");

    // Turns the outcome into text so that one comparison checks the whole message. A call that
    // does not throw yields a marker that can never match.
    const auto refusal = [](const std::function<void()>& create) {
        try {
            create();
        } catch (const Error& failure) {
            return std::string(failure.what());
        }
        return std::string("(no failure)");
    };
    const auto store = std::make_shared<InMemoryCredentialStore>();
    // Each case pairs the path the message must name with the call that must refuse it. Both
    // managers are tried on the same linked settings folder.
    const std::pair<std::filesystem::path, std::function<void()>> cases[] = {
        {linked_settings, [&] { SystemConfigManager(linked_settings, store); }},
        {linked_settings, [&] { ArtifactCacheManager{linked_settings}; }},
        {dangling, [&] { create_private_directory(dangling); }},
        {real_settings / "cache", [&] { ArtifactCacheManager{real_settings}; }},
    };
    for (const auto& [link, create] : cases) {
        EXPECT_EQ(refusal(create), "Der Ordner '" + link.string() +
                                       "' ist ein symbolischer Link. Tarnwick folgt ihm nicht, "
                                       "damit Einstellungen und Listen nicht an einem anderen "
                                       "Ort landen. Bitte ersetzen Sie den Link durch einen "
                                       "Ordner.");
    }
    // Nothing was done through the links: elsewhere keeps 0755 and stays empty, and the dangling
    // link's target was never created.
    EXPECT_EQ(mode_of(elsewhere), 0755u) << "the link's target keeps its rights";
    EXPECT_EQ(entries_in(elsewhere), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "nowhere"));
}

TEST(StorageFiles, FailedAtomicWriteLeavesTheOldFileAndNoTemporary) {
    testkit::TempFolder folder;
    const auto file = folder.path() / "data.json";
    write_bytes(file, "old");
    {
        testkit::FileSizeLimit limit(1024);
        // The 1024-byte limit makes the 4096-byte write fail partway, as on a full disk.
        EXPECT_THROW(write_file_atomically(file, std::string(4096, 'x')), Error);
    }
    EXPECT_EQ(read_bytes(file), "old");
    // One entry left means the old file kept its content and the partial temporary was removed.
    EXPECT_EQ(entries_in(folder.path()), 1u);

    // A missing parent folder is an Error, and write_file_atomically does not create it.
    EXPECT_THROW(write_file_atomically(folder.path() / "missing" / "data.json", "x"), Error);
}

TEST(StorageFiles, KeepFileAsideNeverOverwritesAnEarlierCopy) {
    testkit::TempFolder folder;
    const auto file = folder.path() / "data.json";
    write_bytes(file, "one");
    EXPECT_EQ(keep_file_aside(file), folder.path() / "data.json.bak");
    write_file_atomically(file, "two");
    // Because data.json.bak already exists, the next copy gets .bak.1. Each further copy takes the
    // next free suffix instead of overwriting.
    EXPECT_EQ(keep_file_aside(file), folder.path() / "data.json.bak.1");

    EXPECT_EQ(read_bytes(folder.path() / "data.json.bak"), "one");
    EXPECT_EQ(read_bytes(folder.path() / "data.json.bak.1"), "two");
    // A copy can hold secrets: it is the owner's alone, whatever the file's rights were.
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(mode_of(keep_file_aside(file)), 0600u);
    // A missing source is an Error, not an empty copy.
    EXPECT_THROW(keep_file_aside(folder.path() / "missing.json"), Error);
}

// A link planted in the file's place is set aside as a link: the file it leads to keeps its
// rights.
TEST(StorageFiles, KeepFileAsideLeavesTheTargetOfALinkAlone) {
    testkit::TempFolder folder;
    const auto elsewhere = folder.path() / "elsewhere";
    const auto file = folder.path() / "data.json";
    write_bytes(elsewhere, "not ours");
    ::chmod(elsewhere.c_str(), 0644);
    std::filesystem::create_symlink(elsewhere, file);
    const auto copy = keep_file_aside(file);
    // The copy is itself a link, and the file behind it keeps 0644.
    EXPECT_TRUE(std::filesystem::is_symlink(copy));
    EXPECT_EQ(mode_of(elsewhere), 0644u);
}

// Whatever stands in a settings file's place, reading it ends at once in a failure that names
// it: no link is followed, no FIFO waited on, no file of any size taken.
TEST(StorageFiles, ReadFileTakesOnlyARegularFileWithinTheLimit) {
    testkit::TempFolder folder;
    const auto target = folder.path() / "target.json";
    write_bytes(target, "[]");
    // name is also the file name in the folder, make plants the object at that path, and reason is
    // a fragment the error must contain.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    // Reading the zero device would never end, and opening a FIFO with no writer would block, so
    // these cases pass only if read_file refuses before reading. 101 bytes is one past the limit
    // of 100.
    const std::vector<Case> cases = {
        {"link to a file", [&](const auto& path) { std::filesystem::create_symlink(target, path); },
         "ist ein symbolischer Link"},
        {"link to the zero device",
         [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "ist ein symbolischer Link"},
        {"FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "ist keine gew\xC3\xB6hnliche Datei"},
        {"folder", [](const auto& path) { std::filesystem::create_directory(path); },
         "ist keine gew\xC3\xB6hnliche Datei"},
        {"too large", [](const auto& path) { write_bytes(path, std::string(101, 'x')); },
         "ist gr\xC3\xB6\xC3\x9F"
         "er als 100 Bytes"},
    };
    for (const Case& test : cases) {
        const auto path = folder.path() / test.name;
        test.make(path);
        try {
            read_file(path, 100);
            ADD_FAILURE() << test.name << " was read";
        } catch (const Error& failure) {
            EXPECT_NE(std::string(failure.what()).find(test.reason), std::string::npos)
                << test.name << ": " << failure.what();
        }
    }
    // Exactly 100 bytes is accepted, so the limit is inclusive.
    write_bytes(target, std::string(100, 'x'));
    EXPECT_EQ(read_file(target, 100).size(), 100u);
}

// Builds a zone-less LocalDateTime as a day count for the date plus the time as durations, down to
// microseconds. us defaults to 0.
LocalDateTime at(int y, unsigned mo, unsigned d, int h, int mi, int s, int us = 0) {
    return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + microseconds{us};
}

TEST(StorageLocalTime, FormatsMicrosecondsOnlyWhenThereAreAny) {
    // The fraction is printed as six digits only when nonzero, so 45 microseconds gives .000045. A
    // year below 1000 is padded to four digits.
    EXPECT_EQ(format_local_timestamp(at(2024, 3, 7, 9, 5, 2, 45)), "2024-03-07T09:05:02.000045");
    EXPECT_EQ(format_local_timestamp(at(2024, 3, 7, 9, 5, 2)), "2024-03-07T09:05:02");
    EXPECT_EQ(format_local_timestamp(at(999, 12, 31, 23, 59, 59, 999999)),
              "0999-12-31T23:59:59.999999");
}

TEST(StorageLocalTime, ParsesIsoDateTimesWithoutZone) {
    // Accepted: T or a space before the time, fewer than six fraction digits (.5 is 500000
    // microseconds), a seventh digit dropped rather than rounded (.1234567 is 123456), and time
    // parts left off from the end. Refused: any zone, 29 February in a non-leap year, hour 24, a
    // trailing dot, unpadded fields, empty and non-date text.
    const std::vector<std::pair<std::string, std::optional<LocalDateTime>>> cases = {
        {"2024-03-07T09:05:02.000045", at(2024, 3, 7, 9, 5, 2, 45)},
        {"2024-03-07T09:05:02", at(2024, 3, 7, 9, 5, 2)},
        {"2024-03-07 09:05:02.5", at(2024, 3, 7, 9, 5, 2, 500000)},
        {"2024-03-07T09:05:02.1234567", at(2024, 3, 7, 9, 5, 2, 123456)},
        {"2024-03-07T09:05", at(2024, 3, 7, 9, 5, 0)},
        {"2024-03-07T09", at(2024, 3, 7, 9, 0, 0)},
        {"2024-03-07", at(2024, 3, 7, 0, 0, 0)},
        {"2024-02-29T00:00:00", at(2024, 2, 29, 0, 0, 0)},
        {"2024-03-07T09:05:02Z", std::nullopt},
        {"2024-03-07T09:05:02+01:00", std::nullopt},
        {"2023-02-29T00:00:00", std::nullopt},
        {"2024-03-07T24:00:00", std::nullopt},
        {"2024-03-07T09:05:02.", std::nullopt},
        {"2024-3-7", std::nullopt},
        {"", std::nullopt},
        {"gestern", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parse_local_timestamp(text), expected) << text;
    }
}

}  // namespace
}  // namespace tarnwick
