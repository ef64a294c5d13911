/*
 * Runs a StandInTenant with a TenantModel of demo content on top. The constructor opens the
 * optional request log and hooks it in as the tenant's observer before the model exists. It then
 * makes a random client secret and scripts the token route to check it. It fills the model last.
 * reset() and edit_without_saving() later change the same model in place. The destructor stops the
 * server before closing the log.
 */
#include "demo_tenant.h"

#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include <optional>

#include "demo_content.h"

namespace tarnwick::demo {
namespace {

// Returns 2 × bytes lowercase hex characters. Each byte is the low 8 bits of one random_device
// draw, so a draw ending in 0xA7 adds "a7".
std::string random_text(std::size_t bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned value = device() & 0xFFu;
        text += kHex[value >> 4];
        text += kHex[value & 0x0Fu];
    }
    return text;
}

// Undoes form encoding: '+' becomes a space and "%XY" becomes the byte with hex value XY. A '%'
// with fewer than two characters after it is copied as is. An escape std::stoi cannot parse throws
// to form_fields.
std::string form_decoded(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '+') {
            out += ' ';
        } else if (value[i] == '%' && i + 2 < value.size()) {
            out += static_cast<char>(std::stoi(std::string(value.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

// Splits on '&', then splits each pair at its first '=' and decodes both halves. A pair with no
// '=' is skipped, and a repeated name keeps its last value. For example, "a=1&b&a=2" gives {a:
// "2"}.
std::map<std::string, std::string> form_fields(std::string_view body) {
    std::map<std::string, std::string> fields;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos) {
            try {
                fields[form_decoded(pair.substr(0, equals))] =
                    form_decoded(pair.substr(equals + 1));
            } catch (const std::exception&) {
                // A malformed escape leaves the field out, and with it the login.
            }
        }
        // With no '&' left, the last pair has just been read, so the loop ends.
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
    }
    return fields;
}

}  // namespace

DemoTenant::DemoTenant(std::filesystem::path real_flows_directory,
                       const std::filesystem::path& request_log)
    : real_flows_directory_(std::move(real_flows_directory)),
      tenant_(std::make_unique<testkit::StandInTenant>()) {
    if (!request_log.empty()) {
        log_ = std::fopen(request_log.c_str(), "a");
        if (log_ == nullptr) {
            throw std::runtime_error("cannot write the request log " + request_log.string());
        }
        tenant_->set_observer([this](const testkit::RecordedRequest& request,
                                     const testkit::ScriptedReply& reply) { log(request, reply); });
    }
    // The model is built only after the observer is set, so requests it causes are logged as well.
    model_ = std::make_unique<testkit::TenantModel>(*tenant_, random_text(24));
    connection_ = {tenant_->base_url(), model_->token_url(), "demo-client", random_text(16)};

    const std::string access_token = model_->access_token();
    const DemoConnection expected = connection_;
    // The route accepts only a form with grant_type client_credentials and this run's client id
    // and secret; anything else gets 401 invalid_client. The lambda holds copies of the token and
    // the credentials rather than a pointer to this object.
    tenant_->reply(
        "POST", "/oauth/token", [access_token, expected](const testkit::RecordedRequest& request) {
            const auto fields = form_fields(request.body);
            auto field = [&](const std::string& name) {
                const auto found = fields.find(name);
                return found == fields.end() ? std::string() : found->second;
            };
            if (field("grant_type") != "client_credentials" ||
                field("client_id") != expected.client_id ||
                field("client_secret") != expected.client_secret) {
                return testkit::ScriptedReply{401,
                                              nlohmann::json{{"error", "invalid_client"}}.dump()};
            }
            return testkit::ScriptedReply{200, nlohmann::json{{"access_token", access_token},
                                                              {"token_type", "bearer"},
                                                              {"expires_in", 3600}}
                                                   .dump()};
        });
    // Filling the model comes last, once the token route is scripted.
    flow_count_ = populate(*model_, real_flows_directory_);
}

DemoTenant::~DemoTenant() {
    // The server stops first, so that no request reaches the model or the log as they go.
    tenant_.reset();
    if (log_ != nullptr) {
        std::fclose(log_);
    }
}

// Clearing first drops any changes made by clean-ups, and flow_count_ follows the fresh content.
void DemoTenant::reset() {
    model_->clear();
    flow_count_ = populate(*model_, real_flows_directory_);
}

// Works on a copy of the stored flow, sets its version to "Active", and writes that copy back over
// the original.
bool DemoTenant::edit_without_saving(const std::string& flow_id) {
    std::optional<testkit::ModelArtifact> flow = model_->artifact(flow_id);
    if (!flow) {
        return false;
    }
    flow->version = "Active";
    model_->replace_artifact(std::move(*flow));
    return true;
}

// The lock serialises writers so that each line comes out whole. Flushing every line lets the file
// be read while the tenant runs.
void DemoTenant::log(const testkit::RecordedRequest& request, const testkit::ScriptedReply& reply) {
    std::lock_guard lock(log_mutex_);
    if (log_ != nullptr) {
        std::fprintf(log_, "%s %s %d\n", request.method.c_str(), request.target.c_str(),
                     reply.status);
        std::fflush(log_);
    }
}

}  // namespace tarnwick::demo
