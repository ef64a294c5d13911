#include <gtest/gtest.h>

#include "core/error.h"
#include "storage/artifact_cache_manager.h"
#include "storage/credential_store.h"
#include "storage/system_config_manager.h"
#include "storage_test_support.h"
#include "support/storage/in_memory_credential_store.h"
#include "support/storage/manual_clock.h"

namespace tarnwick {
namespace {

using namespace std::chrono;
using testkit::printed_lines;
using testkit::read_bytes;
using testkit::write_bytes;

const LocalDateTime saved_at = local_days{year{2024} / 3 / 7} + hours{9} + minutes{5} + seconds{2};

IntegrationPackagePtr package(const std::string& id, const std::string& name) {
    return std::make_shared<const IntegrationPackage>(Json{
        {"Id", id},
        {"Name", name},
        {"Description", nullptr},
        {"ModifiedDate", "1700000000000"},
        {"IntegrationDesigntimeArtifacts",
         {{"__deferred",
           {{"uri", "https://tenant.example/api/v1/IntegrationPackages('" + id +
                        "')/IntegrationDesigntimeArtifacts"}}}}},
    });
}

IntegrationDesigntimeArtifactPtr flow(const std::string& id, const std::string& package_id) {
    return std::make_shared<const IntegrationDesigntimeArtifact>(Json{
        {"Id", id},
        {"Version", "1.0.3"},
        {"PackageId", package_id},
        {"Name", "Fluss " + id},
        {"Sender", nullptr},
        {"Resources",
         {{"__deferred",
           {{"uri", "https://tenant.example/api/v1/IntegrationDesigntimeArtifacts(Id='" + id +
                        "',Version='1.0.3')/Resources"}}}}},
    });
}

class StorageListingCache : public ::testing::Test {
protected:
    ArtifactCacheManager open() { return ArtifactCacheManager(settings, clock); }

    // Saves packages P1 (two flows) and P2 (no flows, so not among the listed packages).
    void save_sample(const ArtifactCacheManager& cache, const std::string& system) {
        const auto p1 = package("P1", "Paket \xC3\x84");
        const auto p2 = package("P2", "Leer");
        ArtifactsCache flows;
        flows.set("P1", {flow("F1", "P1"), flow("F2", "P1")});
        flows.set("P2", {});
        cache.save_cache(system, {p1}, {p1, p2}, flows);
    }

    std::filesystem::path dev_cache_file() const {
        return settings / "cache" /
               "cache_4030fe15babb7045f9036c2316babda746af34b61e623354c61828526c4e2ad5.json";
    }

    void write_cache(const std::string& content) { write_bytes(dev_cache_file(), content); }

    testkit::TempFolder home;
    std::filesystem::path settings = home.path() / ".tarnwick";
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(saved_at);
};

TEST_F(StorageListingCache, CreatesTheCacheFolderWithItsParents) {
    EXPECT_EQ(open().cache_dir(), settings / "cache");
    EXPECT_TRUE(std::filesystem::is_directory(settings / "cache"));
    for (const auto& folder : {settings, settings / "cache"}) {
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all)
            << folder;
    }

    write_bytes(home.path() / "plain-file", "x");
    EXPECT_THROW(ArtifactCacheManager(home.path() / "plain-file", clock), Error);
}

TEST_F(StorageListingCache, EachNameHasAFileOfItsOwnNamedByItsHash) {
    const auto cache = open();
    // The SHA-256 of the name's UTF-8 bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"DEV", "cache_4030fe15babb7045f9036c2316babda746af34b61e623354c61828526c4e2ad5.json"},
        {"", "cache_e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855.json"},
        {"Pr\xC3\xBC"
         "fung",
         "cache_ffdca298a34e8654699dc35360377138786c85921b717e038480c8a9f41f3cb5.json"},
    };
    for (const auto& [name, file] : cases) {
        EXPECT_EQ(cache._get_cache_file(name), settings / "cache" / file) << name;
    }
}

