/*
 * Draws Font Awesome SVGs from the Qt resources into pixmaps at the device pixel ratio and
 * recolours them with one tint. Unknown names fall back to the file icon. A QIcon repeats the same
 * pixmap for every mode.
 */
#include "ui/theme/icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QtGlobal>

namespace tarnwick {

namespace {

QString resource_path(const QString& name) {
    // For example, "cog" becomes ":/fontawesome/solid/cog.svg".
    return QStringLiteral(":/fontawesome/solid/") + name + QStringLiteral(".svg");
}

QString checked_name(const QString& name) {
    if (icon_exists(name)) {
        return name;
    }
    Q_ASSERT_X(false, "icon_pixmap", qPrintable(QStringLiteral("unknown icon ") + name));
    return QStringLiteral("file");
}

}  // namespace

bool icon_exists(const QString& name) {
    // An empty name is refused before any path is built.
    return !name.isEmpty() && QFile::exists(resource_path(name));
}

QPixmap icon_pixmap(const QString& name, const QColor& tint, QSize size) {
    // Without an application object the ratio is 1, so the pixmap is exactly `size`.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap is sized in device pixels, so 16×16 at ratio 2 gives 32×32. Setting the ratio
    // lets the painting below use logical coordinates.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);

    QSvgRenderer renderer(resource_path(checked_name(name)));
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rendered into the logical rectangle; KeepAspectRatio centres a glyph that is not square
    // inside it.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Keep the drawn shape's alpha and replace its colour by the tint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), tint);
    return pixmap;
}

QIcon make_icon(const QString& name, const QColor& tint, QSize size) {
    QIcon icon;
    const QPixmap pixmap = icon_pixmap(name, tint, size);
    // Setting one pixmap for every mode keeps Qt from deriving a greyed disabled look or an
    // altered selected look.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

}  // namespace tarnwick
