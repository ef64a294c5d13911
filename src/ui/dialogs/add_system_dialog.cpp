/*
 * A modal form for one tenant connection: five line edits for name, client id, secret, token URL
 * and base URL, a hidden error label, and a button row. accept() refuses a name already in
 * taken_names_ and keeps the dialog open with the error shown. After acceptance the caller reads
 * the fields through get_system_config. The secret field is masked while typing, and its text is
 * wiped in the destructor, which runs while the child widgets still exist.
 */
#include "ui/dialogs/add_system_dialog.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "core/qt_wipe.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

namespace {

// Each field gets an object name so it can be looked up by name, since the widgets are parented to
// the dialog.
ModernLineEdit* field(const QString& placeholder, const QString& object_name, QWidget* parent) {
    auto* edit = new ModernLineEdit(placeholder, parent);
    edit->setObjectName(object_name);
    return edit;
}

}  // namespace

AddSystemDialog::AddSystemDialog(QWidget* parent, QStringList taken_names)
    : QDialog(parent), taken_names_(std::move(taken_names)) {
    set_dialog_frame(*this, QCoreApplication::translate("AddSystemDialog", "System hinzufügen"),
                     480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(20);

    layout->addWidget(dialog_heading(
        QCoreApplication::translate("AddSystemDialog", "Neues SAP CPI System"), this));
    QLabel* subtitle = dialog_label(
        QCoreApplication::translate(
            "AddSystemDialog",
            "Verbinden Sie sich mit einem SAP Cloud Platform Integration Tenant."),
        QLatin1StringView("font-size: 12px; color: @TEXT_MUTED@; margin-bottom: 10px;"), this);
    subtitle->setWordWrap(true);
    layout->addWidget(subtitle);

    // These texts are placeholders only, and every field starts empty, so an untouched field
    // yields an empty string.
    name_input = field(QCoreApplication::translate("AddSystemDialog", "z.B. DEV, QA, PROD"),
                       QStringLiteral("nameInput"), this);
    client_id_input = field(QCoreApplication::translate("AddSystemDialog", "OAuth Client ID"),
                            QStringLiteral("clientIdInput"), this);
    client_secret_input =
        field(QCoreApplication::translate("AddSystemDialog", "OAuth Client Secret"),
              QStringLiteral("clientSecretInput"), this);
    // Masks the secret while it is typed.
    client_secret_input->setEchoMode(QLineEdit::Password);
    token_url_input =
        field(QStringLiteral("https://xxx.authentication.eu10.hana.ondemand.com/oauth/token"),
              QStringLiteral("tokenUrlInput"), this);
    base_url_input = field(QStringLiteral("https://xxx.it-cpi001.cfapps.eu10.hana.ondemand.com"),
                           QStringLiteral("baseUrlInput"), this);

    auto* form = new QVBoxLayout();
    form->setSpacing(16);
    add_labelled_field(*form, QCoreApplication::translate("AddSystemDialog", "Systemname"),
                       name_input);
    add_labelled_field(*form, QCoreApplication::translate("AddSystemDialog", "Client ID"),
                       client_id_input);
    add_labelled_field(*form, QCoreApplication::translate("AddSystemDialog", "Client Secret"),
                       client_secret_input);
    add_labelled_field(*form, QCoreApplication::translate("AddSystemDialog", "Token URL"),
                       token_url_input);
    add_labelled_field(*form, QCoreApplication::translate("AddSystemDialog", "API Base URL"),
                       base_url_input);
    layout->addLayout(form);

    // The error label is created hidden and only shown by accept(). Any edit of the name hides it
    // again through the textChanged connection.
    name_error_ =
        dialog_label(QString(), QLatin1StringView("font-size: 12px; color: @DANGER@;"), this);
    name_error_->setObjectName(QStringLiteral("nameError"));
    name_error_->setWordWrap(true);
    name_error_->hide();
    layout->addWidget(name_error_);
    connect(name_input, &QLineEdit::textChanged, name_error_, &QWidget::hide);
    layout->addSpacing(10);

    // Enter in a field does not save: the user confirms with the button.
    add_button_row(*this, *layout,
                   QCoreApplication::translate("AddSystemDialog", "System speichern"),
                   QStringLiteral("save"), QStringLiteral("saveSystemButton"), ConfirmOnEnter::no);
}

// The comparison is exact and case-sensitive on the untrimmed text. With "DEV" taken, "DEV" is
// refused, but "dev" and "DEV " are accepted.
void AddSystemDialog::accept() {
    const QString name = name_input->text();
    if (taken_names_.contains(name)) {
        name_error_->setText(QCoreApplication::translate(
                                 "AddSystemDialog",
                                 "Ein System namens '%1' gibt es bereits. Bitte wählen Sie einen "
                                 "anderen Namen.")
                                 .arg(name));
        // The accessible name is set to the message so that assistive tools read the error along
        // with it.
        name_error_->setAccessibleName(name_error_->text());
        name_error_->show();
        // Returning without QDialog::accept() keeps the dialog open, with focus on the name so it
        // can be changed.
        name_input->setFocus();
        return;
    }
    QDialog::accept();
}

// All texts are taken as typed, with no trimming or URL checks. The secret passes through
// secret_from instead of a plain UTF-8 string.
SystemConfig AddSystemDialog::get_system_config() const {
    return SystemConfig(name_input->text().toStdString(), client_id_input->text().toStdString(),
                        secret_from(client_secret_input->text()),
                        token_url_input->text().toStdString(),
                        base_url_input->text().toStdString());
}

// The derived destructor runs before QObject deletes the child widgets, so client_secret_input is
// still alive here.
AddSystemDialog::~AddSystemDialog() {
    // The field's own text, overwritten where it lies, then dropped with its undo history.
    wipe_shared(client_secret_input->text());
    client_secret_input->clear();
}

}  // namespace tarnwick
