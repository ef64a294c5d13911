/*
 * Builds the parts of the analysis view that sit above the trees: the header with the artifact's
 * name, id line and the history and re-analyse buttons, the row of statistic cards, and the draft,
 * warning and success banners. Each factory creates its widgets under the given parent, keeps no
 * state between calls, and returns the widgets the caller still has to connect or enable. The
 * three banners go through make_banner with a constant BannerLook, so they differ only in colours,
 * icon and text. The warning banner then appends its clean-up button to the row that make_banner
 * returns.
 */
#include "ui/panels/analysis_view.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/tenant_text.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/elided_label.h"

namespace tarnwick {

namespace {

// The caller picks the format. Rich text is used only for fixed texts or for strings whose tenant
// parts have already been escaped.
QLabel* styled_label(const QString& text, const QString& style, Qt::TextFormat format,
                     QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(format);
    label->setText(text);
    label->setStyleSheet(style);
    return label;
}

// The background is transparent so the banner's own fill shows behind the icon. The pixmap is a
// size by size square in the given tint.
QLabel* icon_label(const QString& icon_name, QLatin1StringView tint, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    label->setPixmap(icon_pixmap(icon_name, QColor(tint), QSize(size, size)));
    return label;
}

// Every field is a Latin-1 view. The looks are static constexpr values built from literals, so the
// views stay valid for as long as the program runs.
struct BannerLook {
    QLatin1StringView object_name;
    QLatin1StringView background;
    QLatin1StringView border;
    QLatin1StringView icon_name;
    QLatin1StringView icon_tint;
    QLatin1StringView text_colour;
};

// The row is returned with the frame so a caller can add widgets after the stretch. The warning
// banner uses this to put its button at the right edge.
struct Banner {
    QFrame* frame;
    QHBoxLayout* row;
};

// A rounded frame styled under its own object name, so that the style stays on the frame; its
// icon, its rich text (fixed texts only) and a stretch.
Banner make_banner(const BannerLook& look, const QString& html, QWidget* parent) {
    auto* frame = new QFrame(parent);
    // The object name doubles as the style selector. For the warning banner the sheet reads
    // "#warningBanner { background: #fef2f2; border: 1px solid #fecaca; border-radius: 10px; }".
    const QString name(look.object_name);
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; "
                                        "border-radius: 10px; }")
                             .arg(name, look.background, look.border));

    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(icon_label(QString(look.icon_name), look.icon_tint, 20, frame));
    auto* text = styled_label(html,
                              QStringLiteral("color: %1; font-size: 13px; background: transparent;")
                                  .arg(look.text_colour),
                              Qt::RichText, frame);
    // The text label is named after its banner, for example "warningBannerText", so it can be
    // looked up by name.
    text->setObjectName(name + QStringLiteral("Text"));
    row->addWidget(text);
    row->addStretch();
    return {frame, row};
}

}  // namespace

// Tenant strings are escaped because the line is shown as rich text. An id that contains "<" is
// therefore displayed as it is and not read as a tag. For a draft, the fixed bold "Draft" in the
// danger colour replaces the version.
QString artifact_id_line(const IntegrationDesigntimeArtifact& artifact) {
    const QString id = tenant_text(artifact.id).toHtmlEscaped();
    const QString version =
        artifact.is_draft() ? QStringLiteral("<b style='color: %1;'>Draft</b>").arg(Theme::DANGER)
                            : tenant_text(artifact.version).toHtmlEscaped();
    return id + QStringLiteral(" \u2022 ") + version;
}

