#pragma once

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <climits>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

namespace detail {

inline QString as_text(const QString& value) {
    return value;
}
inline QString as_text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}
inline QString as_text(const std::string& value) {
    return as_text(std::string_view(value));
}
inline QString as_text(const char* value) {
    return QString::fromUtf8(value);
}
template <std::integral Number>
QString as_text(Number value) {
    return QString::number(value);
}

}  // namespace detail

// A translated text (QCoreApplication::translate) with its %1, %2, ... filled in one pass, so
// that a value which itself holds "%1" (a URL, a tenant's message) stays as it is; for the layers
// that carry texts as UTF-8 std::string.
template <typename... Values>
std::string filled(const QString& pattern, const Values&... values) {
    if constexpr (sizeof...(Values) == 0) {
        return pattern.toStdString();
    } else {
        return pattern.arg(detail::as_text(values)...).toStdString();
    }
}

// The count of a %n text, which Qt takes as an int; larger counts show as its largest value.
inline int plural_count(std::size_t count) {
    return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

}  // namespace tarnwick
