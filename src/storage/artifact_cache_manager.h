#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/artifacts_cache.h"
#include "records/integration_package.h"
#include "storage/clock.h"
#include "storage/ordered_writer.h"

namespace tarnwick {

// A system's last complete listing as the cache file holds it.
struct CachedListing {
    std::vector<IntegrationPackagePtr> packages;
    ArtifactsCache artifacts_cache;
    // The stored save time, unchanged; none when the file has none.
    std::optional<std::string> timestamp;
    std::int64_t all_packages_count = 0;
};

// The listing cache: one file per system in the "cache" folder of the settings folder. No
// operation raises; failures print one line on standard output. Only the interface thread uses
// it. Every save replaces the file whole and atomically; saves of a file land in the order they
// were asked for, those in the background included, and reads wait for the saves before them.
class ArtifactCacheManager {
public:
    // Creates "<settings_directory>/cache" with any missing folder above it; throws Error when
    // that fails.
    explicit ArtifactCacheManager(
        const std::filesystem::path& settings_directory,
        std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

    const std::filesystem::path& cache_dir() const { return cache_dir_; }

    // "cache_{id}.json", {id} being the SHA-256 of the name's UTF-8 bytes in hexadecimal: every
    // name has a file of its own ("Prod EU", "Prod_EU" and "Prod/EU" included).
    std::filesystem::path _get_cache_file(const std::string& system_name) const;
    // The earlier name, "cache_{safe}.json" with every character that is neither a letter nor a
    // number replaced by "_", which names differing only in such characters shared. A file of
    // that name is moved to the new name when the system's cache is first read, and removed
    // when its cache is saved.
    std::filesystem::path _legacy_cache_file(const std::string& system_name) const;

    // None when the system has no cache file or it cannot be read.
    std::optional<CachedListing> load_cache(const std::string& system_name) const;
    // `packages` are those with flows, `all_packages` are only counted, `artifacts_cache` holds the
    // flows of every listed package.
    void save_cache(const std::string& system_name,
                    const std::vector<IntegrationPackagePtr>& packages,
                    const std::vector<IntegrationPackagePtr>& all_packages,
                    const ArtifactsCache& artifacts_cache) const;
    // As save_cache, but the file is built and written on a thread of the manager's own, so the
    // caller goes on at once; the timestamp is the time of this call. The listing is shared, not
    // copied: nobody may change it any more.
    void save_cache_in_background(
        const std::string& system_name,
        std::shared_ptr<const std::vector<IntegrationPackagePtr>> packages,
        std::size_t all_packages_count,
        std::shared_ptr<const ArtifactsCache> artifacts_cache) const;
    // Returns once every save asked for so far has landed (or failed).
    void wait_for_saves() const;

    // Whole minutes since the save, cut towards zero (negative when the clock went back); none
    // when there is no file or no usable timestamp. Prints nothing.
    std::optional<std::int64_t> get_cache_age(const std::string& system_name) const;
    // The same age, from the timestamp of a listing already loaded.
    std::optional<std::int64_t> cache_age(const CachedListing& listing) const;

private:
    // The system's cache file, after the move of an earlier-named one and the saves before.
    std::filesystem::path _existing_cache_file(const std::string& system_name) const;
    void _drop_legacy_cache_file(const std::string& system_name) const;
    std::optional<std::int64_t> _age_of(const std::string& timestamp) const;

    std::filesystem::path cache_dir_;
    std::shared_ptr<const Clock> clock_;
    mutable OrderedWriter writer_;
};

}  // namespace tarnwick
