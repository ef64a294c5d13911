#pragma once

#include <QDialog>
#include <QStringList>

#include "storage/system_config.h"

class QLabel;

namespace tarnwick {

class ModernLineEdit;

// Asks for one tenant connection: name, OAuth client id and secret, token URL, API base URL.
// Takes the texts as typed and checks one thing only: the name must not be one of
// `taken_names` (secrets are stored by name, so two systems of one name would share one); such
// a name is refused in the dialog, which stays open. Enter does not save.
class AddSystemDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddSystemDialog(QWidget* parent = nullptr, QStringList taken_names = {});
    // Wipes the secret field.
    ~AddSystemDialog() override;

    // The secret's UTF-8 conversion is wiped; the field itself is wiped when the dialog goes.
    SystemConfig get_system_config() const;

    void accept() override;

    ModernLineEdit* name_input = nullptr;
    ModernLineEdit* client_id_input = nullptr;
    ModernLineEdit* client_secret_input = nullptr;
    ModernLineEdit* token_url_input = nullptr;
    ModernLineEdit* base_url_input = nullptr;

private:
    QStringList taken_names_;
    QLabel* name_error_ = nullptr;
};

}  // namespace tarnwick
