/*
 * Builds the confirmation for cleaning several flows of one package. Each candidate gets a card
 * with a check box, the names to delete and two prefilled version fields, and the start button
 * needs at least one checked card. _flow_card both builds the card and appends a Row of its widget
 * pointers to rows_, so rows_ follows the candidate order. get_choices reads the checked rows back
 * after the dialog closes. Suggestions come from CleanupVersionDialog's static helpers, so they
 * match a single clean-up. Every check box toggle reruns _update_start_button.
 */
#include "ui/dialogs/package_cleanup_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/dialogs/cleanup_dialog_parts.h"
#include "ui/dialogs/cleanup_version_dialog.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/tenant_text.h"
#include "ui/theme/theme.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

namespace {

constexpr QLatin1StringView kSecondary("font-size: 12px; color: @TEXT_SECONDARY@;");

// A version field under its caption.
QVBoxLayout* captioned(const QString& caption, ModernLineEdit* field, QWidget* parent) {
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(field_caption(caption, field, parent));
    column->addWidget(field);
    return column;
}

}  // namespace

PackageCleanupDialog::PackageCleanupDialog(const QString& package_name,
                                           const std::vector<PackageCleanupCandidate>& candidates,
                                           QWidget* parent)
    : QDialog(parent) {
    set_dialog_frame(*this, tr("Package bereinigen"), 720);
    setObjectName(QStringLiteral("packageCleanupDialog"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    QLabel* heading =
        dialog_heading(tr("Alle Artefakte von %1 bereinigen").arg(package_name), this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    const int flow_count = static_cast<int>(candidates.size());
    // The count is passed as tr's n argument, so %n is replaced and the plural form picked from
    // it.
    QLabel* info = dialog_label(
        tr("%n Artefakt(e) mit ungenutzten Ressourcen. Die ausgewählten werden nacheinander "
           "bereinigt, jedes wie bei einer einzelnen Bereinigung. Anhalten wirkt nach dem "
           "Artefakt, das gerade bereinigt wird.",
           nullptr, flow_count),
        kSecondary, this);
    info->setObjectName(QStringLiteral("infoLabel"));
    info->setWordWrap(true);
    layout->addWidget(info);
    layout->addWidget(flow_banner(this));

    QVBoxLayout* column =
        add_scrolling_column(*this, *layout, QStringLiteral("packageCleanup"),
                             tr("Zu bereinigende Artefakte"), std::min(260, 140 * flow_count), 360);
    for (const PackageCleanupCandidate& candidate : candidates) {
        column->addWidget(_flow_card(candidate, column->parentWidget()));
    }
    column->addStretch();

    // No default button: Enter in a field must not start a clean-up.
    add_button_row(*this, *layout, tr("Bereinigung starten"), QStringLiteral("broom"),
                   QStringLiteral("startPackageCleanupButton"), ConfirmOnEnter::no);
    // add_button_row returns nothing, so the start button is found by its object name. Until this
    // line start_button_ is null, which _update_start_button allows for.
    start_button_ = findChild<QPushButton*>(QStringLiteral("startPackageCleanupButton"));
    // Sets the first state; for example, a package whose candidates are all drafts starts with the
    // button disabled.
    _update_start_button();
}

QWidget* PackageCleanupDialog::_flow_card(const PackageCleanupCandidate& candidate,
                                          QWidget* parent) {
    // Each candidate must carry an artifact, since it is dereferenced here.
    const IntegrationDesigntimeArtifact& artifact = *candidate.artifact;
    const QString name = tenant_text(artifact.name);
    const bool draft = artifact.is_draft();
    // A draft shows "Draft" as its version, and that text also feeds the suggestions below.
    const QString version = draft ? tr("Draft") : tenant_text(artifact.version);

    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("packageCleanupEntry"));
    card->setStyleSheet(Theme::fill(QLatin1StringView(
        "#packageCleanupEntry { background: @BG_ELEVATED@; border: 1px solid @BORDER_SUBTLE@; "
        "border-radius: 10px; }")));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    Row row{candidate.artifact};
    auto* title_row = new QHBoxLayout;
    title_row->setSpacing(8);
    row.chosen = new QCheckBox(card);
    row.chosen->setObjectName(QStringLiteral("flowChoice"));
    row.chosen->setAccessibleName(tr("%1 bereinigen").arg(name));
    row.chosen->setToolTip(plain_tool_tip(tr("%1 bereinigen").arg(name)));
    // A draft is unchecked and cannot be checked, so it never reaches get_choices.
    row.chosen->setChecked(!draft);
    row.chosen->setEnabled(!draft);
    title_row->addWidget(row.chosen);
    auto* title = new ElidedLabel(name, card);
    title->setObjectName(QStringLiteral("flowName"));
    title->setStyleSheet(Theme::fill(
        QLatin1StringView("font-size: 14px; font-weight: 600; color: @TEXT_PRIMARY@;")));
    title_row->addWidget(title, 1);
    QLabel* current = dialog_label(tr("Aktuelle Version: %1").arg(version), kSecondary, card);
    current->setObjectName(QStringLiteral("currentVersion"));
    title_row->addWidget(current);
    column->addLayout(title_row);

    if (draft) {
        QLabel* reason = dialog_label(
            tr("Draft-Version: Bitte speichern Sie das Artefakt zuerst im SAP CPI als Version, "
               "bevor Sie es bereinigen."),
            QLatin1StringView("font-size: 12px; color: @WARNING@;"), card);
        reason->setObjectName(QStringLiteral("draftReason"));
        reason->setWordWrap(true);
        column->addWidget(reason);
    }
    column->addWidget(dialog_label(
        tr("Zu löschende Ressourcen: %1").arg(candidate.names_to_delete.size()), kSecondary, card));
    column->addWidget(names_list(candidate.names_to_delete, card, 4));

    // Suggestions are computed from the version as shown, so a draft's come from its "Draft" text;
    // its fields are disabled anyway.
    const QString backup = CleanupVersionDialog::_backup_version_for(version);
    const QString next = CleanupVersionDialog::_increment_version(version);
    row.backup_version_input = version_input(backup, QStringLiteral("backupVersionInput"),
                                             tr("Backup-Version von %1").arg(name), card);
    row.new_version_input = version_input(next, QStringLiteral("newVersionInput"),
                                          tr("Neue Version von %1").arg(name), card);
    auto* versions = new QHBoxLayout;
    versions->setSpacing(16);
    versions->addLayout(captioned(tr("Backup-Version"), row.backup_version_input, card), 1);
    versions->addLayout(captioned(tr("Neue Version"), row.new_version_input, card), 1);
    column->addLayout(versions);

    // Captures a copy of the row, whose widget pointers stay valid after rows_ grows or
    // reallocates.
    const auto follow_choice = [this, row] {
        row.backup_version_input->setEnabled(row.chosen->isChecked());
        row.new_version_input->setEnabled(row.chosen->isChecked());
        _update_start_button();
    };
    connect(row.chosen, &QCheckBox::toggled, this, follow_choice);
    // setChecked ran before the connect, so the handler never fired for it; the fields' first
    // state is set directly here.
    row.backup_version_input->setEnabled(!draft);
    row.new_version_input->setEnabled(!draft);
    rows_.push_back(row);
    return card;
}

void PackageCleanupDialog::_update_start_button() {
    if (start_button_ != nullptr) {
        // With no rows, any_of yields false and the button stays disabled.
        start_button_->setEnabled(std::any_of(
            rows_.begin(), rows_.end(), [](const Row& row) { return row.chosen->isChecked(); }));
    }
}

std::vector<PackageCleanupChoice> PackageCleanupDialog::get_choices() const {
    std::vector<PackageCleanupChoice> choices;
    for (const Row& row : rows_) {
        if (row.chosen->isChecked()) {
            // The texts are passed untrimmed and unchecked, converted to UTF-8 by toStdString.
            choices.push_back(
                {row.artifact, VersionConfig{row.backup_version_input->text().toStdString(),
                                             row.new_version_input->text().toStdString()}});
        }
    }
    return choices;
}

}  // namespace tarnwick