AnalysisHeader make_analysis_header(const IntegrationDesigntimeArtifact& artifact,
                                    QWidget* parent) {
    // Zero margins keep the header flush with the rest of the view. The root's object name lets it
    // be found.
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("analysisHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    // A long name ends in "…" with the whole name in the tool tip, so that the actions beside
    // and below it stay in view.
    auto* name = new ElidedLabel(tenant_text(artifact.name), header);
    // Theme::fill puts theme colours in place of the @…@ placeholders in the style.
    name->setStyleSheet(Theme::fill(
        QLatin1StringView("font-size: 22px; font-weight: 700; color: @TEXT_PRIMARY@;")));
    name->setToolTip(plain_tool_tip(name->text()));
    name->setObjectName(QStringLiteral("artifactName"));
    column->addWidget(name);
    auto* id_line =
        styled_label(artifact_id_line(artifact),
                     Theme::fill(QLatin1StringView("font-size: 12px; color: @TEXT_MUTED@;")),
                     Qt::RichText, header);
    id_line->setObjectName(QStringLiteral("artifactIdLine"));
    // An id as long as the name wraps anywhere rather than widen the view.
    id_line->setWordWrap(true);
    // With an Ignored horizontal policy the label's own width hint is not counted. The column's
    // width decides, and the text wraps into it.
    id_line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(id_line);
    // Stretch factor 1 gives the name column all spare width, while the two buttons keep their
    // size hints.
    row->addLayout(column, 1);

    auto* history = new GhostButton(QCoreApplication::translate("AnalysisView", "Verlauf"),
                                    QStringLiteral("history"), header);
    history->setObjectName(QStringLiteral("historyButton"));
    history->setAccessibleName(history->text());
    history->setToolTip(QCoreApplication::translate(
        "AnalysisView", "Bereinigungen dieses Systems ansehen und wiederherstellen"));
    row->addWidget(history);

    auto* reanalyze =
        new GhostButton(QCoreApplication::translate("AnalysisView", "Erneut analysieren"),
                        QStringLiteral("sync-alt"), header);
    reanalyze->setObjectName(QStringLiteral("reanalyzeButton"));
    reanalyze->setAccessibleName(reanalyze->text());
    row->addWidget(reanalyze);
    // The buttons are returned so the panel can connect them. The order follows the struct: row,
    // reanalyze_button, history_button.
    return {header, reanalyze, history};
}

QWidget* make_stat_cards(std::size_t resource_count, std::size_t unused_count,
                         std::size_t used_count, QWidget* parent) {
    auto* cards = new QWidget(parent);
    cards->setObjectName(QStringLiteral("statCards"));
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);

    // With no unused resources the "Ungenutzt" card shows a check in the success tint. With one or
    // more it shows a triangle in the danger tint.
    const bool clean = unused_count == 0;
    const auto add = [&](const QString& title, std::size_t value, const QString& icon,
                         QLatin1StringView colour) {
        // Counts are stored as unsigned 64-bit values, so any size_t fits in the QVariant.
        auto* card = new StatCard(title, QVariant::fromValue(static_cast<qulonglong>(value)), icon,
                                  QColor(colour), cards);
        card->setAccessibleName(title);
        row->addWidget(card);
    };
    add(QCoreApplication::translate("AnalysisView", "Ressourcen"), resource_count,
        QStringLiteral("layer-group"), Theme::INFO);
    add(QCoreApplication::translate("AnalysisView", "Ungenutzt"), unused_count,
        clean ? QStringLiteral("check-circle") : QStringLiteral("exclamation-triangle"),
        clean ? Theme::SUCCESS : Theme::DANGER);
    add(QCoreApplication::translate("AnalysisView", "Verwendet"), used_count,
        QStringLiteral("link"), Theme::ACCENT_PRIMARY);
    return cards;
}

// This banner carries no button; the warning banner's draft flag is what disables the clean-up.
QFrame* make_draft_banner(QWidget* parent) {
    static constexpr BannerLook kLook{
        QLatin1StringView("draftBanner"),
        QLatin1StringView("#fefce8"),
        QLatin1StringView("#fde047"),
        QLatin1StringView("exclamation-triangle"),
        Theme::WARNING,
        QLatin1StringView("#a16207"),
    };
    return make_banner(
               kLook,
               QCoreApplication::translate("AnalysisView",
                                           "<b>Artefakt ist im Draft-Modus!</b> Bitte zuerst im "
                                           "SAP CPI speichern/versionieren."),
               parent)
        .frame;
}

WarningBanner make_warning_banner(std::size_t unused_count, bool draft, QWidget* parent) {
    static constexpr BannerLook kLook{
        QLatin1StringView("warningBanner"),
        QLatin1StringView("#fef2f2"),
        QLatin1StringView("#fecaca"),
        QLatin1StringView("trash-alt"),
        Theme::DANGER,
        Theme::DANGER,
    };
    // The count becomes the %n argument, and the translation picks the plural form from it. For
    // example, 3 gives "3 ungenutzte Datei(en) können gelöscht werden".
    const int files = static_cast<int>(unused_count);
    const Banner banner =
        make_banner(kLook,
                    QCoreApplication::translate(
                        "AnalysisView", "<b>%n ungenutzte Datei(en)</b> können gelöscht werden",
                        nullptr, files),
                    parent);

    // The button is a child of the banner frame and is added after the stretch, so it sits at the
    // right edge.
    auto* clean = new DangerButton(QCoreApplication::translate("AnalysisView", "Jetzt bereinigen"),
                                   QStringLiteral("broom"), banner.frame);
    clean->setObjectName(QStringLiteral("cleanButton"));
    clean->setAccessibleName(clean->text());
    // For a draft the button starts disabled, with a tool tip saying why. The panel keeps this
    // button together with its own enabled state and tool tip.
    if (draft) {
        clean->setEnabled(false);
        clean->setToolTip(QCoreApplication::translate(
            "AnalysisView", "Artefakt muss zuerst im SAP CPI gespeichert werden"));
    }
    banner.row->addWidget(clean);
    return {banner.frame, clean};
}

// The counterpart of the warning banner, shown when nothing can be removed.
QFrame* make_success_banner(QWidget* parent) {
    static constexpr BannerLook kLook{
        QLatin1StringView("successBanner"),
        QLatin1StringView("#ecfdf5"),
        QLatin1StringView("#a7f3d0"),
        QLatin1StringView("check-double"),
        Theme::SUCCESS,
        Theme::SUCCESS,
    };
    return make_banner(
               kLook,
               QCoreApplication::translate(
                   "AnalysisView", "<b>Alles sauber!</b> Keine ungenutzten Ressourcen gefunden."),
               parent)
        .frame;
}

}  // namespace tarnwick