TEST_F(StorageListingCache, NamesThatOnceSharedAFileKeepTheirOwnListings) {
    const auto cache = open();
    const std::vector<std::string> names = {"Prod EU", "Prod_EU", "Prod/EU"};
    for (const std::string& name : names) {
        cache.save_cache(name, {package(name, name)}, {package(name, name)}, {});
    }
    for (const std::string& name : names) {
        const auto listing = cache.load_cache(name);
        ASSERT_TRUE(listing.has_value()) << name;
        ASSERT_EQ(listing->packages.size(), 1u);
        EXPECT_EQ(listing->packages[0]->id, name);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings / "cache"), {}), 3);
}

TEST_F(StorageListingCache, AFileOfTheEarlierNameIsReadOnceAndThenLivesUnderTheNewName) {
    const auto cache = open();
    save_sample(cache, "Prod EU");
    const auto current = cache._get_cache_file("Prod EU");
    const auto earlier = settings / "cache" / "cache_Prod_EU.json";
    EXPECT_EQ(cache._legacy_cache_file("Prod EU"), earlier);
    std::filesystem::rename(current, earlier);

    const auto age = cache.get_cache_age("Prod EU");
    const auto listing = cache.load_cache("Prod EU");
    ASSERT_TRUE(listing.has_value());
    EXPECT_EQ(listing->packages.size(), 1u);
    EXPECT_TRUE(age.has_value());
    EXPECT_TRUE(std::filesystem::exists(current));
    EXPECT_FALSE(std::filesystem::exists(earlier));
    EXPECT_FALSE(cache.load_cache("Prod_EU").has_value()) << "the other name's file is its own";

    // A save under the new name drops a stale file of the earlier name.
    write_bytes(earlier, "{}");
    cache.save_cache("Prod/EU", {}, {}, {});
    EXPECT_FALSE(std::filesystem::exists(earlier));
}

TEST_F(StorageListingCache, WritesTheFileFormatAndReadsTheListingBack) {
    const auto cache = open();
    save_sample(cache, "DEV");

    const auto text = read_bytes(cache._get_cache_file("DEV"));
    EXPECT_TRUE(
        text.starts_with("{\n"
                         "  \"timestamp\": \"2024-03-07T09:05:02\",\n"
                         "  \"all_packages_count\": 2,\n"
                         "  \"packages\": [\n"
                         "    {\n"
                         "      \"id\": \"P1\",\n"
                         "      \"name\": \"Paket \\u00c4\",\n"))
        << text;
    EXPECT_TRUE(text.ends_with("\n}"));
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    const auto document = Json::parse(text);
    std::vector<std::string> members;
    for (const auto& [name, value] : document.items()) {
        members.push_back(name);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"timestamp", "all_packages_count", "packages",
                                                 "artifacts"}));
    EXPECT_EQ(document["artifacts"].size(), 2u);
    EXPECT_EQ(document["artifacts"].begin().key(), "P1");
    EXPECT_EQ(document["artifacts"]["P1"].size(), 2u);
    EXPECT_EQ(document["artifacts"]["P2"], Json::array());

    const auto listing = cache.load_cache("DEV");
    ASSERT_TRUE(listing.has_value());
    EXPECT_EQ(listing->timestamp, "2024-03-07T09:05:02");
    EXPECT_EQ(listing->all_packages_count, 2);
    ASSERT_EQ(listing->packages.size(), 1u);
    EXPECT_EQ(listing->packages[0]->to_dict(), package("P1", "Paket \xC3\x84")->to_dict());
    ASSERT_EQ(listing->artifacts_cache.size(), 2u);
    EXPECT_EQ(listing->artifacts_cache.entries()[0].first, "P1");
    EXPECT_EQ(listing->artifacts_cache.entries()[1].first, "P2");
    const auto* p1_flows = listing->artifacts_cache.find("P1");
    ASSERT_EQ(p1_flows->size(), 2u);
    EXPECT_EQ((*p1_flows)[1]->to_dict(), flow("F2", "P1")->to_dict());
    EXPECT_TRUE(listing->artifacts_cache.find("P2")->empty());
}

TEST_F(StorageListingCache, TimestampCarriesMicrosecondsOnlyWhenThereAreAny) {
    const auto cache = open();
    clock->set(saved_at + microseconds{45});
    save_sample(cache, "DEV");
    EXPECT_EQ(cache.load_cache("DEV")->timestamp, "2024-03-07T09:05:02.000045");

    clock->set(saved_at);
    save_sample(cache, "DEV");
    EXPECT_EQ(cache.load_cache("DEV")->timestamp, "2024-03-07T09:05:02");
    EXPECT_EQ(cache.get_cache_age("DEV"), 0);
}

