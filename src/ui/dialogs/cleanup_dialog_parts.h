#pragma once

#include <QString>
#include <QStringList>

class QFrame;
class QPlainTextEdit;
class QWidget;

namespace tarnwick {

class ModernLineEdit;

// Pieces that the dialogs confirming a clean-up share.

// The green banner with the three steps of every clean-up.
QFrame* flow_banner(QWidget* parent);
// The names to delete, one a line, as plain text in a box that scrolls once they are more than
// `visible_lines`.
QPlainTextEdit* names_list(const QStringList& names, QWidget* parent, int visible_lines = 6);
// A version field holding its suggestion, which is also its placeholder.
ModernLineEdit* version_input(const QString& suggestion, const QString& object_name,
                              const QString& accessible_name, QWidget* parent);

}  // namespace tarnwick
