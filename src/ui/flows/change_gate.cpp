/*
 * Allows one tenant-changing run per system. `begin` takes a `ChangeLock` under the settings
 * directory and keeps it in `held_`, keyed by system name and base URL. `end` drops that entry,
 * and `on_changed` is told after each, so the window can update its actions. `running_here` looks
 * only at `held_`, while `running_anywhere` also asks a fresh `ChangeLock` whether any process
 * holds it. `end` for a system this window holds no lock for does nothing.
 */
#include "ui/flows/change_gate.h"

#include <QCoreApplication>

#include "core/url_user_info.h"
#include "ui/flows/window_shell.h"
#include "ui/tenant_text.h"

namespace tarnwick {

// The newline keeps name and URL apart in the key. User info is stripped from the URL, so two URLs
// that differ only in their credentials share one key.
std::string ChangeGate::key_of(const std::string& system_name, const std::string& base_url) {
    return system_name + '\n' + without_user_info(base_url);
}

QString ChangeGate::blocked_reason() {
    return QCoreApplication::translate("ChangeGate",
                                       "Eine Änderung am Tenant dieses Systems läuft gerade; "
                                       "bitte warten Sie, bis sie beendet ist.");
}

bool ChangeGate::begin(const SystemPtr& system) {
    if (!system) {
        return false;
    }
    const QString title = QCoreApplication::translate("ChangeGate", "Änderung läuft bereits");
    if (running_here(system)) {
        window_.show_message(title, blocked_reason(), MessageKind::warning);
        return false;
    }
    // Only a lock that `try_lock` took is kept. `held_` then owns it until `end` erases the entry.
    auto lock = std::make_unique<ChangeLock>(settings_directory_, system->name, system->base_url);
    if (!lock->try_lock()) {
        const QString holder = lock->holder().value_or(
            QCoreApplication::translate("ChangeGate", "unbekannter Prozess"));
        window_.show_message(
            title,
            QCoreApplication::translate(
                "ChangeGate",
                "Ein anderes Tarnwick-Fenster (%1) ändert gerade den Tenant des Systems %2. Es "
                "wurde nichts gestartet; bitte warten Sie, bis die Änderung dort beendet ist.")
                .arg(holder, tenant_text(system->name)),
            MessageKind::warning);
        return false;
    }
    held_[key_of(system->name, system->base_url)] = std::move(lock);
    if (on_changed) {
        on_changed();
    }
    return true;
}

void ChangeGate::end(const SystemPtr& system) {
    // When `erase` returns zero, this window held no lock for the system, so `on_changed` is not
    // told.
    if (!system || held_.erase(key_of(system->name, system->base_url)) == 0) {
        return;
    }
    if (on_changed) {
        on_changed();
    }
}

bool ChangeGate::running_here(const SystemPtr& system) const {
    return system && held_.contains(key_of(system->name, system->base_url));
}

bool ChangeGate::running_anywhere(const SystemPtr& system) {
    return system && running_anywhere(system->name, system->base_url);
}

bool ChangeGate::running_anywhere(const std::string& system_name, const std::string& base_url) {
    // The temporary `ChangeLock` is built only to ask `held_by_anyone` and is not kept.
    return held_.contains(key_of(system_name, base_url)) ||
           ChangeLock(settings_directory_, system_name, base_url).held_by_anyone();
}

}  // namespace tarnwick
