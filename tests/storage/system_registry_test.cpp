/*
 * Tests SystemConfigManager with an in-memory credential store and a real settings folder. The
 * fixture gives each test a fresh home, a settings path below it and one shared store. Calling
 * open() twice builds two independent managers on the same folder and store, as a restart would.
 * Secrets may live only in the store: the JSON systems file never holds them, and a manager
 * fetches them for each use. Failures show up as printed lines starting with fixed prefixes. The
 * tests count these lines and check which files and copies remain, including the .bak copies kept
 * when a load or a store step fails.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/error.h"
#include "storage/credential_store.h"
#include "storage/system_config_manager.h"
#include "storage_test_support.h"
#include "support/storage/in_memory_credential_store.h"

namespace tarnwick {
namespace {

using testkit::printed_lines;
using testkit::read_bytes;
using testkit::storage_files_containing;
using testkit::write_bytes;

// Each failure line begins with one of these two prefixes, one for reading and one for writing the
// systems.
const std::string load_failure = "Fehler beim Laden der Systeme: ";
const std::string save_failure = "Fehler beim Speichern der Systeme: ";

// For DEV the client id is client-DEV. Token and base URL are the same for every system.
SystemConfig make_system(const std::string& name, const std::string& secret) {
    return SystemConfig(name, "client-" + name, secret, "https://auth.example/oauth/token",
                        "https://tenant.example");
}

// Compares without letting a failed check print the secret.
bool has_secret(SystemConfigManager& manager, const SystemPtr& system, const std::string& secret) {
    // A null system counts as not holding the secret.
    return system != nullptr && manager.client_secret(system).text() == secret;
}

bool store_holds(InMemoryCredentialStore& store, const std::string& name,
                 const std::string& secret) {
    // Reads the store directly, without going through any manager.
    const auto stored = store.read_secret(name);
    return stored.has_value() && *stored == secret;
}

std::vector<std::string> names_of(const SystemConfigManager& manager) {
    std::vector<std::string> names;
    for (const auto& system : manager.systems()) {
        names.push_back(system->name);
    }
    return names;
}

class StorageSystemRegistry : public ::testing::Test {
protected:
    // Each call makes a new manager on the same folder and store, so state kept in an earlier
    // manager's memory is not visible to it.
    std::unique_ptr<SystemConfigManager> open() {
        return std::make_unique<SystemConfigManager>(settings, store);
    }
    std::filesystem::path systems_file() const { return settings / "gui_systems.json"; }

    testkit::TempFolder home;
    std::filesystem::path settings = home.path() / ".tarnwick";
    std::shared_ptr<InMemoryCredentialStore> store = std::make_shared<InMemoryCredentialStore>();
};

TEST_F(StorageSystemRegistry, CreatesOnlyTheSettingsFolderItself) {
    // Only the last folder is created, with owner-only rights. A missing parent is an Error and is
    // not created, and a plain file in the folder's place is also an Error.
    open();
    EXPECT_TRUE(std::filesystem::is_directory(settings));
    EXPECT_EQ(std::filesystem::status(settings).permissions(), std::filesystem::perms::owner_all);

    EXPECT_THROW(SystemConfigManager(home.path() / "no-home" / ".tarnwick", store), Error);
    EXPECT_FALSE(std::filesystem::exists(home.path() / "no-home"));

    write_bytes(home.path() / "plain-file", "x");
    EXPECT_THROW(SystemConfigManager(home.path() / "plain-file", store), Error);
}

TEST_F(StorageSystemRegistry, WritesTheExactFileFormatAndReadsItBack) {
    std::unique_ptr<SystemConfigManager> manager;
    // Opening an empty home prints nothing and writes no file until the first save.
    EXPECT_TRUE(printed_lines([&] { manager = open(); }).empty());
    EXPECT_TRUE(manager->systems().empty());
    EXPECT_FALSE(std::filesystem::exists(systems_file()));

    manager->add_system(make_system("DEV", "secret-dev"));
    manager->add_system(
        make_system("Pr\xC3\xBC"
                    "fung \xF0\x9F\x9A\x80",
                    "secret-pruefung"));

    EXPECT_EQ(read_bytes(systems_file()),
              "[\n"
              "  {\n"
              "    \"name\": \"DEV\",\n"
              "    \"client_id\": \"client-DEV\",\n"
              "    \"token_url\": \"https://auth.example/oauth/token\",\n"
              "    \"base_url\": \"https://tenant.example\"\n"
              "  },\n"
              "  {\n"
              "    \"name\": \"Pr\\u00fcfung \\ud83d\\ude80\",\n"
              "    \"client_id\": \"client-Pr\\u00fcfung \\ud83d\\ude80\",\n"
              "    \"token_url\": \"https://auth.example/oauth/token\",\n"
              "    \"base_url\": \"https://tenant.example\"\n"
              "  }\n"
              "]");

    const auto reopened = open();
    ASSERT_EQ(reopened->systems().size(), 2u);
    EXPECT_EQ(reopened->systems()[1]->name,
              "Pr\xC3\xBC"
              "fung \xF0\x9F\x9A\x80");
    EXPECT_EQ(reopened->systems()[1]->base_url, "https://tenant.example");
    // The reopened manager gets both secrets from the store, while no file that storage wrote
    // contains any of them.
    EXPECT_TRUE(has_secret(*reopened, reopened->systems()[0], "secret-dev"));
    EXPECT_TRUE(has_secret(*reopened, reopened->systems()[1], "secret-pruefung"));
    EXPECT_TRUE(storage_files_containing(settings, "secret-").empty());
}

TEST_F(StorageSystemRegistry, RemovingTheLastSystemLeavesAnEmptyArray) {
    const auto manager = open();
    manager->add_system(make_system("DEV", "secret-dev"));
    manager->remove_system("DEV");

    EXPECT_TRUE(manager->systems().empty());
    // The file is kept as an empty array rather than deleted, and the store entry goes with the
    // system.
    EXPECT_EQ(read_bytes(systems_file()), "[]");
    EXPECT_FALSE(store->has_entry("DEV"));
}

TEST_F(StorageSystemRegistry, RemovingAnUnknownNameRewritesTheSameContent) {
    const auto manager = open();
    manager->add_system(make_system("DEV", "secret-dev"));
    const auto before = read_bytes(systems_file());
    const auto dev = manager->systems()[0];

    // An unknown name is neither an error nor a printed line. The same entry pointer stays, and
    // the rewritten file is byte for byte the same.
    EXPECT_TRUE(printed_lines([&] { manager->remove_system("QA"); }).empty());

    ASSERT_EQ(manager->systems().size(), 1u);
    EXPECT_EQ(manager->systems()[0], dev);
    EXPECT_EQ(read_bytes(systems_file()), before);
}

TEST_F(StorageSystemRegistry, SystemsOfOneNameShareTheStoredSecret) {
    const auto manager = open();
    // Duplicate names are kept as two entries, but the store holds one secret per name, so the
    // second add overwrites the first secret for both.
    manager->add_system(make_system("DEV", "secret-first"));
    manager->add_system(make_system("DEV", "secret-second"));

    ASSERT_EQ(names_of(*manager), (std::vector<std::string>{"DEV", "DEV"}));
    // get_system returns the first match, and the lowercase lookup further down shows that names
    // are compared case-sensitively.
    EXPECT_EQ(manager->get_system("DEV"), manager->systems()[0]);
    EXPECT_TRUE(store_holds(*store, "DEV", "secret-second"));
    EXPECT_TRUE(has_secret(*manager, manager->systems()[0], "secret-second"))
        << "one stored secret for both, also during the run";
    EXPECT_EQ(manager->get_system("dev"), nullptr);

    const auto reopened = open();
    ASSERT_EQ(reopened->systems().size(), 2u);
    EXPECT_TRUE(has_secret(*reopened, reopened->systems()[0], "secret-second"));
    EXPECT_TRUE(has_secret(*reopened, reopened->systems()[1], "secret-second"));

    reopened->add_system(make_system("QA", "secret-qa"));
    // Removing DEV removes every entry of that name, and its store entry too.
    reopened->remove_system("DEV");
    EXPECT_EQ(names_of(*reopened), (std::vector<std::string>{"QA"}));
    EXPECT_FALSE(store->has_entry("DEV"));
    EXPECT_EQ(names_of(*open()), (std::vector<std::string>{"QA"}));
}

TEST_F(StorageSystemRegistry, OlderFileWithSecretsIsMigratedWhenItIsLoaded) {
    std::filesystem::create_directory(settings);
    // The older format still has client_secret and an unknown member. Loading moves the secret
    // into the store and rewrites the file without both.
    write_bytes(systems_file(), R"([{"name": "DEV", "client_id": "c", "client_secret": "secret-old",
                                     "token_url": "t", "base_url": "b", "extra": 1},
                                    {"name": "QA", "client_id": "c", "token_url": "t",
                                     "base_url": "b"}])");
    // QA's secret is already stored, and migrating DEV must leave it as it is.
    store->write_secret("QA", "secret-qa");
    // A copy kept earlier, while the store failed, goes once its secret is stored.
    write_bytes(settings / "gui_systems.json.bak",
                R"([{"name": "DEV", "client_id": "c", "client_secret": "secret-old",
                     "token_url": "t", "base_url": "b"}])");

    const auto manager = open();

    ASSERT_EQ(names_of(*manager), (std::vector<std::string>{"DEV", "QA"}));
    EXPECT_TRUE(store_holds(*store, "DEV", "secret-old"));
    EXPECT_TRUE(store_holds(*store, "QA", "secret-qa"));
    // The rewritten file drops the extra member as well as the secret.
    EXPECT_EQ(
        read_bytes(systems_file()),
        "[\n  {\n    \"name\": \"DEV\",\n    \"client_id\": \"c\",\n    \"token_url\": \"t\",\n"
        "    \"base_url\": \"b\"\n  },\n  {\n    \"name\": \"QA\",\n    \"client_id\": \"c\",\n"
        "    \"token_url\": \"t\",\n    \"base_url\": \"b\"\n  }\n]");
    EXPECT_TRUE(storage_files_containing(settings, "secret-").empty());
    EXPECT_FALSE(std::filesystem::exists(settings / "gui_systems.json.bak"));
    EXPECT_TRUE(has_secret(*manager, manager->systems()[0], "secret-old"));
}

TEST_F(StorageSystemRegistry, SecretsAreReadFromTheStoreForEachUseAndNotKept) {
    open()->add_system(make_system("DEV", "secret-dev"));
    const auto manager = open();
    const SystemPtr dev = manager->get_system("DEV");
    // The record's own client_secret stays empty, even right after it was loaded from a file that
    // the first manager saved with a secret.
    EXPECT_TRUE(dev->client_secret.empty()) << "the record carries no secret";
    EXPECT_TRUE(has_secret(*manager, dev, "secret-dev"));

    // A new secret in the store is what the next connection uses.
    store->write_secret("DEV", "secret-renewed");
    EXPECT_TRUE(has_secret(*manager, dev, "secret-renewed"));

    manager->add_system(make_system("QA", "secret-qa"));
    for (const SystemPtr& system : manager->systems()) {
        // Records added during the run carry no secret either, so a secret only ever goes through
        // the store.
        EXPECT_TRUE(system->client_secret.empty()) << system->name;
    }
}

// One systems file that fails to load, with the text its error must contain.
struct BrokenFile {
    const char* label;
    std::string content;  // empty: a folder stands where the file should be
    const char* reason;   // part of the printed error
};

TEST_F(StorageSystemRegistry, BrokenFileIsReportedAndKeptAsideOnTheNextSave) {
    // Each case is broken in a different layer: the JSON itself, the top-level type, an element's
    // type, or a member's presence or type. The last case puts a folder where the file should be.
    const std::vector<BrokenFile> cases = {
        {"missing member",
         R"([{"name": "A", "client_id": "c", "token_url": "t", "base_url": "b"},
             {"name": "B", "client_id": "c", "token_url": "t"}])",
         "Eintrag 2: Feld 'base_url' fehlt"},
        {"not an array", R"({"name": "A", "client_id": "c", "token_url": "t", "base_url": "b"})",
         "keine Liste"},
        {"element not an object", "[1]", "Eintrag 1: kein Objekt"},
        {"member not text", R"([{"name": 7, "client_id": "c", "token_url": "t", "base_url": "b"}])",
         "Feld 'name' ist kein Text"},
        {"not JSON", R"([{"name": "A",)", "kein g\xC3\xBCltiges JSON"},
        {"not UTF-8", "[{\"name\": \"\xFF\"}]", "kein g\xC3\xBCltiges JSON"},
        {"a folder", "", "ist keine gewöhnliche Datei"},
    };
    // Each case gets its own home, so the copies left by an earlier case cannot shift names like
    // .bak.1.
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.label);
        testkit::TempFolder case_home;
        const auto case_settings = case_home.path() / ".tarnwick";
        const auto file = case_settings / "gui_systems.json";
        std::filesystem::create_directory(case_settings);
        if (broken.content.empty()) {
            std::filesystem::create_directory(file);
        } else {
            write_bytes(file, broken.content);
        }

        std::unique_ptr<SystemConfigManager> manager;
        const auto load_lines = printed_lines(
            [&] { manager = std::make_unique<SystemConfigManager>(case_settings, store); });
        // The failed load prints exactly one line and leaves the list empty. The broken file stays
        // untouched until the next save.
        ASSERT_EQ(load_lines.size(), 1u);
        EXPECT_TRUE(load_lines[0].starts_with(load_failure)) << load_lines[0];
        EXPECT_NE(load_lines[0].find(broken.reason), std::string::npos) << load_lines[0];
        EXPECT_TRUE(manager->systems().empty());
        if (!broken.content.empty()) {
            EXPECT_EQ(read_bytes(file), broken.content);
        }

        const auto save_lines =
            printed_lines([&] { manager->add_system(make_system("NEW", "secret-new")); });
        const auto copy = case_settings / "gui_systems.json.bak";
        // The first save moves the broken file aside to .bak and reports only that, with no save
        // error. The broken content, or the folder, survives there.
        EXPECT_EQ(save_lines, std::vector<std::string>{"Die bisherige Systemdatei bleibt als '" +
                                                       copy.string() + "' erhalten."});
        if (broken.content.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(copy));
        } else {
            EXPECT_EQ(read_bytes(copy), broken.content);
        }
        // The new file holds only the system added after the failed load.
        EXPECT_EQ(names_of(SystemConfigManager(case_settings, store)),
                  std::vector<std::string>{"NEW"});

        // Only the first save after the failed load keeps a copy.
        manager->add_system(make_system("NEXT", "secret-next"));
        // No .bak.1 appears, so a second copy is never made by this manager.
        EXPECT_FALSE(std::filesystem::exists(case_settings / "gui_systems.json.bak.1"));
    }
}

TEST_F(StorageSystemRegistry, FailedReloadKeepsTheListInMemory) {
    const auto manager = open();
    manager->add_system(make_system("DEV", "secret-dev"));
    write_bytes(systems_file(), "not json");

    // A reload that fails does not clear what was loaded before. It prints one line, and the list
    // stays as it was.
    const auto lines = printed_lines([&] { manager->load_systems(); });

    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(names_of(*manager), std::vector<std::string>{"DEV"});
}

TEST_F(StorageSystemRegistry, UnreachableStoreGivesEmptySecretsAndOneLinePerRead) {
    open()->add_system(make_system("DEV", "secret-dev"));
    open()->add_system(make_system("QA", "secret-qa"));
    store->set_failure("Secret Service nicht erreichbar");
    const int calls_before = store->call_count();

    std::unique_ptr<SystemConfigManager> manager;
    EXPECT_TRUE(printed_lines([&] { manager = open(); }).empty()) << "loading asks no secret";
    // Loading does not call the store at all, as the unchanged call_count shows.
    EXPECT_EQ(store->call_count(), calls_before);
    ASSERT_EQ(names_of(*manager), (std::vector<std::string>{"DEV", "QA"}));
    const SystemPtr dev = manager->get_system("DEV");

    // While the store fails, a secret read yields an empty secret and one line made of the load
    // prefix and the store's own message.
    const auto locked = printed_lines([&] { EXPECT_TRUE(has_secret(*manager, dev, "")); });
    EXPECT_EQ(locked, std::vector<std::string>{load_failure + "Secret Service nicht erreichbar"});

    // Once the store answers again, the secret is there, and a save does not overwrite the
    // secrets it never read.
    store->set_failure(std::nullopt);
    EXPECT_TRUE(has_secret(*manager, dev, "secret-dev")) << "the unlocked keyring is used";
    // The failed read did not replace the record, so the same pointer comes back.
    EXPECT_EQ(manager->get_system("DEV"), dev) << "the entry stays the same entry";
    manager->add_system(make_system("PROD", "secret-prod"));
    EXPECT_TRUE(store_holds(*store, "DEV", "secret-dev"));
    EXPECT_TRUE(store_holds(*store, "QA", "secret-qa"));
    EXPECT_TRUE(store_holds(*store, "PROD", "secret-prod"));
}

TEST_F(StorageSystemRegistry, UnreachableStoreOnSaveStillWritesTheFile) {
    const auto manager = open();
    manager->add_system(make_system("DEV", "secret-dev"));
    // From here on, every store call fails, but the systems file must still be written for each
    // operation.
    store->set_failure("Secret Service nicht erreichbar");

    const auto add_lines =
        printed_lines([&] { manager->add_system(make_system("QA", "secret-qa")); });
    const auto remove_lines = printed_lines([&] { manager->remove_system("DEV"); });

    const std::vector<std::string> one_line{save_failure + "Secret Service nicht erreichbar"};
    // Each operation prints exactly one line, the save prefix plus the store's message.
    EXPECT_EQ(add_lines, one_line);
    EXPECT_EQ(remove_lines, one_line);
    EXPECT_EQ(names_of(*manager), std::vector<std::string>{"QA"});
    store->set_failure(std::nullopt);
    // After the store recovers, a new manager sees QA only, so the file did follow both changes.
    // No written file holds a secret.
    EXPECT_EQ(names_of(*open()), std::vector<std::string>{"QA"});
    EXPECT_TRUE(storage_files_containing(settings, "secret-").empty());
}

TEST_F(StorageSystemRegistry, OlderFileIsKeptWhenTheStoreCannotTakeItsSecrets) {
    std::filesystem::create_directory(settings);
    const std::string older =
        R"([{"name": "DEV", "client_id": "c", "client_secret": "secret-old", "token_url": "t", "base_url": "b"}])";
    write_bytes(systems_file(), older);
    // The older file's plain secret cannot be moved while the store fails, so the save must not
    // lose it.
    store->set_failure("Secret Service nicht erreichbar");
    const auto manager = open();

    const auto lines = printed_lines([&] { manager->add_system(make_system("QA", "secret-qa")); });

    const auto copy = settings / "gui_systems.json.bak";
    // The save prints the store failure first, and then the line naming the kept copy.
    EXPECT_EQ(lines, (std::vector<std::string>{save_failure + "Secret Service nicht erreichbar",
                                               "Die bisherige Systemdatei bleibt als '" +
                                                   copy.string() + "' erhalten."}));
    EXPECT_EQ(read_bytes(copy), older);
    // The copy keeps the older file byte for byte, with owner read and write only, because it
    // holds a plain secret.
    EXPECT_EQ(std::filesystem::status(copy).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(storage_files_containing(settings, "secret-").empty());
    EXPECT_EQ(names_of(*manager), (std::vector<std::string>{"DEV", "QA"}));

    // After a restart only the copy knows DEV's secret: saves keep it.
    store->set_failure(std::nullopt);
    // A fresh manager loads only the new file, which has no secret for DEV, so its save keeps the
    // copy unchanged.
    open()->save_systems();
    EXPECT_EQ(read_bytes(copy), older);
    // Once the store has taken every secret of the copy, the plain-text copy goes.
    manager->save_systems();
    EXPECT_TRUE(store_holds(*store, "DEV", "secret-old"));
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(StorageSystemRegistry, NoPrintedLineHoldsASecretFromABrokenFile) {
    const std::string head =
        R"([{"name": "DEV", "client_id": "c", "token_url": "t", "base_url": "b", "client_secret": ")";
    // Each value starts with the same digits next to where parsing breaks, so a message that
    // quoted the input near the error would show them.
    const std::string cases[] = {
        head + "geheim-4711",                   // cut short inside the value
        head + "geheim-4711\n\"}]",             // a raw line break in the value
        head + "geheim-4711\\q\"}]",            // a bad escape
        head + "geheim-4711\xFF\"}]",           // not UTF-8
        head + "geheim-4711\\uD800\"}]",        // a lone surrogate
        head + "geheim-4711\"}, {\"name\": 1",  // broken after the value
    };
    for (const std::string& content : cases) {
        testkit::TempFolder case_home;
        const auto case_settings = case_home.path() / ".tarnwick";
        std::filesystem::create_directory(case_settings);
        write_bytes(case_settings / "gui_systems.json", content);
        // One manager per case loads and then saves, so the lines from the failed load and from
        // keeping the copy are both checked.
        std::vector<std::string> lines = printed_lines([&] {
            SystemConfigManager manager(case_settings, store);
            manager.add_system(make_system("QA", "secret-qa"));
        });
        ASSERT_FALSE(lines.empty());
        // The first line names the JSON line of the error, but no printed line may contain the
        // digits from the value.
        EXPECT_TRUE(lines[0].starts_with(load_failure + "kein g\xC3\xBCltiges JSON (Zeile "))
            << lines[0];
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("4711"), std::string::npos) << line;
        }
    }
}

TEST_F(StorageSystemRegistry, FileThatCannotBeWrittenKeepsTheListInMemory) {
    const auto manager = open();
    manager->add_system(make_system("DEV", "secret-dev"));
    // Deleting the settings folder makes every later save fail.
    std::filesystem::remove_all(settings);

    const auto add_lines =
        printed_lines([&] { manager->add_system(make_system("QA", "secret-qa")); });
    const auto remove_lines = printed_lines([&] { manager->remove_system("DEV"); });

    // Each operation prints one save-error line, and the in-memory list still follows both
    // changes.
    ASSERT_EQ(add_lines.size(), 1u);
    EXPECT_TRUE(add_lines[0].starts_with(save_failure)) << add_lines[0];
    EXPECT_EQ(remove_lines.size(), 1u);
    EXPECT_EQ(names_of(*manager), std::vector<std::string>{"QA"});
}

TEST_F(StorageSystemRegistry, FullDiskLeavesThePreviousFileWhole) {
    const auto manager = open();
    manager->add_system(make_system("DEV", "secret-dev"));
    const auto before = read_bytes(systems_file());
    auto large = make_system("QA", "secret-qa");
    // The 20000-character URL makes the new file larger than the 8192-byte limit below, so its
    // write fails partway.
    large.base_url = "https://tenant.example/" + std::string(20000, 'x');

    std::vector<std::string> lines;
    {
        testkit::FileSizeLimit limit(8192);
        lines = printed_lines([&] { manager->add_system(large); });
    }

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with(save_failure)) << lines[0];
    // The previous file is still whole, and the single folder entry shows the partial temporary
    // was removed. The list in memory keeps both systems.
    EXPECT_EQ(read_bytes(systems_file()), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings), {}), 1);
    EXPECT_EQ(manager->systems().size(), 2u);
}

}  // namespace
}  // namespace tarnwick
