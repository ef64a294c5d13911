#include "ui/flows/system_flow.h"

#include "storage/system_config_manager.h"
#include "ui/dialogs/add_system_dialog.h"
#include "ui/flows/listing_flow.h"
#include "ui/main_window.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/prompts/user_prompts.h"
#include "ui/session/session_state.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

void SystemFlow::_add_system() {
    AddSystemDialog dialog(&parts_.window);
    if (!parts_.prompts.run_dialog(dialog)) {
        return;
    }
    SystemConfig system = dialog.get_system_config();
    if (system.name.empty()) {
        return;
    }
    const QString name = QString::fromStdString(system.name);
    parts_.system_manager.add_system(std::move(system));
    parts_.sidebar.load_systems(parts_.system_manager.systems());
    const int index =
        parts_.sidebar.system_combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        parts_.sidebar.system_combo->setCurrentIndex(index);
    }
    parts_.window._show_toast(QStringLiteral("System hinzugefügt"),
                              QStringLiteral("'%1' wurde gespeichert.").arg(name),
                              QStringLiteral("success"));
}

void SystemFlow::_delete_system() {
    const QString name = parts_.sidebar.system_combo->currentText();
    if (name.isEmpty()) {
        parts_.window._show_toast(QStringLiteral("Kein System ausgewählt"),
                                  QStringLiteral("Bitte wählen Sie ein System aus."),
                                  QStringLiteral("warning"));
        return;
    }
    const QString question = QStringLiteral(
                                 "Möchten Sie das System '%1' wirklich löschen?\n\n"
                                 "Diese Aktion kann nicht rückgängig gemacht werden.")
                                 .arg(name);
    if (!parts_.prompts.ask_yes_no(&parts_.window, QStringLiteral("System löschen"), question)) {
        return;
    }
    // The system stops being current first: removing its secret can wait in an event loop of
    // its own, and what its workers deliver meanwhile must find them stale.
    parts_.session.current_system = nullptr;
    parts_.window._reset_session();
    parts_.system_manager.remove_system(name.toStdString());
    parts_.sidebar.load_systems(parts_.system_manager.systems());
    parts_.window._show_toast(QStringLiteral("System gelöscht"),
                              QStringLiteral("'%1' wurde entfernt.").arg(name),
                              QStringLiteral("success"));
}

void SystemFlow::_on_system_changed(const QString& system_name) {
    if (system_name.isEmpty()) {
        return;
    }
    parts_.session.current_system = parts_.system_manager.get_system(system_name.toStdString());
    if (!parts_.session.current_system) {
        return;
    }
    parts_.window._reset_session();
    listing_._load_packages();
}

}  // namespace tarnwick
