/*
 * A separate top-level window showing the overview of a run over a whole system. It has a progress
 * line with a stop button, a Packages tab with one sortable row per package above a one-row total
 * table and a failure list, and a Script Collections tab. The caller drives it: start resets every
 * view, then show_progress, show_package, show_total, add_failure and show_collections or
 * show_collections_failure update it as results arrive. show_package finds an existing row through
 * rows_, which maps each package id to its name cell. The buttons only emit signals. A
 * double-click reads the package id back from the name cell, so sorting does not matter.
 */
#include "ui/panels/overview_panel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/translated.h"
#include "ui/panels/script_collections_table.h"
#include "ui/panels/unused_bytes_bar.h"
#include "ui/theme/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

namespace {

// This is the height of every table row. The total table and the failure table also compute their
// fixed heights from it.
constexpr int kRowHeight = 36;
// The name cell keeps the package id under this role, separate from its sort value.
constexpr int kIdRole = Qt::UserRole + 2;
// The failures shown without scrolling.
constexpr int kShownFailures = 5;

// A cell that sorts by its sort value: numbers as numbers, names without regard to case.
class FigureItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;

    // If either side is a string, both are compared as strings without regard to case, so "alpha"
    // sorts before "Beta". Otherwise both are compared as unsigned numbers, so 900 bytes sorts
    // below 1500 bytes even though the text "1.5 kB" would sort first.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(kSortRole);
        const QVariant theirs = other.data(kSortRole);
        if (mine.typeId() == QMetaType::QString || theirs.typeId() == QMetaType::QString) {
            return mine.toString().compare(theirs.toString(), Qt::CaseInsensitive) < 0;
        }
        return mine.toULongLong() < theirs.toULongLong();
    }
};

// Uses the default locale's digit grouping, for example 12345 becomes "12.345" in a German locale.
QString count_text(std::size_t value) {
    return QLocale().toString(static_cast<qulonglong>(value));
}

// Uses SI units with one decimal, for example 1500 bytes becomes "1.5 kB" in an English locale.
QString size_text(std::uint64_t bytes) {
    return QLocale().formattedDataSize(static_cast<qint64>(bytes), 1, QLocale::DataSizeSIFormat);
}

