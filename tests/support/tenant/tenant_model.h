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

struct ModelArtifact {
    std::string id;
    std::string name;
    std::string package_id;
    // The listed version; "Active" marks a draft.
    std::string version = "1.0.0";
    // Versions saved so far; saving one of them again is refused.
    std::vector<std::string> saved_versions;
    std::vector<ModelResource> resources;
    // Archive entries (path, bytes), served as a ZIP by .../$value.
    std::vector<std::pair<std::string, std::string>> archive_entries;
};

struct ModelPackage {
    std::string id;
    std::string name;
};

// A small stateful tenant behind a StandInTenant: OAuth token, CSRF tokens bound to a session
// cookie, packages, integration flows with versions, resources keyed by name and type, and
// archives. It answers every request that the stand-in has no scripted reply for, so tests can
// still script single replies on top. Writes change the model: a saved version is recorded, a
// deleted resource leaves both the resource list and the archive.
class TenantModel {
public:
    explicit TenantModel(StandInTenant& tenant, std::string access_token = "model-access-token");

    void add_package(ModelPackage package);
    void add_artifact(ModelArtifact artifact);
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

    StandInTenant& tenant_;
    const std::string access_token_;
    std::string token_url_;
    mutable std::mutex mutex_;
    std::vector<ModelPackage> packages_;
    std::vector<ModelArtifact> artifacts_;
    std::vector<Session> sessions_;
};

}  // namespace tarnwick::testkit
