/*
 * Builds the right-hand pane, which shows exactly one of three states: the empty hint, animated
 * loading dots, or a scrollable analysis of one artifact. Each show method first calls
 * _clear_layout, which stops the dot timer, drops pointers into the old view and schedules its
 * widgets for deletion. The clean button's enabled state and tooltip are recorded as the banner
 * built them, so set_change_block can block the button and later restore both. When a resolution
 * arrives, the shared-scripts section is rebuilt in place.
 */
#include "ui/panels/analysis_panel.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QScrollArea>

#include "ui/panels/analysis_view.h"
#include "ui/panels/shared_scripts_section.h"
#include "ui/panels/usage_tree_widget.h"
#include "ui/panels/usage_trees.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/cards.h"

namespace tarnwick {

namespace {

// Milliseconds between frames of the dots, so the three-frame cycle repeats every 900 ms.
constexpr int kDotInterval = 300;

QLabel* centred_label(const QString& text, QLatin1StringView style, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Plain text, so a message containing "<" or "&" is shown literally instead of being read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(Theme::fill(style));
    return label;
}

// A container whose vertical layout centres its content.
QWidget* centred_column(const QString& object_name, QWidget* parent) {
    auto* container = new QWidget(parent);
    container->setObjectName(object_name);
    auto* column = new QVBoxLayout(container);
    column->setAlignment(Qt::AlignCenter);
    return container;
}

// Pattern `state` of the loading dots: which of the three dots is highlighted.
QString dot_pattern(int state) {
    // Any state other than 0 or 1 highlights the third dot. Example: state 1 gives a muted dot, a
    // gap, the accent dot, a gap, then a muted dot.
    const QString accent = QStringLiteral("<span style='color:%1'>").arg(Theme::ACCENT_PRIMARY);
    const QString muted = QStringLiteral("<span style='color:%1'>").arg(Theme::TEXT_MUTED);
    const QString end = QStringLiteral("</span>");
    const QString dot = QStringLiteral("\u25CF");
    const QString gap = QStringLiteral("  ");
    switch (state) {
        case 0:
            return accent + dot + end + gap + muted + dot + gap + dot + end;
        case 1:
            return muted + dot + end + gap + accent + dot + end + gap + muted + dot + end;
        default:
            return muted + dot + gap + dot + end + gap + accent + dot + end;
    }
}

}  // namespace

AnalysisPanel::AnalysisPanel(QWidget* parent)
    : QWidget(parent), main_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("analysisPanel"));
    setAccessibleName(QCoreApplication::translate("AnalysisPanel", "Analyse"));
    // A subclass of QWidget paints a style sheet background only when asked to.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(Theme::fill(QLatin1StringView("background: @BG_MEDIUM@;")));
    main_layout->setContentsMargins(24, 24, 24, 24);
    main_layout->setSpacing(20);
    _show_empty_state();
}

