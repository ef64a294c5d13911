#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "storage/change_lock.h"
#include "ui/session/session_state.h"

namespace tarnwick {

class WindowShell;

// One change of a system's tenant at a time: a clean-up, a package clean-up or a restore takes
// the system's change lock before its first request and gives it back at its end. In this
// window the other actions are disabled meanwhile; another window or process that meets the
// lock says so and starts nothing.
class ChangeGate {
public:
    ChangeGate(std::filesystem::path settings_directory, WindowShell& window)
        : settings_directory_(std::move(settings_directory)), window_(window) {}

    // Takes the system's lock for a run; when a run holds it, here or elsewhere, tells the user
    // and answers false.
    bool begin(const SystemPtr& system);
    void end(const SystemPtr& system);

    // Whether a run of this window changes the system's tenant now.
    bool running_here(const SystemPtr& system) const;
    // Whether a run holds the system's lock now, here or in another process.
    bool running_anywhere(const SystemPtr& system);
    bool running_anywhere(const std::string& system_name, const std::string& base_url);

    // Why the actions that change the tenant are disabled, for their tool tips.
    static QString blocked_reason();

    // Told whenever a run begins or ends.
    std::function<void()> on_changed;

private:
    static std::string key_of(const std::string& system_name, const std::string& base_url);

    std::filesystem::path settings_directory_;
    WindowShell& window_;
    std::map<std::string, std::unique_ptr<ChangeLock>> held_;
};

}  // namespace tarnwick
