#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "records/json.h"

namespace tarnwick {

// A record's text as the interface shows it; no value shows as the empty text. It is the
// tenant's text: show it as plain text, or escaped inside rich text.
inline QString tenant_text(const OptionalText& value) {
    return value ? QString::fromStdString(*value) : QString();
}

// Names from the tenant as the interface lists them, in their order.
template <typename Names>
QStringList tenant_texts(const Names& names) {
    QStringList shown;
    for (const auto& name : names) {
        shown << tenant_text(name);
    }
    return shown;
}

// The same names in one line, separated by commas.
template <typename Names>
QString tenant_text_list(const Names& names) {
    return tenant_texts(names).join(QStringLiteral(", "));
}

// What the lists sort names by: the lower-cased name, compared code point by code point.
inline QList<uint> name_sort_key(const OptionalText& name) {
    return tenant_text(name).toLower().toUcs4();
}

}  // namespace tarnwick
