#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "records/integration_designtime_artifact.h"
#include "records/integration_package.h"
#include "storage/system_config.h"
#include "ui/panels/artifact_status.h"

class QListWidgetItem;

namespace tarnwick {

class GhostButton;
class ModernComboBox;
class ModernLineEdit;
class ModernListWidget;

// The left pane: the system selector with its add and delete buttons, the package list and the
// artifact list, each list with a search field. It only draws what the window hands it and
// reports the user's choices.
class SidebarPanel : public QWidget {
    Q_OBJECT
public:
    explicit SidebarPanel(QWidget* parent = nullptr);

    void set_add_system_callback(std::function<void()> callback);
    void set_delete_system_callback(std::function<void()> callback);

    // Refills the selector in the given order; the first system becomes current.
    void load_systems(const std::vector<SystemPtr>& systems);
    // Refills the package list, sorted by name without regard to case.
    void load_packages(const std::vector<IntegrationPackagePtr>& packages);
    // Refills the artifact list, sorted like the packages, each with its status icon; an empty
    // list shows a placeholder.
    void load_artifacts(const std::vector<IntegrationDesigntimeArtifactPtr>& artifacts,
                        const ArtifactMarks& marks);
    // Sets every artifact's status icon anew; nothing else changes.
    void refresh_artifact_icons(const ArtifactMarks& marks);
    // Replaces the record behind the item of the artifact with that record's id (its version
    // tool tip with it); the list keeps its order, filter and choice.
    void replace_artifact(const IntegrationDesigntimeArtifactPtr& artifact);
    // Chooses the package as a click on its item does.
    void choose_package(const IntegrationPackagePtr& package);
    // The button that analyses every flow of the package; disabled at the start.
    void set_analyze_all_enabled(bool enabled);
    // The button that cleans every flow of the package with unused resources; disabled at the
    // start.
    void set_clean_all_enabled(bool enabled);

    ModernComboBox* system_combo = nullptr;
    GhostButton* delete_btn = nullptr;
    ModernLineEdit* package_search = nullptr;
    ModernListWidget* package_list = nullptr;
    ModernLineEdit* artifact_search = nullptr;
    ModernListWidget* artifact_list = nullptr;
    GhostButton* analyze_all_btn = nullptr;
    GhostButton* clean_all_btn = nullptr;
    GhostButton* overview_btn = nullptr;

signals:
    void systemChanged(const QString& system_name);
    void packageSelected(const tarnwick::IntegrationPackagePtr& package);
    void artifactSelected(const tarnwick::IntegrationDesigntimeArtifactPtr& artifact);
    void analyzeAllRequested();
    void cleanAllRequested();
    void overviewRequested();
    // The artifact list was filled anew or its icons were set anew.
    void artifactMarksShown();

private:
    void _on_add_system();
    void _on_delete_system();
    void _on_package_clicked(QListWidgetItem* item);
    void _on_artifact_clicked(QListWidgetItem* item);
    void _filter_packages(const QString& text);
    void _filter_artifacts(const QString& text);

    std::function<void()> add_system_callback;
    std::function<void()> delete_system_callback;
};

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::IntegrationPackagePtr)
Q_DECLARE_METATYPE(tarnwick::IntegrationDesigntimeArtifactPtr)
