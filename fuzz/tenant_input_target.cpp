/*
 * Routes one fuzzing input to the reader its first byte picks and lets only a tarnwick::Error
 * escape unseen. JSON lists are parsed into records, and records that have to_dict are rebuilt
 * from their dictionaries. Cache and systems files are first written into a per-process temporary
 * settings folder that is emptied for every input. An in-memory credential store stands in for the
 * real one.
 */
#include "fuzz/tenant_input_target.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/error.h"
#include "fuzz/tenant_input_fuzz_input.h"
#include "records/integration_designtime_artifact.h"
#include "records/integration_package.h"
#include "records/json.h"
#include "records/resource.h"
#include "storage/artifact_cache_manager.h"
#include "storage/credential_store.h"
#include "storage/system_config_manager.h"
#include "tenant/odata_error.h"
#include "tenant/odata_reply.h"
#include "tenant/text_decoding.h"
#include "tenant/xml_element.h"

namespace tarnwick {
namespace {

// Keeps secrets in a map for the life of one reader call, so reading a systems file never reaches
// the platform's store; an unknown name reads as nullopt.
class MemoryCredentialStore : public CredentialStore {
public:
    std::optional<std::string> read_secret(const std::string& name) override {
        const auto found = secrets_.find(name);
        return found == secrets_.end() ? std::nullopt : std::optional(found->second);
    }
    void write_secret(const std::string& name, const std::string& secret) override {
        secrets_[name] = secret;
    }
    void remove_secret(const std::string& name) override { secrets_.erase(name); }

private:
    std::map<std::string, std::string> secrets_;
};

// A settings folder of this process, emptied before every input.
const std::filesystem::path& settings_folder() {
    // Named by process id so that parallel fuzzing processes do not empty each other's folder;
    // built once per process.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarnwick-fuzz-" + std::to_string(getpid()));
    return folder;
}

std::filesystem::path fresh_settings_folder() {
    const std::filesystem::path& folder = settings_folder();
    // Removing first keeps files left by the previous input from changing how this one is read.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "cache");
    return folder;
}

void write_file(const std::filesystem::path& file, std::string_view text) {
    // Binary, so the fuzzed bytes reach the file with no newline translation.
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

template <typename Record>
void read_list(std::string_view text) {
    const Json reply = parse_json(text);
    for (const auto& record : odata_records<Record>(reply)) {
        // Record types without to_dict are only parsed; the others also make a round trip through
        // their dictionary.
        if constexpr (requires { record->to_dict(); }) {
            (void)Record::from_dict(record->to_dict());
        }
    }
}

void read_reply_text(std::string_view text) {
    // "text/plain; charset=utf-8\nabc" gives the content type "text/plain; charset=utf-8" and the
    // body "abc"; with no newline the whole text is the content type and the body is empty.
    const std::size_t line_end = text.find('\n');
    const std::string content_type(text.substr(0, line_end));
    const std::string body(line_end == std::string_view::npos ? std::string_view{}
                                                              : text.substr(line_end + 1));
    (void)decode_text(body, content_type);
}

void read_cache_file(std::string_view text) {
    const std::filesystem::path folder = fresh_settings_folder();
    ArtifactCacheManager cache(folder);
    // Writes to the path the manager itself uses for the listing "Fuzz", so load_cache and
    // get_cache_age read the fuzzed bytes.
    write_file(cache._get_cache_file("Fuzz"), text);
    (void)cache.load_cache("Fuzz");
    (void)cache.get_cache_age("Fuzz");
}

void read_systems_file(std::string_view text) {
    const std::filesystem::path folder = fresh_settings_folder();
    write_file(folder / SystemConfigManager::default_config_file, text);
    SystemConfigManager systems(folder, std::make_shared<MemoryCredentialStore>());
    // Each system's secret is looked up in the in-memory store, which starts out empty.
    for (const auto& system : systems.systems()) {
        (void)systems.client_secret(system);
    }
}

}  // namespace

void read_tenant_fuzz_input(std::string_view input) {
    // An empty input reads as an empty package list.
    const TenantFuzzInput split = split_tenant_fuzz_input(input);
    try {
        switch (split.kind) {
            case TenantInputKind::package_list:
                read_list<IntegrationPackage>(split.text);
                break;
            case TenantInputKind::artifact_list:
                read_list<IntegrationDesigntimeArtifact>(split.text);
                break;
            case TenantInputKind::resource_list:
                read_list<Resource>(split.text);
                break;
            case TenantInputKind::odata_error:
                (void)odata_error_message(std::string(split.text));
                break;
            case TenantInputKind::xml_document:
                (void)parse_xml(split.text, "fuzz.xml")->text_content();
                break;
            case TenantInputKind::reply_text:
                read_reply_text(split.text);
                break;
            case TenantInputKind::cache_file:
                read_cache_file(split.text);
                break;
            case TenantInputKind::systems_file:
                read_systems_file(split.text);
                break;
        }
    } catch (const Error&) {
        // a clear failure is an accepted outcome
    }
}

}  // namespace tarnwick
