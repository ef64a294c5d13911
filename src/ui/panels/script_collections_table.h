#pragma once

#include <QTreeWidget>

#include "analysis/shared_script_resolution.h"

namespace tarnwick {

// The tenant's script collections as a tree table: per collection its package, how many flows
// use it, its unused scripts ("noch nicht bekannt" until every flow was analysed) and its broken
// references; expanded, each script with the flows using it and each broken reference with the
// flow holding it. References to collections the tenant lacks follow under one row of their
// own. Tenant text is shown as plain text.
class ScriptCollectionsTable : public QTreeWidget {
    Q_OBJECT
public:
    enum Column { collection_column, package_column, used_by_column, unused_column, broken_column };

    explicit ScriptCollectionsTable(QWidget* parent = nullptr);

    // Replaces what the table shows.
    void show_resolution(const SharedScriptResolution& resolution);
};

}  // namespace tarnwick
