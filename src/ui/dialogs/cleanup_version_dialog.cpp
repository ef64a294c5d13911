#include "ui/dialogs/cleanup_version_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/theme/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

namespace {

QLabel* styled_label(const QString& text, QLatin1StringView style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Theme::fill(style));
    return label;
}

QLabel* section_title(const QString& text, QWidget* parent) {
    return styled_label(
        text, QLatin1StringView("font-size: 13px; font-weight: 600; color: @TEXT_PRIMARY@;"),
        parent);
}

QLabel* field_label(const QString& text, QWidget* buddy, QWidget* parent) {
    QLabel* label = styled_label(
        text, QLatin1StringView("font-size: 12px; font-weight: 500; color: @TEXT_SECONDARY@;"),
        parent);
    label->setBuddy(buddy);
    return label;
}

QFrame* flow_banner(QWidget* parent) {
    auto* banner = new QFrame(parent);
    banner->setObjectName(QStringLiteral("flowBanner"));
    banner->setStyleSheet(QStringLiteral(
        "#flowBanner { background: #f0fdf4; border: 1px solid #bbf7d0; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(banner);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    column->addWidget(styled_label(
        QStringLiteral("Ablauf:"),
        QLatin1StringView("font-weight: 600; color: @SUCCESS@; font-size: 12px;"), banner));
    const QStringList steps = {
        QStringLiteral("1. Backup-Version erstellen (Sicherung des aktuellen Stands)"),
        QStringLiteral("2. Ungenutzte Ressourcen löschen"),
        QStringLiteral("3. Neue Version erstellen (bereinigter Stand)"),
    };
    for (const QString& step : steps) {
        column->addWidget(styled_label(
            step, QLatin1StringView("color: @TEXT_SECONDARY@; font-size: 11px; margin-left: 8px;"),
            banner));
    }
    return banner;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(
        Theme::fill(QLatin1StringView("background: @BORDER_SUBTLE@; border: none;")));
    return line;
}

ModernLineEdit* version_input(const QString& suggestion, const QString& object_name,
                              const QString& accessible_name, QWidget* parent) {
    auto* input = new ModernLineEdit(suggestion, parent);
    input->setText(suggestion);
    input->setObjectName(object_name);
    input->setAccessibleName(accessible_name);
    return input;
}

// One more than a text of decimal digits, without leading zeros; worked digit by digit, so that
// no length of number overflows.
QString add_one(const QString& digits) {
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
    while (number[leading_zeros] == QLatin1Char('0')) {
        ++leading_zeros;
    }
    return number.mid(leading_zeros);
}

bool is_decimal(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

}  // namespace

CleanupVersionDialog::CleanupVersionDialog(const QString& artifact_name,
                                           const QString& current_version, int unused_count,
                                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Bereinigung konfigurieren"));
    setModal(true);
    setFixedWidth(520);
    setStyleSheet(Theme::fill(QLatin1StringView("QDialog { background: @BG_ELEVATED@; }")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(20);

    layout->addWidget(styled_label(
        QStringLiteral("Bereinigung mit Versionierung"),
        QLatin1StringView("font-size: 18px; font-weight: 700; color: @TEXT_PRIMARY@;"), this));

    // Name and version come from the tenant: escaped, so they show as text inside the markup.
    QLabel* info =
        styled_label(QStringLiteral("Artefakt: <b>%1</b><br>Aktuelle Version: <b>%2</b><br>"
                                    "Zu löschende Ressourcen: <b>%3</b>")
                         .arg(artifact_name.toHtmlEscaped(), current_version.toHtmlEscaped(),
                              QString::number(unused_count)),
                     QLatin1StringView("font-size: 12px; color: @TEXT_SECONDARY@;"), this);
    info->setObjectName(QStringLiteral("infoLabel"));
    info->setTextFormat(Qt::RichText);
    info->setWordWrap(true);
    layout->addWidget(info);

    layout->addWidget(flow_banner(this));

    const QString backup_suggestion = current_version + QStringLiteral(".backup");
    const QString new_suggestion = _increment_version(current_version);
    backup_version_input = version_input(backup_suggestion, QStringLiteral("backupVersionInput"),
                                         QStringLiteral("Versionsnummer der Backup-Version"), this);
    new_version_input = version_input(new_suggestion, QStringLiteral("newVersionInput"),
                                      QStringLiteral("Versionsnummer der neuen Version"), this);

    auto* form = new QVBoxLayout;
    form->setSpacing(16);
    form->addWidget(section_title(QStringLiteral("Backup-Version (vor Bereinigung)"), this));
    form->addWidget(field_label(QStringLiteral("Versionsnummer"), backup_version_input, this));
    form->addWidget(backup_version_input);
    form->addWidget(divider(this));
    form->addWidget(section_title(QStringLiteral("Neue Version (nach Bereinigung)"), this));
    form->addWidget(field_label(QStringLiteral("Versionsnummer"), new_version_input, this));
    form->addWidget(new_version_input);
    layout->addLayout(form);

    layout->addSpacing(10);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* cancel = new GhostButton(QStringLiteral("Abbrechen"), {}, this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAccessibleName(cancel->text());
    auto* start =
        new AccentButton(QStringLiteral("Bereinigung starten"), QStringLiteral("broom"), this);
    start->setObjectName(QStringLiteral("startCleanupButton"));
    start->setAccessibleName(start->text());
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(start);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(start, &QPushButton::clicked, this, &QDialog::accept);
}

QString CleanupVersionDialog::_increment_version(const QString& version) {
    QStringList parts = version.split(QLatin1Char('.'));
    QString last = parts.last();
    last.remove(QStringLiteral("backup"));
    if (is_decimal(last)) {
        parts.last() = add_one(last);
    } else {
        parts.append(QStringLiteral("1"));
    }
    return parts.join(QLatin1Char('.'));
}

VersionConfig CleanupVersionDialog::get_values() const {
    return VersionConfig{backup_version_input->text().toStdString(),
                         new_version_input->text().toStdString()};
}

}  // namespace tarnwick
