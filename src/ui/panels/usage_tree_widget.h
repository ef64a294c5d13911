#pragma once

#include <QTreeWidget>

#include "ui/panels/usage_trees.h"

namespace tarnwick {

enum class UsageTreeLook {
    Removable,     // red: unused resources and what they depend on
    Dependencies,  // white: flow files and the resources they reference
};

// A fully expanded, non-scrolling tree widget showing a built tree, as high as all its items.
// Item texts are plain text whatever they contain.
QTreeWidget* make_usage_tree_widget(const UsageTree& tree, UsageTreeLook look, QWidget* parent);

}  // namespace tarnwick
