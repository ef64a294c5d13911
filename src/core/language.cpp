#include "core/language.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstdlib>
#include <string_view>

namespace tarnwick {

namespace {

Language installed = Language::german;

bool starts_with_word(std::string_view locale, std::string_view word) {
    if (!locale.starts_with(word)) {
        return false;
    }
    const std::string_view rest = locale.substr(word.size());
    return rest.empty() || rest.front() == '_' || rest.front() == '.' || rest.front() == '@' ||
           rest.front() == '-';
}

}  // namespace

Language choose_language(const EnvironmentLookup& environment) {
    if (const auto chosen = environment("TARNWICK_LANG")) {
        if (*chosen == "en") {
            return Language::english;
        }
        if (*chosen == "de") {
            return Language::german;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto locale = environment(name);
        if (!locale || locale->empty()) {
            continue;
        }
        if (starts_with_word(*locale, "de") || starts_with_word(*locale, "C") ||
            starts_with_word(*locale, "POSIX")) {
            return Language::german;
        }
        return Language::english;
    }
    return Language::german;
}

Language choose_language() {
    return choose_language([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

QLocale locale_of(Language language) {
    return language == Language::english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : QLocale(QLocale::German, QLocale::Germany);
}

bool install_language(QCoreApplication& application, Language language) {
    QLocale::setDefault(locale_of(language));
    installed = language;
    if (language == Language::german) {
        return true;
    }
    // Owned by the application, which may outlive this call's caller.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/i18n/tarnwick_en.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

Language installed_language() {
    return installed;
}

bool install_language(QCoreApplication& application) {
    return install_language(application, choose_language());
}

}  // namespace tarnwick
