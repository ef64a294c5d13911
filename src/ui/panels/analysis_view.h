#pragma once

#include <cstddef>

#include <QFrame>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "records/integration_designtime_artifact.h"

// The pieces of the analysis view above the trees: header, statistic cards and banners.
namespace tarnwick {

// "{id} • {version}", or "{id} • Draft" with a bold red "Draft" for a draft; rich text whose
// tenant parts are escaped.
QString artifact_id_line(const IntegrationDesigntimeArtifact& artifact);

struct AnalysisHeader {
    QWidget* row;
    QPushButton* reanalyze_button;
    QPushButton* history_button;
};
// The artifact's name and id line on the left, "Verlauf" and "Erneut analysieren" on the right.
AnalysisHeader make_analysis_header(const IntegrationDesigntimeArtifact& artifact, QWidget* parent);

// The row of three cards: resources, unused resources, used (referenced) resources.
QWidget* make_stat_cards(std::size_t resource_count, std::size_t unused_count,
                         std::size_t used_count, QWidget* parent);

QFrame* make_draft_banner(QWidget* parent);

struct WarningBanner {
    QFrame* frame;
    QPushButton* clean_button;
};
// "{count} ungenutzte Datei(en) können gelöscht werden" with "Jetzt bereinigen", which a draft
// disables.
WarningBanner make_warning_banner(std::size_t unused_count, bool draft, QWidget* parent);

QFrame* make_success_banner(QWidget* parent);

}  // namespace tarnwick