TEST_F(StorageListingCache, AgeIsInWholeMinutesCutTowardsZero) {
    const auto cache = open();
    clock->set(saved_at + microseconds{250000});
    save_sample(cache, "DEV");
    const std::vector<std::pair<microseconds, std::int64_t>> cases = {
        {minutes{59} + seconds{59}, 59},
        {hours{1}, 60},
        {seconds{-30}, 0},
        {seconds{-90}, -1},
        {hours{-48}, -2880},
    };
    const auto listing = cache.load_cache("DEV");
    ASSERT_TRUE(listing.has_value());
    for (const auto& [elapsed, age] : cases) {
        clock->set(saved_at + microseconds{250000} + elapsed);
        EXPECT_EQ(cache.get_cache_age("DEV"), age) << elapsed.count();
        EXPECT_EQ(cache.cache_age(*listing), age) << "from the listing loaded, " << elapsed.count();
    }
}

TEST_F(StorageListingCache, MissingMembersTakeTheirDefaults) {
    const auto cache = open();
    write_cache(R"({"timestamp": "2024-03-07T09:05:02"})");
    auto listing = cache.load_cache("DEV");
    ASSERT_TRUE(listing.has_value());
    EXPECT_TRUE(listing->packages.empty());
    EXPECT_TRUE(listing->artifacts_cache.empty());
    EXPECT_EQ(listing->all_packages_count, 0);

    write_cache(R"({"packages": [{"id": "A"}, {"id": "B"}, {"id": "C"}], "artifacts": {}})");
    std::optional<std::int64_t> age = 1;
    const auto lines = printed_lines([&] {
        listing = cache.load_cache("DEV");
        age = cache.get_cache_age("DEV");
    });
    ASSERT_TRUE(listing.has_value());
    EXPECT_EQ(listing->all_packages_count, 3);
    EXPECT_EQ(listing->timestamp, std::nullopt);
    EXPECT_EQ(age, std::nullopt);
    EXPECT_TRUE(lines.empty());
}

TEST_F(StorageListingCache, NoFileMeansNoListingAndNoAge) {
    const auto cache = open();
    const auto lines = printed_lines([&] {
        EXPECT_EQ(cache.load_cache("DEV"), std::nullopt);
        EXPECT_EQ(cache.get_cache_age("DEV"), std::nullopt);
    });
    EXPECT_TRUE(lines.empty());
}

TEST_F(StorageListingCache, BrokenFileGivesOneLineAndNoListing) {
    const auto cache = open();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"timestamp": "2024-03-07T09:05:02", "packages": [1]})", "'packages' Eintrag 1"},
        {R"({"packages": {}})", "'packages' ist keine Liste"},
        {R"({"artifacts": []})", "'artifacts' ist kein Objekt"},
        {R"({"artifacts": {"P1": {}}})", "'P1' ist keine Liste"},
        {R"({"artifacts": {"P1": ["F1"]}})", "'P1' Eintrag 1"},
        {R"({"all_packages_count": "2"})", "all_packages_count"},
        {R"([])", "kein JSON-Objekt"},
        {R"({"packages": [)", "kein g\xC3\xBCltiges JSON"},
        {R"({"packages": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "(Zeile 1, Spalte 269: mehr als 256 verschachtelte Ebenen)"},
        {"", "ist keine gewöhnliche Datei"},  // a folder where the file should be
    };
    for (const auto& [content, reason] : cases) {
        SCOPED_TRACE(content);
        std::filesystem::remove_all(dev_cache_file());
        if (content.empty()) {
            std::filesystem::create_directory(dev_cache_file());
        } else {
            write_cache(content);
        }
        std::optional<CachedListing> listing;
        const auto lines = printed_lines([&] { listing = cache.load_cache("DEV"); });
        EXPECT_FALSE(listing.has_value());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("Fehler beim Laden des Cache: ")) << lines[0];
        EXPECT_NE(lines[0].find(reason), std::string::npos) << lines[0];
        EXPECT_TRUE(printed_lines([&] { cache.get_cache_age("DEV"); }).empty());
    }
}

