#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tarnwick {

// Icons of the Font Awesome 5 Free solid set, named by their Font Awesome names and always
// drawn in an explicit tint. Every name the interface uses must exist in the set: an unknown
// name trips an assertion in debug builds (tests run those) and draws the "file" icon otherwise.
bool icon_exists(const QString& name);

// The icon drawn at `size` device-independent pixels, aspect ratio kept, centred, in `tint`.
QPixmap icon_pixmap(const QString& name, const QColor& tint, QSize size);

// The same as a QIcon (for buttons and list items).
QIcon make_icon(const QString& name, const QColor& tint, QSize size);

}  // namespace tarnwick
