/*
 * Fills and filters the sidebar's three pickers: the system combo box, the package list and the
 * artifact list. Each list item carries its record in Qt::UserRole; click handlers, the search
 * filters, replace_artifact, choose_package and refresh_artifact_icons find records through that
 * data and skip items that have none, such as the empty-list placeholder. Lists are sorted by name
 * before filling, and artifact icons are drawn through a per-pass StatusIcons cache from the marks
 * given. Adding and deleting systems run callbacks set from outside, while the other actions
 * become signals.
 */
#include "ui/panels/sidebar_panel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>

#include "records/record_id.h"
#include "ui/tenant_text.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

namespace {

constexpr QSize kListIconSize{16, 16};

// The artifact behind a list item, with its version as the item's tool tip.
void show_record(QListWidgetItem& item, const IntegrationDesigntimeArtifactPtr& artifact) {
    // The record is stored in the item so later lookups by row can recover it.
    item.setData(Qt::UserRole, QVariant::fromValue(artifact));
    // A draft shows "Draft" as its version; any other artifact shows its version, or nothing after
    // "Version:" when it has none.
    item.setToolTip(plain_tool_tip(
        QCoreApplication::translate("SidebarPanel", "Version: %1")
            .arg(artifact->is_draft()
                     ? QCoreApplication::translate("SidebarPanel", "Draft")
                     : QString::fromStdString(artifact->version.value_or(std::string())))));
}

// Ascending by the lower-cased name, code point by code point; equal keys keep their order.
template <typename Ptr>
std::vector<Ptr> sorted_by_name(const std::vector<Ptr>& records) {
    // Each key is computed once per record rather than once per comparison during the sort.
    std::vector<std::pair<QList<uint>, Ptr>> keyed;
    keyed.reserve(records.size());
    for (const Ptr& record : records) {
        keyed.emplace_back(name_sort_key(record->name), record);
    }
    // QList<uint> compares element by element, so a name that is a prefix of another sorts first.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Ptr> sorted;
    sorted.reserve(keyed.size());
    for (auto& entry : keyed) {
        sorted.push_back(std::move(entry.second));
    }
    return sorted;
}

// Hides every item whose record's name does not contain the text (case ignored); items
// without a record stay as they are.
template <typename Ptr>
void filter_list(QListWidget* list, const QString& text) {
    // An empty search text is contained in every name, so it shows every item with a record again.
    const QString needle = text.toLower();
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        const QVariant data = item->data(Qt::UserRole);
        // Items without a record of this type, such as the placeholder of an empty artifact list,
        // are skipped, so the filter never hides them.
        if (!data.canConvert<Ptr>()) {
            continue;
        }
        const Ptr record = data.value<Ptr>();
        if (record) {
            item->setHidden(!tenant_text(record->name).toLower().contains(needle));
        }
    }
}

// The status icons of one pass over the artifact list. Drawing an icon renders its SVG, and a
// list shows only a few different ones, so each is drawn once per pass and then shared.
class StatusIcons {
public:
    // Holds a reference to the marks, so they must outlive this object; each use here is a local
    // within a single call.
    explicit StatusIcons(const ArtifactMarks& marks) : marks_(marks) {}

    QIcon of(const IntegrationDesigntimeArtifact& artifact) {
        const StatusIcon status = artifact_status_icon(id_of(artifact), marks_);
        // The cache key is the icon name and tint together, so the same icon in two tints is drawn
        // twice.
        const auto [drawn, first] =
            drawn_.try_emplace(std::make_pair(status.icon_name, QString(status.tint)));
        // try_emplace inserts an empty icon on first sight of a key; only then is it drawn, so
        // each key is drawn at most once per pass.
        if (first) {
            drawn->second = make_icon(status.icon_name, QColor(status.tint), kListIconSize);
        }
        return drawn->second;
    }

private:
    const ArtifactMarks& marks_;
    std::map<std::pair<QString, QString>, QIcon> drawn_;
};

// The tool tip also serves as the accessible name, since the button shows only an icon.
GhostButton* icon_button(const QString& icon, const QString& tip, const QString& object_name,
                         QWidget* parent, int size = 40) {
    auto* button = new GhostButton(QString(), icon, parent);
    button->setFixedSize(size, size);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setObjectName(object_name);
    return button;
}

}  // namespace

