/*
 * Sends the writes that change a design-time artifact and sorts their answers into success,
 * refusal or an open outcome. Writes sent through send_write turn any transport exception into
 * WriteOutcomeUnknown, because the tenant may already have taken the request. A 5xx reply also
 * leaves the outcome open, while other failing statuses throw Error or WriteRefused.
 * save_as_version, delete_draft_version and update_artifact_content first fetch a CSRF token into
 * the client's shared headers, which the following send carries.
 */
#include "core/error.h"
#include "core/translated.h"
#include "records/url_encoding.h"
#include "tenant/artifact_client.h"
#include "tenant/artifact_paths.h"
#include "tenant/odata_error.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace tarnwick {
namespace {

// The tenant's message in an error reply; a body that cannot be read that way fails instead.
std::string error_message_of(const HttpResponse& response) {
    // A body that odata_error_message cannot read becomes an Error that names the status and the
    // parse failure, so the caller still learns the status.
    try {
        return odata_error_message(response.body);
    } catch (const Error& error) {
        throw Error(filled(QCoreApplication::translate(
                               "ArtifactClient", "Antwort mit HTTP-Status %1 nicht lesbar: %2"),
                           response.status, error.what()));
    }
}

std::string active_artifact_path(const std::string& artifact_id) {
    return designtime_artifact_path(artifact_id, "Active");
}

std::string unexpected_status(const HttpResponse& response) {
    return filled(QCoreApplication::translate("ArtifactClient", "Unexpected response status: %1"),
                  response.status);
}

std::string deleting_failed(const std::string& message) {
    return filled(QCoreApplication::translate("ArtifactClient", "Error deleting resource: %1"),
                  message);
}

std::string updating_failed(const std::string& message) {
    return filled(
        QCoreApplication::translate("ArtifactClient", "Error updating artifact content: %1"),
        message);
}

// The tenant's message in a refusal, or the status when the body carries none.
std::string refusal_message(const HttpResponse& response) {
    // Unlike error_message_of, a body without a message falls back to the status text and never
    // throws.
    if (const std::optional<std::string> message = find_odata_error_message(response.body)) {
        return *message;
    }
    return unexpected_status(response);
}

// A gateway's 502 or 504 counts, for example; a 4xx does not.
bool leaves_outcome_open(const HttpResponse& response) {
    return response.status >= 500 && response.status <= 599;
}

// Sends a write; a transport failure may come after the tenant took the request, so its outcome
// is open.
template <typename... Arguments>
HttpResponse send_write(OAuth2Client& client, const Arguments&... arguments) {
    try {
        // Every std::exception is caught, so any failure inside the send is reported as an open
        // outcome.
        return client.send_with_shared_headers(arguments...);
    } catch (const std::exception& failure) {
        throw WriteOutcomeUnknown(failure.what());
    }
}

}  // namespace

bool ArtifactClient::save_as_version(const std::string& artifact_id,
                                     const std::string& save_as_version) {
    _fetch_csrf_token();
    // Id and version are escaped by key_literal and sent as quoted query values after the client's
    // base URL.
    std::string url =
        oauth_client->base_url() + "/api/v1/IntegrationDesigntimeArtifactSaveAsVersion?Id='" +
        key_literal(artifact_id) + "'&SaveAsVersion='" + key_literal(save_as_version) + "'";
    HttpResponse response = send_write(*oauth_client, std::string("POST"), url);
    if (response.status == 200 || response.status == 202) {
        return true;
    }
    // A 400 is a refusal carrying the tenant's message and throws a plain Error, not WriteRefused.
    if (response.status == 400) {
        throw Error(
            filled(QCoreApplication::translate("ArtifactClient", "Error saving as version: %1"),
                   error_message_of(response)));
    }
    const std::string unexpected = unexpected_status(response);
    // Any status other than 200, 202 and 400 ends here: a 5xx leaves the outcome open, and
    // anything else throws Error with the status.
    if (leaves_outcome_open(response)) {
        throw WriteOutcomeUnknown(unexpected);
    }
    throw Error(unexpected);
}

bool ArtifactClient::delete_resource(const std::string& artifact_id,
                                     const std::string& resource_name,
                                     const std::string& resource_type) {
    // Targets the resource's link from the draft (`Active`) entity; name and type are escaped into
    // the quoted keys.
    std::string url = oauth_client->base_url() + active_artifact_path(artifact_id) +
                      "/$links/Resources(Name='" + key_literal(resource_name) + "',ResourceType='" +
                      key_literal(resource_type) + "')";
    HttpResponse response = send_write(*oauth_client, std::string("DELETE"), url);
    if (response.status == 200) {
        return true;
    }
    if (leaves_outcome_open(response)) {
        // A gateway's reply need not be an OData error: its status is the message then.
        std::string message;
        try {
            message = odata_error_message(response.body);
        } catch (const Error&) {
            message = unexpected_status(response);
        }
        throw WriteOutcomeUnknown(deleting_failed(message));
    }
    // Any other failing status, 4xx included, is a refusal; a body without a readable OData
    // message becomes an Error that names the status.
    throw Error(deleting_failed(error_message_of(response)));
}

bool ArtifactClient::delete_draft_version(const std::string& artifact_id) {
    _fetch_csrf_token();
    std::string url = oauth_client->base_url() + active_artifact_path(artifact_id);
    // Sent directly, not through send_write, so a transport exception leaves as thrown rather than
    // as WriteOutcomeUnknown.
    HttpResponse response = oauth_client->send_with_shared_headers("DELETE", url);
    if (response.status == 200 || response.status == 204) {
        return true;
    }
    // A 404 means there is no draft to discard and gives false rather than a failure.
    if (response.status == 404) {
        return false;
    }
    throw Error(
        filled(QCoreApplication::translate("ArtifactClient", "Error deleting draft version: %1"),
               error_message_of(response)));
}

void ArtifactClient::update_artifact_content(const std::string& artifact_id,
                                             const std::string& name, std::string_view archive) {
    _fetch_csrf_token();
    // fromRawData wraps the archive without copying, and toBase64 makes its copy at once, so the
    // archive only has to live through this call.
    const QByteArray encoded =
        QByteArray::fromRawData(archive.data(), static_cast<qsizetype>(archive.size())).toBase64();
    // ordered_json keeps Name before ArtifactContent in the body.
    nlohmann::ordered_json body = {{"Name", name}, {"ArtifactContent", encoded.toStdString()}};
    const std::string url =
        oauth_client->base_url() + designtime_artifact_path(artifact_id, "active");
    HttpResponse response =
        send_write(*oauth_client, std::string("PUT"), url,
                   body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                   std::string("application/json"));
    if (response.status == 200 || response.status == 202 || response.status == 204) {
        return;
    }
    // Both kinds of failure carry the tenant's message or, failing that, the status; only a 5xx
    // leaves the outcome open.
    if (leaves_outcome_open(response)) {
        throw WriteOutcomeUnknown(updating_failed(refusal_message(response)));
    }
    throw WriteRefused(updating_failed(refusal_message(response)));
}

}  // namespace tarnwick
