/*
 * Builds the dialog that configures a versioned clean-up. It shows the artifact, its current
 * version, the count and names of resources to delete, and the shared step banner. Two fields are
 * prefilled with suggestions: a backup version, which is the current one plus ".backup", and a new
 * version, which raises the last numeric part by one. get_values returns both fields' texts
 * unchecked, as typed, after the user confirms with the button.
 */
#include "ui/dialogs/cleanup_version_dialog.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/dialogs/cleanup_dialog_parts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

namespace {

QLabel* section_title(const QString& text, QWidget* parent) {
    return dialog_label(
        text, QLatin1StringView("font-size: 13px; font-weight: 600; color: @TEXT_PRIMARY@;"),
        parent);
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(
        Theme::fill(QLatin1StringView("background: @BORDER_SUBTLE@; border: none;")));
    return line;
}

// One more than a text of decimal digits, without leading zeros; worked digit by digit, so that
// no length of number overflows.
QString add_one(const QString& digits) {
    // Adds one from the last digit: trailing nines become zeros until a digit below nine is
    // raised. "129" gives "130", and "99" turns into "00", which gets a leading "1" to give "100".
    QString number = digits;
    qsizetype position = number.size() - 1;
    while (position >= 0 && number[position] == QLatin1Char('9')) {
        number[position] = QLatin1Char('0');
        --position;
    }
    if (position < 0) {
        return number.prepend(QLatin1Char('1'));
    }
    number[position] = QChar(number[position].unicode() + 1);
    qsizetype leading_zeros = 0;
    // The loop stops at the raised digit at the latest, which is never '0'. Leading zeros are then
    // dropped: "007" gives "008", which becomes "8".
    while (number[leading_zeros] == QLatin1Char('0')) {
        ++leading_zeros;
    }
    return number.mid(leading_zeros);
}

// An empty text is not decimal, so a version ending in "." or one that is empty takes the append
// branch of _increment_version.
bool is_decimal(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

}  // namespace

CleanupVersionDialog::CleanupVersionDialog(const QString& artifact_name,
                                           const QString& current_version,
                                           const QStringList& names_to_delete, QWidget* parent)
    : QDialog(parent) {
    set_dialog_frame(
        *this, QCoreApplication::translate("CleanupVersionDialog", "Bereinigung konfigurieren"),
        520);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(20);

    layout->addWidget(dialog_heading(
        QCoreApplication::translate("CleanupVersionDialog", "Bereinigung mit Versionierung"),
        this));

    // Name and version come from the tenant: escaped, so they show as text inside the markup.
    QLabel* info = dialog_label(
        QCoreApplication::translate("CleanupVersionDialog",
                                    "Artefakt: <b>%1</b><br>Aktuelle Version: <b>%2</b><br>"
                                    "Zu löschende Ressourcen: <b>%3</b>")
            .arg(artifact_name.toHtmlEscaped(), current_version.toHtmlEscaped(),
                 QLocale().toString(static_cast<qulonglong>(names_to_delete.size()))),
        QLatin1StringView("font-size: 12px; color: @TEXT_SECONDARY@;"), this);
    info->setObjectName(QStringLiteral("infoLabel"));
    info->setTextFormat(Qt::RichText);
    info->setWordWrap(true);
    layout->addWidget(info);
    layout->addWidget(names_list(names_to_delete, this));

    layout->addWidget(flow_banner(this));

    // Both suggestions come from the current version alone. For "1.0.3", the backup is
    // "1.0.3.backup" and the new version is "1.0.4".
    const QString backup_suggestion = _backup_version_for(current_version);
    const QString new_suggestion = _increment_version(current_version);
    backup_version_input = version_input(
        backup_suggestion, QStringLiteral("backupVersionInput"),
        QCoreApplication::translate("CleanupVersionDialog", "Versionsnummer der Backup-Version"),
        this);
    new_version_input = version_input(
        new_suggestion, QStringLiteral("newVersionInput"),
        QCoreApplication::translate("CleanupVersionDialog", "Versionsnummer der neuen Version"),
        this);

    auto* form = new QVBoxLayout;
    form->setSpacing(16);
    form->addWidget(section_title(
        QCoreApplication::translate("CleanupVersionDialog", "Backup-Version (vor Bereinigung)"),
        this));
    form->addWidget(
        field_caption(QCoreApplication::translate("CleanupVersionDialog", "Versionsnummer"),
                      backup_version_input, this));
    form->addWidget(backup_version_input);
    form->addWidget(divider(this));
    form->addWidget(section_title(
        QCoreApplication::translate("CleanupVersionDialog", "Neue Version (nach Bereinigung)"),
        this));
    form->addWidget(
        field_caption(QCoreApplication::translate("CleanupVersionDialog", "Versionsnummer"),
                      new_version_input, this));
    form->addWidget(new_version_input);
    layout->addLayout(form);

    layout->addSpacing(10);

    // No default button: Enter in a field must not start a clean-up.
    add_button_row(
        *this, *layout, QCoreApplication::translate("CleanupVersionDialog", "Bereinigung starten"),
        QStringLiteral("broom"), QStringLiteral("startCleanupButton"), ConfirmOnEnter::no);
}

// Only the part after the last dot is raised. "1.0.9" gives "1.0.10", and "2.0.beta" is not
// decimal, so it gives "2.0.beta.1".
QString CleanupVersionDialog::_increment_version(const QString& version) {
    QStringList parts = version.split(QLatin1Char('.'));
    QString last = parts.last();
    // Every "backup" in the last part is removed before the decimal test, so "1.0.3backup" is read
    // as 3 and gives "1.0.4".
    last.remove(QStringLiteral("backup"));
    if (is_decimal(last)) {
        parts.last() = add_one(last);
    } else {
        parts.append(QStringLiteral("1"));
    }
    return parts.join(QLatin1Char('.'));
}

QString CleanupVersionDialog::_backup_version_for(const QString& version) {
    return version + QStringLiteral(".backup");
}

// Returns the field texts unchecked, as typed, and empty if cleared. The suggestions only count if
// the user leaves them in place.
VersionConfig CleanupVersionDialog::get_values() const {
    return VersionConfig{backup_version_input->text().toStdString(),
                         new_version_input->text().toStdString()};
}

}  // namespace tarnwick
