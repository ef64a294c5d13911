/*
 * Adds, deletes and chooses systems from the sidebar, and shows the warnings that go with them.
 * Each change goes to the system manager first, and then the sidebar's combo is reloaded from the
 * manager's list. Choosing a system resets the session and loads its packages through listing_.
 * Secrets that were not saved, or that are shared by systems of one name, are reported in message
 * boxes.
 */
#include "ui/flows/system_flow.h"

#include <QCoreApplication>
#include <QStringList>

#include <map>

#include "storage/system_config_manager.h"
#include "ui/dialogs/add_system_dialog.h"
#include "ui/flows/listing_flow.h"
#include "ui/flows/window_shell.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/prompts/user_prompts.h"
#include "ui/session/session_state.h"
#include "ui/session/tenant_connector.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

void SystemFlow::_add_system() {
    // The names already in use are handed to the dialog.
    QStringList taken;
    for (const SystemPtr& system : parts_.system_manager.systems()) {
        taken << QString::fromStdString(system->name);
    }
    AddSystemDialog dialog(parts_.window.widget(), taken);
    if (!parts_.prompts.run_dialog(dialog)) {
        return;
    }
    SystemConfig system = dialog.get_system_config();
    // A dialog that gives back no name adds nothing.
    if (system.name.empty()) {
        return;
    }
    // The name is copied before the config is moved into add_system.
    const QString name = QString::fromStdString(system.name);
    parts_.system_manager.add_system(std::move(system));
    // The added system is read back as the last entry of systems().
    const SystemPtr added = parts_.system_manager.systems().back();
    // Whether the secret was stored is checked here and reported only after the combo shows the
    // new system.
    const bool secret_kept = !parts_.system_manager.secret_unsaved(added);
    parts_.sidebar.load_systems(parts_.system_manager.systems());
    // The match is exact and case-sensitive, so a system whose name differs only in case is not
    // selected.
    const int index =
        parts_.sidebar.system_combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        parts_.sidebar.system_combo->setCurrentIndex(index);
    }
    if (!secret_kept) {
        // Said at once: after a restart the system would have no secret, and nothing else
        // would tell why its connection fails.
        parts_.window.show_message(
            QCoreApplication::translate("SystemFlow", "Client-Secret nicht gespeichert"),
            QCoreApplication::translate(
                "SystemFlow",
                "'%1' wurde gespeichert, sein Client-Secret aber nicht: der Schlüsselbund hat es "
                "nicht angenommen (%2).\n\nDas Secret gilt nur, bis Tarnwick beendet wird; "
                "danach hat das System keines. Tarnwick versucht es bei der nächsten Änderung "
                "der Systeme erneut zu speichern. Bitte entsperren Sie den Schlüsselbund und "
                "fügen Sie das System sonst nach einem Neustart erneut hinzu.")
                .arg(name, QString::fromStdString(
                               parts_.system_manager.secret_store_failure().value_or(""))),
            MessageKind::warning);
        return;
    }
    parts_.window.show_message(
        QCoreApplication::translate("SystemFlow", "System hinzugefügt"),
        QCoreApplication::translate("SystemFlow", "'%1' wurde gespeichert.").arg(name),
        MessageKind::success);
}

void SystemFlow::_delete_system() {
    const QString name = parts_.sidebar.system_combo->currentText();
    // An empty combo text means no system is selected.
    if (name.isEmpty()) {
        parts_.window.show_message(
            QCoreApplication::translate("SystemFlow", "Kein System ausgewählt"),
            QCoreApplication::translate("SystemFlow", "Bitte wählen Sie ein System aus."),
            MessageKind::warning);
        return;
    }
    const QString question =
        QCoreApplication::translate("SystemFlow",
                                    "Möchten Sie das System '%1' wirklich löschen?\n\n"
                                    "Diese Aktion kann nicht rückgängig gemacht werden.")
            .arg(name);
    if (!parts_.prompts.ask_yes_no(parts_.window.widget(),
                                   QCoreApplication::translate("SystemFlow", "System löschen"),
                                   question)) {
        return;
    }
    // The system stops being current first: removing its secret can wait in an event loop of
    // its own, and what its workers deliver meanwhile must find them stale.
    parts_.session.current_system = nullptr;
    parts_.window._reset_session();
    // The system is removed by name, after the session has been reset.
    parts_.system_manager.remove_system(name.toStdString());
    parts_.sidebar.load_systems(parts_.system_manager.systems());
    parts_.window.show_message(
        QCoreApplication::translate("SystemFlow", "System gelöscht"),
        QCoreApplication::translate("SystemFlow", "'%1' wurde entfernt.").arg(name),
        MessageKind::success);
}

void SystemFlow::_on_system_changed(const QString& system_name) {
    if (system_name.isEmpty()) {
        return;
    }
    // get_system can give back null for a name the manager no longer knows, and then nothing
    // further is done.
    parts_.session.current_system = parts_.system_manager.get_system(system_name.toStdString());
    if (!parts_.session.current_system) {
        return;
    }
    // This runs before the reset and loading, so the warning comes with the first system chosen.
    _warn_of_shared_secrets();
    parts_.window._reset_session();
    // The OAuth client pointer is compared before and after loading, and a new pointer means a
    // connection was made.
    const auto previous_client = parts_.session.oauth_client;
    listing_._load_packages();
    if (parts_.session.oauth_client != previous_client) {
        _note_own_roots();  // a connection was made
    }
}

void SystemFlow::_warn_of_shared_secrets() {
    // The check runs once per SystemFlow, at the first system chosen.
    if (shared_secrets_checked_) {
        return;
    }
    shared_secrets_checked_ = true;
    std::map<std::string, int> counts;
    QStringList shared;
    for (const SystemPtr& system : parts_.system_manager.systems()) {
        // A name is listed when its count reaches 2, so a name used three times still appears only
        // once.
        if (++counts[system->name] == 2) {
            shared << QStringLiteral("'%1'").arg(QString::fromStdString(system->name));
        }
    }
    if (shared.isEmpty()) {
        return;
    }
    parts_.window.show_message(
        QCoreApplication::translate("SystemFlow", "Systeme mit gleichem Namen"),
        QCoreApplication::translate(
            "SystemFlow",
            "Mehrere Systeme heißen %1. Systeme eines Namens teilen sich ein Client-Secret im "
            "Schlüsselbund: das Secret des einen kann so an die Token-URL des anderen gehen.\n\n"
            "Bitte löschen Sie diese Systeme und fügen Sie sie unter verschiedenen Namen neu "
            "hinzu.")
            .arg(shared.join(QStringLiteral(", "))),
        MessageKind::warning);
}

void SystemFlow::_note_own_roots() {
    const auto note = parts_.connector.trust_note();
    if (!note) {
        return;
    }
    // The note is added to the current status line after a middle dot, rather than replacing it.
    parts_.window.set_status(
        QCoreApplication::translate("SystemFlow", "%1 · %2").arg(parts_.window.status(), *note));
}

}  // namespace tarnwick
