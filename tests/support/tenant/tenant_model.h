#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/tenant/stand_in_tenant.h"

namespace tarnwick::testkit {

struct ModelResource {
    std::string name;
    std::string resource_type;  // as the tenant lists it ("groovy", "xsd", "jar", ...)
    std::string content;        // served by .../Resources(...)/$value
};

using ModelEntries = std::vector<std::pair<std::string, std::string>>;

// What one saved version of a flow holds, as it was when it was saved.
struct ModelVersion {
    std::vector<ModelResource> resources;
    ModelEntries archive_entries;
};

struct ModelArtifact {
    std::string id;
    std::string name;
    std::string package_id;
    // The listed version; "Active" marks a draft.
    std::string version = "1.0.0";
    // The listed `ModifiedAt` (epoch milliseconds as text); none is listed as null.
    std::optional<std::string> modified_at;
    // Versions saved so far; saving one of them again is refused.
    std::vector<std::string> saved_versions;
    std::vector<ModelResource> resources;
    // Archive entries (path, bytes), served as a ZIP by .../$value.
    ModelEntries archive_entries;
    // The content of each version saved through the model (and of the listed version when the
    // flow was added), served when that version is asked for by its number.
    std::map<std::string, ModelVersion> saved_contents;
};

// What a tenant lists as the resources of a flow archive: every file below src/main/resources/
// apart from the flow files and the parameter files, by file name, typed by its extension in
// lower case. A name that occurs in several folders is listed once.
std::vector<ModelResource> listed_resources(const ModelEntries& entries);

// A script collection: its scripts lie in its archive under src/main/resources/script/.
struct ModelCollection {
    std::string id;
    std::string name;
    std::string package_id;
    std::string version = "1.0.0";
    ModelEntries archive_entries;
};

struct ModelPackage {
    std::string id;
    std::string name;
};

// A small stateful tenant behind a StandInTenant: OAuth token, CSRF tokens bound to a session
// cookie, packages, integration flows with versions, resources keyed by name and type, and
// archives. It answers every request that the stand-in has no scripted reply for, so tests can
// still script single replies on top. Writes change the model: a saved version is recorded with
// its content, a deleted resource leaves both the resource list and the archive, and an
// uploaded archive (PUT ...(Version='active') with `ArtifactContent`) becomes the flow's draft
// with the resources it holds.
class TenantModel {
public:
    explicit TenantModel(StandInTenant& tenant, std::string access_token = "model-access-token");

    void add_package(ModelPackage package);
    void add_artifact(ModelArtifact artifact);
    // Listed under the package's ScriptCollectionDesigntimeArtifacts, its archive served by
    // ScriptCollectionDesigntimeArtifacts(Id=...,Version=...)/$value.
    void add_collection(ModelCollection collection);
    // Puts `artifact` in place of the one with its id, as if someone had edited the flow.
    void replace_artifact(ModelArtifact artifact);
    // Forgets every package and flow; open sessions and their CSRF tokens stay valid.
    void clear();

    std::optional<ModelArtifact> artifact(const std::string& id) const;
    const std::string& token_url() const { return token_url_; }
    const std::string& access_token() const { return access_token_; }

private:
    struct Session {
        std::string cookie;
        std::string csrf_token;
    };

    ScriptedReply handle(const RecordedRequest& request);
    ScriptedReply handle_read(const RecordedRequest& request, const std::string& path);
    ScriptedReply handle_write(const RecordedRequest& request, const std::string& path,
                               const std::string& query);
    ScriptedReply fetch_csrf_token(const RecordedRequest& request);
    bool csrf_valid(const RecordedRequest& request) const;
    nlohmann::ordered_json artifact_entity(const ModelArtifact& artifact) const;
    ModelArtifact* find_artifact(const std::string& id);
    ScriptedReply update_content(ModelArtifact& artifact, const RecordedRequest& request);
    nlohmann::ordered_json collection_entity(const ModelCollection& collection) const;

    StandInTenant& tenant_;
    const std::string access_token_;
    std::string token_url_;
    mutable std::mutex mutex_;
    std::vector<ModelPackage> packages_;
    std::vector<ModelArtifact> artifacts_;
    std::vector<ModelCollection> collections_;
    std::vector<Session> sessions_;
};

}  // namespace tarnwick::testkit