SidebarPanel::SidebarPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sidebarPanel"));
    // The sidebar's width stays between 250 and 500 px, whatever the splitter or window does.
    setMinimumWidth(250);
    setMaximumWidth(500);
    // A subclass of QWidget paints a style sheet background only when asked to.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(Theme::fill(QLatin1StringView("background: @BG_ELEVATED@;")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);

    auto* system_header = new QHBoxLayout();
    system_header->setSpacing(8);
    system_header->addWidget(
        new SectionHeader(QCoreApplication::translate("SidebarPanel", "System"),
                          QStringLiteral("server"), this),
        1);
    overview_btn = icon_button(QStringLiteral("chart-bar"),
                               QCoreApplication::translate("SidebarPanel", "Übersicht"),
                               QStringLiteral("overviewButton"), this, 32);
    system_header->addWidget(overview_btn, 0, Qt::AlignTop);
    layout->addLayout(system_header);
    auto* system_row = new QHBoxLayout();
    system_row->setSpacing(8);
    system_combo = new ModernComboBox(this);
    system_combo->setObjectName(QStringLiteral("systemCombo"));
    system_combo->setAccessibleName(QCoreApplication::translate("SidebarPanel", "System"));
    system_row->addWidget(system_combo, 1);
    auto* add_btn = icon_button(QStringLiteral("plus"),
                                QCoreApplication::translate("SidebarPanel", "System hinzufügen"),
                                QStringLiteral("addSystemButton"), this);
    system_row->addWidget(add_btn);
    delete_btn = icon_button(QStringLiteral("trash"),
                             QCoreApplication::translate("SidebarPanel", "System löschen"),
                             QStringLiteral("deleteSystemButton"), this);
    system_row->addWidget(delete_btn);
    layout->addLayout(system_row);
    layout->addSpacing(8);

    layout->addWidget(new SectionHeader(QCoreApplication::translate("SidebarPanel", "Packages"),
                                        QStringLiteral("folder"), this));
    package_search =
        new ModernLineEdit(QCoreApplication::translate("SidebarPanel", "Suchen..."), this);
    package_search->setObjectName(QStringLiteral("packageSearch"));
    package_search->setAccessibleName(
        QCoreApplication::translate("SidebarPanel", "Packages suchen"));
    layout->addWidget(package_search);
    package_list = new ModernListWidget(this);
    package_list->setObjectName(QStringLiteral("packageList"));
    package_list->setAccessibleName(QCoreApplication::translate("SidebarPanel", "Packages"));
    layout->addWidget(package_list, 1);
    layout->addSpacing(8);

    auto* artifact_header = new QHBoxLayout();
    artifact_header->setSpacing(8);
    artifact_header->addWidget(
        new SectionHeader(QCoreApplication::translate("SidebarPanel", "Artefakte"),
                          QStringLiteral("code"), this),
        1);
    analyze_all_btn =
        icon_button(QStringLiteral("tasks"),
                    QCoreApplication::translate("SidebarPanel", "Alle Artefakte analysieren"),
                    QStringLiteral("analyzeAllButton"), this, 32);
    // Both bulk buttons start disabled; set_analyze_all_enabled and set_clean_all_enabled switch
    // them.
    analyze_all_btn->setEnabled(false);
    artifact_header->addWidget(analyze_all_btn, 0, Qt::AlignTop);
    clean_all_btn = icon_button(QStringLiteral("broom"),
                                QCoreApplication::translate("SidebarPanel", "Alle bereinigen"),
                                QStringLiteral("cleanAllButton"), this, 32);
    clean_all_btn->setEnabled(false);
    artifact_header->addWidget(clean_all_btn, 0, Qt::AlignTop);
    layout->addLayout(artifact_header);
    artifact_search =
        new ModernLineEdit(QCoreApplication::translate("SidebarPanel", "Suchen..."), this);
    artifact_search->setObjectName(QStringLiteral("artifactSearch"));
    artifact_search->setAccessibleName(
        QCoreApplication::translate("SidebarPanel", "Artefakte suchen"));
    layout->addWidget(artifact_search);
    artifact_list = new ModernListWidget(this);
    artifact_list->setObjectName(QStringLiteral("artifactList"));
    artifact_list->setAccessibleName(QCoreApplication::translate("SidebarPanel", "Artefakte"));
    layout->addWidget(artifact_list, 1);

    // systemChanged carries the combo's current text, so load_systems emits it as well when it
    // fills the combo and the first name becomes current.
    connect(system_combo, &QComboBox::currentTextChanged, this, &SidebarPanel::systemChanged);
    // Add and delete go through private slots that run the set callbacks; the other buttons
    // forward straight to signals.
    connect(add_btn, &QPushButton::clicked, this, &SidebarPanel::_on_add_system);
    connect(delete_btn, &QPushButton::clicked, this, &SidebarPanel::_on_delete_system);
    connect(analyze_all_btn, &QPushButton::clicked, this, &SidebarPanel::analyzeAllRequested);
    connect(clean_all_btn, &QPushButton::clicked, this, &SidebarPanel::cleanAllRequested);
    connect(overview_btn, &QPushButton::clicked, this, &SidebarPanel::overviewRequested);
    connect(package_search, &QLineEdit::textChanged, this, &SidebarPanel::_filter_packages);
    connect(artifact_search, &QLineEdit::textChanged, this, &SidebarPanel::_filter_artifacts);
    connect(package_list, &QListWidget::itemClicked, this, &SidebarPanel::_on_package_clicked);
    connect(artifact_list, &QListWidget::itemClicked, this, &SidebarPanel::_on_artifact_clicked);
}

void SidebarPanel::set_add_system_callback(std::function<void()> callback) {
    add_system_callback = std::move(callback);
}

void SidebarPanel::set_delete_system_callback(std::function<void()> callback) {
    delete_system_callback = std::move(callback);
}

