#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "workers/worker_records.h"

namespace tarnwick {

class ModernLineEdit;

// Asks for the two version numbers of a clean-up: the backup saved before anything is deleted
// and the version saved after. Both fields start with a suggestion; the dialog checks nothing.
// It lists the names that the clean-up will delete, as plain text, so that the user confirms
// what he sees.
class CleanupVersionDialog : public QDialog {
    Q_OBJECT
public:
    CleanupVersionDialog(const QString& artifact_name, const QString& current_version,
                         const QStringList& names_to_delete, QWidget* parent = nullptr);

    // The suggested new version: the last dot-separated part counted up by one when it is a
    // decimal number once every "backup" is taken out of it, else a part "1" appended.
    static QString _increment_version(const QString& version);
    // The suggested backup version: the current version followed by ".backup".
    static QString _backup_version_for(const QString& version);

    // Both field texts exactly as they stand.
    VersionConfig get_values() const;

private:
    ModernLineEdit* backup_version_input = nullptr;
    ModernLineEdit* new_version_input = nullptr;
};

}  // namespace tarnwick
