#pragma once

#include <QLatin1StringView>
#include <QString>

namespace tarnwick {

// The palette and the global style sheet. Only constants; never instantiated.
struct Theme {
    Theme() = delete;

    static constexpr QLatin1StringView BG_MEDIUM{"#f0f5f3"};
    static constexpr QLatin1StringView BG_LIGHT{"#e8f0ed"};
    static constexpr QLatin1StringView BG_ELEVATED{"#ffffff"};
    static constexpr QLatin1StringView ACCENT_PRIMARY{"#2dd4a8"};
    static constexpr QLatin1StringView ACCENT_SECONDARY{"#14b8a6"};
    static constexpr QLatin1StringView ACCENT_TERTIARY{"#5eead4"};
    static constexpr QLatin1StringView ACCENT_DARK{"#0d9488"};
    static constexpr QLatin1StringView SUCCESS{"#10b981"};
    static constexpr QLatin1StringView WARNING{"#f59e0b"};
    static constexpr QLatin1StringView DANGER{"#ef4444"};
    static constexpr QLatin1StringView INFO{"#06b6d4"};
    static constexpr QLatin1StringView TEXT_PRIMARY{"#1e293b"};
    static constexpr QLatin1StringView TEXT_SECONDARY{"#475569"};
    static constexpr QLatin1StringView TEXT_MUTED{"#94a3b8"};
    static constexpr QLatin1StringView TEXT_DISABLED{"#cbd5e1"};
    static constexpr QLatin1StringView BORDER_SUBTLE{"#e2e8f0"};
    static constexpr QLatin1StringView BORDER_MEDIUM{"#cbd5e1"};
    static constexpr QLatin1StringView GRADIENT_ACCENT{
        "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #2dd4a8, stop:1 #14b8a6)"};

    static QString get_stylesheet();

    // Replaces every `@NAME@` in a style sheet template by the constant of that name, so that
    // style sheets are written with the palette's names instead of raw colour values.
    static QString fill(QLatin1StringView style_template);
};

}  // namespace tarnwick
