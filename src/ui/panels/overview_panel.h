#pragma once

#include <QString>
#include <QWidget>

#include <cstddef>
#include <map>
#include <string>

#include "ui/flows/overview_figures.h"

class QLabel;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

#include "analysis/shared_script_resolution.h"

namespace tarnwick {

class GhostButton;
class ModernProgressBar;
class ScriptCollectionsTable;
class UnusedBytesBar;

// The tenant overview, a window of its own over the main window: the run's progress with its
// stop button, a table with one line per package (sortable by every column, by unused bytes
// at first, each line with a bar of its unused bytes and a clean-up button), the total line
// below it, and the flows that failed to analyse with their errors. It only draws what it is
// handed and reports the user's requests; the tables sit in tabs, so further sections can join.
class OverviewPanel : public QWidget {
    Q_OBJECT
public:
    enum class RunState { running, stopping, stopped, done };

    explicit OverviewPanel(QWidget* parent = nullptr);

    // The system the overview is about, shown in the title; forgets what was shown.
    void start(const QString& system_name);
    void show_progress(std::size_t done, std::size_t total, RunState state);
    // Adds the package's line or sets it anew.
    void show_package(const PackageFigures& figures);
    void show_total(const PackageFigures& total);
    void add_failure(const QString& flow, const QString& package, const QString& error);
    void set_export_enabled(bool enabled);
    // A note in place of the progress, when no run could start.
    void show_note(const QString& note);
    // The tenant's script collections and who uses them, or why they could not be read.
    void show_collections(const SharedScriptResolution& resolution);
    void show_collections_failure(const QString& error);

    // The package behind a line of the package table.
    std::string package_id_at(int row) const;

    QTabWidget* sections = nullptr;
    QTableWidget* package_table = nullptr;
    QTableWidget* total_table = nullptr;
    QTableWidget* failure_table = nullptr;
    ScriptCollectionsTable* collections_table = nullptr;
    QLabel* progress_label = nullptr;
    ModernProgressBar* progress_bar = nullptr;
    GhostButton* stop_btn = nullptr;
    GhostButton* refresh_btn = nullptr;
    GhostButton* export_csv_btn = nullptr;
    GhostButton* export_json_btn = nullptr;

    // The package table's columns.
    enum Column {
        name_column,
        flows_column,
        with_unused_column,
        files_column,
        bytes_column,
        action_column,
        column_count
    };

signals:
    void stopRequested();
    void refreshRequested();
    void exportCsvRequested();
    void exportJsonRequested();
    void packageOpenRequested(const QString& package_id);
    void packageCleanRequested(const QString& package_id);

private:
    QWidget* _build_packages_section();
    QWidget* _build_collections_section();
    void _fill_row(int row, const PackageFigures& figures);
    void _set_figures(QTableWidget& table, int row, const PackageFigures& figures);

    QLabel* title_label_ = nullptr;
    QLabel* collections_note_ = nullptr;
    QWidget* failure_section_ = nullptr;
    UnusedBytesBar* bar_delegate_ = nullptr;
    // Package id -> the item of its name, which moves with its line when the table is sorted.
    std::map<std::string, QTableWidgetItem*> rows_;
};

}  // namespace tarnwick
