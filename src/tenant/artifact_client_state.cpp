#include "tenant/artifact_client.h"
#include "tenant/artifact_paths.h"
#include "tenant/http_status_error.h"

namespace tarnwick {

namespace {

// The version of a plain `{"d": {...}}` entity when it is a saved version number: a non-empty
// text that is not the draft's "Active" in any case. Anything else (a list in `results`, no
// `Version`, null) is not safe to change.
std::optional<std::string> saved_version_of(const Json& entity) {
    if (!entity.is_object() || entity.contains("results")) {
        return std::nullopt;
    }
    const auto version = entity.find("Version");
    if (version == entity.end() || !version->is_string()) {
        return std::nullopt;
    }
    std::string text = version->get<std::string>();
    if (text.empty() || is_draft_version(text)) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

FlowState ArtifactClient::read_flow_state(const std::string& artifact_id) {
    const Json reply =
        std::get<Json>(_api_request(designtime_artifact_path(artifact_id, "active"), false));
    FlowState state;
    if (!reply.is_object() || !reply.contains("d")) {
        return state;
    }
    const Json& entity = reply["d"];
    state.saved_version = saved_version_of(entity);
    if (state.saved_version) {
        const auto name = entity.find("Name");
        if (name != entity.end() && name->is_string()) {
            state.name = name->get<std::string>();
        }
    }
    return state;
}

bool ArtifactClient::version_exists(const std::string& artifact_id, const std::string& version) {
    try {
        _api_request(designtime_artifact_path(artifact_id, version), false);
        return true;
    } catch (const HttpStatusError& failure) {
        if (failure.status() == 404) {
            return false;
        }
        throw;
    }
}

}  // namespace tarnwick