// The text is what is shown and the value is what sorts. The cell is right-aligned and cannot be
// edited.
FigureItem* number_item(std::uint64_t value, const QString& text) {
    auto* item = new FigureItem(text);
    item->setData(kSortRole, static_cast<qulonglong>(value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// This is the base style of every table here. The total table adds bold text and square top
// corners on top of it.
const QString kTableStyle = Theme::fill(QLatin1StringView(
    "QTableWidget { background: @BG_ELEVATED@; border: 1px solid @BORDER_SUBTLE@; "
    "border-radius: 8px; selection-background-color: @BG_LIGHT@; "
    "selection-color: @TEXT_PRIMARY@; outline: 0; }"
    "QTableWidget::item { padding: 0 20px 0 8px; border-bottom: 1px solid @BORDER_SUBTLE@; }"
    "QHeaderView::section { background: @BG_ELEVATED@; color: @TEXT_MUTED@; font-size: 11px; "
    "font-weight: 600; border: none; border-bottom: 1px solid @BORDER_SUBTLE@; "
    "padding: 8px 20px 8px 8px; }"));

// The vertical header is hidden, but its default section size still sets the row height. Rows are
// selected whole, one at a time, and cannot be edited.
QTableWidget* make_table(int columns, QWidget* parent) {
    auto* table = new QTableWidget(0, columns, parent);
    table->setStyleSheet(kTableStyle);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return table;
}

// The package table and its total line share one layout of columns: the name takes what the
// figures leave.
void lay_out_columns(QTableWidget& table) {
    // Every column is set to Fixed first and then the name column alone to Stretch. The figure
    // columns take 110 + 210 + 160 + 260 + 52 = 792 pixels, and the name gets what is left. Both
    // tables get the same widths, so their columns line up.
    QHeaderView* header = table.horizontalHeader();
    header->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(OverviewPanel::name_column, QHeaderView::Stretch);
    header->setMinimumSectionSize(48);
    const std::pair<int, int> widths[] = {{OverviewPanel::flows_column, 110},
                                          {OverviewPanel::with_unused_column, 210},
                                          {OverviewPanel::files_column, 160},
                                          {OverviewPanel::bytes_column, 260},
                                          {OverviewPanel::action_column, 52}};
    for (const auto& [column, width] : widths) {
        header->resizeSection(column, width);
    }
}

// The accessible name is the visible text.
GhostButton* tool_button(const QString& text, const QString& icon, const QString& object_name,
                         QWidget* parent) {
    auto* button = new GhostButton(text, icon, parent);
    button->setObjectName(object_name);
    button->setAccessibleName(text);
    return button;
}

}  // namespace

// The Qt::Window flag makes the panel its own window even when it has a parent. A plain QWidget
// paints a style-sheet background only with WA_StyledBackground, and the #overviewPanel selector
// keeps that background off the children.
OverviewPanel::OverviewPanel(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("overviewPanel"));
    setWindowTitle(QCoreApplication::translate("OverviewPanel", "Übersicht"));
    resize(1200, 760);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(Theme::fill(QLatin1StringView("#overviewPanel { background: @BG_MEDIUM@; }")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);

    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    title_label_ = new QLabel(this);
    title_label_->setObjectName(QStringLiteral("overviewTitle"));
    title_label_->setTextFormat(Qt::PlainText);
    title_label_->setStyleSheet(Theme::fill(
        QLatin1StringView("font-size: 20px; font-weight: 700; color: @TEXT_PRIMARY@;")));
    head->addWidget(title_label_, 1);
    refresh_btn =
        tool_button(QCoreApplication::translate("OverviewPanel", "Aktualisieren"),
                    QStringLiteral("sync-alt"), QStringLiteral("overviewRefreshButton"), this);
    export_csv_btn =
        tool_button(QCoreApplication::translate("OverviewPanel", "CSV exportieren"),
                    QStringLiteral("file-csv"), QStringLiteral("overviewCsvButton"), this);
    export_json_btn =
        tool_button(QCoreApplication::translate("OverviewPanel", "JSON exportieren"),
                    QStringLiteral("file-code"), QStringLiteral("overviewJsonButton"), this);
    for (GhostButton* button : {refresh_btn, export_csv_btn, export_json_btn}) {
        head->addWidget(button);
    }
    layout->addLayout(head);

    auto* progress_row = new QHBoxLayout();
    progress_row->setSpacing(8);
    progress_label = new QLabel(this);
    progress_label->setObjectName(QStringLiteral("overviewProgress"));
    progress_label->setTextFormat(Qt::PlainText);
    progress_label->setStyleSheet(
        Theme::fill(QLatin1StringView("color: @TEXT_SECONDARY@; font-size: 13px;")));
    progress_row->addWidget(progress_label, 1);
    stop_btn =
        tool_button(QCoreApplication::translate("OverviewPanel", "Anhalten"),
                    QStringLiteral("stop-circle"), QStringLiteral("overviewStopButton"), this);
    stop_btn->setToolTip(
        QCoreApplication::translate("OverviewPanel", "Keine weiteren Analysen beginnen"));
    // The stop button stays hidden until show_progress reports a running or stopping run.
    stop_btn->hide();
    progress_row->addWidget(stop_btn);
    layout->addLayout(progress_row);
    progress_bar = new ModernProgressBar(this);
    progress_bar->setObjectName(QStringLiteral("overviewProgressBar"));
    progress_bar->setAccessibleName(QCoreApplication::translate("OverviewPanel", "Fortschritt"));
    layout->addWidget(progress_bar);

    sections = new QTabWidget(this);
    sections->setObjectName(QStringLiteral("overviewSections"));
    sections->setAccessibleName(QCoreApplication::translate("OverviewPanel", "Bereiche"));
    sections->setDocumentMode(true);
    sections->tabBar()->setDrawBase(false);
    sections->setStyleSheet(Theme::fill(QLatin1StringView(
        "QTabWidget::pane { border: none; }"
        "QTabBar::tab { background: transparent; color: @TEXT_SECONDARY@; font-weight: 600; "
        "padding: 6px 14px; border: none; border-bottom: 2px solid transparent; }"
        "QTabBar::tab:selected { color: @TEXT_PRIMARY@; "
        "border-bottom: 2px solid @ACCENT_PRIMARY@; }"
        "QTabBar::tab:hover { color: @ACCENT_SECONDARY@; }")));
    // The packages section must be built before the connections below, because they use
    // package_table, which it creates.
    sections->addTab(_build_packages_section(),
                     QCoreApplication::translate("OverviewPanel", "Packages"));
    sections->addTab(_build_collections_section(),
                     QCoreApplication::translate("OverviewPanel", "Script Collections"));
    layout->addWidget(sections, 1);

    connect(stop_btn, &QPushButton::clicked, this, &OverviewPanel::stopRequested);
    connect(refresh_btn, &QPushButton::clicked, this, &OverviewPanel::refreshRequested);
    connect(export_csv_btn, &QPushButton::clicked, this, &OverviewPanel::exportCsvRequested);
    connect(export_json_btn, &QPushButton::clicked, this, &OverviewPanel::exportJsonRequested);
    // The row is the view row after sorting. package_id_at reads the id from that row's name cell,
    // so the id is right whatever the sort order. A row without a name cell emits an empty id.
    connect(package_table, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        emit packageOpenRequested(QString::fromStdString(package_id_at(row)));
    });
}

// The note shows while the collections are read or after a failure, and show_collections hides it.
QWidget* OverviewPanel::_build_collections_section() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(8);
    collections_note_ = new QLabel(page);
    collections_note_->setObjectName(QStringLiteral("overviewCollectionsNote"));
    collections_note_->setTextFormat(Qt::PlainText);
    collections_note_->setWordWrap(true);
    collections_note_->setStyleSheet(
        Theme::fill(QLatin1StringView("color: @TEXT_SECONDARY@; font-size: 12px;")));
    layout->addWidget(collections_note_);
    collections_table = new ScriptCollectionsTable(page);
    layout->addWidget(collections_table, 1);
    return page;
}

