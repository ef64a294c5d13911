#include "ui/flows/system_flow.h"

#include <QCoreApplication>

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
    parts_.window._show_toast(
        QCoreApplication::translate("SystemFlow", "System hinzugefügt"),
        QCoreApplication::translate("SystemFlow", "'%1' wurde gespeichert.").arg(name),
        QStringLiteral("success"));
}

void SystemFlow::_delete_system() {
    const QString name = parts_.sidebar.system_combo->currentText();
    if (name.isEmpty()) {
        parts_.window._show_toast(
            QCoreApplication::translate("SystemFlow", "Kein System ausgewählt"),
            QCoreApplication::translate("SystemFlow", "Bitte wählen Sie ein System aus."),
            QStringLiteral("warning"));
        return;
    }
    const QString question =
        QCoreApplication::translate("SystemFlow",
                                    "Möchten Sie das System '%1' wirklich löschen?\n\n"
                                    "Diese Aktion kann nicht rückgängig gemacht werden.")
            .arg(name);
    if (!parts_.prompts.ask_yes_no(&parts_.window,
                                   QCoreApplication::translate("SystemFlow", "System löschen"),
                                   question)) {
        return;
    }
    parts_.system_manager.remove_system(name.toStdString());
    parts_.session.current_system = nullptr;
    parts_.window._reset_session();
    parts_.sidebar.load_systems(parts_.system_manager.systems());
    parts_.window._show_toast(
        QCoreApplication::translate("SystemFlow", "System gelöscht"),
        QCoreApplication::translate("SystemFlow", "'%1' wurde entfernt.").arg(name),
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
