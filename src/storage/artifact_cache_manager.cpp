/*
 * Keeps one JSON file per system in the settings folder's cache directory, holding its packages,
 * the artifact lists per package, the save time and a total package count. Saves turn the records
 * into an ordered JSON document and write it atomically, either at once or queued on the
 * OrderedWriter. Reads first wait on that writer for the same file, so they see the saves asked
 * for before them. A file under the earlier name is renamed to the hashed name on first read and
 * removed on each save. Helpers throw on malformed content; the public methods catch it, print a
 * line and return none.
 */
#include "storage/artifact_cache_manager.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <QList>
#include <QString>

#include "core/error.h"
#include "core/translated.h"
#include "storage/files.h"
#include "storage/json_text.h"

namespace tarnwick {

namespace {

using Json = nlohmann::ordered_json;

// Turns the "packages" array into shared immutable records. The first entry that is not an object
// throws with its 1-based position (the third entry reports "Eintrag 3"), so one bad entry fails
// the whole load.
std::vector<IntegrationPackagePtr> packages_from(const Json& entries) {
    if (!entries.is_array()) {
        throw Error(
            filled(QCoreApplication::translate("Storage", "'%1' ist keine Liste"), "packages"));
    }
    std::vector<IntegrationPackagePtr> packages;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (!entries[index].is_object()) {
            throw Error(
                filled(QCoreApplication::translate("Storage", "'%1' Eintrag %2 ist kein Objekt"),
                       "packages", index + 1));
        }
        packages.push_back(std::make_shared<const IntegrationPackage>(
            IntegrationPackage::from_dict(entries[index])));
    }
    return packages;
}

// Rebuilds the artifact lists from an object keyed by package id, in the file's key order, since
// the JSON type is ordered. Each value must be an array of objects; the error names the package
// and the 1-based entry.
ArtifactsCache artifacts_from(const Json& members) {
    if (!members.is_object()) {
        throw Error(
            filled(QCoreApplication::translate("Storage", "'%1' ist kein Objekt"), "artifacts"));
    }
    ArtifactsCache cache;
    for (const auto& [package_id, entries] : members.items()) {
        const auto where = filled(
            QCoreApplication::translate("Storage", "'artifacts' des Packages '%1'"), package_id);
        if (!entries.is_array()) {
            throw Error(
                filled(QCoreApplication::translate("Storage", "%1 ist keine Liste"), where));
        }
        ArtifactsCache::Artifacts artifacts;
        for (std::size_t index = 0; index < entries.size(); ++index) {
            if (!entries[index].is_object()) {
                throw Error(
                    filled(QCoreApplication::translate("Storage", "%1 Eintrag %2 ist kein Objekt"),
                           where, index + 1));
            }
            artifacts.push_back(std::make_shared<const IntegrationDesigntimeArtifact>(
                IntegrationDesigntimeArtifact::from_dict(entries[index])));
        }
        cache.set(package_id, std::move(artifacts));
    }
    return cache;
}

// Builds the file's content and writes it; prints the failure and leaves the old file as it is
// when either fails.
void write_listing(const std::filesystem::path& file, const std::string& timestamp,
                   const std::vector<IntegrationPackagePtr>& packages,
                   std::size_t all_packages_count, const ArtifactsCache& artifacts_cache) {
    try {
        // Starting from an empty array and an empty object stores an empty listing as [] and {}
        // rather than null, which packages_from and artifacts_from would reject.
        auto package_entries = Json::array();
        for (const auto& package : packages) {
            package_entries.push_back(package->to_dict());
        }
        auto artifact_lists = Json::object();
        for (const auto& [package_id, artifacts] : artifacts_cache.entries()) {
            auto entries = Json::array();
            for (const auto& artifact : artifacts) {
                entries.push_back(artifact->to_dict());
            }
            artifact_lists[package_id] = std::move(entries);
        }
        // ordered_json keeps this insertion order in the file. The count is stored apart from the
        // packages because only part of them are listed.
        const Json document = {
            {"timestamp", timestamp},
            {"all_packages_count", all_packages_count},
            {"packages", std::move(package_entries)},
            {"artifacts", std::move(artifact_lists)},
        };
        write_file_atomically(file, to_ascii_json_text(document));
    } catch (const std::exception& failure) {
        print_storage_line(
            filled(QCoreApplication::translate("Storage", "Fehler beim Speichern des Cache: %1"),
                   failure.what()));
    }
}

// A missing "packages" or "artifacts" leaves that part empty, and a missing or non-string
// timestamp leaves it none. A count that is present but not an integer throws. Without a count,
// the number of listed packages is used: a file with 4 packages and no count reads as 4.
CachedListing listing_from(const Json& document) {
    if (!document.is_object()) {
        throw Error(
            filled(QCoreApplication::translate("Storage", "der Cache ist kein JSON-Objekt")));
    }
    CachedListing listing;
    if (const auto packages = document.find("packages"); packages != document.end()) {
        listing.packages = packages_from(*packages);
    }
    if (const auto artifacts = document.find("artifacts"); artifacts != document.end()) {
        listing.artifacts_cache = artifacts_from(*artifacts);
    }
    if (const auto timestamp = document.find("timestamp");
        timestamp != document.end() && timestamp->is_string()) {
        listing.timestamp = timestamp->get<std::string>();
    }
    if (const auto count = document.find("all_packages_count"); count != document.end()) {
        if (!count->is_number_integer()) {
            throw Error(filled(QCoreApplication::translate("Storage", "'%1' ist keine ganze Zahl"),
                               "all_packages_count"));
        }
        listing.all_packages_count = count->get<std::int64_t>();
    } else {
        listing.all_packages_count = static_cast<std::int64_t>(listing.packages.size());
    }
    return listing;
}

}  // namespace

