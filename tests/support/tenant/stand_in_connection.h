#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/error.h"

#include "support/tenant/stand_in_tenant.h"
#include "tenant/oauth2_client.h"

namespace tarnwick::testkit {

// Short limits, so that a hanging stand-in fails a test within seconds.
inline HttpSessionOptions stand_in_options(const StandInTenant& tenant,
                                           std::chrono::seconds stall = std::chrono::seconds(1)) {
    HttpSessionOptions options;
    options.ca_bundle_path = tenant.ca_bundle_path();
    options.connect_timeout = std::chrono::seconds(2);
    options.stall_timeout = stall;
    return options;
}

inline ConnectionSettings stand_in_settings(StandInTenant& tenant,
                                            const std::string& token = "stand-in-access-token") {
    return ConnectionSettings{tenant.base_url(), tenant.serve_token(token), "client-1",
                              "throwaway-secret"};
}

// A client whose token the stand-in has just served.
inline std::shared_ptr<OAuth2Client> connect(StandInTenant& tenant) {
    return std::make_shared<OAuth2Client>(stand_in_settings(tenant), stand_in_options(tenant));
}

// The text of the failure that the action raised, or "(no failure)".
inline std::string error_text(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no failure)";
}

}  // namespace tarnwick::testkit