QWidget* OverviewPanel::_build_packages_section() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(0);

    package_table = make_table(column_count, page);
    package_table->setObjectName(QStringLiteral("overviewPackageTable"));
    package_table->setAccessibleName(QCoreApplication::translate("OverviewPanel", "Packages"));
    package_table->setHorizontalHeaderLabels(
        {QCoreApplication::translate("OverviewPanel", "Package"),
         QCoreApplication::translate("OverviewPanel", "Artefakte"),
         QCoreApplication::translate("OverviewPanel", "Mit ungenutzten Ressourcen"),
         QCoreApplication::translate("OverviewPanel", "Ungenutzte Dateien"),
         QCoreApplication::translate("OverviewPanel", "Ungenutzte Bytes"), QString()});
    QHeaderView* header = package_table->horizontalHeader();
    lay_out_columns(*package_table);
    // The header default is right-aligned for the figure columns; the package name header is
    // turned back to the left.
    package_table->horizontalHeaderItem(name_column)
        ->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    // The delegate draws the bytes column as bars. show_package sets their maximum and the table
    // owns the delegate.
    bar_delegate_ = new UnusedBytesBar(package_table);
    package_table->setItemDelegateForColumn(bytes_column, bar_delegate_);
    // The first order is by unused bytes, largest first.
    package_table->setSortingEnabled(true);
    package_table->sortByColumn(bytes_column, Qt::DescendingOrder);
    layout->addWidget(package_table, 1);

    // The total line: a one-line table whose columns follow the package table's.
    total_table = make_table(column_count, page);
    total_table->setObjectName(QStringLiteral("overviewTotalTable"));
    total_table->setAccessibleName(QCoreApplication::translate("OverviewPanel", "Gesamt"));
    total_table->horizontalHeader()->hide();
    total_table->setRowCount(1);
    // One row plus 2 pixels for the 1px top and bottom border from kTableStyle, so no scrolling is
    // needed.
    total_table->setFixedHeight(kRowHeight + 2);
    total_table->setSelectionMode(QAbstractItemView::NoSelection);
    total_table->setFocusPolicy(Qt::NoFocus);
    total_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    total_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The square top corners join the total line to the package table directly above it, since the
    // layout has no spacing.
    total_table->setStyleSheet(kTableStyle +
                               Theme::fill(QLatin1StringView("QTableWidget { font-weight: 700; "
                                                             "border-top-left-radius: 0; "
                                                             "border-top-right-radius: 0; }")));
    lay_out_columns(*total_table);
    layout->addWidget(total_table);
    layout->addSpacing(16);

    // The failure section stays hidden until add_failure adds its first line; start hides it
    // again.
    failure_section_ = new QWidget(page);
    auto* failures = new QVBoxLayout(failure_section_);
    failures->setContentsMargins(0, 0, 0, 0);
    failures->setSpacing(0);
    failures->addWidget(
        new SectionHeader(QCoreApplication::translate("OverviewPanel", "Fehlgeschlagene Analysen"),
                          QStringLiteral("exclamation-triangle"), failure_section_));
    failure_table = make_table(3, failure_section_);
    failure_table->setObjectName(QStringLiteral("overviewFailureTable"));
    failure_table->setAccessibleName(
        QCoreApplication::translate("OverviewPanel", "Fehlgeschlagene Analysen"));
    failure_table->setHorizontalHeaderLabels(
        {QCoreApplication::translate("OverviewPanel", "Artefakt"),
         QCoreApplication::translate("OverviewPanel", "Package"),
         QCoreApplication::translate("OverviewPanel", "Fehler")});
    failure_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The error column takes the spare width; the artifact and package columns are fixed at 240
    // and 200.
    failure_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    failure_table->horizontalHeader()->resizeSection(0, 240);
    failure_table->horizontalHeader()->resizeSection(1, 200);
    failures->addWidget(failure_table);
    failure_section_->hide();
    layout->addWidget(failure_section_);
    return page;
}

