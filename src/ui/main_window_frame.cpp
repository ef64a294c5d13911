// The window's frame: the top bar and the splitter holding the two panes.
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/main_window.h"
#include "ui/panels/analysis_panel.h"
#include "ui/panels/sidebar_panel.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/fields.h"

namespace tarnwick {

namespace {

// The style text passes through Theme::fill, as every @NAME@ style in this file does, before it is
// set on the new label.
QLabel* styled_label(const QString& text, QLatin1StringView style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(Theme::fill(style));
    return label;
}

}  // namespace

// Builds a column with zero margins and zero spacing, so the top bar and the splitter meet the
// window's edges and each other.
void MainWindow::_setup_ui() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_build_top_bar());

    // A 1-pixel handle in the subtle border colour, which turns to the accent colour under the
    // mouse.
    splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("mainSplitter"));
    splitter->setHandleWidth(1);
    splitter->setStyleSheet(Theme::fill(QLatin1StringView(R"(
QSplitter::handle { background: @BORDER_SUBTLE@; }
QSplitter::handle:hover { background: @ACCENT_PRIMARY@; })")));

    // Both panels are created as children of the splitter. addWidget then fixes their order:
    // sidebar at index 0 and analysis panel at index 1. The sizes and stretch factors below rely
    // on that order.
    sidebar = new SidebarPanel(splitter);
    sidebar->setAccessibleName(QCoreApplication::translate("MainWindow", "Seitenleiste"));
    analysis_panel = new AnalysisPanel(splitter);
    analysis_panel->setAccessibleName(QCoreApplication::translate("MainWindow", "Analyse"));
    splitter->addWidget(sidebar);
    splitter->addWidget(analysis_panel);
    // Starts at 320 and 1080 pixels, which adds up to the initial 1400-pixel width. With stretch 0
    // on the sidebar, any width gained or lost when resizing goes to the analysis panel.
    splitter->setSizes({320, 1080});
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Stretch 1 lets the splitter take all the height below the fixed 56-pixel top bar.
    column->addWidget(splitter, 1);

    setCentralWidget(central);
}

// Lays out one row, left to right: logo, brand, divider, status label, busy bar, stop button,
// version label. Only the status label has a stretch factor, so the items after it stay at the
// right edge.
QWidget* MainWindow::_build_top_bar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setFixedHeight(56);
    bar->setStyleSheet(Theme::fill(QLatin1StringView(
        "#topBar { background: @BG_ELEVATED@; border-bottom: 1px solid @BORDER_SUBTLE@; }")));

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(16);

    auto* logo = new QLabel(bar);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setAccessibleName(QCoreApplication::translate("MainWindow", "Tarnwick-Logo"));
    // A 24 by 24 broom icon in the accent colour.
    logo->setPixmap(icon_pixmap(QStringLiteral("broom"), QColor(Theme::ACCENT_PRIMARY), {24, 24}));
    row->addWidget(logo);

    auto* brand = styled_label(QStringLiteral("Tarnwick"),
                               QLatin1StringView("font-size: 17px; font-weight: 700; "
                                                 "color: @TEXT_PRIMARY@;"),
                               bar);
    brand->setObjectName(QStringLiteral("brand"));
    row->addWidget(brand);

    auto* divider = new QFrame(bar);
    divider->setObjectName(QStringLiteral("topBarDivider"));
    divider->setFixedSize(1, 24);
    divider->setStyleSheet(Theme::fill(QLatin1StringView("background: @BORDER_MEDIUM@;")));
    row->addWidget(divider);

    // It takes the free width; a status naming a long flow ends in "…" rather than widen the
    // window.
    status_label = new ElidedLabel(QCoreApplication::translate("MainWindow", "Bereit"), bar);
    status_label->setStyleSheet(
        Theme::fill(QLatin1StringView("font-size: 13px; color: @TEXT_SECONDARY@;")));
    status_label->setObjectName(QStringLiteral("statusLabel"));
    row->addWidget(status_label, 1);

    // Fixed at 200 pixels and hidden until _set_loading(true) shows it.
    progress_bar = new ModernProgressBar(bar);
    progress_bar->setObjectName(QStringLiteral("progressBar"));
    progress_bar->setAccessibleName(QCoreApplication::translate("MainWindow", "Fortschritt"));
    progress_bar->setFixedWidth(200);
    progress_bar->hide();
    row->addWidget(progress_bar);

    // Hidden until show_stop_button(true). Its click is connected in _connect_signals to
    // _stop_package_cleanup.
    stop_button = new GhostButton(QCoreApplication::translate("MainWindow", "Anhalten"),
                                  QStringLiteral("stop-circle"), bar);
    stop_button->setObjectName(QStringLiteral("stopCleanupButton"));
    stop_button->setAccessibleName(QCoreApplication::translate("MainWindow", "Anhalten"));
    stop_button->setToolTip(QCoreApplication::translate(
        "MainWindow", "Die Bereinigung nach dem laufenden Artefakt anhalten"));
    stop_button->hide();
    row->addWidget(stop_button);

    // The version text is fixed. The left padding keeps it apart from the stop button.
    auto* version = styled_label(QStringLiteral("v3.3"),
                                 QLatin1StringView("font-size: 11px; color: @TEXT_MUTED@; "
                                                   "background: transparent; padding-left: 16px;"),
                                 bar);
    version->setObjectName(QStringLiteral("versionLabel"));
    row->addWidget(version);
    return bar;
}

}  // namespace tarnwick