void AnalysisPanel::_clear_layout() {
    // The timer is stopped and deleted at once, so no timeout from the old view can reach
    // _animate_dots afterwards.
    if (loading_timer != nullptr) {
        loading_timer->stop();
        delete loading_timer;
        loading_timer = nullptr;
    }
    loading_dots = nullptr;
    // Cleared so that set_shared_script_resolution does not rebuild inside a view that is about to
    // be deleted.
    shared_scripts_section_ = nullptr;
    while (QLayoutItem* item = main_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hiding removes the widget from view at once. deleteLater waits for the event loop,
            // so a button whose click led here is not destroyed inside its own signal. Stretch
            // items have no widget and are freed with their layout item.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void AnalysisPanel::_show_empty_state() {
    _clear_layout();
    QWidget* container = centred_column(QStringLiteral("emptyState"), this);
    auto* column = static_cast<QVBoxLayout*>(container->layout());

    auto* icon = new QLabel(container);
    icon->setObjectName(QStringLiteral("emptyStateIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(
        icon_pixmap(QStringLiteral("mouse-pointer"), QColor(Theme::TEXT_MUTED), QSize(48, 48)));
    column->addWidget(icon);

    auto* title = centred_label(
        QCoreApplication::translate("AnalysisPanel", "Kein Artefakt ausgewählt"),
        QLatin1StringView("font-size: 16px; font-weight: 600; color: @TEXT_SECONDARY@;"),
        container);
    title->setObjectName(QStringLiteral("emptyStateTitle"));
    column->addWidget(title);

    auto* hint =
        centred_label(QCoreApplication::translate("AnalysisPanel",
                                                  "Wählen Sie ein Artefakt aus der Seitenleiste,\n"
                                                  "um die Analyse zu starten."),
                      QLatin1StringView("font-size: 13px; color: @TEXT_MUTED@;"), container);
    hint->setObjectName(QStringLiteral("emptyStateHint"));
    column->addWidget(hint);

    // Stretches above and below the container centre it vertically in the pane.
    main_layout->addStretch();
    main_layout->addWidget(container);
    main_layout->addStretch();
}

void AnalysisPanel::show_loading(const QString& message) {
    _clear_layout();
    QWidget* container = centred_column(QStringLiteral("loadingState"), this);
    auto* column = static_cast<QVBoxLayout*>(container->layout());

    loading_dots =
        centred_label(QStringLiteral("\u25CF  \u25CF  \u25CF"),
                      QLatin1StringView("font-size: 24px; color: @ACCENT_PRIMARY@;"), container);
    loading_dots->setObjectName(QStringLiteral("loadingDots"));
    // The animation's patterns are rich text, which folds the double spaces into one; the first
    // text is folded alike so that the dots do not move when the animation starts.
    loading_dots->setTextFormat(Qt::RichText);
    QFont spaced = loading_dots->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    loading_dots->setFont(spaced);
    column->addWidget(loading_dots);

    // The first tick comes after one interval and shows pattern 0. Until then, the plain three
    // dots are shown.
    dot_state = 0;
    loading_timer = new QTimer(this);
    loading_timer->setObjectName(QStringLiteral("loadingTimer"));
    loading_timer->setInterval(kDotInterval);
    connect(loading_timer, &QTimer::timeout, this, &AnalysisPanel::_animate_dots);
    loading_timer->start();

    auto* text = centred_label(
        message, QLatin1StringView("font-size: 14px; color: @TEXT_SECONDARY@; margin-top: 12px;"),
        container);
    text->setObjectName(QStringLiteral("loadingMessage"));
    // A long flow name wraps instead of widening the pane.
    text->setWordWrap(true);
    column->addWidget(text);

    main_layout->addStretch();
    main_layout->addWidget(container);
    main_layout->addStretch();
}

void AnalysisPanel::_animate_dots() {
    // Returns early when the label is gone, for example after _clear_layout has nulled the
    // pointer.
    if (loading_dots.isNull()) {
        return;
    }
    loading_dots->setText(dot_pattern(dot_state));
    // Example: a state of 2 shows the third dot highlighted, then wraps back to 0.
    dot_state = (dot_state + 1) % 3;
}

// Builds the header and the stat cards, then either the draft and warning banners with the
// removable-resources tree, or a success banner. The dependency and shared-script sections are
// added only when they have entries.
void AnalysisPanel::show_analysis(const IntegrationDesigntimeArtifact& artifact,
                                  const std::vector<Resource>& resources,
                                  const ResourceUsage& references) {
    _clear_layout();

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("analysisScrollArea"));
    scroll->setWidgetResizable(true);
    // Long names end in "…" instead: the view scrolls up and down only.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));

    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("analysisContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 16, 0);
    column->setSpacing(20);

    const AnalysisHeader header = make_analysis_header(artifact, content);
    // The header's buttons are re-emitted as the panel's own signals, which the window connects to
    // its flows.
    connect(header.reanalyze_button, &QPushButton::clicked, this,
            &AnalysisPanel::reanalyzeRequested);
    connect(header.history_button, &QPushButton::clicked, this, &AnalysisPanel::historyRequested);
    column->addWidget(header.row);

    // Example: 12 resources, 3 of them unused and referenced in 5 places, give stat cards of 12, 3
    // and 5 and the warning branch below.
    const std::size_t unused_count = references.unused_resources.size();
    column->addWidget(
        make_stat_cards(resources.size(), unused_count, references.referenced_in.size(), content));

    if (unused_count > 0) {
        const bool draft = artifact.is_draft();
        if (draft) {
            column->addWidget(make_draft_banner(content));
        }
        const WarningBanner warning = make_warning_banner(unused_count, draft, content);
        connect(warning.clean_button, &QPushButton::clicked, this, &AnalysisPanel::cleanRequested);
        clean_button_ = warning.clean_button;
        // The state and tooltip the banner gave the button are recorded before the block is
        // applied. Lifting the block later restores exactly these, and never enables a button the
        // banner itself disabled.
        clean_button_enabled_ = warning.clean_button->isEnabled();
        clean_button_tip_ = warning.clean_button->toolTip();
        _apply_change_block();
        column->addWidget(warning.frame);

        auto* section =
            new SectionHeader(QCoreApplication::translate("AnalysisPanel", "Löschbare Ressourcen"),
                              QStringLiteral("trash"), content);
        section->setObjectName(QStringLiteral("unusedSectionHeader"));
        column->addWidget(section);
        QTreeWidget* tree = make_usage_tree_widget(build_unused_tree(references),
                                                   UsageTreeLook::Removable, content);
        tree->setObjectName(QStringLiteral("unusedTree"));
        tree->setAccessibleName(
            QCoreApplication::translate("AnalysisPanel", "Löschbare Ressourcen"));
        column->addWidget(tree);
    } else {
        column->addWidget(make_success_banner(content));
    }

    if (!references.referenced_in.empty()) {
        auto* section = new SectionHeader(
            QCoreApplication::translate("AnalysisPanel", "Ressourcen-Abhängigkeiten"),
            QStringLiteral("sitemap"), content);
        section->setObjectName(QStringLiteral("dependencySectionHeader"));
        column->addWidget(section);
        QTreeWidget* tree = make_usage_tree_widget(build_dependency_tree(references),
                                                   UsageTreeLook::Dependencies, content);
        tree->setObjectName(QStringLiteral("dependencyTree"));
        tree->setAccessibleName(
            QCoreApplication::translate("AnalysisPanel", "Ressourcen-Abhängigkeiten"));
        column->addWidget(tree);
    }

    if (!references.shared_scripts.references.empty()) {
        // Kept so the section can be rebuilt when a resolution arrives. An artifact without an id
        // is recorded with an empty flow id.
        shown_shared_scripts_ = references.shared_scripts;
        shown_flow_id_ = artifact.id.value_or("");
        shared_scripts_section_ = _make_shared_scripts_section(content);
        column->addWidget(shared_scripts_section_);
    }

    column->addStretch();
    scroll->setWidget(content);
    main_layout->addWidget(scroll);
}

QWidget* AnalysisPanel::_make_shared_scripts_section(QWidget* parent) const {
    return make_shared_scripts_section(
        resolved_references(shown_shared_scripts_, shared_script_resolution_.get(), shown_flow_id_),
        parent);
}

void AnalysisPanel::set_shared_script_resolution(
    std::shared_ptr<const SharedScriptResolution> resolution) {
    // Stored even when no section is shown, so the next show_analysis uses it.
    shared_script_resolution_ = std::move(resolution);
    // The view shown gets the statuses in place, without being built anew.
    QWidget* const shown = shared_scripts_section_;
    auto* const column =
        shown != nullptr ? qobject_cast<QBoxLayout*>(shown->parentWidget()->layout()) : nullptr;
    if (column == nullptr) {
        return;
    }
    // Example: a section at index 5 is replaced by inserting the new one at 5, which moves the old
    // one to 6, and then removing the old one.
    const int index = column->indexOf(shown);
    shared_scripts_section_ = _make_shared_scripts_section(shown->parentWidget());
    column->insertWidget(index, shared_scripts_section_);
    column->removeWidget(shown);
    shown->hide();
    shown->deleteLater();
}

void AnalysisPanel::set_change_block(const QString& reason) {
    // An empty reason means no change is blocking.
    change_block_ = reason;
    _apply_change_block();
}

void AnalysisPanel::_apply_change_block() {
    if (!clean_button_) {
        return;
    }
    // Example: for a banner built enabled with tooltip T, a reason X disables the button and shows
    // X. An empty reason afterwards enables it again and restores T.
    clean_button_->setEnabled(change_block_.isEmpty() && clean_button_enabled_);
    clean_button_->setToolTip(change_block_.isEmpty() ? clean_button_tip_ : change_block_);
}

}  // namespace tarnwick
