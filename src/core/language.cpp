#include "core/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "core/ascii.h"

namespace tarnwick {

namespace {

Language installed = Language::german;

// The catalogues of the last install, removed again by the next one.
std::vector<QTranslator*>& installed_translators() {
    static std::vector<QTranslator*> translators;
    return translators;
}

bool starts_with_word(std::string_view locale, std::string_view word) {
    if (!locale.starts_with(word)) {
        return false;
    }
    const std::string_view rest = locale.substr(word.size());
    return rest.empty() || rest.front() == '_' || rest.front() == '.' || rest.front() == '@' ||
           rest.front() == '-';
}

bool is_c_locale(std::string_view locale) {
    return starts_with_word(locale, "C") || starts_with_word(locale, "POSIX");
}

std::optional<Language> language_named_by(std::string_view locale) {
    if (starts_with_word(locale, "de")) {
        return Language::german;
    }
    if (starts_with_word(locale, "en")) {
        return Language::english;
    }
    return std::nullopt;
}

// The locale that decides about messages, as the C library reads it: the first one set.
std::optional<std::string> messages_locale(const EnvironmentLookup& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto locale = environment(name); locale && !locale->empty()) {
            return locale;
        }
    }
    return std::nullopt;
}

// "de_AT.UTF-8@euro" -> "de_AT": the part QLocale reads.
QString locale_name(std::string_view locale) {
    const auto end = locale.find_first_of(".@");
    const std::string_view name = locale.substr(0, end);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .replace(QLatin1Char('-'), QLatin1Char('_'));
}

// The region of the first candidate that speaks the language, else the language's usual one.
QLocale locale_for(Language language, const std::vector<std::string>& candidates) {
    const QLocale::Language wanted =
        language == Language::english ? QLocale::English : QLocale::German;
    for (const std::string& candidate : candidates) {
        if (language_named_by(candidate) != language ||
            locale_name(candidate).indexOf(QLatin1Char('_')) < 0) {
            continue;
        }
        const QLocale locale(locale_name(candidate));
        if (locale.language() == wanted) {
            return locale;
        }
    }
    return locale_of(language);
}

std::vector<std::string> split_list(std::string_view list) {
    std::vector<std::string> entries;
    while (!list.empty()) {
        const auto colon = list.find(':');
        if (const std::string_view entry = list.substr(0, colon); !entry.empty()) {
            entries.emplace_back(entry);
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return entries;
}

// An environment value on a terminal: printable ASCII as it is, anything else as '?'.
std::string printable(std::string_view value) {
    std::string out;
    for (const char c : value) {
        out += c >= 0x20 && c < 0x7f ? c : '?';
    }
    return out;
}

// Said once per process and catalogue, however often the language is installed.
void say_catalogue_missing(const QString& path) {
    static std::set<QString> said;
    if (!said.insert(path).second) {
        return;
    }
    const QString text =
        QCoreApplication::translate("Language", "Übersetzung nicht geladen: %1").arg(path);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

bool load_catalogue(QCoreApplication& application, const QString& path) {
    // Owned by the application, which may outlive this call's caller.
    auto* translator = new QTranslator(&application);
    if (!translator->load(path)) {
        delete translator;
        say_catalogue_missing(path);
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed_translators().push_back(translator);
    return true;
}

std::optional<std::string> from_process(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

LanguageChoice choose_language_and_locale(const EnvironmentLookup& environment) {
    LanguageChoice choice;
    const std::optional<std::string> locale = messages_locale(environment);
    std::vector<std::string> region_candidates;
    if (locale) {
        region_candidates.push_back(*locale);
    }

    std::optional<Language> chosen;
    if (const auto wanted = environment("TARNWICK_LANG"); wanted && !wanted->empty()) {
        const std::string value = ascii_lowercase(*wanted);
        if (value == "de") {
            chosen = Language::german;
        } else if (value == "en") {
            chosen = Language::english;
        } else {
            choice.unknown_override = *wanted;
        }
    }
    // GNU programs read LANGUAGE only when a real locale is set for messages.
    if (const auto list = environment("LANGUAGE");
        !chosen && list && locale && !is_c_locale(*locale)) {
        for (const std::string& entry : split_list(*list)) {
            if ((chosen = language_named_by(entry))) {
                region_candidates.push_back(entry);
                break;
            }
        }
    }
    if (!chosen) {
        chosen = !locale || language_named_by(*locale) == Language::german || is_c_locale(*locale)
                     ? Language::german
                     : Language::english;
    }
    choice.language = *chosen;
    choice.locale = locale_for(choice.language, region_candidates);
    return choice;
}

Language choose_language(const EnvironmentLookup& environment) {
    return choose_language_and_locale(environment).language;
}

LanguageChoice choose_language_and_locale() {
    return choose_language_and_locale(from_process);
}

QLocale locale_of(Language language) {
    return language == Language::english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : QLocale(QLocale::German, QLocale::Germany);
}

QString qt_catalogue_folder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool install_language(QCoreApplication& application, const LanguageChoice& choice) {
    for (QTranslator* translator : installed_translators()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed_translators().clear();
    QLocale::setDefault(choice.locale);
    installed = choice.language;

    const QString code =
        choice.language == Language::english ? QStringLiteral("en") : QStringLiteral("de");
    // German is the source language: its own catalogue holds only the plural forms.
    const bool own = load_catalogue(application, QStringLiteral(":/i18n/tarnwick_%1.qm").arg(code));
    load_catalogue(application, QStringLiteral("%1/qtbase_%2.qm").arg(qt_catalogue_folder(), code));
    if (choice.unknown_override) {
        const QString text =
            QCoreApplication::translate(
                "Language",
                "TARNWICK_LANG=%1 ist keine bekannte Sprache (de oder en); es gilt "
                "die Sprache des Locale.")
                .arg(QString::fromStdString(printable(*choice.unknown_override)));
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    return own;
}

bool install_language(QCoreApplication& application, Language language) {
    LanguageChoice choice;
    choice.language = language;
    choice.locale = locale_of(language);
    return install_language(application, choice);
}

bool install_language(QCoreApplication& application) {
    return install_language(application, choose_language_and_locale());
}

Language installed_language() {
    return installed;
}

}  // namespace tarnwick
