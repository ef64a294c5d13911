#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace tarnwick {

// The Font Awesome name for a resource file, chosen by the extension after the last dot of the
// whole text (directories included), lowercased; "file" when there is none or it is unknown.
QString resource_icon_name(const QString& filename);

// The icon for a resource file, tinted `color` (TEXT_SECONDARY when none is given).
QIcon get_resource_icon(const QString& filename, const QColor& color = QColor());

}  // namespace tarnwick
