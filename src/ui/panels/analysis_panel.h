#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "analysis/resource_usage.h"
#include "analysis/shared_script_resolution.h"
#include "records/integration_designtime_artifact.h"
#include "records/resource.h"

namespace tarnwick {

// The right pane of the window. It shows one view at a time: the empty state, the loading state
// with animated dots, or the analysis of one artifact with its removable resources and its
// resource dependencies. Each view is built from scratch when it is shown.
class AnalysisPanel : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisPanel(QWidget* parent = nullptr);

    void _show_empty_state();
    void show_loading(const QString& message = QCoreApplication::translate("AnalysisPanel",
                                                                           "Analysiere..."));
    void show_analysis(const IntegrationDesigntimeArtifact& artifact,
                       const std::vector<Resource>& resources, const ResourceUsage& references);

    // Ends the current view: stops the loading timer and takes every widget out of the layout,
    // to be deleted when control returns to the event loop.
    void _clear_layout();

    // One step of the loading animation: highlights the next dot. The loading timer runs it.
    void _animate_dots();

    // While `reason` is not empty the clean-up button is disabled and its tool tip says why (a
    // change of the tenant runs); also for views shown later.
    void set_change_block(const QString& reason);

    // The tenant's script collections resolved, which gives the shared scripts their status, in
    // the view shown and those shown from now on; without it they show as unknown.
    void set_shared_script_resolution(std::shared_ptr<const SharedScriptResolution> resolution);

signals:
    void cleanRequested();
    void reanalyzeRequested();
    void historyRequested();

private:
    QVBoxLayout* main_layout;
    QTimer* loading_timer = nullptr;
    QPointer<QLabel> loading_dots;
    QString change_block_;
    // The clean-up button of the view shown, with its own enabled state and tool tip.
    QPointer<QPushButton> clean_button_;
    bool clean_button_enabled_ = false;
    QString clean_button_tip_;
    void _apply_change_block();
    std::shared_ptr<const SharedScriptResolution> shared_script_resolution_;
    // The shared scripts section of the view shown, with what it lists and of which flow.
    QPointer<QWidget> shared_scripts_section_;
    SharedScriptReferences shown_shared_scripts_;
    std::string shown_flow_id_;
    QWidget* _make_shared_scripts_section(QWidget* parent) const;
    int dot_state = 0;
};

}  // namespace tarnwick
