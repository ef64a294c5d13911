#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "storage/journal_history.h"

namespace tarnwick {

// The clean-ups and restores of one system, newest first, each as a card: when, which flow, the
// backup and new version, what was deleted and how it ended. A clean-up whose backup version was
// saved offers "Wiederherstellen" with a field for the version to save the restored flow as;
// pressing it closes the dialog as accepted with that choice.
class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    // `suggest_version` gives the version suggested for restoring a run.
    HistoryDialog(const QString& system_name, std::vector<JournalRun> runs,
                  const std::function<QString(const JournalRun&)>& suggest_version,
                  QWidget* parent = nullptr);

    // The run to restore and the version typed for it, once "Wiederherstellen" was pressed.
    const std::optional<std::pair<JournalRun, QString>>& choice() const { return choice_; }

    // "16.12.2026 11:00" in local time, from the journal's UTC text; the text itself when it
    // cannot be read.
    static QString local_time(const std::string& utc_text);
    // How the run ended, in a word or two.
    static QString outcome_text(const JournalRun& run);

private:
    QWidget* _entry_card(const JournalRun& run,
                         const std::function<QString(const JournalRun&)>& suggest_version);

    std::optional<std::pair<JournalRun, QString>> choice_;
};

}  // namespace tarnwick
