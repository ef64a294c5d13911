/*
 * Shows one system's journal as a scrolling list of cards, one per run in the order the caller
 * passes, and lets the user pick one clean-up to restore. The constructor builds the frame,
 * heading and column, asks _entry_card for each card, and adds a close button that rejects. A card
 * for a finished clean-up with a saved backup version gets a version field, prefilled from
 * suggest_version, and a restore button. Clicking that button stores the run and the field text in
 * choice_ and accepts, so choice() holds a value only after an accepted exec. The static helpers
 * turn journal fields into display text and the success colour.
 */
#include "ui/dialogs/history_dialog.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStringList>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_parts.h"
#include "ui/flows/cleanup_outcome.h"
#include "ui/tenant_text.h"
#include "ui/theme/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

namespace {

// Formats the count in the user's locale; for example, 12345 becomes "12.345" under a German
// locale.
QString count_text(std::size_t count) {
    return QLocale().toString(static_cast<qulonglong>(count));
}

// Wrapping keeps long name lists inside the card width. Mouse selection lets the user copy them.
QLabel* plain_label(const QString& text, QLatin1StringView style, QWidget* parent) {
    QLabel* label = dialog_label(text, style, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

HistoryDialog::HistoryDialog(const QString& system_name, std::vector<JournalRun> runs,
                             const std::function<QString(const JournalRun&)>& suggest_version,
                             QWidget* parent, const QString& restore_block)
    : QDialog(parent) {
    set_dialog_frame(*this, tr("Verlauf"), 760);
    setObjectName(QStringLiteral("historyDialog"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(dialog_heading(tr("Verlauf von %1").arg(system_name), this));
    layout->addWidget(plain_label(
        tr("Bereinigungen und Wiederherstellungen dieses Systems, die neuesten zuerst. Eine "
           "Bereinigung lässt sich aus ihrer Backup-Version wiederherstellen."),
        QLatin1StringView("font-size: 12px; color: @TEXT_SECONDARY@;"), this));

    QVBoxLayout* column =
        add_scrolling_column(*this, *layout, QStringLiteral("history"), tr("Verlauf"), 320, 520);
    // An empty journal gets a single hint line instead of cards. The stretch added below still
    // pushes the content to the top.
    if (runs.empty()) {
        column->addWidget(plain_label(
            tr("Für dieses System ist noch keine Bereinigung verzeichnet."),
            QLatin1StringView("font-size: 13px; color: @TEXT_MUTED@;"), column->parentWidget()));
    }
    for (const JournalRun& run : runs) {
        // Each card copies its run into the restore handler, so the cards do not depend on the
        // lifetime of `runs`.
        column->addWidget(_entry_card(run, suggest_version, restore_block));
    }
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new GhostButton(tr("Schließen"), QString(), this);
    close->setObjectName(QStringLiteral("closeHistoryButton"));
    close->setAccessibleName(close->text());
    // Not auto-default, so Enter in a restore version field does not close the dialog.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

QWidget* HistoryDialog::_entry_card(
    const JournalRun& run, const std::function<QString(const JournalRun&)>& suggest_version,
    const QString& restore_block) {
    // Created without a parent; adding the card to the column reparents it to the list widget.
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("historyEntry"));
    card->setStyleSheet(Theme::fill(QLatin1StringView(
        "#historyEntry { background: @BG_ELEVATED@; border: 1px solid @BORDER_SUBTLE@; "
        "border-radius: 10px; }")));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);

    const bool cleanup = run.kind == JournalRun::Kind::cleanup;
    auto* title_row = new QHBoxLayout;
    // A run without a flow name is titled by its flow id.
    QLabel* title = plain_label(
        tenant_text(run.flow_name.empty() ? run.flow_id : run.flow_name),
        QLatin1StringView("font-size: 14px; font-weight: 600; color: @TEXT_PRIMARY@;"), card);
    title->setObjectName(QStringLiteral("historyFlowName"));
    title_row->addWidget(title, 1);
    // Success gets the @SUCCESS@ colour. Every other outcome, including running and interrupted
    // runs, gets @WARNING@.
    QLabel* outcome = dialog_label(
        outcome_text(run),
        is_success(run) ? QLatin1StringView("font-size: 12px; font-weight: 600; color: @SUCCESS@;")
                        : QLatin1StringView("font-size: 12px; font-weight: 600; color: @WARNING@;"),
        card);
    outcome->setObjectName(QStringLiteral("historyOutcome"));
    title_row->addWidget(outcome);
    column->addLayout(title_row);

    QStringList details;
    details << (cleanup ? tr("Bereinigung am %1") : tr("Wiederherstellung am %1"))
                   .arg(local_time(run.time));
    details << tr("Backup-Version: %1 • Neue Version: %2")
                   .arg(tenant_text(run.backup_version),
                        run.new_version_created ? tenant_text(run.new_version) : tr("keine"));
    // Deleted names take precedence. Planned names appear as "vorgesehen" only for an interrupted,
    // no longer running clean-up that deleted nothing; for example, such a run with three planned
    // names reads "Zum Löschen vorgesehen (3): …".
    if (cleanup && !run.deleted.empty()) {
        details << tr("Gelöscht (%1): %2")
                       .arg(count_text(run.deleted.size()), tenant_text_list(run.deleted));
    } else if (cleanup && run.state == JournalRun::State::interrupted && !run.running &&
               !run.planned.empty()) {
        details << tr("Zum Löschen vorgesehen (%1): %2")
                       .arg(count_text(run.planned.size()), tenant_text_list(run.planned));
    }
    // This is independent of the branch above, so a running clean-up that has already deleted some
    // names shows both the deleted and the "Wird gelöscht" line.
    if (cleanup && run.running && !run.planned.empty()) {
        details << tr("Wird gelöscht (%1): %2")
                       .arg(count_text(run.planned.size()), tenant_text_list(run.planned));
    }
    if (!run.failed.empty()) {
        details << tr("Nicht gelöscht (Fehler): %1").arg(tenant_text_list(run.failed));
    }
    if (!run.unknown.empty()) {
        details << tr("Unbekannt, ob gelöscht: %1").arg(tenant_text_list(run.unknown));
    }
    // Each journal error gets its own line. The single run.error comes last, after the skipped
    // names.
    for (const std::string& error : run.errors) {
        details << tenant_text(error);
    }
    if (!run.skipped.empty()) {
        details << tr("Übersprungen: %1").arg(tenant_text_list(run.skipped));
    }
    if (run.error) {
        details << tenant_text(*run.error);
    }
    QLabel* detail_label =
        plain_label(details.join(QLatin1Char('\n')),
                    QLatin1StringView("font-size: 12px; color: @TEXT_SECONDARY@;"), card);
    detail_label->setObjectName(QStringLiteral("historyDetails"));
    column->addWidget(detail_label);

    // Only clean-ups that made a backup with a version and are not running can be restored.
    // Restore runs never get this row.
    if (cleanup && run.backup_created && !run.backup_version.empty() && !run.running) {
        auto* restore_row = new QHBoxLayout;
        restore_row->setSpacing(12);
        auto* version = new ModernLineEdit(suggest_version(run), card);
        // The suggestion becomes both the placeholder and the text, so clearing the field still
        // shows it greyed.
        version->setText(version->placeholderText());
        version->setObjectName(QStringLiteral("restoreVersionInput"));
        version->setAccessibleName(tr("Neue Version nach der Wiederherstellung"));
        version->setMaximumWidth(200);
        restore_row->addWidget(
            field_caption(tr("Neue Version nach der Wiederherstellung"), version, card));
        restore_row->addWidget(version);
        restore_row->addStretch();
        auto* restore = new AccentButton(tr("Wiederherstellen"), QStringLiteral("undo"), card);
        restore->setObjectName(QStringLiteral("restoreButton"));
        restore->setAccessibleName(
            tr("%1 aus Backup-Version %2 wiederherstellen")
                .arg(tenant_text(run.flow_name.empty() ? run.flow_id : run.flow_name),
                     tenant_text(run.backup_version)));
        restore->setAutoDefault(false);
        // A block disables both the button and the field, and its tool tip gives the reason.
        if (!restore_block.isEmpty()) {
            restore->setEnabled(false);
            restore->setToolTip(restore_block);
            version->setEnabled(false);
        }
        // The run is captured by value. The field belongs to the card, which belongs to the
        // dialog, so the pointer is still valid when the click arrives.
        connect(restore, &QPushButton::clicked, this, [this, run, version] {
            choice_ = std::pair{run, version->text()};
            accept();
        });
        restore_row->addWidget(restore);
        column->addLayout(restore_row);
    }
    return card;
}

QString HistoryDialog::local_time(const std::string& utc_text) {
    const QString text = QString::fromStdString(utc_text);
    // ISODateWithMs also reads timestamps without milliseconds. Any unreadable text falls through
    // to being shown raw.
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        return text;
    }
    // toLocalTime shifts from the offset in the text to the machine's time zone before formatting
    // in the locale's short format.
    return QLocale().toString(time.toLocalTime(), QLocale::ShortFormat);
}

QString HistoryDialog::outcome_text(const JournalRun& run) {
    // A restore is judged only by whether a new version was saved and, if not, whether its content
    // was restored.
    if (run.kind == JournalRun::Kind::restore) {
        if (run.new_version_created) {
            return tr("Wiederhergestellt");
        }
        return run.content_restored ? tr("Inhalt wiederhergestellt, keine Version")
                                    : tr("Fehlgeschlagen, nichts geändert");
    }
    // Running is checked before the state, so a running run reads "Läuft" whatever its recorded
    // state.
    if (run.running) {
        return tr("Läuft");
    }
    switch (run.state) {
        case JournalRun::State::interrupted:
            return tr("Unterbrochen");
        case JournalRun::State::aborted:
            return tr("Abgebrochen");
        case JournalRun::State::finished:
            break;
    }
    // Only a finished clean-up reaches cleanup_outcome. nothing_changed breaks out to the final
    // "Keine Änderungen".
    switch (cleanup_outcome(run)) {
        case CleanupOutcome::all_deleted:
            return tr("Abgeschlossen");
        case CleanupOutcome::some_failed:
            return tr("Teilweise fehlgeschlagen");
        case CleanupOutcome::none_deleted:
            return tr("Nichts gelöscht");
        case CleanupOutcome::version_not_saved:
            return tr("Neue Version fehlt");
        case CleanupOutcome::unknown:
            return tr("Ergebnis unbekannt");
        case CleanupOutcome::not_done:
            return tr("Nicht durchgeführt");
        case CleanupOutcome::nothing_changed:
            break;
    }
    return tr("Keine Änderungen");
}

bool HistoryDialog::is_success(const JournalRun& run) {
    if (run.kind == JournalRun::Kind::restore) {
        // A restore that only restored content, without a new version, counts as a warning.
        return run.new_version_created;
    }
    if (run.state != JournalRun::State::finished) {
        return false;
    }
    const CleanupOutcome outcome = cleanup_outcome(run);
    // A finished run counts as a success only when all names were deleted or nothing needed
    // changing. Partial failure, a missing version or an unknown result are warnings.
    return outcome == CleanupOutcome::all_deleted || outcome == CleanupOutcome::nothing_changed;
}

}  // namespace tarnwick
