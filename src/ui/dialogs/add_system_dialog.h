#pragma once

#include <QDialog>

#include "storage/system_config.h"

namespace tarnwick {

class ModernLineEdit;

// Asks for one tenant connection: name, OAuth client id and secret, token URL, API base URL.
// Takes the texts as typed; checks nothing (a bad connection fails when it is used).
class AddSystemDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddSystemDialog(QWidget* parent = nullptr);

    SystemConfig get_system_config() const;

    ModernLineEdit* name_input = nullptr;
    ModernLineEdit* client_id_input = nullptr;
    ModernLineEdit* client_secret_input = nullptr;
    ModernLineEdit* token_url_input = nullptr;
    ModernLineEdit* base_url_input = nullptr;
};

}  // namespace tarnwick
