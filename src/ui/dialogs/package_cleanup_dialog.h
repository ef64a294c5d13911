#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

#include "records/integration_designtime_artifact.h"
#include "workers/worker_records.h"

class QAbstractButton;
class QCheckBox;

namespace tarnwick {

class ModernLineEdit;

// One flow that a package clean-up may clean: its record as listed, and the names its held
// analysis found unused.
struct PackageCleanupCandidate {
    IntegrationDesigntimeArtifactPtr artifact;
    QStringList names_to_delete;
};

// A flow the user confirmed, with the two version numbers as typed.
struct PackageCleanupChoice {
    IntegrationDesigntimeArtifactPtr artifact;
    VersionConfig versions;
};

// Confirms the clean-up of several flows of one package at once: per flow its name, current
// version, the names that would be deleted and the two version numbers (suggested as for a
// single clean-up, editable), each behind a check box that starts checked. A draft is listed
// unchecked and cannot be chosen, with the reason. The start button is enabled while at least
// one flow is checked. The dialog checks nothing else.
class PackageCleanupDialog : public QDialog {
    Q_OBJECT
public:
    PackageCleanupDialog(const QString& package_name,
                         const std::vector<PackageCleanupCandidate>& candidates,
                         QWidget* parent = nullptr);

    // The checked flows in the order listed, each with its two field texts as they stand.
    std::vector<PackageCleanupChoice> get_choices() const;

private:
    struct Row {
        IntegrationDesigntimeArtifactPtr artifact;
        QCheckBox* chosen = nullptr;
        ModernLineEdit* backup_version_input = nullptr;
        ModernLineEdit* new_version_input = nullptr;
    };

    QWidget* _flow_card(const PackageCleanupCandidate& candidate, QWidget* parent);
    void _update_start_button();

    std::vector<Row> rows_;
    QAbstractButton* start_button_ = nullptr;
};

}  // namespace tarnwick