// Resets every view for a new run on system_name. setRowCount(0) deletes the name items that rows_
// points to, so rows_ must be cleared with it. The bar maximum goes back to 0 and the total line
// shows zero figures.
void OverviewPanel::start(const QString& system_name) {
    title_label_->setText(
        QCoreApplication::translate("OverviewPanel", "Übersicht: %1").arg(system_name));
    setWindowTitle(title_label_->text());
    package_table->setRowCount(0);
    rows_.clear();
    failure_table->setRowCount(0);
    failure_section_->hide();
    bar_delegate_->set_maximum(0);
    show_total(PackageFigures{});
    collections_table->clear();
    collections_note_->setText(
        QCoreApplication::translate("OverviewPanel", "Die Script Collections werden gelesen..."));
    collections_note_->show();
}

// Hides the note so only the resolved collections table is visible.
void OverviewPanel::show_collections(const SharedScriptResolution& resolution) {
    collections_note_->hide();
    collections_table->show_resolution(resolution);
}

// Shows the error in the note and leaves the table as it was.
void OverviewPanel::show_collections_failure(const QString& error) {
    collections_note_->setText(
        QCoreApplication::translate("OverviewPanel",
                                    "Die Script Collections konnten nicht gelesen werden: %1")
            .arg(error));
    collections_note_->show();
}

// For example, done 3 and total 10 give "3 von 10 Artefakten" while running, "3 von 10 Artefakten,
// hält an..." while stopping and "Angehalten bei 3 von 10 Artefakten" when stopped. Once the run
// is done, only the done count is shown: "3 Artefakte analysiert".
void OverviewPanel::show_progress(std::size_t done, std::size_t total, RunState state) {
    const QString counted = QCoreApplication::translate("OverviewPanel", "%1 von %Ln Artefakten",
                                                        nullptr, plural_count(total))
                                .arg(count_text(done));
    switch (state) {
        case RunState::running:
            progress_label->setText(counted);
            break;
        case RunState::stopping:
            progress_label->setText(
                QCoreApplication::translate("OverviewPanel", "%1, hält an...").arg(counted));
            break;
        case RunState::stopped:
            progress_label->setText(
                QCoreApplication::translate("OverviewPanel", "Angehalten bei %1").arg(counted));
            break;
        case RunState::done:
            progress_label->setText(QCoreApplication::translate(
                "OverviewPanel", "%Ln Artefakte analysiert", nullptr, plural_count(done)));
            break;
    }
    // The upper bound is at least 1, so a total of zero still gives a range with room in it.
    progress_bar->setRange(0, std::max(1, plural_count(total)));
    progress_bar->setValue(plural_count(done));
    // The bar and the stop button show only while the run goes on. Stop is clickable only while
    // running, so a stop cannot be asked for twice. Refresh is enabled only once the run has
    // stopped or finished.
    progress_bar->setVisible(state == RunState::running || state == RunState::stopping);
    stop_btn->setVisible(state == RunState::running || state == RunState::stopping);
    stop_btn->setEnabled(state == RunState::running);
    refresh_btn->setEnabled(state == RunState::stopped || state == RunState::done);
}

void OverviewPanel::set_export_enabled(bool enabled) {
    export_csv_btn->setEnabled(enabled);
    export_json_btn->setEnabled(enabled);
}

// Replaces the progress line with a note, hides the run controls and allows a refresh.
void OverviewPanel::show_note(const QString& note) {
    progress_label->setText(note);
    progress_bar->hide();
    stop_btn->hide();
    refresh_btn->setEnabled(true);
}

// The package rows and the total line share this method, so their figures are formatted alike. The
// bytes cell's tool tip gives the exact byte count behind the rounded size.
void OverviewPanel::_set_figures(QTableWidget& table, int row, const PackageFigures& figures) {
    table.setItem(row, flows_column, number_item(figures.flows, count_text(figures.flows)));
    table.setItem(row, with_unused_column,
                  number_item(figures.with_unused, count_text(figures.with_unused)));
    table.setItem(row, files_column,
                  number_item(figures.unused_files, count_text(figures.unused_files)));
    auto* bytes = number_item(figures.unused_bytes, size_text(figures.unused_bytes));
    bytes->setToolTip(QCoreApplication::translate("OverviewPanel", "%Ln Bytes", nullptr,
                                                  plural_count(figures.unused_bytes)));
    table.setItem(row, bytes_column, bytes);
}

