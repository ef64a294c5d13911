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
    // `suggest_version` gives the version suggested for restoring a run. While `restore_block`
    // is not empty (a change of the system runs), no restore can be chosen and the buttons'
    // tool tips say why.
    HistoryDialog(const QString& system_name, std::vector<JournalRun> runs,
                  const std::function<QString(const JournalRun&)>& suggest_version,
                  QWidget* parent = nullptr, const QString& restore_block = {});

    // The run to restore and the version typed for it, once "Wiederherstellen" was pressed.
    const std::optional<std::pair<JournalRun, QString>>& choice() const { return choice_; }

    // "16.12.2026 11:00" in local time, from the journal's UTC text; the text itself when it
    // cannot be read.
    static QString local_time(const std::string& utc_text);
    // How the run ended, in a word or two, and whether that is a plain success.
    static QString outcome_text(const JournalRun& run);
    static bool is_success(const JournalRun& run);

private:
    QWidget* _entry_card(const JournalRun& run,
                         const std::function<QString(const JournalRun&)>& suggest_version,
                         const QString& restore_block);

    std::optional<std::pair<JournalRun, QString>> choice_;
};

}  // namespace tarnwick
