#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "analysis/shared_script_resolution.h"

namespace tarnwick {

// The style of the tables of shared scripts: white, a subtle border, column headers.
QString shared_scripts_table_style();

// "gefunden", "Skript fehlt", "Script Collection fehlt", "unbekannt".
QString shared_script_status_text(SharedScriptStatus status);
// The theme's colour of a status: success, danger, or muted while unknown.
QColor shared_script_status_colour(SharedScriptStatus status);

// The flow's references with the status the resolution gives them; each is unknown while no
// resolution is at hand or it does not hold the flow.
std::vector<ResolvedReference> resolved_references(const SharedScriptReferences& references,
                                                   const SharedScriptResolution* resolution,
                                                   const std::string& flow_id);

// "Gemeinsame Skripte" with a table of the references: collection, script, status in its colour.
// Tenant text is shown as plain text.
QWidget* make_shared_scripts_section(const std::vector<ResolvedReference>& references,
                                     QWidget* parent);

}  // namespace tarnwick