TEST_F(StorageListingCache, UnusableTimestampGivesNoAge) {
    const auto cache = open();
    for (const auto* timestamp : {R"("2024-03-07T09:05:02+01:00")", R"("2024-03-07T09:05:02Z")",
                                  R"("gestern")", R"(17)", R"(null)", R"("")"}) {
        write_cache(std::string(R"({"timestamp": )") + timestamp + "}");
        EXPECT_EQ(cache.get_cache_age("DEV"), std::nullopt) << timestamp;
        const auto listing = cache.load_cache("DEV");
        ASSERT_TRUE(listing.has_value());
        EXPECT_EQ(cache.cache_age(*listing), std::nullopt) << timestamp;
    }
}

// A listing of `count` packages B0, B1, ... with one flow each, saved in the background.
void save_in_background(const ArtifactCacheManager& cache, int count) {
    auto packages = std::make_shared<std::vector<IntegrationPackagePtr>>();
    auto flows = std::make_shared<ArtifactsCache>();
    for (int number = 0; number < count; ++number) {
        const std::string id = "B" + std::to_string(number);
        packages->push_back(package(id, id));
        flows->set(id, {flow("F" + id, id)});
    }
    cache.save_cache_in_background("DEV", packages, static_cast<std::size_t>(count) + 1, flows);
}

TEST_F(StorageListingCache, BackgroundSavesLandInTheOrderAskedAndReadsWaitForThem) {
    {
        const auto cache = open();
        save_sample(cache, "DEV");
        for (int count = 1; count <= 3; ++count) {
            clock->set(saved_at + minutes{count});
            save_in_background(cache, count);
        }
        clock->set(saved_at + minutes{10});
        const auto listing = cache.load_cache("DEV");  // asked at once, without waiting
        ASSERT_TRUE(listing.has_value());
        EXPECT_EQ(listing->packages.size(), 3u);
        EXPECT_EQ(listing->all_packages_count, 4);
        EXPECT_EQ(listing->timestamp, "2024-03-07T09:08:02") << "the time the save was asked for";
        EXPECT_EQ(cache.cache_age(*listing), 7);

        save_in_background(cache, 2);
        save_sample(cache, "DEV");
        EXPECT_EQ(cache.load_cache("DEV")->packages.size(), 1u) << "the later save stays";

        save_in_background(cache, 5);
    }
    EXPECT_EQ(open().load_cache("DEV")->packages.size(), 5u) << "closing finishes the saves";
}

TEST_F(StorageListingCache, FailedSaveLeavesThePreviousFileWhole) {
    const auto cache = open();
    save_sample(cache, "DEV");
    const auto file = dev_cache_file();
    const auto before = read_bytes(file);
    std::vector<IntegrationPackagePtr> many;
    for (int i = 0; i < 200; ++i) {
        many.push_back(package("P" + std::to_string(i), "Paket"));
    }

    std::vector<std::string> lines;
    {
        testkit::FileSizeLimit limit(8192);
        lines = printed_lines([&] { cache.save_cache("DEV", many, many, {}); });
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Fehler beim Speichern des Cache: ")) << lines[0];
    EXPECT_EQ(read_bytes(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings / "cache"), {}), 1);

    std::filesystem::remove_all(settings / "cache");
    lines = printed_lines([&] { save_sample(cache, "DEV"); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Fehler beim Speichern des Cache: ")) << lines[0];
}

TEST(StorageNoSecrets, SystemsFileAndCachesHoldNoClientSecret) {
    testkit::TempFolder home;
    const auto settings = home.path() / ".tarnwick";
    const std::string secret = "client-secret-4711";
    auto store = std::make_shared<InMemoryCredentialStore>();
    SystemConfigManager systems(settings, store);
    const ArtifactCacheManager cache(settings);

    systems.add_system(
        SystemConfig("DEV", "id", secret, "https://auth.example", "https://t.example"));
    cache.save_cache("DEV", {package("P1", "Paket")}, {package("P1", "Paket")}, {});
    systems.add_system(
        SystemConfig("QA", "id", secret + "-qa", "https://a.example", "https://q.example"));
    systems.remove_system("DEV");

    EXPECT_TRUE(testkit::storage_files_containing(settings, secret).empty());
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(settings), {}), 3);
}

}  // namespace
}  // namespace tarnwick