// The clean-up button is created on a row's first fill and reused on later updates. Its lambda
// captures the package id by value at creation. The table takes ownership of the cell widget. The
// button is enabled only while the package has at least one flow with unused resources.
void OverviewPanel::_fill_row(int row, const PackageFigures& figures) {
    _set_figures(*package_table, row, figures);
    auto* clean = qobject_cast<GhostButton*>(package_table->cellWidget(row, action_column));
    if (clean == nullptr) {
        clean = new GhostButton(QString(), QStringLiteral("broom"));
        clean->setObjectName(QStringLiteral("overviewCleanButton"));
        clean->setFixedSize(32, 28);
        clean->setToolTip(QCoreApplication::translate("OverviewPanel", "Package bereinigen"));
        clean->setAccessibleName(
            QCoreApplication::translate("OverviewPanel", "Package bereinigen"));
        const QString package_id = QString::fromStdString(figures.package_id);
        connect(clean, &QPushButton::clicked, this,
                [this, package_id] { emit packageCleanRequested(package_id); });
        package_table->setCellWidget(row, action_column, clean);
    }
    clean->setEnabled(figures.with_unused > 0);
}

void OverviewPanel::show_package(const PackageFigures& figures) {
    // Lines are added and changed unsorted, then sorted once: a sorted table moves a line
    // while its cells are being set.
    package_table->setSortingEnabled(false);
    int row = 0;
    // A known package keeps its stored name item, and item->row() finds that item's current row
    // even after sorting.
    if (const auto known = rows_.find(figures.package_id); known != rows_.end()) {
        row = known->second->row();
    } else {
        row = package_table->rowCount();
        package_table->insertRow(row);
        auto* name = new FigureItem(figures.package_name);
        // The sort value is a string, so FigureItem compares names without regard to case.
        name->setData(kSortRole, figures.package_name);
        name->setData(kIdRole, QString::fromStdString(figures.package_id));
        name->setToolTip(plain_tool_tip(figures.package_name));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        package_table->setItem(row, name_column, name);
        // rows_ holds the name cell per package id, so later figures for the same id update that
        // line instead of adding one.
        rows_[figures.package_id] = name;
    }
    _fill_row(row, figures);
    // The largest unused byte count is recomputed over all rows on every call. Every row has a
    // bytes cell, because _fill_row set it before this loop.
    std::uint64_t largest = 0;
    for (int line = 0; line < package_table->rowCount(); ++line) {
        largest = std::max<std::uint64_t>(
            largest, package_table->item(line, bytes_column)->data(kSortRole).toULongLong());
    }
    bar_delegate_->set_maximum(largest);
    package_table->setSortingEnabled(true);
    // Rows that did not change still have to be drawn again, since their bars depend on the new
    // maximum.
    package_table->viewport()->update();
}

// The label cell is set anew on each call and is not selectable, so the total line cannot be
// picked like a package.
void OverviewPanel::show_total(const PackageFigures& total) {
    auto* label = new QTableWidgetItem(QCoreApplication::translate("OverviewPanel", "Gesamt"));
    label->setFlags(Qt::ItemIsEnabled);
    total_table->setItem(0, name_column, label);
    _set_figures(*total_table, 0, total);
}

// Appends one failure line with each text also in its tool tip. The table grows up to
// kShownFailures lines and scrolls after that. For example, 2 failures give a height of header +
// 72 + 2, and 8 failures stop at header + 180 + 2.
void OverviewPanel::add_failure(const QString& flow, const QString& package, const QString& error) {
    const int row = failure_table->rowCount();
    failure_table->insertRow(row);
    int column = 0;
    for (const QString& text : {flow, package, error}) {
        auto* item = new QTableWidgetItem(text);
        item->setToolTip(plain_tool_tip(text));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        failure_table->setItem(row, column++, item);
    }
    const int shown_rows = std::min(failure_table->rowCount(), kShownFailures);
    failure_table->setFixedHeight(failure_table->horizontalHeader()->sizeHint().height() +
                                  shown_rows * kRowHeight + 2);
    failure_section_->show();
}

// Returns an empty string when the row has no name cell.
std::string OverviewPanel::package_id_at(int row) const {
    const QTableWidgetItem* name = package_table->item(row, name_column);
    return name == nullptr ? std::string() : name->data(kIdRole).toString().toStdString();
}

}  // namespace tarnwick
