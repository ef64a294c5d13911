#pragma once

#include <QMetaType>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/resource_usage.h"
#include "records/artifacts_cache.h"
#include "records/integration_designtime_artifact.h"
#include "records/integration_package.h"
#include "records/resource.h"

namespace tarnwick {

// A whole listing of a tenant: what LoadPackagesWithArtifactsThread delivers.
struct ListingSnapshot {
    // Packages with at least one integration flow, in the tenant's order.
    std::vector<IntegrationPackagePtr> packages;
    // Every package the tenant listed, in the tenant's order.
    std::vector<IntegrationPackagePtr> all_packages;
    // One entry per package of `all_packages`, in that order; empty when its flows failed.
    ArtifactsCache artifacts_cache;
};

// One analysed integration flow: what AnalyzeArtifactThread delivers.
struct AnalysisOutcome {
    // The very record handed to the worker.
    IntegrationDesigntimeArtifactPtr artifact;
    // The resource list as read at the start of the run.
    std::vector<Resource> resources;
    ResourceUsage references;
};

// The two version numbers of one clean-up, exactly as the user typed them.
struct VersionConfig {
    std::string backup_version;
    std::string new_version;
};

// What a clean-up did.
struct CleanupResult {
    bool backup_created = false;
    int deleted_count = 0;
    bool new_version_created = false;
    std::optional<std::string> backup_version;
    std::optional<std::string> new_version;

    // Name by name, in the order the deletions ran: what went, under which type; what the tenant
    // refused, with the failure's message; and what was left alone because the flow uses it by
    // now or no longer lists it.
    struct DeletedResource {
        std::string name;
        std::string type;
    };
    struct FailedDeletion {
        std::string name;
        std::string error;
    };
    std::vector<DeletedResource> deleted;
    std::vector<FailedDeletion> failed;
    std::vector<std::string> skipped_in_use;
    std::vector<std::string> skipped_missing;
    // Set when the second look at the flow right before the deletions failed: nothing was
    // deleted then.
    std::optional<std::string> recheck_error;
    // Deletions whose outcome the tenant left open and a fresh read could not settle.
    std::vector<FailedDeletion> unknown;
    // Why the new version was not saved; `new_version_unknown` when nobody can tell whether it
    // was.
    std::optional<std::string> new_version_error;
    bool new_version_unknown = false;
    // Set when the record of the run could not be written ahead: nothing was deleted then.
    std::optional<std::string> journal_error;
    // The run stopped before changing anything because the flow was saved as another version
    // since it was analysed: it needs analysing again.
    bool flow_changed = false;
};

// What a restore of a flow from a saved version did.
struct RestoreResult {
    std::string backup_version;
    std::string new_version;
    // Whether the tenant took the backup's archive as the flow's content, and saved the version.
    bool content_restored = false;
    bool new_version_created = false;
    // The tenant left the upload's outcome open; a fresh read was made and the error tells it.
    bool outcome_unknown = false;
    // Why the run ended where it did, when it did not get through.
    std::optional<std::string> error;
};

using ListingSnapshotPtr = std::shared_ptr<const ListingSnapshot>;
using AnalysisOutcomePtr = std::shared_ptr<const AnalysisOutcome>;
using ArtifactList = std::vector<IntegrationDesigntimeArtifactPtr>;

// Makes the records above known to Qt's queued signal delivery; safe to call repeatedly.
void register_worker_types();

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::ListingSnapshotPtr)
Q_DECLARE_METATYPE(tarnwick::AnalysisOutcomePtr)
Q_DECLARE_METATYPE(tarnwick::ArtifactList)
Q_DECLARE_METATYPE(tarnwick::CleanupResult)
Q_DECLARE_METATYPE(tarnwick::RestoreResult)
