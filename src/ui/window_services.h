#pragma once

#include <filesystem>
#include <memory>

#include "storage/clock.h"
#include "storage/credential_store.h"
#include "storage/settings_directory.h"
#include "tenant/http_session.h"
#include "ui/prompts/user_prompts.h"

namespace tarnwick {

// What the window is built from. The defaults are the real ones (the home folder's settings,
// the desktop's credential store, the machine's clock, the system's certificate roots unless
// the settings folder names others, modal boxes the user answers); tests hand in their own.
struct WindowServices {
    std::filesystem::path settings_directory;
    std::shared_ptr<CredentialStore> credential_store;
    std::shared_ptr<const Clock> clock;
    HttpSessionOptions connection_options;
    std::shared_ptr<UserPrompts> prompts;
    // The options' CA bundle is the user's own (the settings folder's), which the status line
    // mentions at each connection; a test's stand-in roots are not.
    bool announce_ca_bundle = false;

    static WindowServices defaults();
};

// The connection options for a settings folder: its CA bundle when it holds one.
HttpSessionOptions connection_options_for(const std::filesystem::path& settings_directory);

}  // namespace tarnwick
