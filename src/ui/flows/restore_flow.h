#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

#include "storage/journal_history.h"
#include "ui/flows/window_parts.h"
#include "workers/worker_records.h"

namespace tarnwick {

class AnalysisFlow;
class CleanupJournal;

// The journal's side of the window: the history of the current system's clean-ups and
// restores, bringing a flow back to a clean-up's backup version (a question, the restore worker,
// its journal line, its report and the re-analysis), and the one notice of a clean-up that a
// crash or a killed process cut short.
class RestoreFlow {
public:
    RestoreFlow(WindowParts parts, AnalysisFlow& analysis,
                std::shared_ptr<const CleanupJournal> journal)
        : parts_(parts), analysis_(analysis), journal_(std::move(journal)) {}

    // Opens the history; a restore chosen there goes on in _restore.
    void _show_history();
    // Asks once, then restores the flow of `cleanup` from its backup version and saves the
    // result as `new_version`.
    void _restore(const JournalRun& cleanup, const QString& new_version);
    void _on_restore_finished(const JournalRun& cleanup, const RestoreResult& result,
                              bool same_system);
    // Tells the user of each clean-up that began deleting and never recorded its end, once.
    void _notify_interrupted_runs();

    // The version suggested for a restored flow: one past the flow's listed version where the
    // session knows it, else past the newest version the journal's runs saw saved for it.
    QString _suggested_version(const JournalRun& cleanup,
                               const std::vector<JournalRun>& journal) const;

private:
    // The versions a restore of the clean-up's backup takes back, for the question.
    QStringList _rolled_back_versions(const JournalRun& cleanup, const std::string& current) const;
    // The current system's runs among the journal's, newest first.
    std::vector<JournalRun> _system_runs(std::vector<JournalRun> journal) const;

    WindowParts parts_;
    AnalysisFlow& analysis_;
    std::shared_ptr<const CleanupJournal> journal_;
};

}  // namespace tarnwick