ArtifactCacheManager::ArtifactCacheManager(const std::filesystem::path& settings_directory,
                                           std::shared_ptr<const Clock> clock)
    : cache_dir_(settings_directory / "cache"), clock_(std::move(clock)) {
    // The settings folder is created first, with the flag set, so the cache folder then has its
    // parent; a failure of either throws out of the constructor.
    create_private_directory(settings_directory, true);
    create_private_directory(cache_dir_);
}

std::filesystem::path ArtifactCacheManager::_get_cache_file(const std::string& system_name) const {
    // The name's bytes are hashed as they are, so names differing in any byte, case or punctuation
    // included, get different files: "cache_" plus 64 hex digits plus ".json".
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(system_name.data(), static_cast<qsizetype>(system_name.size())),
        QCryptographicHash::Sha256);
    return cache_dir_ / ("cache_" + digest.toHex().toStdString() + ".json");
}

std::filesystem::path ArtifactCacheManager::_legacy_cache_file(
    const std::string& system_name) const {
    std::u32string safe;
    // Decodes the name from UTF-8 and works per code point, so a non-ASCII letter stays whole and
    // each other character becomes a single "_": "Prod/EU" and "Prod EU" both give
    // "cache_Prod_EU.json".
    for (const char32_t code_point : QString::fromStdString(system_name).toUcs4()) {
        safe.push_back(QChar::isLetterOrNumber(code_point) ? code_point : U'_');
    }
    return cache_dir_ / ("cache_" + QString::fromStdU32String(safe).toStdString() + ".json");
}

std::filesystem::path ArtifactCacheManager::_existing_cache_file(
    const std::string& system_name) const {
    const auto file = _get_cache_file(system_name);
    // Waits until the queued saves of this file have landed, so the existence check below sees
    // their result.
    writer_.wait_for(file);
    if (path_exists(file)) {
        return file;
    }
    // A file of the earlier naming moves to the new name once; from then on only the new name
    // is read. The rename is atomic, so of systems whose names shared it only one takes it.
    const auto legacy = _legacy_cache_file(system_name);
    std::error_code failure;
    // symlink_status does not follow links, so only a plain regular file is moved. Both calls
    // report into `failure`, which is not looked at: the new path is returned either way and the
    // caller's existence check decides.
    if (std::filesystem::symlink_status(legacy, failure).type() ==
        std::filesystem::file_type::regular) {
        std::filesystem::rename(legacy, file, failure);
    }
    return file;
}

