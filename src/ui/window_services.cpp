#include "ui/window_services.h"

#include "storage/keychain_credential_store.h"
#include "storage/settings_directory.h"

namespace tarnwick {

WindowServices WindowServices::defaults() {
    return {default_settings_directory(), std::make_shared<KeychainCredentialStore>(),
            std::make_shared<SystemClock>(), HttpSessionOptions{},
            std::make_shared<DialogPrompts>()};
}

}  // namespace tarnwick
