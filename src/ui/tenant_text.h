#pragma once

#include <QList>
#include <QString>

#include "records/json.h"

namespace tarnwick {

// A record's text as the interface shows it; no value shows as the empty text. It is the
// tenant's text: show it as plain text, or escaped inside rich text.
inline QString tenant_text(const OptionalText& value) {
    return value ? QString::fromStdString(*value) : QString();
}

// What the lists sort names by: the lower-cased name, compared code point by code point.
inline QList<uint> name_sort_key(const OptionalText& name) {
    return tenant_text(name).toLower().toUcs4();
}

}  // namespace tarnwick