// Only names are kept in the combo, so a system is identified later by its name alone.
void SidebarPanel::load_systems(const std::vector<SystemPtr>& systems) {
    system_combo->clear();
    for (const SystemPtr& system : systems) {
        system_combo->addItem(QString::fromStdString(system->name));
    }
}

void SidebarPanel::load_packages(const std::vector<IntegrationPackagePtr>& packages) {
    package_list->clear();
    // Every package shares one muted icon, drawn once per fill.
    const QIcon icon = make_icon(QStringLiteral("cube"), QColor(Theme::TEXT_MUTED), kListIconSize);
    for (const IntegrationPackagePtr& package : sorted_by_name(packages)) {
        auto* item = new QListWidgetItem(icon, tenant_text(package->name), package_list);
        item->setData(Qt::UserRole, QVariant::fromValue(package));
    }
}

void SidebarPanel::load_artifacts(const std::vector<IntegrationDesigntimeArtifactPtr>& artifacts,
                                  const ArtifactMarks& marks) {
    artifact_list->clear();
    // An empty list gets one muted placeholder that is enabled but not selectable and carries no
    // record, so clicks, filters and icon refreshes pass over it.
    if (artifacts.empty()) {
        auto* placeholder = new QListWidgetItem(
            make_icon(QStringLiteral("info-circle"), QColor(Theme::TEXT_MUTED), kListIconSize),
            QCoreApplication::translate("SidebarPanel", "Keine Artefakte vorhanden"),
            artifact_list);
        placeholder->setForeground(QColor(Theme::TEXT_MUTED));
        placeholder->setFlags(Qt::ItemIsEnabled);
        // artifactMarksShown is emitted in both branches, so listeners hear of every fill, empty
        // or not.
        emit artifactMarksShown();
        return;
    }
    // A fresh cache per fill means icons follow the marks of this call.
    StatusIcons icons(marks);
    for (const IntegrationDesigntimeArtifactPtr& artifact : sorted_by_name(artifacts)) {
        auto* item =
            new QListWidgetItem(icons.of(*artifact), tenant_text(artifact->name), artifact_list);
        show_record(*item, artifact);
    }
    emit artifactMarksShown();
}

// Every row whose artifact has the same id gets the new record and tool tip; its icon and name are
// left as they were.
void SidebarPanel::replace_artifact(const IntegrationDesigntimeArtifactPtr& artifact) {
    for (int row = 0; row < artifact_list->count(); ++row) {
        QListWidgetItem* item = artifact_list->item(row);
        const auto held = item->data(Qt::UserRole).value<IntegrationDesigntimeArtifactPtr>();
        if (held && held->id == artifact->id) {
            show_record(*item, artifact);
        }
    }
}

// Selects and scrolls to each matching row, then emits packageSelected even if no row matched.
void SidebarPanel::choose_package(const IntegrationPackagePtr& package) {
    for (int row = 0; row < package_list->count(); ++row) {
        QListWidgetItem* item = package_list->item(row);
        const auto held = item->data(Qt::UserRole).value<IntegrationPackagePtr>();
        if (held && held->id == package->id) {
            package_list->setCurrentItem(item);
            package_list->scrollToItem(item);
        }
    }
    emit packageSelected(package);
}

void SidebarPanel::refresh_artifact_icons(const ArtifactMarks& marks) {
    // The same marks are applied to every row again; rows without an artifact, such as the
    // placeholder, keep their icon.
    StatusIcons icons(marks);
    for (int row = 0; row < artifact_list->count(); ++row) {
        QListWidgetItem* item = artifact_list->item(row);
        const auto artifact = item->data(Qt::UserRole).value<IntegrationDesigntimeArtifactPtr>();
        if (artifact) {
            item->setIcon(icons.of(*artifact));
        }
    }
    emit artifactMarksShown();
}

void SidebarPanel::set_analyze_all_enabled(bool enabled) {
    analyze_all_btn->setEnabled(enabled);
}

void SidebarPanel::set_clean_all_enabled(bool enabled) {
    clean_all_btn->setEnabled(enabled);
}

// A click does nothing while no callback has been set.
void SidebarPanel::_on_add_system() {
    if (add_system_callback) {
        add_system_callback();
    }
}

void SidebarPanel::_on_delete_system() {
    if (delete_system_callback) {
        delete_system_callback();
    }
}

// Clicks on items without a package record emit nothing.
void SidebarPanel::_on_package_clicked(QListWidgetItem* item) {
    const auto package = item->data(Qt::UserRole).value<IntegrationPackagePtr>();
    if (package) {
        emit packageSelected(package);
    }
}

void SidebarPanel::_on_artifact_clicked(QListWidgetItem* item) {
    const auto artifact = item->data(Qt::UserRole).value<IntegrationDesigntimeArtifactPtr>();
    if (artifact) {
        emit artifactSelected(artifact);
    }
}

// The template argument tells filter_list which record type the list's items hold.
void SidebarPanel::_filter_packages(const QString& text) {
    filter_list<IntegrationPackagePtr>(package_list, text);
}

void SidebarPanel::_filter_artifacts(const QString& text) {
    filter_list<IntegrationDesigntimeArtifactPtr>(artifact_list, text);
}

}  // namespace tarnwick