std::optional<CachedListing> ArtifactCacheManager::load_cache(
    const std::string& system_name) const {
    const auto file = _existing_cache_file(system_name);
    if (!path_exists(file)) {
        return std::nullopt;
    }
    try {
        // Read, parse and conversion errors all end here: the failure is printed and the load
        // gives none, as if there were no cache.
        return listing_from(parse_json_text(read_file(file)));
    } catch (const std::exception& failure) {
        print_storage_line(
            filled(QCoreApplication::translate("Storage", "Fehler beim Laden des Cache: %1"),
                   failure.what()));
        return std::nullopt;
    }
}

void ArtifactCacheManager::save_cache(const std::string& system_name,
                                      const std::vector<IntegrationPackagePtr>& packages,
                                      const std::vector<IntegrationPackagePtr>& all_packages,
                                      const ArtifactsCache& artifacts_cache) const {
    const auto file = _get_cache_file(system_name);
    // Waiting first keeps the order: an earlier background save of this file cannot land after
    // this write and overwrite it.
    writer_.wait_for(file);
    _drop_legacy_cache_file(system_name);
    write_listing(file, format_local_timestamp(clock_->now()), packages, all_packages.size(),
                  artifacts_cache);
}

void ArtifactCacheManager::save_cache_in_background(
    const std::string& system_name,
    std::shared_ptr<const std::vector<IntegrationPackagePtr>> packages,
    std::size_t all_packages_count, std::shared_ptr<const ArtifactsCache> artifacts_cache) const {
    auto file = _get_cache_file(system_name);
    _drop_legacy_cache_file(system_name);
    // The timestamp is taken now, on the caller's thread, not when the task runs. The captured
    // shared pointers keep the listing alive until the task has written it.
    writer_.enqueue(file, [file, timestamp = format_local_timestamp(clock_->now()),
                           packages = std::move(packages), all_packages_count,
                           artifacts_cache = std::move(artifacts_cache)] {
        write_listing(file, timestamp, *packages, all_packages_count, *artifacts_cache);
    });
}

void ArtifactCacheManager::_drop_legacy_cache_file(const std::string& system_name) const {
    // A listing saved under the new name makes the old file stale: left in place, it could be
    // taken later by another system whose name once mapped to it.
    std::error_code ignored;
    std::filesystem::remove(_legacy_cache_file(system_name), ignored);
}

void ArtifactCacheManager::wait_for_saves() const {
    writer_.wait_for_all();
}

std::optional<std::int64_t> ArtifactCacheManager::get_cache_age(
    const std::string& system_name) const {
    const auto file = _existing_cache_file(system_name);
    if (!path_exists(file)) {
        return std::nullopt;
    }
    try {
        const auto document = parse_json_text(read_file(file));
        if (!document.is_object()) {
            return std::nullopt;
        }
        // Only the timestamp is read, and every failure, parse errors included, ends in none
        // without printing.
        const auto timestamp = document.value("timestamp", Json(""));
        if (!timestamp.is_string()) {
            return std::nullopt;
        }
        return _age_of(timestamp.get<std::string>());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> ArtifactCacheManager::cache_age(const CachedListing& listing) const {
    return listing.timestamp ? _age_of(*listing.timestamp) : std::nullopt;
}

std::optional<std::int64_t> ArtifactCacheManager::_age_of(const std::string& timestamp) const {
    const auto saved = parse_local_timestamp(timestamp);
    if (!saved) {
        return std::nullopt;
    }
    // Saved 150 s ago: 150,000,000 µs / 60,000,000 gives 2; with the clock set back so that 90 s
    // are negative, the result is -1, not -2.
    const auto elapsed = clock_->now() - *saved;
    // Integer division cuts towards zero, as the age must.
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() / 60'000'000;
}

}  // namespace tarnwick
