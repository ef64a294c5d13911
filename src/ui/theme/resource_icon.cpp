/*
 * Picks a Font Awesome name for a resource file by looking up its lowercased extension in a fixed
 * table. It turns that name into a 16×16 icon tinted with the given colour, or with the secondary
 * text colour when no valid one is given.
 */
#include "ui/theme/resource_icon.h"

#include <QHash>

#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

namespace tarnwick {

namespace {

const QHash<QString, QString>& icon_by_extension() {
    // Built once on first use and shared afterwards. Every value must be a name present in the
    // icon set, or drawing it trips the assertion in icon_pixmap.
    static const QHash<QString, QString> table{
        {QStringLiteral("iflw"), QStringLiteral("project-diagram")},
        {QStringLiteral("groovy"), QStringLiteral("code")},
        {QStringLiteral("js"), QStringLiteral("code")},
        {QStringLiteral("mmap"), QStringLiteral("random")},
        {QStringLiteral("xsd"), QStringLiteral("file-code")},
        {QStringLiteral("wsdl"), QStringLiteral("file-contract")},
        {QStringLiteral("json"), QStringLiteral("file-code")},
        {QStringLiteral("yaml"), QStringLiteral("file-alt")},
        {QStringLiteral("yml"), QStringLiteral("file-alt")},
        {QStringLiteral("xml"), QStringLiteral("file-code")},
        {QStringLiteral("jar"), QStringLiteral("file-archive")},
        {QStringLiteral("zip"), QStringLiteral("file-archive")},
        {QStringLiteral("properties"), QStringLiteral("cog")},
        {QStringLiteral("png"), QStringLiteral("image")},
        {QStringLiteral("jpg"), QStringLiteral("image")},
        {QStringLiteral("jpeg"), QStringLiteral("image")},
        {QStringLiteral("gif"), QStringLiteral("image")},
        {QStringLiteral("txt"), QStringLiteral("file-alt")},
        {QStringLiteral("csv"), QStringLiteral("file-csv")},
    };
    return table;
}

}  // namespace

QString resource_icon_name(const QString& filename) {
    // The last dot of the whole text counts. For example, "dir.v2/readme" gives "v2/readme", which
    // is not in the table and so becomes "file".
    const qsizetype dot = filename.lastIndexOf(QLatin1Char('.'));
    // "Script.GROOVY" gives "groovy" and so "code". A name with no dot, or ending in a dot, yields
    // an empty extension that matches nothing.
    const QString extension = dot < 0 ? QString() : filename.mid(dot + 1).toLower();
    return icon_by_extension().value(extension, QStringLiteral("file"));
}

QIcon get_resource_icon(const QString& filename, const QColor& color) {
    // A default-constructed QColor is invalid, and that is how "no colour given" is told apart.
    const QColor tint = color.isValid() ? color : QColor(Theme::TEXT_SECONDARY);
    return make_icon(resource_icon_name(filename), tint, QSize(16, 16));
}

}  // namespace tarnwick
